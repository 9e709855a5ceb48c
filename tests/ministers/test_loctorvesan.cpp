// The convention update: a minister's convention registration takes the card a ministers'
// register shows.
#include "convention/torvesan.h"
#include "ministers/frmloctorvesan.h"
#include "platform/db/database.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QRegularExpression>
#include "support/fixture.h"
#include "support/rows.h"
#include <QLineEdit>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {

// cartao stores the register screen as this dialog's "opener" property, and the update finds the
// card through it.
const QString kDialogo = "frmloginexportarevangelistatorvesan";

// Four registrations, two named "MARIA" and one "maria", let the cases show how case decides which
// one the name finds.
class LocTorvesan : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"pastores"});
        // ANA is the name the update is expected to write into usuario.
        loginAs("ANA");
        registro(1, "JOSÉ D'ÁVILA", "T-1");
        registro(2, "MARIA", "T-2");
        registro(3, "MARIA", "T-3");
        registro(4, "maria", "T-4");
    }
    void registro(qint64 n, const QString& nome, const QString& numero)
    {
        // Every row starts with cidade "VELHA", salario "CRED-1", a fixed DTATUA and pagonum 7, so
        // a test can see whether the update touched it.
        db::execute(DataFile::Main,
                    "INSERT INTO torvesan (Sistema, Ficha, nome, torvesan, salario, cidade, DTATUA, pagonum) "
                    "VALUES (?, ?, ?, ?, 'CRED-1', 'VELHA', '2020-01-01T00:00:00', 7)",
                    {n, QString::number(n), nome, numero});
    }
    // A card of the register, loaded into it, as the opener of the authorization dialog.
    RegisterScreen* cartao(const QString& tela, const QString& tabela, const QString& nome)
    {
        // Card 9 holds only mask fill in cep and nascimento, and a doubled quote in obs that SQL
        // stores as a single one.
        db::execute(DataFile::Main,
                    QString("INSERT INTO %1 (Sistema, Ficha, nome, registro, regnum, cidade, cep, nascimento, "
                            "aprovado, consagrado, ESPOSA, salario, torvesan, obs) VALUES (9, '9', ?, 'PASTOR', '1', "
                            "'RECIFE', '_____-___', '__/__/____', '02/03/2001', 'SIM', 'RUTE', '900', 'X-9', "
                            "'QUOTE '' AQUI')")
                        .arg(tabela),
                    {nome});
        auto* r = screenAs<RegisterScreen>(tela);
        // Choosing "9" in the card number box loads that card into the screen's boxes.
        auto* c = qobject_cast<SortedCombo*>(findBox(r, "txtficha"));
        c->dropDown();
        EXPECT_TRUE(c->choose("9"));
        ScreenRegistry::instance().screen(kDialogo)->setProperty("opener", QVariant::fromValue<QWidget*>(r));
        return r;
    }
    FrmLocTorvesan* abrir(const QString& nome)
    {
        auto* t = screenAs<FrmLocTorvesan>("frmloctorvesan");
        // The window is built but not shown; the name waits in its box for ok.
        t->txtlocrecibo->setText(nome);
        return t;
    }
    StoredRow linha(qint64 n) { return storedRow(DataFile::Main, "torvesan", "Sistema", n); }
};

} // namespace

TEST_F(LocTorvesan, TheWindowAndItsDefaultButton)
{
    auto* t = abrir("X");
    EXPECT_EQ(t->windowTitle(), "Nome do Obreiro");
    EXPECT_EQ(t->size(), QSize(564, 69));
    EXPECT_EQ(t->txtlocrecibo->font().family(), "Arial Black");
    EXPECT_EQ(t->cmdok->text(), "ok");
    EXPECT_TRUE(t->cmdok->isDefault());
}

