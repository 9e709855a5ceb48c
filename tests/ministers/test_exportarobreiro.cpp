#include "ministers/frmexportarevangelista.h"
#include "ministers/frmsubsidio.h"
#include "obreirostest.h"
#include "structure/frmcongregacao.h"
#include <QAction>
#include <QComboBox>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {
// The warning the prompter must show, alone, when the user has no right to export.
const QString kSemDireito =
    "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.";

// What each button carries: register box, target box.
using Tabela = QList<QPair<QString, QString>>;
// Builds a table where each box feeds the box of the same name on the target.
Tabela mesmos(const QStringList& caixas)
{
    Tabela t;
    for (const QString& c : caixas) t.push_back({c, c});
    return t;
}
// The register's txtficha feeds two target boxes; the rest go to the congregation's leader boxes.
const Tabela kCongregacao = {
    {"txtficha", "txtficha"},          {"txtficha", "txtfichatxt"},   {"TXTNOME", "txtdirigente"},
    {"txtendereco", "txtdirendereco"}, {"txtCidade", "txtdircidade"}, {"txtUf", "txtdiruf"},
    {"txtfone", "txtdirtel"},          {"txtcic", "txtdircpf"},       {"txtnascimento", "txtdirnascimento"},
    {"txtBairro", "txtdirbairro"}};
// Holds 12 same-name pairs, including txtusuario, which preencherObreiro leaves unfilled.
const Tabela kSubsidio = mesmos({"txtficha", "TXTREGISTRO", "TXTNOME", "txtigreja", "txtfuncao", "txtcodcong",
                                 "txtsetor", "txtsetornome", "txtcidadecong", "txtufcong", "TXTREGNUM", "txtusuario"});
const Tabela kSaude = mesmos({"TXTREGISTRO", "TXTREGNUM", "txtficha", "TXTNOME", "txtendereco", "txtCidade", "txtUf",
                              "txtCep", "txtfone", "txtcic", "txtrg", "txtnascimento", "txtfiliacaomae",
                              "txtcidadenascimento", "txtufnascimento", "txtprofissao", "txtBairro"});
// Same-name pairs plus txtaprovado into txtconsagrado, so txtaprovado is a source twice and its
// date must overwrite whatever txtconsagrado held.
const Tabela kConvencao = mesmos({"TXTREGISTRO",     "TXTNOME",       "txtendereco",    "txtCidade",
                                  "txtUf",           "txtCep",        "txtfone",        "txttitulo",
                                  "txtzona",         "txtsecao",      "txtcic",         "txtrg",
                                  "txtprofissional", "txtgrau",       "txtnascimento",  "txtcidadenascimento",
                                  "txtufnascimento", "txtfiliacao",   "txtfiliacaomae", "txtestadocivil",
                                  "txtdatacivil",    "txtfilhos",     "txtpoder",       "txtdataconversao",
                                  "txtonde",         "txtes",         "txtdia",         "txtmes",
                                  "txtano",          "txtigreja",     "txtprofissao",   "txtnomefirma",
                                  "txtendfirma",     "txtsalario",    "txtfuncao",      "txtindicado",
                                  "txtapresentado",  "txtobs",        "txtaprovado",    "txtdataadmissao",
                                  "txtvalidade",     "txtrumel",      "txtcodcong",     "txtsetor",
                                  "txtsetornome",    "txtcidadecong", "txtufcong",      "TXTREGNUM",
                                  "txtusuario"}) +
                          Tabela{{"txtaprovado", "txtconsagrado"}};

// A screen with the health plan's boxes; its clearing empties them and is recorded, as is every
// write after it.
class SaudeStandIn : public QWidget {
    Q_OBJECT
public:
    // Names of boxes whose text changed since the last clearing, in order.
    QStringList registro;
    // txtCep and txtnascimento are masked so the export meets the same postal and date patterns as
    // the real screen. Every box records its name on each text change.
    SaudeStandIn()
    {
        for (const auto& [de, para] : kSaude) {
            QLineEdit* b = para == "txtCep"          ? new MaskedBox("99999-999", this)
                           : para == "txtnascimento" ? new MaskedBox("99/99/9999", this)
                                                     : new QLineEdit(this);
            b->setObjectName(para);
            connect(b, &QLineEdit::textChanged, this, [this, para] { registro << para; });
        }
        // An extra box outside the table, preset to "antigo", so a refused export can be shown to
        // leave it alone.
        named<QLineEdit>("txtconjuge", this)->setText("antigo");
    }
    // Clearing fires textChanged for each box, so the record is wiped and restarted with the
    // marker. Only writes after the clearing are left.
    Q_INVOKABLE void limpaCampos()
    {
        registro << "limpaCampos";
        for (auto* b : findChildren<QLineEdit*>()) b->clear();
        registro.clear();
        registro << "limpaCampos";
    }
};

