#pragma once
#include "common/reportrun.h"
#include "income/frmdizimos.h"
#include "support/doubles.h"
#include "support/fixture.h"
#include <QRadioButton>
#include <gtest/gtest.h>

namespace orv::test {

// The three options of a tithe-card report pop-up each run their report at once, with no
// formula: the files are the member cards' names followed by `sufixo`.
inline void opcoesRodamNaHora(FrmRelDizimo* rel, RecordingReportRunner& reports, const QString& sufixo)
{
    const struct {
        QRadioButton* opcao;
        QString arquivo, titulo;
        int destino;
    } casos[] = {{rel->optsemvalor, "C:\\OrvelaRel\\Reldizimosemvalor" + sufixo + ".rpt", "", 1},
                 {rel->optcomvalor, "C:\\OrvelaRel\\Reldizimovalor" + sufixo + ".rpt", "Relatorio de Pastores", 1},
                 {rel->opttela, "C:\\OrvelaRel\\Reldizimovalor" + sufixo + ".rpt", "Relatório de Pastores", 0}};
    for (const auto& c : casos) {
        reports.runs.clear();
        c.opcao->click();
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, c.arquivo);
        EXPECT_EQ(reports.runs[0].selectionFormula, "");
        EXPECT_EQ(reports.runs[0].windowTitle, c.titulo);
        EXPECT_EQ(reports.runs[0].destination, c.destino);
    }
}

// The definitions, run to the printer by the report engine, list the name.
inline void definicoesListam(ScriptedPrompter& prompter, const QStringList& definicoes, const QString& nome)
{
    ReportRunner::install(nullptr);
    for (const QString& f : definicoes) {
        prompter.clear();
        RunReport({f + ".rpt", "", "", 1, ""});
        ASSERT_TRUE(prompter.lastText().startsWith("Impressão gravada em ")) << prompter.lastText().toStdString();
        EXPECT_TRUE(pdfText(prompter.lastText().mid(21)).contains(nome)) << f.toStdString();
    }
}

} // namespace orv::test
