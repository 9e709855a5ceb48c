#include "ministers/transferencia.h"
#include "ministers/acesso.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QMetaMethod>

namespace orv::ministers {

namespace {
// The transfer table, in the order of copying: member screen box, ministers' register box.
// The health-plan screen names its boxes as the ministers' register does.
const TabelaDeCopia& tabelaDoMembro()
{
    static const TabelaDeCopia t = {
        {"txtficha", "txtficha"},
        {"TXTNOME", "TXTNOME"},
        {"txtendereco", "txtendereco"},
        {"txtCidade", "txtCidade"},
        {"txtUf", "txtUf"},
        {"txtCep", "txtCep"},
        {"txtfone", "txtfone"},
        {"txttitulo", "txttitulo"},
        {"txtzona", "txtzona"},
        {"txtsecao", "txtsecao"},
        {"txtcic", "txtcic"},
        {"txtrg", "txtrg"},
        {"txtgrau", "txtgrau"},
        {"txtnascido", "txtnascimento"},
        {"txtfiliacao", "txtfiliacao"},
        {"txtfiliacaomae", "txtfiliacaomae"},
        {"txtcivil", "txtestadocivil"},
        {"txtfilhos", "txtfilhos"},
        {"txtbatismo2", "txtes"},
        {"txtlocal1", "txtonde"},
        {"txtdia", "txtdia"},
        {"txtmes", "txtmes"},
        {"txtano", "txtano"},
        {"txtnascidade", "txtcidadenascimento"},
        {"txtuf2", "txtufnascimento"},
        {"txtigreja", "txtigreja"},
        {"txtfirma", "txtnomefirma"},
        {"txtend", "txtendfirma"},
        {"txtdatacas", "txtdatacivil"},
        {"txtprofissao", "txtprofissao"},
        {"txtdataadmissao", "txtdataadmissao"},
        {"txtvalidade", "txtvalidade"},
        {"txtdatacons", "txtdataconversao"},
        {"txtcodcong", "txtcodcong"},
        {"txtsetor", "txtsetor"},
        {"txtsetornome", "txtsetornome"},
        {"txtcidadecong", "txtcidadecong"},
        {"txtufcong", "txtufcong"},
        {"txtBairro", "txtBairro"},
    };
    return t;
}

TabelaDeCopia linhas(std::initializer_list<int> numeros)
{
    TabelaDeCopia t;
    for (const int n : numeros) t.append(tabelaDoMembro().at(n - 1));
    return t;
}
} // namespace

TabelaDeCopia membroParaObreiro(bool comBairro) { return tabelaDoMembro().first(comBairro ? 39 : 38); }

const TabelaDeCopia& membroParaPlanoDeSaude()
{
    static const TabelaDeCopia t = linhas({1, 2, 3, 4, 5, 6, 7, 11, 12, 14, 16, 24, 25, 30, 39});
    return t;
}

const TabelaDeCopia& membroConsultadoParaObreiro()
{
    static const TabelaDeCopia t = linhas(
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
    return t;
}

namespace {
// The screen's own clearing step, found by name whatever its case; a register without one clears
// its form.
void limparCartao(QWidget* alvo)
{
    const QMetaObject* m = alvo->metaObject();
    for (int i = 0; i < m->methodCount(); ++i) {
        const QMetaMethod metodo = m->method(i);
        if (metodo.parameterCount() == 0 &&
            QString::fromLatin1(metodo.name()).compare("limpaCampos", Qt::CaseInsensitive) == 0) {
            metodo.invoke(alvo, Qt::DirectConnection);
            return;
        }
    }
    if (auto* registro = qobject_cast<RegisterScreen*>(alvo)) registro->form().clear();
}

void mostrarModal(const QString& nome, QWidget* alvo)
{
    // A screen on view without blocking is shown again, modally, rather than only raised: the
    // transfer waits for the card it filled.
    if (alvo->isVisible()) ModalRunner::current().runModal(alvo, nome);
    else ScreenRegistry::instance().show(nome, ShowMode::Modal);
}
} // namespace

bool transferir(const Escolha& escolha, const Valores& membro, const std::function<void()>& fecharDialogo)
{
    const bool concedido = escolha.direito.isEmpty() || direitoConcedido(escolha.direito);
    QWidget* alvo = concedido ? ScreenRegistry::instance().screen(escolha.alvo) : nullptr;
    if (alvo) {
        if (escolha.cartaoLimpo) limparCartao(alvo);
        if (QWidget* registro = findBox(alvo, "TXTREGISTRO")) {
            setBoxText(registro, escolha.registro);
            // The word counts as a choice, as a typed one does when the box is left: its code follows.
            if (!escolha.registro.isEmpty()) {
                QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(registro, &saida);
            }
        }
        copiar(membro, alvo, escolha.tabela);
        if (escolha.depoisDeCopiar) escolha.depoisDeCopiar(alvo);
        if (escolha.habilitaSalvar)
            if (auto* registro = qobject_cast<RegisterScreen*>(alvo))
                if (QAction* salvar = registro->Toolbar1->action("Salvar")) salvar->setEnabled(true);
    }
    if (fecharDialogo) fecharDialogo();
    if (!alvo) return false;
    if (escolha.mostrar) mostrarModal(escolha.alvo, alvo);
    return true;
}

} // namespace orv::ministers