// The convention screen as the export sees it: its clearing by name is recorded before any write.
class ConvencaoStandIn : public QWidget {
    Q_OBJECT
public:
    // Names of boxes written since the clearing, starting with "LimpaCampos" once it has run.
    QStringList registro;
    // txtficha and txttorvesan are added beside the table's targets. The findChild check makes a
    // name listed twice yield a single box.
    ConvencaoStandIn()
    {
        QStringList caixas = {"txtficha", "txttorvesan"};
        for (const auto& [de, para] : kConvencao) caixas << para;
        for (const QString& c : caixas) {
            if (findChild<QWidget*>(c)) continue;
            auto* b = named<QLineEdit>(c, this);
            connect(b, &QLineEdit::textChanged, this, [this, c] { registro << c; });
        }
    }
    // Spelled with a capital L, unlike the health plan's limpaCampos; the tests expect this exact
    // name as the first entry of the record.
    Q_INVOKABLE void LimpaCampos()
    {
        for (auto* b : findChildren<QLineEdit*>()) b->clear();
        registro.clear();
        registro << "LimpaCampos";
    }
};

class ExportarTest : public ObreirosTest {
protected:
    // Every box a copy reads holds a text of its own; dates and the postal code in their forms.
    void preencherObreiro(const QString& numero = "132")
    {
        // Walks all four tables with a running counter i; the 89 entries keep i+10 at most 99, so
        // every date stays a four-digit 19xx year. For example, i = 1 gives "02/03/1911".
        abrir();
        int i = 0;
        for (const Tabela* t : {&kCongregacao, &kSubsidio, &kSaude, &kConvencao})
            for (const auto& [de, para] : *t) {
                ++i;
                QWidget* b = w(de);
                ASSERT_TRUE(b) << de.toStdString();
                // Typed as bare digits so the mask forms it; the tests expect "12345-678".
                if (de == "txtCep") setBox(de, "12345678");
                else if (qobject_cast<MaskedBox*>(b))
                    setBox(de, QString("%1/03/19%2").arg(i % 28 + 1, 2, 10, QChar('0')).arg(i + 10));
                else if (de != "txtusuario") setBox(de, "v " + de);
            }
        // Set after the loop, so these override the generic texts.
        setBox("txtficha", numero);
        setBox("txttorvesan", "77");
        setBox("txtconsagrado", "PASTOR EM 1990");
    }
    QMap<QString, QString> fonte(const Tabela& t)
    {
        QMap<QString, QString> out;
        // Keyed by source box: a source listed twice keeps its single value.
        for (const auto& [de, para] : t) out[de] = box(de);
        return out;
    }
    // The dialog shown as its password dialog shows it; the button pressed while it is up.
    void exportar(const QString& botao)
    {
        // The hook runs when the dialog is shown modally. It fails if the button is missing or
        // disabled, then clicks it while the dialog is up.
        modal.on("frmexportarevangelista", [botao](QWidget* d) {
            auto* b = d->findChild<QToolButton*>(botao);
            ASSERT_TRUE(b && b->isEnabled()) << botao.toStdString();
            b->click();
        });
        ScreenRegistry::instance().show("frmexportarevangelista", ShowMode::Modal);
    }
    // Inserts a convention row numbered n. The next proposed convention number is expected to be
    // one past the largest of these.
    void addConvencao(qint64 n)
    {
        db::execute(DataFile::Main, "INSERT INTO torvesan (Sistema, Ficha, nome) VALUES (?, ?, 'X')",
                    {n, QString::number(n)});
    }
    bool carregada(const QString& tela) { return ScreenRegistry::instance().isLoaded(tela); }
};
} // namespace

