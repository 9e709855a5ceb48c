/*
 * Gives toolbar keys standard style icons by key name, leaving keys not asked for untouched.
 */
#include "ministers/figuras.h"
#include "platform/ui/keytoolbar.h"
#include <QAction>
#include <QHash>
#include <QStyle>

namespace orv::ministers {

void poeFiguras(KeyToolbar* barra, const QStringList& teclas)
{
    // A key asked for but missing here falls back to the file icon through value()'s default.
    static const QHash<QString, QStyle::StandardPixmap> figuras = {
        {"Novo", QStyle::SP_FileIcon},
        {"Proximo", QStyle::SP_ArrowForward},
        {"Anterior", QStyle::SP_ArrowBack},
        {"Total", QStyle::SP_FileDialogInfoView},
        {"Salvar", QStyle::SP_DialogSaveButton},
        {"Excluir", QStyle::SP_TrashIcon},
        {"Alterar", QStyle::SP_FileDialogDetailedView},
        {"Carteira", QStyle::SP_FileDialogContentsView},
        {"Relatorio", QStyle::SP_FileDialogListView},
        {"Exportar", QStyle::SP_ArrowUp},
        {"Fechar", QStyle::SP_DialogCloseButton},
    };
    // A name with no action on this bar is skipped without error.
    for (const QString& k : teclas)
        if (QAction* a = barra->action(k))
            a->setIcon(barra->style()->standardIcon(figuras.value(k, QStyle::SP_FileIcon)));
}

} // namespace orv::ministers
