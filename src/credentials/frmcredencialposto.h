#pragma once
#include "platform/ui/screen.h"
#include <QList>

class QLabel;
class QToolButton;

namespace orv {

// The credential report of a rank: a label and a picture button that runs the rank's report
// to the preview, with no selection and no title; it can be pressed again.
class FrmCredencialPosto : public Screen {
    Q_OBJECT
public:
    struct Config {
        const char* tela;
        const char* titulo;
        const char* rotulo;
        const char* arquivo;
    };
    explicit FrmCredencialPosto(const Config& config);
    static const QList<Config>& telas();
    void visualizar();

    QLabel* Label1;
    QToolButton* Command1;

private:
    const QString m_arquivo;
};

} // namespace orv