TEST_F(ExportarTest, TheDialogAndItsButtons)
{
    // An empty factory for the health plan screen; with it, the Plano de Saúde button is expected
    // to be disabled.
    ScreenRegistry::instance().overrideFactory("frmmedica", {});
    auto* d = screenAs<FrmExportarEvangelista>("frmexportarevangelista");
    EXPECT_EQ(d->windowTitle(), " Exportar Obreiro");
    EXPECT_EQ(d->size(), QSize(328, 233));
    struct Botao {
        QToolButton* b;
        const char* legenda;
        QRect onde;
        bool habilitado;
    };
    for (const Botao& b : {Botao{d->Command4, "Plano de Saúde", {8, 8, 153, 105}, false},
                           Botao{d->Command1, "Cadastro de Congregação", {168, 8, 153, 105}, true},
                           Botao{d->Command2, "TORVESAN", {8, 120, 153, 105}, true},
                           Botao{d->Command3, "SUBSÍDIO", {168, 120, 153, 105}, true}}) {
        EXPECT_EQ(b.b->text(), b.legenda);
        EXPECT_EQ(b.b->geometry(), b.onde) << b.legenda;
        EXPECT_EQ(b.b->isEnabled(), b.habilitado) << b.legenda;
        EXPECT_FALSE(b.b->icon().isNull());
    }
    // The register's "Exportar" lights up.
    abrir();
    // The toolbar is refreshed before checking that Exportar is enabled once the register is open.
    tela->atualizarTeclas();
    EXPECT_TRUE(tela->Toolbar1->action("Exportar")->isEnabled());

    // The close box copies nothing and leaves the register.
    setBox("TXTNOME", "PEDRO");
    // Closing without pressing a button leaves the register loaded and never loads the subsidy
    // screen.
    d->close();
    EXPECT_FALSE(carregada("frmexportarevangelista"));
    EXPECT_TRUE(carregada("frmcadobreiros"));
    EXPECT_FALSE(carregada("frmsubsidio"));
}

TEST_F(ExportarTest, EachButtonCarriesItsTableIntoItsTarget)
{
    ScreenRegistry::instance().overrideFactory("frmmedica", [] { return new SaudeStandIn; });
    struct Caso {
        const char* botao;
        const char* alvo;
        const Tabela* tabela;
        // Health plan and convention targets are shown modally and read in the hook. The other two
        // stay loaded but hidden and are read after the export.
        bool mostrado;
    };
    for (const Caso& c :
         {Caso{"Command1", "frmcongregacao", &kCongregacao, false}, Caso{"Command3", "frmsubsidio", &kSubsidio, false},
          Caso{"Command4", "frmmedica", &kSaude, true}, Caso{"Command2", "frmtorvesan", &kConvencao, true}}) {
        SCOPED_TRACE(c.alvo);
        preencherObreiro();
        // Snapshot taken before the export, so a source box changed by it would show up as a
        // mismatch.
        const auto antes = fonte(*c.tabela);
        QMap<QString, QString> visto;
        // Cleared per case so the list reflects only this export.
        modal.shown.clear();
        modal.on(c.alvo, [&](QWidget* alvo) {
            for (const auto& [de, para] : *c.tabela) visto[para] = boxText(findBox(alvo, para));
        });
        exportar(c.botao);
        if (!c.mostrado) {
            for (const auto& [de, para] : *c.tabela) visto[para] = screenBoxText(c.alvo, para);
            EXPECT_FALSE(ScreenRegistry::instance().loaded(c.alvo)->isVisible());
        }
        EXPECT_EQ(modal.shown,
                  c.mostrado ? QStringList({"frmexportarevangelista", c.alvo}) : QStringList{"frmexportarevangelista"});
        for (const auto& [de, para] : *c.tabela) {
            // The postal code travels in its masked form; every other box must arrive unchanged.
            const QString esperado = de == "txtCep" ? "12345-678" : antes[de];
            EXPECT_EQ(visto[para], esperado) << de.toStdString() << " -> " << para.toStdString();
        }
        // Either txtusuario is absent from the table, or the export wrote the logged-in user's
        // name, ANA.
        EXPECT_EQ(visto.value("txtusuario", "ANA"), "ANA");
        // After any export the register and the dialog are both unloaded.
        EXPECT_FALSE(carregada("frmcadobreiros"));
        EXPECT_FALSE(carregada("frmexportarevangelista"));
        EXPECT_TRUE(prompter.calls.empty());
    }
    // Copying alone saves nothing: the checked count is zero and no convention row exists.
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 0);
}

