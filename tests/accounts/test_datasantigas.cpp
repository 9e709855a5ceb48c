// A stored date is read one way by the lists and reports too. December's payables, two of them kept by older or
// imported rows as "20/12/2026" and "20122026": once the data file is brought up to date, Contas a Pagar's
// December search, "Contas a Pagar em Aberto" and "Geral" for December and the daily cash's PROGRAMADO list
// count every one of them by the day its box shows (the open total -1.589,92, not -1.556,59); a due date that
// names no day stays as it is stored and is named in the log.
#include "accounts/frmrelatoriopagar.h"
#include "pagartest.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

const QString kAtualizacao = QStringLiteral("181_datas_no_formato.sql");

class DatasAntigas : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        // The data file as it was before the upgrade, with the rows older builds or an import left in it.
        const QString antes = QDir(dataRoot()).filePath("schema-main");
        QDir().mkpath(antes);
        for (const QString& f : db::schemaFiles(DataFile::Main))
            if (QFileInfo(f).fileName() < kAtualizacao) QFile::copy(f, QDir(antes).filePath(QFileInfo(f).fileName()));
        startFromSchemaFolder(DataFile::Main, antes);
        addGrupo("0001", "DESPESAS GERAIS");
        contaEmAberto("2026-12-05", "CONTA DE LUZ", "-1.000,00");
        contaEmAberto("2026-12-15", "ALUGUEL", "-556,59");
        contaEmAberto("20/12/2026", "CONTA DE ÁGUA", "-20,00");
        contaEmAberto("20122026", "TELEFONE", "-13,33");
        contaEmAberto("30/11/2026", "NOVEMBRO", "-1,00");
        contaEmAberto("01012027", "JANEIRO", "-2,00");
        ilegivel = contaEmAberto("31/12/20__", "DATA PELA METADE", "-4,00");
        contaEmAberto("20/12/2026", "OFERTA DE DEZEMBRO", "50,00", false);
        db::closeAll();
        db::overrideSchemaFolder(DataFile::Main, {});
        db::setUpgradeLog([this](DataFile f, const QString& nota) {
            if (f == DataFile::Main) log << nota;
        });
    }
    void TearDown() override
    {
        db::setUpgradeLog({});
        db::overrideSchemaFolder(DataFile::Main, {});
        PagarTest::TearDown();
    }
    // The report the screen ran, its lines as shown.
    QStringList relatorio()
    {
        EXPECT_EQ(reports.runs.size(), 1u);
        if (reports.runs.empty()) return {};
        const ReportRun r = reports.runs.front();
        reports.runs.clear();
        return report::shownLines(report::Prepared::make(report::Definition::load(r.reportFile), r.selectionFormula));
    }
    static QStringList comecando(const QStringList& linhas, const QString& inicio)
    {
        QStringList out;
        for (const QString& l : linhas)
            if (l.startsWith(inicio)) out << l;
        return out;
    }
    QStringList log;
    qint64 ilegivel = 0;
};

const QStringList kDezembro = {"CONTA DE LUZ", "ALUGUEL", "CONTA DE ÁGUA", "TELEFONE"};

} // namespace

TEST_F(DatasAntigas, EveryPeriodCountsARowByTheDayItsBoxShows)
{
    abrir();
    // Each due date is stored as the day it named, in the program's own form; the one that names no day stays.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT vencimento || ' ' || vencimentorel FROM pagar ORDER BY rowid"),
              (QStringList{"2026-12-05 2026-12-05", "2026-12-15 2026-12-15", "2026-12-20 2026-12-20",
                           "2026-12-20 2026-12-20", "2026-11-30 2026-11-30", "2027-01-01 2027-01-01",
                           "31/12/20__ 31/12/20__", "2026-12-20 2026-12-20"}));
    const QString nota = QStringLiteral("%1: pagar.%2, linha %3: \"31/12/20__\" não é uma data; ficou como estava.");
    EXPECT_EQ(log, (QStringList{nota.arg(kAtualizacao, "vencimento").arg(ilegivel),
                                nota.arg(kAtualizacao, "vencimentorel").arg(ilegivel)}));
    EXPECT_FALSE(db::isTable(DataFile::Main, "orvela_notas"));

    // Contas a Pagar: the box and the grid show the day; December's search lists the four.
    selecionar("TELEFONE");
    EXPECT_EQ(tela->txtvencimento->maskedText(), "20/12/2026");
    EXPECT_EQ(tela->txtpagamento->maskedText(), "__/__/____"); // not paid
    selecionar("DATA PELA METADE");
    EXPECT_EQ(tela->txtvencimento->maskedText(), "31/12/20__");
    retypeText(tela->dtinicial, "01122026");
    retypeText(tela->dtfinal, "31122026");
    userClick(tela->Command3);
    EXPECT_EQ(listaDescricoes(), (QStringList{"CONTA DE LUZ", "ALUGUEL", "CONTA DE ÁGUA", "TELEFONE"}));
    EXPECT_EQ(tela->grade()->texto(3, "vencimento"), "20/12/2026");

    // The reports of December.
    auto* rel = screenAs<FrmRelatorioPagar>("frmrelatoriopagar");
    rel->show();
    retypeText(rel->txtdatade, "01/12/2026");
    retypeText(rel->txtdataate, "31/12/2026");
    const struct {
        const char* botao;
        const char* total;
    } botoes[] = {{"cmdareceber", "Total geral: 4 registros | -1.589,92"},
                  {"Command1", "Total geral: 4 registros | -1.589,92"}};
    for (const auto& b : botoes) {
        SCOPED_TRACE(b.botao);
        userClick(rel->findChild<QAbstractButton*>(b.botao));
        const QStringList linhas = relatorio();
        EXPECT_EQ(comecando(linhas, "Total geral"), QStringList{b.total}) << linhas.join('\n').toStdString();
        for (const QString& d : kDezembro)
            EXPECT_EQ(linhas.filter(d).size(), 1) << d.toStdString() << "\n" << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.filter("NOVEMBRO").isEmpty());
        EXPECT_TRUE(linhas.filter("JANEIRO").isEmpty());
    }

    // The daily cash's scheduled payments of December.
    QWidget* diario = ScreenRegistry::instance().screen("frmlancamentosdiarios");
    diario->show();
    auto* programado = diario->findChild<QAbstractButton*>("Option4");
    QTest::mouseClick(programado, Qt::LeftButton, {}, QPoint(5, programado->height() / 2));
    QWidget* periodo = ScreenRegistry::instance().loaded("FRMPERIODO");
    ASSERT_TRUE(periodo);
    retypeText(periodo->findChild<QWidget*>("dtinicial"), "01122026");
    retypeText(periodo->findChild<QWidget*>("dtfinal"), "31122026");
    userClick(periodo->findChild<QAbstractButton*>("Command3"));
    auto* grade = dynamic_cast<accounts::GradePagar*>(diario->findChild<QTableView*>("DBGrid1")->model());
    ASSERT_TRUE(grade);
    QStringList programados;
    for (int r = 0; r < grade->rowCount(); ++r) programados << grade->texto(r, "descricao");
    EXPECT_EQ(programados, kDezembro);
}
