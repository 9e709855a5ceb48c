#pragma once
#include <QString>
#include <QWidget>

namespace orv::test {

// The password windows' messages.
inline const QString kNomeInvalido =
    QStringLiteral("Nome do usuário inválido, caso não saiba, contate o Administrador do Sistema");
inline const QString kSenhaErrada =
    QStringLiteral("Nome do usuário ou senha incorreta, caso não saiba contate o Administrador do Sistema");
inline const QString kLimiteTentativas = QStringLiteral("Número máximo de tentativas Exedida!");

// The main window as other screens see it: it records the status-bar panel they write.
class MainStandIn : public QWidget {
    Q_OBJECT
public:
    QString panel6;
public slots:
    void setPanelText(int panel, const QString& text)
    {
        if (panel == 6) panel6 = text;
    }
};

} // namespace orv::test
