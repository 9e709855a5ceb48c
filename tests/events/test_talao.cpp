/*
 * Tests for the printed slips and the event desk's coupon, run against the print jobs gathered in
 * `shares.jobs` and the messages gathered in `prompter`. Helpers store a known receipt, set the
 * heading texts, read a reference file and split printed bytes into lines, so most checks compare
 * whole lines. `TalaoTest` drives the slip windows directly, `RoadsTest` reaches them from the
 * registration and event desks, and `CupomDeEventoTest` presses the event desk's coupon picture
 * and checks the stored rows, the header row and the coupon text.
 */
#include "common/shared.h"
#include "eventostest.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/print/rawprinter.h"
#include "school/cupomtest.h"
#include "school/frmimpressao.h"
#include "school/frmcupom2.h"
#include "school/talao.h"
#include <QFile>
#include <QPushButton>
#include <QStringDecoder>

using namespace orv;
using namespace orv::test;

namespace {

// The receipt 42 of 07/03/2009 with a line of 3 for 10,00 and one of 1 for 12,50, in the Bible
// school's file (itens1) or in the main file (itens2), with the products it names.
void receita42(DataFile arquivo, const QString& tabela, const QString& cargo)
{
    // Each product gets price '1,00' and stock 5; the slip's amounts come from the receipt rows
    // inserted below, not from these.
    for (const auto& [id, nome] : {std::pair{1, "Inscrição"}, std::pair{2, "Camiseta"}})
        db::execute(arquivo, "INSERT INTO produto (produtoID, nome, preco, estoque) VALUES (?, ?, '1,00', 5)",
                    {id, nome});
    // The two files name the rank column differently, so the caller passes both the table and that
    // column: "cargo" for itens1 and "registro" for itens2.
    const QString sql = QString("INSERT INTO %1 (norcamento, orcamento, cliente, %2, produtoid, data, qtde, "
                                "valortotal, preco) VALUES ('42', 42, ?, 'Pastor', ?, ?, ?, ?, '0')")
                            .arg(tabela, cargo);
    // Both rows share number 42, customer and date, so one slip lookup by number and date finds
    // both lines.
    db::execute(arquivo, sql, {"SEBASTIÃO D'ÁVILA", "1", "2009-03-07", "3", "10,00"});
    db::execute(arquivo, sql, {"SEBASTIÃO D'ÁVILA", "2", "2009-03-07", "1", "12,50"});
}

// Heading texts used by both slip models; tests that change one of them set it again after this
// call.
void textosDoTalao()
{
    Settings& s = Settings::instance();
    s.set("slip_igreja1", "IGREJA DO TESTE");
    s.set("slip_igreja2", "SEDE");
    s.set("slip_escola", "ESCOLA BIBLICA");
    s.set("slip_fone", "FONE 5555-0000");
    s.set("slip_endereco", "RUA A, 1");
    s.set("slip_convencao1", "CONVENCAO DOS TESTES");
    s.set("slip_convencao2", "DO ESTADO");
}

QByteArray esperado(const QString& arquivo)
{
    // Reference slips live beside this source, located through ORVELA_SOURCE_DIR, so that variable
    // must be set when the tests run.
    QFile f(qEnvironmentVariable("ORVELA_SOURCE_DIR") + "/tests/events/" + arquivo);
    // A file that fails to open is reported with its name, and the test goes on with whatever
    // `readAll` returns.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return f.readAll();
}

QStringList linhasDe(const QByteArray& bytes)
{
    // Slips are sent as windows-1252 bytes with CRLF line ends, so they are decoded with that code
    // page and split on "\r\n".
    QStringList l = QStringDecoder("windows-1252").decode(bytes).operator QString().split("\r\n");
    // The final CRLF leaves one empty string at the end; dropping it lets expected lists omit a
    // blank tail. Only that one trailing empty element is removed.
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

class TalaoTest : public EventosTest {
protected:
    void SetUp() override
    {
        EventosTest::SetUp();
        textosDoTalao();
    }
    FrmImpressaoTalao* janela(const QString& nome)
    {
        // Shown modeless so the test keeps control after `show` returns, then fetched as the slip
        // window type.
        ScreenRegistry::instance().show(nome, ShowMode::Modeless);
        return screenAs<FrmImpressaoTalao>(nome);
    }
    static bool carregada(const QString& nome) { return ScreenRegistry::instance().isLoaded(nome); }
    static bool visivel(const QString& nome)
    {
        QWidget* w = ScreenRegistry::instance().loaded(nome);
        // Null-safe: a window not loaded counts as not visible.
        return w && w->isVisible();
    }
};

TEST_F(TalaoTest, CentringHalvesToTheEvenNumber)
{
    // Each pair is text length and leading blanks on a 40-column line. Half the spare room, a tie
    // going to the even number: 19 leaves 21, and 10.5 becomes 10; 37 leaves 3, and 1.5 becomes 2;
    // 17 leaves 23, and 11.5 becomes 12.
    const std::pair<int, int> casos[] = {{28, 6}, {19, 10}, {37, 2}, {36, 2}, {8, 16}, {40, 0}, {17, 12}, {23, 8}};
    for (const auto& [tamanho, brancos] : casos)
        EXPECT_EQ(RawPrintJob::centred(QString(tamanho, 'x')), QString(brancos, ' ') + QString(tamanho, 'x'))
            << tamanho;
}

TEST_F(TalaoTest, TheRegistrationSlipByteForByte)
{
    // The registration slip window reads the Bible school file, so receipt 42 is stored there with
    // the "cargo" column.
    receita42(DataFile::School, "itens1", "cargo");
    FrmImpressaoTalao* j = janela("frmimpressao1");
    EXPECT_EQ(j->windowTitle(), "Impressão");
    EXPECT_EQ(j->Label1->text(), "Cupom:");
    EXPECT_EQ(j->cmdImpressao->text(), "&IMPRIMIR");
    EXPECT_TRUE(j->cmdImpressao->isDefault());
    j->txtorcamento->setEditText("42");
    j->txtData->setText("07/03/2009");
    j->cmdImpressao->click();
    ASSERT_EQ(shares.jobs.size(), 1u);
    // The job goes to an empty share name.
    EXPECT_EQ(shares.jobs[0].share, "");
    EXPECT_EQ(shares.jobs[0].data, esperado("talao_inscricao_42.txt"));
    // The Ã is checked as the single windows-1252 byte 0xC3, so a UTF-8 slip would fail here even
    // when the text looks the same.
    EXPECT_TRUE(shares.jobs[0].data.contains("SEBASTI\xC3O"));
    EXPECT_TRUE(prompter.calls.empty());
    QApplication::processEvents();
    // Printing unloads the window, but only once queued events have run.
    EXPECT_FALSE(carregada("frmimpressao1"));
}

TEST_F(TalaoTest, TheEventSlipHasTheConventionHeading)
{
    receita42(DataFile::Main, "itens2", "registro");
    FrmImpressaoTalao* j = janela("frmimpressao3");
    EXPECT_EQ(j->windowTitle(), "Imprimir");
    EXPECT_EQ(j->cmdImpressao->text(), "");
    EXPECT_FALSE(j->cmdImpressao->icon().isNull());
    j->txtorcamento->setEditText("42");
    // A short date, with no leading zeros and a two-digit year, still finds the receipt of
    // 07/03/2009.
    j->txtData->setText("7/3/09");
    j->cmdImpressao->click();
    ASSERT_EQ(shares.jobs.size(), 1u);
    // The registration slip's heading takes its first 8 lines; from there on both slips print the
    // same body.
    const QStringList corpo = linhasDe(esperado("talao_inscricao_42.txt")).mid(8);
    // Lines are centred on 40 columns: "IGREJA DO TESTE" has 15 characters, leaving 25, and 12.5
    // rounds to 12; "DO ESTADO" has 9, leaving 31, and 15.5 rounds to 16.
    const QStringList cabecalho{QString(40, '*'),
                                QString(12, ' ') + "IGREJA DO TESTE",
                                QString(18, ' ') + "SEDE",
                                QString(40, '*'),
                                QString(16, ' ') + "TORVESAN",
                                QString(10, ' ') + "CONVENCAO DOS TESTES",
                                QString(16, ' ') + "DO ESTADO",
                                QString(16, ' ') + "RUA A, 1",
                                QString(40, '=')};
    EXPECT_EQ(linhasDe(shares.jobs[0].data), cabecalho + corpo);
}

TEST_F(TalaoTest, SlipAmountsAndSettings)
{
    // Each line holds name, quantity and total. Totals are added as numbers: 12,50 + 7,25 +
    // 1.234,50 = 1254,25.
    talao::Recibo r{"A", "B", {{"X", "1", "12,50"}, {"Y", "1", "7,25"}, {"Z", "0", "1.234,50"}}};
    const QStringList l = linhasDe(talao::montar(talao::modeloInscricao(), 7, QDate(2009, 3, 7), r).data());
    // A line of quantity 0 prints a unit value of 0,00, and the thousands dot is dropped from its
    // total.
    EXPECT_TRUE(l.contains("0000  X  0,00  =  1234,50"));
    EXPECT_TRUE(l.contains("Total Geral:" + QString(11, ' ') + "1254,25"));
    r.linhas.removeLast();
    EXPECT_TRUE(linhasDe(talao::montar(talao::modeloInscricao(), 7, QDate(2009, 3, 7), r).data())
                    .contains("Total Geral:" + QString(11, ' ') + "19,75"));
    // Long texts: the settings are cut at the slip's width, names are printed whole.
    Settings::instance().set("slip_escola", QString(50, 'E'));
    // With the first church line left empty, `church_name` takes its place: 14 characters leave
    // 26, so 13 blanks.
    Settings::instance().set("slip_igreja1", "");
    Settings::instance().set("church_name", "IGREJA CENTRAL");
    const talao::Modelo m = talao::modeloInscricao();
    // The 50-character school text is cut to the slip's 40 columns.
    EXPECT_EQ(m.cabecalho[4], QString(40, 'E'));
    EXPECT_EQ(m.cabecalho[1], QString(13, ' ') + "IGREJA CENTRAL");
    r.cliente = QString(2000, 'n');
    // The customer name is not cut, even at 2000 characters.
    EXPECT_TRUE(linhasDe(talao::montar(m, 7, QDate(2009, 3, 7), r).data()).contains("   NOME : " + r.cliente));
}

TEST_F(TalaoTest, AReceiptNotThereIsNotPrinted)
{
    receita42(DataFile::Main, "itens2", "registro");
    // Receipt 50 exists only in the school file, so the event slip window, which reads the main
    // file, must not find it.
    db::execute(DataFile::School, "INSERT INTO itens1 (norcamento, orcamento, data) VALUES ('50', 50, '2009-03-07')");
    // Cases: a number not stored, text that is not a number, trailing letters, a number too large,
    // a negative one, an empty one, an empty date, a date that does not exist, the wrong date, and
    // a number stored only in the other file.
    const std::pair<const char*, const char*> casos[] = {
        {"99", "07/03/2009"},
        {"abc", "07/03/2009"},
        {"42abc", "07/03/2009"},
        {"99999999999", "07/03/2009"},
        {"-1", "07/03/2009"},
        {"", "07/03/2009"},
        {"42", ""},
        {"42", "31/02/2009"},
        {"42", "08/03/2009"},
        {"50", "07/03/2009"},
    };
    // A failed lookup unloads the window, so each case opens it again.
    for (const auto& [numero, data] : casos) {
        prompter.clear();
        FrmImpressaoTalao* j = janela("frmimpressao3");
        j->txtorcamento->setEditText(numero);
        j->txtData->setText(data);
        j->cmdImpressao->click();
        // Each case gives exactly one message, and no print job.
        ASSERT_EQ(prompter.calls.size(), 1u) << numero << " " << data;
        EXPECT_EQ(prompter.last().text, "Cupom não cadastrado");
        EXPECT_EQ(prompter.last().icon, Icon::Critical);
        EXPECT_EQ(prompter.last().title, "Mensagem ao usuário");
        EXPECT_TRUE(shares.jobs.empty());
        // The window is already unloaded right after the click, without running queued events.
        EXPECT_FALSE(carregada("frmimpressao3"));
    }
    // The failed lookups leave the stored rows as they were.
    EXPECT_TRUE(ExisteRegistro("itens2", "orcamento", "42"));
    EXPECT_FALSE(ExisteRegistro("itens2", "orcamento", "50"));
}

TEST_F(TalaoTest, TheNumberListHasOneEntryPerRow)
{
    receita42(DataFile::Main, "itens2", "registro");
    // Receipt 42 ends up with three rows in all, and 7 with one.
    linhasGravadas(7, "Outro", 1, "2010-01-02");
    linhasGravadas(42, "SEBASTIÃO D'ÁVILA", 1, "2009-03-07");
    FrmImpressaoTalao* j = janela("frmimpressao4");
    const auto lista = [&] {
        QStringList l;
        for (int i = 0; i < j->txtorcamento->count(); ++i) l << j->txtorcamento->itemText(i);
        return l;
    };
    // The list holds one entry per stored row, so 42 appears three times, with no duplicates
    // removed.
    EXPECT_EQ(lista(), (QStringList{"42", "42", "7", "42"}));
    foco(j->txtorcamento);
    j->txtorcamento->dropDown();
    // Dropping the list down loads it again, with the same entries.
    EXPECT_EQ(lista(), (QStringList{"42", "42", "7", "42"}));
    ASSERT_TRUE(j->txtorcamento->choose("7"));
    // Choosing a number fills the date from its stored row.
    EXPECT_EQ(j->txtData->text(), "02/01/2010");
    EXPECT_EQ(j->txtorcamento->currentText(), "7");
    EXPECT_TRUE(prompter.calls.empty());
    // A number gone from the table meanwhile.
    db::execute(DataFile::Main, "DELETE FROM itens2 WHERE orcamento = 7");
    // The list still offers 7 after its row is deleted; picking it gives the message and leaves
    // the date from the earlier choice.
    j->escolherNumero("7");
    EXPECT_EQ(prompter.lastText(), "Registro não existe !!!");
    EXPECT_EQ(j->txtData->text(), "02/01/2010");

    // Enter in a box presses the print button.
    j->txtorcamento->setEditText("42");
    j->txtData->setText("07/03/2009");
    // Enter in the date box presses the print button, which prints and unloads the window.
    tecla(j->txtData, Qt::Key_Return);
    EXPECT_EQ(shares.jobs.size(), 1u);
    EXPECT_FALSE(carregada("frmimpressao4"));
}

// The roads between the desks and the slip windows.
class RoadsTest : public CupomTest {
protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        textosDoTalao();
    }
    // Returns null when the window is not loaded, so tests can check both presence and absence.
    static QWidget* carregada(const QString& nome) { return ScreenRegistry::instance().loaded(nome); }
    // On the event desk: the participant's name, a line of lunches, F3 and Yes; the slip window it leaves.
    FrmImpressaoTalao* almocoNoBalcao(const QString& nome, const QString& quantidade)
    {
        // Product 1 is stored so the line typed on the desk refers to a stored product.
        db::execute(DataFile::Main,
                    "INSERT INTO produto (produtoID, nome, preco, estoque) VALUES (1, 'Almoço', '15,00', 9)");
        ScreenRegistry::instance().show("frmcupom2", ShowMode::Modeless);
        auto* d = screenAs<FrmCupom2>("frmcupom2");
        d->txtnome->setEditText(nome);
        d->mesa->txtdescricao->setEditText("Almoço");
        d->mesa->txtquantidade->setText(quantidade);
        d->mesa->txtpreco->setText("15,00");
        d->mesa->cmdCadItem->click();
        prompter.answers = {AnswerYes};
        // F3 with the Yes answer ready stores the receipt and loads the event slip window; null
        // comes back if it was not loaded.
        tecla(d->txtnome, Qt::Key_F3);
        return qobject_cast<FrmImpressaoTalao*>(carregada("frmimpressao3"));
    }
};

TEST_F(RoadsTest, ARegistrationSavedGoesToItsSlip)
{
    pacote("A", "10,00", 50, "4,00", 1);
    BlocoInscricao* b = abrir();
    b->txtnome->setEditText("Zé");
    linha("A", "2");
    prompter.answers = {AnswerYes};
    // Saving with Yes loads the registration slip window and fills it with the new number and
    // today's date.
    b->Command3->click();
    auto* j = qobject_cast<FrmImpressaoTalao*>(carregada("frmimpressao1"));
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->txtorcamento->currentText(), "1");
    EXPECT_EQ(j->txtData->text(), ptbr::formatDate(QDate::currentDate()));
    QApplication::processEvents();
    // The registration desk's window is gone once queued events run.
    EXPECT_EQ(carregada("frmcupom"), nullptr);
    j->cmdImpressao->click();
    ASSERT_EQ(shares.jobs.size(), 1u);
    // Two at 10,00 print as quantity 0002 and total 20,00.
    EXPECT_TRUE(linhasDe(shares.jobs[0].data).contains("0002  X  10,00  =  20,00"));
}

