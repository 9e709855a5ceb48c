#include "platform/ui/typedboxes.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include <cmath>

namespace orv {

std::optional<double> amountIn(const QString& text)
{
    bool ok = false;
    const double v = ptbr::parseAmount(text, &ok);
    if (!ok || text.trimmed().isEmpty() || !std::isfinite(v) || std::fabs(v) >= 1e15) return std::nullopt;
    return v;
}

QString amountRefusal(const QString& text, bool noNegatives)
{
    if (text.trimmed().isEmpty()) return {};
    const auto v = amountIn(text);
    if (!v) return kOnlyNumbers;
    return noNegatives && *v < 0 ? kNoNegatives : QString();
}

namespace {
bool refuse(QLineEdit* box, const QString& refusal)
{
    if (refusal.isEmpty()) return true;
    // The focus first: a check run as the focus enters another box does not come back to it.
    box->setFocus();
    MsgBox(refusal);
    return false;
}
} // namespace

bool holdsAmount(QLineEdit* box, bool noNegatives) { return holdsAmount(box, box->text(), noNegatives); }

bool holdsAmount(QLineEdit* box, const QString& amount, bool noNegatives)
{
    return refuse(box, amountRefusal(amount, noNegatives));
}

bool holdsNoNegative(QLineEdit* box)
{
    const auto v = amountIn(box->text());
    return refuse(box, v && *v < 0 ? kNoNegatives : QString());
}

bool isRealDate(const QString& maskedText) { return !maskedText.contains('_') && ptbr::isValidDate(maskedText); }

bool holdsRealDate(MaskedBox* box)
{
    if (isRealDate(box->maskedText())) return true;
    box->setFocus();
    MsgBox(kValidDate, Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
    return false;
}

} // namespace orv
