#include "common/barcode.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The modules of the bars along one pixel row: "1" black, "0" white, one per dw pixels.
QString modules(const QLabel& pic, int dw)
{
    const QImage img = pic.pixmap().toImage();
    QString out;
    for (int x = 0; x < img.width(); x += dw) out += qGray(img.pixel(x, 1)) < 128 ? '1' : '0';
    return out;
}

QString drawn(const QString& text, int height)
{
    QLabel pic;
    pic.setFixedHeight(height);
    DesenhaCodigoBarras(text, &pic);
    return modules(pic, qMax(1, qRound(height / 40.0)));
}

// The published Code 39 symbols (bar 1, space 0; wide elements two modules), each after
// its narrow gap.
const QString kStart = "0100101101101";
const QString kA = "0110101001011";
const QString kOne = "0110100101011";

} // namespace

TEST(Barcode, LowerCaseDrawsTheUpperCaseBarsBetweenStartAndStop)
{
    EXPECT_EQ(code39Pattern(1), "1 1221");
    EXPECT_EQ(code39Pattern(2), "1 1221");
    EXPECT_EQ(drawn("A1", 30), kStart + kA + kOne + kStart + "0");
    EXPECT_EQ(drawn("a1", 30), drawn("A1", 30));
}

TEST(Barcode, CharactersWithoutPatternDrawNothingAndTheEmptyTextOnlyStartAndStop)
{
    EXPECT_EQ(drawn("", 30), kStart + kStart + "0");
    EXPECT_EQ(drawn("A#@*é", 30), drawn("A", 30));
    EXPECT_EQ(code39Pattern('#'), "");
    EXPECT_EQ(code39Pattern('@'), "");
}

TEST(Barcode, NarrowElementsGrowWithTheBoxAndTheImageGoesToTheClipboard)
{
    QLabel pic;
    pic.setFixedHeight(80); // 80 / 40: two pixels a module
    DesenhaCodigoBarras("1", &pic);
    const QString expected = kStart + kOne + kStart + "0";
    EXPECT_EQ(modules(pic, 2), expected);
    EXPECT_EQ(pic.pixmap().width(), expected.size() * 2);
    EXPECT_EQ(pic.width(), expected.size() * 2);
    EXPECT_EQ(QApplication::clipboard()->image(), pic.pixmap().toImage());
}