TEST_F(RoadsTest, F6OnTheRegistrationDeskCopiesAFreshEventDesk)
{
    // With receipt 41 stored, the slip window opened by F6 proposes 42.
    db::execute(DataFile::Main, "INSERT INTO itens2 (norcamento, orcamento, data) VALUES ('41', 41, '2009-03-07')");
    BlocoInscricao* b = abrir();
    tecla(b->txtobs, Qt::Key_F6);
    auto* j = qobject_cast<FrmImpressaoTalao*>(carregada("frmimpressao3"));
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->txtorcamento->currentText(), "42");
    EXPECT_EQ(j->txtData->text(), ptbr::formatDate(QDate::currentDate()));
    QApplication::processEvents();
    EXPECT_EQ(carregada("frmcupom2"), nullptr);
    // `tela` is still visible after the event desk has been unloaded.
    EXPECT_TRUE(tela->isVisible());
}

TEST_F(RoadsTest, TheDrawReceiptWindowBringsTheEventDeskBackOnce)
{
    BlocoInscricao* b = abrir();
    ASSERT_TRUE(b->Command6->isEnabled());
    // The same road is run twice, once closing the window by its box and once pressing print with
    // nothing stored.
    for (bool pelaCaixa : {false, true}) {
        modal.shown.clear();
        QPointer<QWidget> antiga;
        // Catches the event desk widget when it is shown modally, so the test can check that it
        // still existed.
        modal.on("frmcupom2", [&](QWidget* w) { antiga = w; });
        b->Command6->click();
        auto* j = qobject_cast<FrmImpressaoTalao*>(carregada("frmimpressao4"));
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->windowTitle(), "Imprimir");
        EXPECT_EQ(j->Label1->text(), "Recibo :");
        EXPECT_EQ(j->txtorcamento->currentText(), "1");
        QApplication::processEvents();
        if (pelaCaixa) j->close();
        else j->cmdImpressao->click(); // nothing stored: "Cupom não cadastrado"
        // The event desk is not shown at once: only after two rounds of queued events.
        EXPECT_TRUE(modal.shown.isEmpty());
        QApplication::processEvents();
        QApplication::processEvents();
        // Exactly one showing of the event desk, whichever way the window went.
        EXPECT_EQ(modal.shown, QStringList{"frmcupom2"});
        EXPECT_NE(antiga, nullptr);
        // Closing the desk that came back keeps the second pass from meeting the first pass's
        // desk.
        if (auto* d = carregada("frmcupom2")) d->close();
        QApplication::processEvents();
    }
}

