#pragma once
#include <QStringList>

namespace orv {
class KeyToolbar;
}

namespace orv::ministers {

// The pictures of the person registers' toolbar keys (ministers, women ministers, ranks), from the
// desktop's standard icons: the keys given get theirs, the others keep their caption only.
void poeFiguras(KeyToolbar* barra, const QStringList& teclas);

// The eight keys the ministers' registers show with a picture.
inline const QStringList kTeclasComFigura = {"Novo",    "Proximo", "Anterior", "Salvar",
                                             "Excluir", "Alterar", "Carteira", "Fechar"};

} // namespace orv::ministers
