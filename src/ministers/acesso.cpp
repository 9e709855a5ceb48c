#include "ministers/acesso.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "platform/ui/prompter.h"

namespace orv::ministers {

bool podeAbrirCadastro() { return podeAbrir("pastores"); }

bool podeAbrir(const QString& direito)
{
    bool pode = false;
    if (!Guarded([&] { pode = UsuarioLogado::atual().direito(direito); })) return false;
    if (!pode)
        MsgBox("Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.",
               Buttons::Ok, Icon::Warning, titulo::kVoved);
    return pode;
}

} // namespace orv::ministers