TEST_F(RoadsTest, SavingAnEventReceiptHandsItsNumberOver)
{
    auto* j = almocoNoBalcao("Ana", "2");
    ASSERT_NE(j, nullptr);
    // The slip window receives the number the desk just stored.
    EXPECT_EQ(j->txtorcamento->currentText(), "1");
    QApplication::processEvents();
    EXPECT_EQ(carregada("frmcupom2"), nullptr);
    j->cmdImpressao->click();
    ASSERT_EQ(shares.jobs.size(), 1u);
    // Two lunches at 15,00: quantity 0002 and total 30,00.
    EXPECT_TRUE(linhasDe(shares.jobs[0].data).contains("   NOME : Ana"));
    EXPECT_TRUE(linhasDe(shares.jobs[0].data).contains("0002  X  15,00  =  30,00"));
}

// A participant saved without a rank gets a slip without the "." his empty rank was stored as; a
// church name longer than the slip's line goes on to the second one when that one is left empty.
TEST_F(RoadsTest, TheSlipPrintsNoStandInAndTheChurchNameWhole)
{
    Settings::instance().set("slip_igreja1", "");
    Settings::instance().set("slip_igreja2", "");
    // 62 characters, too long for one 40-column line, so they are split between the two church
    // lines.
    Settings::instance().set("church_name", "IGREJA EVANGÉLICA ASSEMBLEIA DE DEUS MINISTÉRIO DO LITORAL SUL");
    auto* j = almocoNoBalcao("MARIA APARECIDA DE JESUS CONCEIÇÃO", "1");
    // The empty rank is stored as ".", which the slip must not print.
    ASSERT_EQ(firstColumn(DataFile::Main, "SELECT registro FROM itens2"), QStringList{"."});
    ASSERT_NE(j, nullptr);
    j->cmdImpressao->click();
    ASSERT_EQ(shares.jobs.size(), 1u);
    const QStringList linhas = linhasDe(shares.jobs[0].data);
    ASSERT_GE(linhas.size(), 12);
    // "IGREJA EVANGÉLICA ASSEMBLEIA DE DEUS" has 36 characters, leaving 4, so 2 blanks;
    // "MINISTÉRIO DO LITORAL SUL" has 25, leaving 15, and 7.5 rounds to 8.
    EXPECT_EQ(linhas.mid(0, 4), (QStringList{QString(40, '*'), "  IGREJA EVANGÉLICA ASSEMBLEIA DE DEUS",
                                             QString(8, ' ') + "MINISTÉRIO DO LITORAL SUL", QString(40, '*')}));
    // The name and rank lines follow the 9-line event heading.
    EXPECT_EQ(linhas.at(9), "   NOME : MARIA APARECIDA DE JESUS CONCEIÇÃO");
    EXPECT_EQ(linhas.at(10), "   CARGO : ");
}

