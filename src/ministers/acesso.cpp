/*
 * Checks one named right of the logged-in user and shows any refusal or read failure itself, so
 * callers only branch on the returned bool.
 */
#include "ministers/acesso.h"
#include "common/titulos.h"
#include "common/usuarioatual.h"
#include "platform/error.h"
#include "platform/ui/prompter.h"

namespace orv::ministers {

bool direitoConcedido(const QString& direito)
{
    bool concedido = false;
    try {
        concedido = UsuarioLogado::atual().direito(direito);
    } catch (const Error& e) {
        // A user row that is gone and any other read error get different messages. Both return
        // false without the generic refusal below.
        if (e.number() == Error::kNoCurrentRecord)
            MsgBox("Não foi possível verificar seu direito de acesso: o usuário \"" + UsuarioLogado::atual().nome() +
                       "\" não está mais cadastrado.",
                   Buttons::Ok, Icon::Warning, titulo::kVoved);
        else
            MsgBox("Não foi possível ler seus direitos de acesso no arquivo de usuários.\n" + e.description(),
                   Buttons::Ok, Icon::Warning, titulo::kVoved);
        return false;
    }
    if (!concedido)
        MsgBox("Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.",
               Buttons::Ok, Icon::Warning, titulo::kVoved);
    return concedido;
}

bool podeAbrirCadastro() { return direitoConcedido("pastores"); }

bool podeAbrir(const QString& direito) { return direitoConcedido(direito); }

} // namespace orv::ministers
