#include "platform/ui/registerscreen.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/screenregistry.h"
#include <QAction>
#include <QVBoxLayout>

namespace orv {

namespace {
RegisterScreen::Runner& runner()
{
    static RegisterScreen::Runner r;
    return r;
}
} // namespace

void RegisterScreen::setRunner(Runner r) { runner() = std::move(r); }

bool RegisterScreen::run(const std::function<void()>& action) const
{
    if (runner()) return runner()(action);
    action();
    return true;
}

RegisterScreen::RegisterScreen(const QString& name, const QString& caption, DataFile file, const QString& table,
                               std::vector<FieldSpec> fields)
    : Screen(name, caption), m_form(this, file, table, std::move(fields))
{
    m_outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    m_outer->addWidget(Toolbar1);
    connect(Toolbar1, &KeyToolbar::buttonClick, this, &RegisterScreen::toolbar);
}

void RegisterScreen::setKeys(std::initializer_list<Key> keys)
{
    for (const Key& k : keys) {
        Toolbar1->addKey(k.key, k.tip);
        m_keys.push_back(k);
    }
}

void RegisterScreen::addBody(QWidget* w) { m_outer->addWidget(w); }

void RegisterScreen::toolbar(const QString& key)
{
    for (const Key& k : std::as_const(m_keys)) {
        if (k.key.compare(key, Qt::CaseInsensitive) != 0) continue;
        if (k.run) k.run();
        else if (!k.opens.isEmpty()) ScreenRegistry::instance().show(k.opens, ShowMode::Modal);
        else if (k.key == QLatin1String("Proximo")) proximo();
        else if (k.key == QLatin1String("Anterior")) anterior();
        else if (k.key == QLatin1String("Fechar")) close();
        return;
    }
}

void RegisterScreen::proximo()
{
    run([this] { m_form.browseNext(); });
}

void RegisterScreen::anterior()
{
    run([this] { m_form.browsePrevious(); });
}

void RegisterScreen::atualizarTeclas()
{
    const ScreenRegistry& r = ScreenRegistry::instance();
    for (const Key& k : std::as_const(m_keys)) {
        if (k.opens.isEmpty()) continue;
        bool tem = r.has(k.opens);
        for (const QString& tela : k.needs) tem = tem && r.has(tela);
        if (QAction* a = Toolbar1->action(k.key)) a->setEnabled(tem);
    }
}

void RegisterScreen::load()
{
    run([this] { m_form.openBrowse(); });
    atualizarTeclas();
}

void RegisterScreen::showEvent(QShowEvent* e)
{
    atualizarTeclas();
    Screen::showEvent(e);
}

} // namespace orv
