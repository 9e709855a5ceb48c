/*
 * Tests the rank paths into the four rank registers. One entry point is the chooser's row of
 * buttons built by ranks::botoesDoEscolha; the other is the transfer dialog's column of check
 * boxes built by ranks::escolhasDaTransferencia. kCaminhos drives the loops with each path's
 * widget names, captions, access-right column, register screen and register word. The fixture
 * builds a member screen from ranks::copiaDoMembro and hands the transfer a reader over it. Rights
 * are taken away by zeroing a column of the users file's func table, and the prompter and modal
 * fakes record what each click showed.
 */
#include "postostest.h"
#include "ministers/frmescolha.h"
#include "ministers/frmexportar.h"
#include "ranks/caminhos.h"
#include <QCheckBox>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
// Compared whole against the prompter's texts, so the refused paths must show exactly this
// wording.
const QString kSemDireito =
    "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.";

// Button or choice, its caption, its right and the register it leads to.
const struct Caminho {
    // Object name of the chooser's push button, looked up with findChild.
    QString botao;
    QString legendaBotao;
    QString escolha;
    // The leading space is part of the caption the check box must show.
    QString legendaEscolha;
    // Column of the func table that tirarDireito sets to 0.
    QString direito;
    QString tela;
    // Word the opened register shows in TXTREGISTRO and stores in the card's registro column.
    QString palavra;
} kCaminhos[] = {
    {"Command1", "Evangelistas", "Check2", " Evangelista", "evangelista", "frmcadevangelista", "EVANGELISTA"},
    {"Command2", "Presbiteros", "Check3", " Presbitero", "presbiteros", "frmcadpresbiteros", "PRESBITERO"},
    {"Command3", "Diaconos", "Check4", " Diácono", "diacono", "frmcaddiacono", "DIACONO"},
    {"Command4", "Cooperadores", "Check5", " Cooperador", "cooperador", "frmcadcooperador", "COOPERADOR"},
};

class CaminhosTest : public PostosTest {
protected:
    // The column name is spliced in with arg because SQL cannot bind a column; only the user name
    // is bound. It touches only the test user's row.
    void tirarDireito(const QString& direito)
    {
        db::execute(DataFile::Users, QString("UPDATE func SET %1 = 0 WHERE nomefunc = ?").arg(direito), {"ANA"});
    }
    // A member screen as the transfer reads it: each box holds its own name, the dates a date.
    void membro()
    {
        // Owned by the fixture and deleted in TearDown; the line edits are its children and go
        // with it.
        tela_membro = new QWidget;
        for (const auto& [de, para] : ranks::copiaDoMembro()) {
            auto* e = new QLineEdit(tela_membro);
            e->setObjectName(de);
            // Date boxes get 01/02/2003, which the transfer test later expects back in the stored
            // row's nascimento column.
            e->setText(de.startsWith("txtdata") || de == "txtnascido" || de == "txtbatismo2" || de == "txtvalidade"
                           ? "01/02/2003"
                           : "v" + de);
        }
        // Overrides the loop's "vtxtficha": 321 is the number the stored card is looked up by. The
        // apostrophe in the name checks that it reaches the stored row intact.
        findBox(tela_membro, "txtficha")->setProperty("text", "321");
        findBox(tela_membro, "TXTNOME")->setProperty("text", "JOÃO D'ARC");
    }
    ranks::LeitorDeMembro leitor()
    {
        // Captures this and reads tela_membro at call time, so membro() must run before the
        // transfer reads through it.
        return [this](const QString& caixa) { return boxText(findBox(tela_membro, caixa)); };
    }
    void TearDown() override
    {
        // Runs before the base TearDown; tela_membro stays nullptr when membro() was never called,
        // and deleting nullptr does nothing.
        delete tela_membro;
        PostosTest::TearDown();
    }
    QWidget* tela_membro = nullptr;
};
} // namespace

TEST_F(CaminhosTest, TheChoosersRankButtonsWithTheRightGrantedAndRefused)
{
    QWidget escolha;
    QWidget* faixa = ranks::botoesDoEscolha(&escolha);
    for (const Caminho& c : kCaminhos) {
        SCOPED_TRACE(c.tela.toStdString());
        auto* b = faixa->findChild<QPushButton*>(c.botao);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), c.legendaBotao);
        // 1215 x 495 twips, wider where the caption needs it
        EXPECT_EQ(b->height(), 33);
        EXPECT_GE(b->width(), 81);
        modal.shown.clear();
        // The hook runs while the register is up: opened from the chooser it starts with Salvar
        // disabled and an empty ficha. Closing it lets the click return.
        modal.on(c.tela, [](QWidget* t) {
            auto* r = qobject_cast<FrmCadPosto*>(t);
            ASSERT_TRUE(r);
            EXPECT_FALSE(r->Toolbar1->action("Salvar")->isEnabled());
            EXPECT_EQ(boxText(findBox(t, "txtficha")), "");
            t->close();
        });
        b->click();
        EXPECT_EQ(modal.shown, QStringList{c.tela});
        // The granted path shows no prompt at all.
        EXPECT_TRUE(prompter.calls.empty());

        // A right taken away while the program runs counts at the next click.
        tirarDireito(c.direito);
        modal.shown.clear();
        b->click();
        // Exactly one prompt, the refusal, and no register shown.
        EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        EXPECT_TRUE(modal.shown.isEmpty());
        // Cleared so the next rank's granted click starts with an empty prompter. Each pass
        // removes only its own right, so later ranks stay granted.
        prompter.clear();
    }
}

