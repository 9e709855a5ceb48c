/*
 * Tests TrataErro, the error reporter. Each error number shows its own text with a fixed icon,
 * title and OK button. Each report also appends its description as a CRLF-ended entry under an
 * [ERROS] section of the log file. Also checked: Guarded catching a database duplicate; the log
 * keeping every entry when two processes write it at once (the test binary relaunches itself as
 * both writers); ExisteRegistro refusing unlisted table and column pairs and values that are not
 * whole numbers; and the banded background image.
 */
#include "common/shared.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/iniprofile.h"
#include "support/fixture.h"
#include <QFile>
#include <QImage>
#include <QProcess>
#include "platform/os/settings.h"
#include <QCoreApplication>
#include <QRegularExpression>

using namespace orv;
using namespace orv::test;

TEST_F(OrvelaTest, TrataErroShowsTheMessageOfEachNumberAndLogsTheDescription)
{
    // Four database numbers get a fixed text, a critical icon and the title Orvela. Any other
    // number, such as 482, shows number-description with no icon and the upper-case title.
    const struct {
        int number;
        const char* text;
        Icon icon;
        const char* title;
    } cases[] = {
        {3021, "Registro não existe !!!", Icon::Critical, "Orvela"},
        {3022, "Registro já existente!!!", Icon::Critical, "Orvela"},
        {3315, "Não pode haver campos em branco !!!", Icon::Critical, "Orvela"},
        {3421, "Não pode haver campos em branco !!!", Icon::Critical, "Orvela"},
        {482, "482-Erro de impressora.", Icon::None, "ORVELA"},
    };
    for (const auto& c : cases) {
        prompter.clear();
        TrataErro(Error(c.number, c.number == 482 ? "Erro de impressora." : "descrição " + QString::number(c.number)));
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(prompter.last().icon, c.icon);
        EXPECT_EQ(prompter.last().title, c.title);
        EXPECT_EQ(prompter.last().buttons, Buttons::Ok);
    }
    QFile f(logFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Entries end in CRLF. SkipEmptyParts drops the piece after the last terminator, so it adds no
    // line.
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // One section line plus one entry per call: 1 + 5 = 6.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "[ERROS]");
    // Five calls within a second or two: every entry stays, the later ones with a suffix.
    static const QRegularExpression key("^\\d\\d/\\d\\d/\\d\\d \\d{1,2}i:\\d\\d:\\d\\d( #\\d)?=");
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(key.match(lines[i]).hasMatch()) << lines[i].toStdString();
    EXPECT_TRUE(lines[1].endsWith("=descrição 3021"));
    EXPECT_TRUE(lines[5].endsWith("=Erro de impressora."));
}

TEST_F(OrvelaTest, TrataErroWithoutAnErrorShowsAndLogsNothing)
{
    TrataErro();
    // An error numbered zero counts as no error, like the call with no argument, and not even the
    // log file is created.
    TrataErro(Error(0, ""));
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(QFile::exists(logFilePath()));
}

TEST_F(OrvelaTest, GuardedReportsADuplicateFromTheDatabase)
{
    db::execute(DataFile::Main, "CREATE TABLE t (k INTEGER PRIMARY KEY) STRICT");
    db::execute(DataFile::Main, "INSERT INTO t VALUES (1)");
    // Inserting key 1 a second time breaks the primary key. The prompter shows the duplicate text,
    // while the log keeps the database's own description.
    const bool ok = Guarded([] { db::execute(DataFile::Main, "INSERT INTO t VALUES (?)", {1}); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompter.lastText(), "Registro já existente!!!");
    QFile f(logFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("duplicados"));
}

// Run as a child of the next test: writes 40 entries into the log of the data root it is given.
TEST_F(OrvelaTest, TrataErroLogWriterChild)
{
    const QString root = qEnvironmentVariable("ORVELA_LOG_WRITER_ROOT");
    // Only the parent test sets these variables, so in a normal run this test skips itself.
    if (root.isEmpty()) GTEST_SKIP() << "only run as the child of the two-writer test";
    // Pointing data_root at the parent's root makes both children and the parent use the same log
    // file.
    Settings::instance().set("data_root", root);
    const QString id = qEnvironmentVariable("ORVELA_LOG_WRITER_ID");
    for (int i = 0; i < 40; ++i) TrataErro(Error(482, "escritor " + id + " " + QString::number(i)));
}

TEST_F(OrvelaTest, TwoProgramsWritingTheLogAtOnceLoseNoEntry)
{
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* id : {"A", "B"}) {
        auto& p = writers.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both children get the parent's data root; ids A and B tell their entries apart.
        env.insert("ORVELA_LOG_WRITER_ROOT", dataRoot());
        env.insert("ORVELA_LOG_WRITER_ID", id);
        p->setProcessEnvironment(env);
        // The children's stderr is passed through to this process, so their failures show in this
        // run's output.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    for (auto& p : writers)
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OrvelaTest.TrataErroLogWriterChild"});
    for (auto& p : writers) {
        // Each child is given up to 120000 ms, that is two minutes.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    QFile f(logFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter("=escritor A ").size(), 40);
    EXPECT_EQ(lines.filter("=escritor B ").size(), 40);
    // 1 + 2 × 40 = 81, so no entry was lost or written twice.
    EXPECT_EQ(lines.size(), 81); // the section line and 80 entries
}

TEST_F(OrvelaTest, ExisteRegistroTakesOnlyKnownPairsAndWholeNumbers)
{
    db::execute(DataFile::Main, "INSERT INTO recibos (sistema, Ficha) VALUES (12, '12')");
    EXPECT_TRUE(ExisteRegistro("recibos", "sistema", "12"));
    EXPECT_FALSE(ExisteRegistro("recibos", "sistema", "13"));
    // Two calls in a row work: each opens and closes on its own.
    EXPECT_TRUE(ExisteRegistro("RECIBOS", "Sistema", " 12"));
    // A value that is not a whole number throws instead of being looked up. An unlisted pair
    // throws too, even for a table that exists.
    EXPECT_THROW(ExisteRegistro("recibos", "sistema", "12 or 1=1"), Error);
    EXPECT_THROW(ExisteRegistro("func", "funcid", "1"), Error);
}

TEST(PintaFundo, DrawsOneHundredSeventySixBandsFromBlackToDarkCyan)
{
    // 2640 pixels over 176 bands gives 15 pixels each. Band k covers x from 15k to 15k+14 and has
    // green and blue equal to k, so x 2639 falls in band 175.
    const QImage img = PintaFundoImagem(2640, 10);
    EXPECT_EQ(img.pixelColor(0, 5), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(14, 5), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(15, 5), QColor(0, 1, 1));
    EXPECT_EQ(img.pixelColor(29, 5), QColor(0, 1, 1));
    EXPECT_EQ(img.pixelColor(2639, 5), QColor(0, 175, 175));
}
