#pragma once
#include <QString>

class QLabel;

namespace orv {

// The Code 39 pattern of a character code (0 to 90), in the notation of the drawing: "1" a narrow
// space and a narrow bar, "2" a narrow space and a wide bar, a blank one more narrow space.
// Codes 1 and 2 stand for the start and stop character; a code without a pattern gives "".
QString code39Pattern(int code);

// Draws the text, upper-cased, as a Code 39 barcode into the picture box, with the text centred
// under the bars; the box takes the width of the drawing and the image also goes to the clipboard.
// Characters without a pattern are left out of the bars (the caption still shows them).
void DesenhaCodigoBarras(const QString& texto, QLabel* pic);

} // namespace orv
