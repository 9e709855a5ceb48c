#include "platform/ui/standins.h"
#include "platform/ui/screen.h"

namespace orv {

void StandIns::fill(QWidget* box, const QString& text)
{
    if (!box || !boxText(box).isEmpty()) return;
    setBoxText(box, text);
    m_put.append({box, text});
}

void StandIns::fill(std::initializer_list<QWidget*> boxes, const QString& text)
{
    for (QWidget* b : boxes) fill(b, text);
}

void StandIns::takeBack()
{
    for (const auto& [box, text] : std::as_const(m_put))
        if (box && boxText(box) == text) setBoxText(box, QString());
    m_put.clear();
}

} // namespace orv