TEST_F(CaminhosTest, AnUnreadableUsersFileRefuses)
{
    QWidget escolha;
    QWidget* faixa = ranks::botoesDoEscolha(&escolha);
    membro();
    QWidget dialogo;
    QWidget* coluna = ranks::escolhasDaTransferencia(&dialogo, leitor(), {});
    // The table is dropped after both widgets exist, so the failure has to be met at click time,
    // not while building.
    db::execute(DataFile::Users, "DROP TABLE func");
    faixa->findChild<QPushButton*>("Command2")->click();
    coluna->findChild<QCheckBox*>("Check3")->click();
    // One prompt per click: both entry points refuse, and no register is shown or loaded.
    EXPECT_EQ(prompter.calls.size(), 2u);
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcadpresbiteros"));
}

TEST_F(CaminhosTest, TheTransfersRankChoicesFillTheRegisterAndItStoresTheCard)
{
    membro();
    for (const Caminho& c : kCaminhos) {
        SCOPED_TRACE(c.tela.toStdString());
        const ranks::Posto& p = posto(c.tela);
        QWidget dialogo;
        QStringList passos;
        // The closing callback appends "fechamento"; the order checked below proves the register
        // is shown before the dialog's callback runs.
        QWidget* coluna = ranks::escolhasDaTransferencia(&dialogo, leitor(), [&] { passos << "fechamento"; });
        auto* check = coluna->findChild<QCheckBox*>(c.escolha);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->text(), c.legendaEscolha);
        // A card left on the register before: the transfer starts from a cleared one.
        abrir(c.tela);
        setBox("txtsalario", "ANTIGO");
        setBox("txtsistema", "5");
        modal.shown.clear();
        modal.on(c.tela, [&](QWidget* t) {
            passos << "registro";
            // The dialog is already hidden when the register appears.
            EXPECT_FALSE(dialogo.isVisible());
            EXPECT_EQ(box("TXTREGISTRO"), c.palavra);
            for (const auto& [de, para] : ranks::copiaDoMembro())
                EXPECT_EQ(box(para), boxText(findBox(tela_membro, de))) << para.toStdString();
            // ANTIGO and 5 typed before are gone, so the register was cleared before the member
            // copy.
            EXPECT_EQ(box("txtsalario"), "");
            EXPECT_EQ(box("txtsistema"), "");
            EXPECT_TRUE(enabled("Salvar"));
            press("Salvar");
            t->close();
        });
        dialogo.show();
        check->click();
        EXPECT_EQ(modal.shown, QStringList{c.tela});
        EXPECT_EQ(passos, (QStringList{"registro", "fechamento"}));
        // Looked up by 321, the ficha membro() typed.
        const auto row = card(p, "321");
        ASSERT_FALSE(row.isEmpty());
        // Sistema holds the ficha number.
        EXPECT_EQ(row["Sistema"], "321");
        EXPECT_EQ(row["nome"], "JOÃO D'ARC");
        EXPECT_EQ(row["registro"], c.palavra);
        EXPECT_EQ(row["nascimento"], "01/02/2003");
        // The salary box was empty, and the stored row holds ".".
        EXPECT_EQ(row["salario"], ".");
    }
}

TEST_F(CaminhosTest, ARefusedTransferLeavesTheRegisterUntouched)
{
    membro();
    for (const Caminho& c : kCaminhos) {
        SCOPED_TRACE(c.tela.toStdString());
        // Removed before the dialog is built, so the refusal has to come at the click.
        tirarDireito(c.direito);
        QWidget dialogo;
        int fechamentos = 0;
        QWidget* coluna = ranks::escolhasDaTransferencia(&dialogo, leitor(), [&] { ++fechamentos; });
        abrir(c.tela);
        // A name typed beforehand shows that the refusal leaves the register's boxes as they were.
        setBox("TXTNOME", "QUEM ESTAVA");
        prompter.clear();
        modal.shown.clear();
        coluna->findChild<QCheckBox*>(c.escolha)->click();
        EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
        EXPECT_TRUE(modal.shown.isEmpty());
        EXPECT_EQ(box("TXTNOME"), "QUEM ESTAVA");
        EXPECT_EQ(box("txtficha"), "");
        EXPECT_EQ(box("TXTREGISTRO"), "");
        EXPECT_FALSE(enabled("Salvar"));
        // The closing callback still runs exactly once on refusal.
        EXPECT_EQ(fechamentos, 1);
    }
}

