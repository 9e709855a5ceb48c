#pragma once
#include "platform/ui/screen.h"
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace orv {
class ClickLabel;
namespace shell {
struct Binding;
}

// The main window: menus, toolbar, picture area with the scrolling banner, and the status bar.
// Every entry is bound through the dispatch table; closing the window ends the program.
class MDIPrincipal2 : public Screen {
    Q_OBJECT
public:
    MDIPrincipal2();

    // The banner text as loaded: the church's identification, the verse, and the gap.
    static QString textoBanner();
    // One step of the banner: its first character moves to its end.
    void rolaBanner();
    // Toolbar handler: acts on the button's key; a key without a binding does nothing.
    void toolbarClick(const QString& key);
    // Enables the entries that are offered and whose screens the program has; an entry whose
    // screen is missing says so in its tool tip.
    void atualizaEntradas();

    QString panelText(int panel) const;
    // The entries below exist once the window is complete (right after its first paint); asking
    // for one completes it at once.
    QAction* menuEntry(const QString& path); // "&Sistema > Login"
    QAction* toolbarButton(const QString& key);
    QWidget* control(const QString& name); // picture and command buttons

    // Made with the menus and the toolbar's keys, once the window is complete.
    QMenuBar* MenuBar1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QWidget* Picture1;
    QWidget* Picture2 = nullptr; // made once the window is complete
    QLabel* LABEL3;
    QTimer* Timer3;
    QStatusBar* StatusBar1;

public slots:
    void setPanelText(int panel, const QString& text);

protected:
    void load() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

public:
    void setVisible(bool visible) override;

private:
    void aciona(const shell::Binding& b);
    // The program ends, unless a screen's question keeps it open; whether it ends.
    bool encerra();
    // Builds the menus, the toolbar's keys and the picture area, once.
    void completar();
    void atualiza();
    void buildMenus();
    void buildPictureArea();

    struct Entry {
        const shell::Binding* binding;
        QAction* action;
        QWidget* widget;
        QString dica; // the entry's own tool tip
    };
    std::vector<Entry> m_entries;
    std::vector<QMenu*> m_menus; // in creation order: parents before their submenus
    std::vector<QLabel*> m_panels;
    std::vector<ClickLabel*> m_pictures;
    bool m_falhou = false;
    bool m_encerrando = false;
    bool m_completa = false;
    bool m_agendada = false;
    QVBoxLayout* m_area = nullptr; // of Picture1
};

} // namespace orv