TEST_F(ExportarTest, TheConventionGetsAProposedNumberAndNotTheMinistersOwn)
{
    ScreenRegistry::instance().overrideFactory("frmtorvesan", [] { return new ConvencaoStandIn; });
    // With no rows the proposed number is 1; with row 57 present it is 58. It goes into both
    // txtficha and txttorvesan, not the register's "132" nor the "77" typed into txttorvesan.
    for (const qint64 maior : {0, 57}) {
        SCOPED_TRACE(maior);
        if (maior) addConvencao(maior);
        preencherObreiro();
        QStringList registro;
        QMap<QString, QString> visto;
        modal.on("frmtorvesan", [&](QWidget* t) {
            registro = static_cast<ConvencaoStandIn*>(t)->registro;
            for (const char* b : {"txtficha", "txttorvesan", "txtconsagrado", "txtaprovado"})
                visto[b] = boxText(findBox(t, b));
        });
        exportar("Command2");
        const QString proposto = maior ? "58" : "1";
        EXPECT_EQ(visto["txtficha"], proposto);
        EXPECT_EQ(visto["txttorvesan"], proposto);
        // txtconsagrado takes txtaprovado's date, replacing "PASTOR EM 1990", and that date must
        // not be the empty mask.
        EXPECT_NE(visto["txtaprovado"], "__/__/____");
        EXPECT_EQ(visto["txtconsagrado"], visto["txtaprovado"]);
        // Cleared first, then written once each, in the table's order.
        ASSERT_FALSE(registro.isEmpty());
        EXPECT_EQ(registro.first(), "LimpaCampos");
        EXPECT_EQ(registro.count("LimpaCampos"), 1);
        // txtficha is written immediately after txtrumel.
        EXPECT_EQ(registro.indexOf("txtficha"), registro.indexOf("txtrumel") + 1);
        ScreenRegistry::instance().unload("frmtorvesan");
    }
}

TEST_F(ExportarTest, TheSubsidyScreenIsClearedBeforeTheMinisterIsWritten)
{
    // Loads subsidy record 9 and edits one more box; the export must wipe all of these before
    // writing the minister.
    db::execute(DataFile::Main, "INSERT INTO subsidio (Sistema, Ficha, nome, CA2006, d2007) VALUES "
                                "(9, '9', 'OUTRO', '5.000,00', '100,00')");
    auto* s = screenAs<FrmSubsidio>("frmsubsidio");
    s->txtficha->dropDown();
    ASSERT_TRUE(s->txtficha->choose("9"));
    ASSERT_EQ(screenBoxText("frmsubsidio", "txtca2006"), "5.000,00");
    setScreenBoxText("frmsubsidio", "txtcs2008", "7,00");
    preencherObreiro();
    exportar("Command3");
    for (const char* b : {"txtca2006", "txtd2007", "txts2006", "txtcs2008"})
        EXPECT_EQ(screenBoxText("frmsubsidio", b), "") << b;
    EXPECT_EQ(screenBoxText("frmsubsidio", "txtficha"), "132");
    // Only the minister's own values remain on the subsidy screen.
    EXPECT_EQ(screenBoxText("frmsubsidio", "TXTNOME"), "v TXTNOME");
}

