#pragma once
#include "ministers/listas.h"
#include "platform/ui/registerform.h"
#include <QString>
#include <QStringList>
#include <vector>

// The person registers built on the minister card besides the ministers' own: the women
// ministers' and the candidates'. Each is one configuration of the same screen (FrmCadastro).
namespace orv::ministers {

struct Cadastro {
    QString tela;
    QString titulo;
    QString tabela;
    std::vector<FieldSpec> campos;
    QList<ListaDeCadastro> listas;
    // A rank the register keeps throughout (its text and code); empty: the rank list.
    QString registroFixo = {};
    QString regnumFixo = {};
    // The title of "Alterado Com Sucesso!"; empty: a change shows no message.
    QString tituloAlterado = {};
    // A change of a pastor or evangelist offers the convention update.
    bool perguntaConvencao = false;
    // Boxes a delete leaves as the deleted card had them.
    QStringList mantidosNaExclusao = {};
    QStringList ordemTab = {};
};

const Cadastro& cadastroObreiras();
const Cadastro& cadastroCandidato();

// The consultation register's card: the minister's fields up to the congregation codes, without
// the neighbourhood, shown and never written; the postal code a plain box.
std::vector<FieldSpec> camposConsulta();
// Its lists: the ministers' register's rank, congregation, number, name and baptism lists; the
// congregation looked up again whenever its box is left, a text naming none reported.
QList<ListaDeCadastro> listasConsulta();

// The card's lines 1 to 17 into the frame, close together, the observations box two lines high.
void layCartao(RegisterForm& form, QWidget* frame);

} // namespace orv::ministers
