#pragma once
#include "ministers/copia.h"
#include "platform/ui/registerform.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

// The four rank registers (presbyters, evangelists, deacons, cooperators): one card design on
// four tables, told apart by this configuration table.
namespace orv::ranks {

struct Posto {
    QString tela;          // the register screen
    QString titulo;        // its caption
    QString tabela;        // its table
    QString entrada;       // the one entry of TXTREGISTRO
    QString palavra;       // the rank word a member transfer writes into TXTREGISTRO
    QString direito;       // the user's right that opens the register
    bool convencao;        // txtrumel and txttorvesan
    QString rotuloPai;     // the father's caption (Label15)
    bool nomeNoFim;        // TXTNOME last in the tab order, after txtsistema
    QString carteira;      // "Carteira": its password dialog; empty: always greyed
    QString credencial;    // the screen that dialog leads to; empty: none
    QString exportar;      // "Exportar": its password dialog
    QString exportado;     // the screen that dialog leads to
    QString naoCadastrado; // "Excluir" of an unknown number
    QString relatorio;     // report screen
    QString total;         // totals screen
    // Report screen: caption, report file.
    QString tituloRelatorio;
    QString arquivoRelatorio;
    // Totals screen: the stored count and the heading of its column.
    QString visaoTotal;
    QString cabecalhoTotal;
    // The ways in: the chooser's button and the transfer's choice.
    QString botao;
    QString legendaBotao;
    QString escolha;
    QString legendaEscolha;
};

// Presbyters, evangelists, deacons, cooperators.
const QList<Posto>& postos();
// The rank whose register, report or totals screen has that name; nullptr when none.
const Posto* postoDaTela(const QString& tela);

// The card's field table: field, box, mask, insert default, uses,
// caption and line, in the order the screen lays the boxes out.
std::vector<FieldSpec> campos(const Posto& p);

// The member screen's boxes a transfer copies into a rank register, in copying order:
// (member box, rank register box).
const ministers::TabelaDeCopia& copiaDoMembro();

// The boxes a promotion carries from that rank's register, each into the box of the same name:
// 44 from the presbyters (with the convention numbers), 42 from the deacons and cooperators.
ministers::TabelaDeCopia copiaDaPromocao(const Posto& origem);

// The counts the rank's stored count gives whose text starts with the filter, in order.
QStringList totais(const Posto& p, const QString& filtro);

} // namespace orv::ranks