TEST_F(ExportarTest, ARefusedUserIsToldAndEveryTargetStaysAsItWas)
{
    ScreenRegistry::instance().overrideFactory("frmmedica", [] { return new SaudeStandIn; });
    ScreenRegistry::instance().overrideFactory("frmtorvesan", [] { return new ConvencaoStandIn; });
    // Each target is preset so that it can be checked afterwards as untouched.
    setScreenBoxText("frmcongregacao", "txtdirigente", "LIDER ANTIGO");
    setScreenBoxText("frmsubsidio", "TXTNOME", "CONTA ANTIGA");
    setScreenBoxText("frmsubsidio", "txtca2006", "1,00");
    setScreenBoxText("frmtorvesan", "TXTNOME", "INSCRITO");
    setScreenBoxText("frmmedica", "TXTNOME", "SEGURADO");
    // Removing ANA's pastores right makes every button refuse.
    db::execute(DataFile::Users, "UPDATE func SET pastores = 0 WHERE nomefunc = 'ANA'");
    for (const char* botao : {"Command1", "Command2", "Command3", "Command4"}) {
        SCOPED_TRACE(botao);
        preencherObreiro();
        prompter.clear();
        modal.shown.clear();
        exportar(botao);
        // Exactly one message, the warning, with the program's title.
        EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        // No target is shown, and each target keeps its preset texts and gets no number.
        EXPECT_EQ(modal.shown, QStringList{"frmexportarevangelista"});
        EXPECT_FALSE(carregada("frmcadobreiros"));
        EXPECT_FALSE(carregada("frmexportarevangelista"));
        EXPECT_EQ(screenBoxText("frmcongregacao", "txtdirigente"), "LIDER ANTIGO");
        EXPECT_EQ(screenBoxText("frmcongregacao", "txtficha"), "");
        EXPECT_EQ(screenBoxText("frmsubsidio", "TXTNOME"), "CONTA ANTIGA");
        EXPECT_EQ(screenBoxText("frmsubsidio", "txtca2006"), "1,00");
        EXPECT_EQ(screenBoxText("frmtorvesan", "TXTNOME"), "INSCRITO");
        EXPECT_EQ(screenBoxText("frmtorvesan", "txtficha"), "");
        EXPECT_EQ(screenBoxText("frmmedica", "TXTNOME"), "SEGURADO");
        EXPECT_EQ(screenBoxText("frmmedica", "txtconjuge"), "antigo");
    }
}

TEST_F(ExportarTest, AFreshRegisterGivesEmptyTextsTheUsersNameAndANumber)
{
    ScreenRegistry::instance().overrideFactory("frmtorvesan", [] { return new ConvencaoStandIn; });
    // With the largest convention number at 4, a fresh register proposes 5.
    addConvencao(4);
    QMap<QString, QString> visto;
    modal.on("frmtorvesan", [&](QWidget* t) {
        for (const char* b : {"TXTNOME", "txtnascimento", "txtCep", "txtusuario", "txtficha", "txtconsagrado"})
            visto[b] = boxText(findBox(t, b));
    });
    // Nothing was filled, so text boxes arrive empty, masked boxes as their empty masks, and
    // txtusuario as the user's name.
    exportar("Command2");
    const QMap<QString, QString> esperado = {{"TXTNOME", ""},         {"txtnascimento", "__/__/____"},
                                             {"txtCep", "_____-___"}, {"txtusuario", "ANA"},
                                             {"txtficha", "5"},       {"txtconsagrado", "__/__/____"}};
    EXPECT_EQ(visto, esperado);

    // Pressing a second button on the same fresh register clears the congregation's leader block;
    // the register is unloaded afterwards.
    exportar("Command1");
    EXPECT_EQ(screenBoxText("frmcongregacao", "txtdirigente"), "");
    EXPECT_EQ(screenBoxText("frmcongregacao", "txtdirnascimento"), "__/__/____");
    EXPECT_FALSE(carregada("frmcadobreiros"));
}

TEST_F(ExportarTest, OddDatesAndPostalCodesTravelAsTheirMasksAllow)
{
    ScreenRegistry::instance().overrideFactory("frmmedica", [] { return new SaudeStandIn; });
    // A postal code too short or not numeric arrives as the empty mask; eight digits arrive
    // formatted.
    for (const auto& [cep, visto] : {std::pair{"1234", "_____-___"}, {"12345678", "12345-678"}, {".", "_____-___"}}) {
        abrir();
        setBox("txtCep", cep);
        // Only six digits are typed, so the year stays partly blank as "12/03/19__".
        digitar("txtnascimento", "120319");
        // An apostrophe in the name must travel unchanged.
        setBox("TXTNOME", "O'NEIL");
        QMap<QString, QString> lido;
        modal.on("frmmedica", [&](QWidget* t) {
            for (const char* b : {"txtCep", "txtnascimento", "TXTNOME"}) lido[b] = boxText(findBox(t, b));
        });
        exportar("Command4");
        EXPECT_EQ(lido["txtCep"], visto) << cep;
        EXPECT_EQ(lido["txtnascimento"], "12/03/19__");
        EXPECT_EQ(lido["TXTNOME"], "O'NEIL");
    }
}