TEST_F(LocTorvesan, CasesOfTheLookUpAndTheAnswer)
{
    // An exact name wins ("maria" finds 4); otherwise a match ignoring case finds the first in
    // stored order ("Maria" finds 2, not 3 or 4).
    const struct Caso {
        const char* nome;
        std::deque<int> respostas;
        QStringList textos;
        qint64 escrito; // 0: nothing written
    } casos[] = {
        {"NINGUÉM", {}, {"OBREIRO NÃO CADASTRADO"}, 0},
        {"", {}, {"OBREIRO NÃO CADASTRADO"}, 0},
        {"JOSÉ D'ÁVILA", {AnswerNo}, {"Confirma a Alteração da Ficha  -  1  ?"}, 0},
        {"JOSÉ D'ÁVILA", {AnswerYes}, {"Confirma a Alteração da Ficha  -  1  ?"}, 1},
        {"MARIA", {AnswerYes}, {"Confirma a Alteração da Ficha  -  2  ?"}, 2},
        {"Maria", {AnswerYes}, {"Confirma a Alteração da Ficha  -  2  ?"}, 2},
        {"maria", {AnswerYes}, {"Confirma a Alteração da Ficha  -  4  ?"}, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both windows are expected to be unloaded after ok, so each case loads the card and the
        // registration screen again.
        cartao("frmcadobreiros", "obreiros", "JOSÉ D'ÁVILA");
        screenAs<QWidget>("frmtorvesan");
        prompter.clear();
        prompter.answers = c.respostas;
        abrir(c.nome)->cmdok->click();
        EXPECT_EQ(prompter.texts(), c.textos);
        // Only the row numbered escrito may have its city changed to the card's.
        for (qint64 n : {1, 2, 3, 4}) EXPECT_EQ(linha(n)["cidade"], n == c.escrito ? "RECIFE" : "VELHA") << n;
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmloctorvesan"));
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmtorvesan"));
        // Puts the rows and the register back, so the next case starts from the same state.
        db::execute(DataFile::Main, "UPDATE torvesan SET cidade = 'VELHA'");
        db::execute(DataFile::Main, "DELETE FROM obreiros");
        ScreenRegistry::instance().unload("frmcadobreiros");
    }
}

TEST_F(LocTorvesan, TheWrittenRowFollowsTheRegistersBoxes)
{
    for (const auto& [tela, tabela] :
         {std::pair{"frmcadobreiros", "obreiros"}, std::pair{"frmcadobreiras", "obreiras"}}) {
        SCOPED_TRACE(tela);
        db::execute(DataFile::Main, "UPDATE torvesan SET salario = 'CRED-1'");
        auto* r = cartao(tela, tabela, "JOSÉ D'ÁVILA");
        // The card's birth date is emptied, so the stored one must be kept.
        r->form().setText("txtnascimento", "");
        prompter.answers = {AnswerYes};
        abrir("JOSÉ D'ÁVILA")->ok();
        const auto row = linha(1);
        EXPECT_EQ(row["nome"], "JOSÉ D'ÁVILA");
        EXPECT_EQ(row["Ficha"], "1");
        EXPECT_EQ(row["torvesan"], "T-1");
        // DTATUA and pagonum keep the values the row was stored with.
        EXPECT_EQ(row["DTATUA"], "2020-01-01T00:00:00");
        EXPECT_EQ(row["pagonum"], "7");
        EXPECT_EQ(row["registro"], "PASTOR");
        EXPECT_EQ(row["regnum"], "1");
        // consagrado takes the card's approval date, not the card's own "SIM".
        EXPECT_EQ(row["consagrado"], "02/03/2001");
        EXPECT_EQ(row["aprovado"], "02/03/2001");
        EXPECT_EQ(row["ESPOSA"], "RUTE");
        EXPECT_EQ(row["usuario"], "ANA");
        // The card has neither: the registration keeps what it stores (nothing).
        EXPECT_EQ(row["nascimento"], "");
        EXPECT_EQ(row["cep"], "");
        EXPECT_EQ(row["obs"], "QUOTE ' AQUI");
        // The salary is copied from the men's register (900) but left at "CRED-1" from the
        // women's.
        EXPECT_EQ(row["salario"], QString(tabela) == "obreiras" ? "CRED-1" : "900");
        ScreenRegistry::instance().unload(tela);
    }
}

TEST_F(LocTorvesan, TheCloseBoxWritesNothingAndAMissingRegisterIsReported)
{
    cartao("frmcadobreiros", "obreiros", "JOSÉ D'ÁVILA");
    // Closing without ok writes nothing and shows no message.
    abrir("JOSÉ D'ÁVILA")->close();
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(linha(1)["cidade"], "VELHA");

    // The server refuses to drop a table that views read: the convention's reports go first.
    for (const char* v : {"totaltorvesan", "torvesanvias"})
        db::execute(DataFile::Main, QString("DROP VIEW IF EXISTS %1").arg(v));
    // With the table gone, ok must report a failure that is not "not registered", and the window
    // stays loaded.
    db::execute(DataFile::Main, "DROP TABLE torvesan");
    auto* t = abrir("JOSÉ D'ÁVILA");
    t->show();
    t->ok();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_NE(prompter.lastText(), "OBREIRO NÃO CADASTRADO");
    EXPECT_TRUE(ScreenRegistry::instance().isLoaded("frmloctorvesan"));
}

// The update writes only what the minister's card has: every column it copies, stored on the
// registration beforehand, takes the card's box when the box holds a value and keeps what it stores
// when the box holds nothing (an empty text, ".", an empty mask), as for the conversion date
// "05/01/____" of a card that has none.
TEST_F(LocTorvesan, TheUpdateWritesWhatTheCardHasAndKeepsWhatItLacks)
{
    struct Coluna {
        QString coluna, caixa;
    };
    QList<Coluna> copiadas;
    // Takes every column marked U except nome and torvesan, which the row keeps; consagrado reads
    // from the approval box.
    for (const convention::Coluna& c : convention::colunas()) {
        const QString coluna = c.coluna;
        if (!(c.escrita & convention::U) || coluna == "nome" || coluna == "torvesan") continue;
        copiadas.push_back({coluna, coluna == "consagrado" ? QString("txtaprovado") : QString(c.caixa)});
    }
    // More than 40 columns, so the whole list is covered rather than a few.
    ASSERT_GT(copiadas.size(), 40);
    // What the registration stores, and what a card that has the field gives, by the kind of its box.
    const auto guardado = [](const Coluna& c) {
        if (c.coluna == "regnum") return QString("3");
        if (c.coluna == "dataconversao") return QString("05/01/____");
        return "ANTES " + c.coluna;
    };
    const auto dado = [](QWidget* caixa, const Coluna& c) {
        if (auto* m = qobject_cast<MaskedBox*>(caixa)) return QString(m->isCep() ? "01310-100" : "10/10/2000");
        if (c.coluna == "regnum") return QString("8");
        return "CARTÃO " + c.coluna;
    };
    // Every other box holding nothing (nothing typed, or the stored "."), then every box holding a value.
    for (const QString& vazio : {QString(), QString("."), QString("X")}) {
        SCOPED_TRACE(vazio.toStdString());
        QStringList sets;
        QVariantList valores;
        for (const Coluna& c : copiadas) {
            sets << '"' + c.coluna + "\" = ?";
            valores << guardado(c);
        }
        // The last value is the Sistema 1 of the WHERE clause.
        valores << 1;
        db::execute(DataFile::Main, "UPDATE torvesan SET " + sets.join(", ") + " WHERE Sistema = ?", valores);
        auto* r = cartao("frmcadobreiros", "obreiros", "JOSÉ D'ÁVILA");
        QMap<QString, QString> esperado;
        for (qsizetype i = 0; i < copiadas.size(); ++i) {
            const Coluna& c = copiadas[i];
            QWidget* caixa = r->form().box(c.caixa);
            ASSERT_NE(caixa, nullptr) << c.caixa.toStdString();
            // Even indexes always get the card's value, so each pass still checks values being
            // copied.
            if (vazio == "X" || i % 2 == 0) {
                setBoxText(caixa, dado(caixa, c));
                esperado[c.coluna] = dado(caixa, c);
            } else {
                if (auto* m = qobject_cast<MaskedBox*>(caixa)) m->clearMask();
                else setBoxText(caixa, vazio);
                esperado[c.coluna] = guardado(c);
            }
        }
        // The box of the approval date gives "consagrado" too: both take what it holds, or keep their own.
        const QString aprovado = r->form().text("txtaprovado");
        for (const char* c : {"consagrado", "aprovado"})
            esperado[c] = aprovado.contains(QRegularExpression("[0-9]")) ? aprovado : guardado({c, "txtaprovado"});
        prompter.clear();
        prompter.answers = {AnswerYes};
        abrir("JOSÉ D'ÁVILA")->cmdok->click();
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  1  ?"});
        const auto row = linha(1);
        for (const Coluna& c : copiadas) EXPECT_EQ(row[c.coluna], esperado[c.coluna]) << c.coluna.toStdString();
        EXPECT_EQ(row["nome"], "JOSÉ D'ÁVILA");
        EXPECT_EQ(row["torvesan"], "T-1");
        db::execute(DataFile::Main, "DELETE FROM obreiros");
        ScreenRegistry::instance().unload("frmcadobreiros");
    }
}