TEST_F(CaminhosTest, TheChooserAndTheTransferDialogsOfferTheRanks)
{
    auto* e = screenAs<FrmEscolha>("frmescolha");
    // 3240 twips / 15 = 216 pixels.
    EXPECT_GT(e->height(), 3240 / 15); // grown to hold the row of buttons
    for (const Caminho& c : kCaminhos) {
        auto* b = e->findChild<QPushButton*>(c.botao);
        ASSERT_TRUE(b) << c.botao.toStdString();
        EXPECT_TRUE(b->isVisibleTo(e));
        // The bottom-right pixel of each button lies inside the form, so no button is clipped.
        EXPECT_TRUE(e->rect().contains(b->mapTo(e, QPoint(b->width() - 1, b->height() - 1))));
    }
    modal.on("frmcadpresbiteros", [](QWidget* t) { t->close(); });
    e->findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(modal.shown, QStringList{"frmcadpresbiteros"});

    // frmexportar2 reads the member screen when clicked and closes as its " Obreiro" does.
    auto membro = [](const QString& caixa, const QString& texto) {
        // Writes into the member screen held by ScreenRegistry, which frmexportar2 reads at click
        // time.
        setBoxText(findBox(ScreenRegistry::instance().screen("Frmmembros"), caixa), texto);
    };
    membro("txtficha", "77");
    membro("TXTNOME", "RUI");
    auto* d2 = screenAs<FrmExportar>("frmexportar2");
    d2->show();
    modal.on("frmcaddiacono", [this](QWidget* t) {
        tela = qobject_cast<FrmCadPosto*>(t);
        EXPECT_EQ(box("TXTNOME"), "RUI");
        EXPECT_EQ(box("txtficha"), "77");
        EXPECT_EQ(box("TXTREGISTRO"), "DIACONO");
        EXPECT_TRUE(enabled("Salvar"));
        t->close();
    });
    d2->findChild<QCheckBox*>("Check4")->click();
    EXPECT_EQ(modal.shown, (QStringList{"frmcadpresbiteros", "frmcaddiacono"}));
    // Choosing in frmexportar2 unloads both the dialog and the member screen.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmexportar2"));
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("Frmmembros"));

    // frmexportar carries the copy it took on opening; the member screen stays.
    membro("TXTNOME", "LUIZ");
    auto* d1 = screenAs<FrmExportar>("frmexportar");
    d1->show();
    // Changed after frmexportar is shown: the register must get LUIZ, the copy taken at opening,
    // not OUTRO.
    membro("TXTNOME", "OUTRO");
    modal.on("frmcadcooperador", [this](QWidget* t) {
        tela = qobject_cast<FrmCadPosto*>(t);
        EXPECT_EQ(box("TXTNOME"), "LUIZ");
        EXPECT_EQ(box("TXTREGISTRO"), "COOPERADOR");
        t->close();
    });
    d1->findChild<QCheckBox*>("Check5")->click();
    EXPECT_EQ(modal.shown.last(), "frmcadcooperador");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmexportar"));
    // Unlike frmexportar2, frmexportar leaves the member screen loaded.
    EXPECT_TRUE(ScreenRegistry::instance().isLoaded("Frmmembros"));
    EXPECT_TRUE(prompter.calls.empty());
}

// The chooser's rank buttons stand apart from its edges, and in the transfer dialogs the rank
// choices follow the dialog's own choices, before "Cancelar".
TEST_F(CaminhosTest, TheRankButtonsKeepTheirMarginsAndTheRankChoicesComeBeforeCancelar)
{
    auto* e = screenAs<FrmEscolha>("frmescolha");
    e->show();
    for (const Caminho& c : kCaminhos) {
        auto* b = e->findChild<QPushButton*>(c.botao);
        ASSERT_TRUE(b) << c.botao.toStdString();
        const QRect r(b->mapTo(e, QPoint()), b->size());
        // Each button keeps at least 4 pixels from the left, right and bottom edges. right() and
        // bottom() are the last pixel, width - 1, hence the extra 1.
        EXPECT_GE(r.left(), 4) << c.botao.toStdString();
        EXPECT_LE(r.right(), e->width() - 1 - 4) << c.botao.toStdString();
        EXPECT_LE(r.bottom(), e->height() - 1 - 4) << c.botao.toStdString();
    }
    for (const char* nome : {"frmexportar", "frmexportar2"}) {
        SCOPED_TRACE(nome);
        auto* d = screenAs<FrmExportar>(nome);
        // In these dialogs Command1 is the Cancelar button.
        auto* cancelar = d->findChild<QPushButton*>("Command1");
        ASSERT_TRUE(cancelar);
        int ultima = 0;
        // Every check box, the dialog's own and the rank ones alike, must end above Cancelar's top
        // and fit inside the dialog.
        for (QCheckBox* c : d->findChildren<QCheckBox*>()) {
            const QRect r(c->mapTo(d, QPoint()), c->size());
            EXPECT_LT(r.bottom(), cancelar->y()) << c->text().toStdString();
            EXPECT_TRUE(d->rect().contains(r)) << c->text().toStdString();
            ultima = qMax(ultima, r.bottom());
        }
        // Proves at least one check box was found, so the loop did not pass on nothing.
        EXPECT_GT(ultima, 0);
        // Cancelar itself is not pushed past the dialog's bottom.
        EXPECT_LE(cancelar->geometry().bottom(), d->height() - 1);
    }
}