TEST_F(ExportarTest, ATargetOnViewWithoutBlockingIsShownAgainModally)
{
    ScreenRegistry::instance().overrideFactory("frmtorvesan", [] { return new ConvencaoStandIn; });
    // The target is already visible without blocking; the export must still show it modally.
    ScreenRegistry::instance().show("frmtorvesan", ShowMode::Modeless);
    ASSERT_TRUE(ScreenRegistry::instance().loaded("frmtorvesan")->isVisible());
    preencherObreiro();
    QString nome;
    modal.on("frmtorvesan", [&](QWidget* t) { nome = boxText(findBox(t, "TXTNOME")); });
    exportar("Command2");
    EXPECT_EQ(modal.shown, (QStringList{"frmexportarevangelista", "frmtorvesan"}));
    EXPECT_EQ(nome, "v TXTNOME");
}

TEST_F(ExportarTest, TheCongregationsLocalizarCarriesAMinisterIntoTheLeaderBlockOnly)
{
    addCongregacao(4, "SEDE");
    addObreiro(132, "JOSÉ D'ÁVILA", {{"endereco", "RUA A"}, {"nascimento", "01/02/1970"}, {"bairro", "CENTRO"}});
    auto* c = screenAs<FrmCongregacao>("frmcongregacao");
    c->txtnomecomp->dropDown();
    ASSERT_TRUE(c->txtnomecomp->choose("SEDE"));
    // The congregation screen opens the register modally. Inside it a minister is chosen and
    // exported into the congregation.
    modal.on("frmcadobreiros", [this](QWidget* r) {
        tela = qobject_cast<FrmCadObreiros*>(r);
        ASSERT_TRUE(choose("TXTNOME", "JOSÉ D'ÁVILA"));
        exportar("Command1");
    });
    c->Command1->click();
    EXPECT_EQ(modal.shown, (QStringList{"frmcadobreiros", "frmexportarevangelista"}));
    const QMap<QString, QString> bloco = {
        {"txtficha", "132"},         {"txtfichatxt", "132"},     {"txtdirigente", "JOSÉ D'ÁVILA"},
        {"txtdirendereco", "RUA A"}, {"txtdirbairro", "CENTRO"}, {"txtdirnascimento", "01/02/1970"}};
    // Only the leader block and the ficha boxes receive the minister's values.
    for (auto i = bloco.begin(); i != bloco.end(); ++i)
        EXPECT_EQ(screenBoxText("frmcongregacao", i.key()), i.value()) << i.key().toStdString();
    // The selected congregation's code and name stay as they were.
    EXPECT_EQ(c->txtcod2->text(), "4");
    EXPECT_EQ(c->txtnomecomp->currentText(), "SEDE");
    EXPECT_FALSE(carregada("frmcadobreiros"));
}

TEST_F(ExportarTest, AMinisterTakenInThroughObreirosIsSavedUnderHisNumber)
{
    addCongregacao(4, "SEDE");
    addObreiro(132, "JOSE",
               {{"registro", "PASTOR"},
                {"regnum", "1"},
                {"IGREJA", "SEDE"},
                {"codcong", "4"},
                {"cidadecong", "RECIFE"},
                {"ufcong", "PE"},
                {"setor", "3"},
                {"SETORNOME", "NORTE"}});
    auto* s = screenAs<FrmSubsidio>("frmsubsidio");
    s->show();
    // The subsidy toolbar's Obreiros opens the register. Choosing minister 132 and exporting fills
    // the subsidy screen that is already open.
    modal.on("frmcadobreiros", [this](QWidget* r) {
        tela = qobject_cast<FrmCadObreiros*>(r);
        ASSERT_TRUE(choose("txtficha", "132"));
        exportar("Command3");
    });
    s->Toolbar1->press("Obreiros");
    EXPECT_EQ(s->txtficha->currentText(), "132");
    EXPECT_EQ(s->TXTNOME->currentText(), "JOSE");
    setScreenBoxText("frmsubsidio", "txtca2006", "1.000,00");
    s->Toolbar1->press("Salvar");
    // Saving stores the row under the minister's number, with registro, regnum and codcong carried
    // over beside the typed amount.
    const auto r = storedRow(DataFile::Main, "subsidio", "Ficha", "132");
    EXPECT_EQ(r["Sistema"], "132");
    EXPECT_EQ(r["registro"], "PASTOR");
    EXPECT_EQ(r["regnum"], "1");
    EXPECT_EQ(r["codcong"], "4");
    EXPECT_EQ(r["CA2006"], "1.000,00");
}

#include "test_exportarobreiro.moc"
