/*
 * Tests the ministers' label sheet. The first test checks that the screen's button records one
 * report run: the label file, an empty selection formula and destination 0. The second adds two
 * ministers and prepares the same report straight from its definition. It then checks the sorted
 * rows and the side-by-side layout of the written PDF's text.
 */
#include "ministers/frmestiquetaobreiro.h"
#include "obreirostest.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include <QPushButton>

namespace orv::test {

using EtiquetaTest = ObreirosTest;

TEST_F(EtiquetaTest, TheButtonPreviewsTheWholeLabelSheet)
{
    auto* t = screenAs<FrmEstiquetaObreiro>("frmestiquetaobreiro");
    EXPECT_EQ(t->windowTitle(), " Etiqueta de Obreiros");
    t->Command1->click();
    // Asserted rather than expected, so that indexing runs[0] below stays in range.
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\etiquetaObreiros.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula, "");
    EXPECT_EQ(reports.runs[0].destination, 0);
}

TEST_F(EtiquetaTest, EachLabelHoldsItsAddressLinesInNameOrder)
{
    addObreiro(
        1, "ZECA SOUZA",
        {{"endereco", "RUA A 10"}, {"bairro", "BOA VISTA"}, {"cidade", "RECIFE"}, {"uf", "PE"}, {"cep", "50000-000"}});
    addObreiro(2, "ANA LIMA",
               {{"endereco", "RUA B 20"}, {"bairro", "CENTRO"}, {"cidade", "OLINDA"}, {"cep", "53000-000"}});
    const auto report =
        report::Prepared::make(report::Definition::load("C:\\orvelarel\\etiquetaObreiros.rpt"), QString());
    // Rows come sorted by name, so ANA LIMA comes before ZECA SOUZA. A minister with a uf shows
    // "cidade - uf" on one line, and ANA, with no uf, shows the city alone.
    EXPECT_EQ(report::shownRows(report),
              (QList<QStringList>{{"ANA LIMA", "RUA B 20", "CENTRO", "OLINDA", "53000-000"},
                                  {"ZECA SOUZA", "RUA A 10", "BOA VISTA", "RECIFE - PE", "50000-000"}}));
    const QString pdf = dataRoot() + "/etiquetas.pdf";
    ASSERT_TRUE(report::writePdf(report, pdf, "etiquetas"));
    const QStringList linhas = pdfText(pdf).split('\n', Qt::SkipEmptyParts);
    // Two labels side by side on the first lines: each label's lines stay together in place.
    ASSERT_GE(linhas.size(), 5);
    // Row i holds the i-th line of both labels, the left label first.
    const QStringList esperado[] = {{"ANA LIMA", "ZECA SOUZA"},
                                    {"RUA B 20", "RUA A 10"},
                                    {"CENTRO", "BOA VISTA"},
                                    {"OLINDA", "RECIFE - PE"},
                                    {"53000-000", "50000-000"}};
    for (int i = 0; i < 5; ++i) {
        // Each PDF text line holds the same line of both labels, split on runs of two spaces; a
        // blank line gives an empty list, which fails against the two expected parts.
        const QStringList partes =
            linhas[i].simplified().isEmpty() ? QStringList() : linhas[i].split("  ", Qt::SkipEmptyParts);
        QStringList limpas;
        for (const QString& p : partes) limpas << p.trimmed();
        EXPECT_EQ(limpas, esperado[i]) << i;
    }
    // Neither the screen's title nor the word "registro" may reach the printed sheet.
    EXPECT_FALSE(pdfText(pdf).contains("Etiqueta de Obreiros"));
    EXPECT_FALSE(pdfText(pdf).contains("registro"));
}

} // namespace orv::test