// The coupon button of the event desk.
class CupomDeEventoTest : public EventosTest {
protected:
    void SetUp() override
    {
        EventosTest::SetUp();
        standIn("frmimpressao3");
        // The address and phone given here appear in the coupon's heading.
        Settings::instance().set("cupom_endereco", "RUA B, 2");
        Settings::instance().set("cupom_fone", "5555-1111");
    }
};

TEST_F(CupomDeEventoTest, YesStoresTheReceiptWithItsHeaderAndPrintsTheCoupon)
{
    produto("A", "12,50", 10, 1);
    produto("B", "7,25", 10, 2);
    FrmCupom2* t = abrir();
    t->txtnome->setEditText("Zé");
    linha("A", "1");
    linha("B", "1");
    prompter.answers = {AnswerYes};
    t->Image2->click();
    // The save question is the only message: Yes stores and prints with no further prompt.
    EXPECT_EQ(prompter.calls[0].text, "SALVAR RECIBO Nº 1 ?");
    EXPECT_EQ(prompter.calls[0].title, "Nuvra");
    EXPECT_EQ(prompter.calls[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.calls.size(), 1u);
    // One row per line, in insertion order, with "." stored in `Descricao`.
    EXPECT_EQ(firstColumn(DataFile::Main,
                          "SELECT orcamento || '|' || cliente || '|' || qtde || '|' || descricaoitem || "
                          "'|' || valortotal || '|' || preco || '|' || Descricao FROM itens2 ORDER BY "
                          "orcamentoid"),
              (QStringList{"1|Zé|1|A|12,50|12,50|.", "1|Zé|1|B|7,25|7,25|."}));
    // The header row in pedido1 carries the receipt's total, 12,50 + 7,25 = 19,75.
    const StoredRow p = storedRow(DataFile::Main, "pedido1", "orcamento", 1);
    EXPECT_EQ(p["norcamento"], "1");
    EXPECT_EQ(p["nome"], "Zé");
    EXPECT_EQ(p["data"], ptbr::toIso(QDate::currentDate()));
    EXPECT_EQ(p["Valor"], "19,75");
    // These three fields are checked together, through their concatenation.
    EXPECT_EQ(p["valorpago"] + p["condicoes"] + p["troco"], "...");
    EXPECT_EQ(p["codstatus"], "");

    ASSERT_EQ(shares.jobs.size(), 1u);
    const QStringList l = linhasDe(shares.jobs[0].data);
    // The coupon number is padded to six digits; "NUVRA INFORMATICA" has 17 characters, leaving
    // 23, and 11.5 rounds to 12 blanks.
    const QStringList inicio{QString(40, '='),
                             QString(12, ' ') + "NUVRA INFORMATICA",
                             QString(16, ' ') + "RUA B, 2",
                             QString(16, ' ') + "5555-1111",
                             QString(12, ' ') + "CUPOM NÃO FISCAL",
                             "   CLIENTE : Zé",
                             "Cupom: 000001    Data: " + ptbr::formatDate(QDate::currentDate()),
                             QString(40, '='),
                             "PRODUTO",
                             "QUANT.  VR.UNI     TOTAL",
                             "A",
                             "0001  X  12,50  =  12,50",
                             "B",
                             "0001  X  7,25  =  7,25",
                             QString(2, QChar(2)),
                             "Total Geral:" + QString(11, ' ') + "19,75",
                             QString(40, '*'),
                             QString(8, ' ') + "OBRIGADO E VOLTE SEMPRE",
                             QString(40, '*')};
    // The coupon ends with seven blank 40-column lines.
    EXPECT_EQ(l, inicio + QStringList(7, QString(40, ' ')));
    EXPECT_TRUE(shares.jobs[0].data.contains("CUPOM N\xC3O FISCAL"));
    // The desk is cleared for the next receipt.
    EXPECT_EQ(t->txtorcamento->text(), "2");
    // Yes clears the desk and moves the number box on to the next receipt.
    EXPECT_EQ(mesa()->linhas(), 0);
    EXPECT_EQ(t->txtnome->currentText(), "");
}

TEST_F(CupomDeEventoTest, NoOnAnUnknownNumberClearsTheDesk)
{
    produto("A", "12,50", 10, 1);
    FrmCupom2* t = abrir();
    linha("A", "1");
    t->txtnome->setEditText("Zé");
    prompter.answers = {AnswerNo};
    // No on a number that has no stored receipt gives the critical message, writes nothing and
    // clears the desk.
    t->Image2->click();
    EXPECT_EQ(prompter.last().text, "Cupom não cadastrado");
    EXPECT_EQ(prompter.last().icon, Icon::Critical);
    EXPECT_TRUE(shares.jobs.empty());
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "pedido1"), 0);
    // Unlike Yes, No leaves the number at 1.
    EXPECT_EQ(t->txtorcamento->text(), "1");
    EXPECT_EQ(mesa()->linhas(), 0);
    EXPECT_EQ(t->txtnome->currentText(), "");
    // An empty number box does nothing.
    prompter.clear();
    t->txtorcamento->clear();
    // With the number box empty the picture does nothing: no question and no message.
    t->Image2->click();
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CupomDeEventoTest, NoOnAReceiptFoundByNamePrintsItsCoupon)
{
    produto("A", "12,50", 10, 1);
    db::execute(DataFile::Main,
                "INSERT INTO itens2 (norcamento, orcamento, cliente, data, produtoid, qtde, valortotal) "
                "VALUES ('5', 5, 'JOÃO', '2009-03-07', '1', '2', '25,00')");
    FrmCupom2* t = abrir();
    t->txtnome->dropDown();
    // Choosing a stored name loads that receipt's number, 5.
    ASSERT_TRUE(t->txtnome->choose("JOÃO"));
    prompter.answers = {AnswerNo};
    t->Image2->click();
    // The only message is the save question: No prints the coupon of the receipt found, with its
    // stored date.
    EXPECT_EQ(prompter.calls.size(), 1u);
    ASSERT_EQ(shares.jobs.size(), 1u);
    const QStringList l = linhasDe(shares.jobs[0].data);
    EXPECT_TRUE(l.contains("Cupom: 000005    Data: 07/03/2009"));
    EXPECT_TRUE(l.contains("0002  X  12,50  =  25,00"));
    // After printing, the number box moves past receipt 5 to 6.
    EXPECT_EQ(t->txtorcamento->text(), "6");
}

} // namespace
