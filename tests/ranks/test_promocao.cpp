/*
 * Tests the three promotion screens (frmexportarpresbiteros, frmexportarDiaconos and
 * frmexportarObreiros), each a FrmPromocao. Each button copies the card on the loaded source
 * register into a higher rank's register. SetUp grants the test user the pastores right, cartao
 * types a full card into a source register, and promover shows a promotion screen modally and
 * clicks one button from inside the modal hook. The tests then check three things: what the target
 * register shows, what is stored under the same ficha number, and which screens are unloaded
 * afterwards. kCaixas is the copy list and kDatas the boxes that hold masked dates.
 */
#include "ministers/frmcadobreiros.h"
#include "postostest.h"
#include "ranks/frmpromocao.h"
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
// Compared whole against the prompter's texts when a right is missing.
const QString kSemDireito =
    "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.";
// Compared verbatim, leading and trailing spaces included, as the second prompt of a save with no
// congregation chosen.
const QString kIgreja = " O Campo IGREJA NÃO pode estar em BRANCO. Você deve SELECIONAR uma Congregação! ";

// The 44 boxes in copying order; the last two only from the presbyters.
const QStringList kCaixas = {"txtficha",        "TXTNOME",        "txtendereco",    "txtCidade",
                             "txtUf",           "txtCep",         "txtfone",        "txttitulo",
                             "txtzona",         "txtsecao",       "txtcic",         "txtrg",
                             "txtprofissional", "txtgrau",        "txtnascimento",  "txtcidadenascimento",
                             "txtufnascimento", "txtfiliacao",    "txtfiliacaomae", "txtestadocivil",
                             "txtdatacivil",    "txtfilhos",      "txtpoder",       "txtdataconversao",
                             "txtonde",         "txtes",          "txtdia",         "txtmes",
                             "txtano",          "txtigreja",      "txtprofissao",   "txtnomefirma",
                             "txtendfirma",     "txtsalario",     "txtconsagrado",  "txtfuncao",
                             "txtindicado",     "txtapresentado", "txtobs",         "txtaprovado",
                             "txtdataadmissao", "txtvalidade",    "txtrumel",       "txttorvesan"};
// Only membership is used: these boxes get a date in their mask instead of "v " plus the box name.
const QStringList kDatas = {"txtnascimento", "txtdatacivil",    "txtdataconversao", "txtes",
                            "txtaprovado",   "txtdataadmissao", "txtvalidade"};

class PromocaoTest : public PostosTest {
protected:
    // The base SetUp runs first. The PASTOR button checks the pastores right, and the refusal test
    // sets it back to 0.
    void SetUp() override
    {
        PostosTest::SetUp();
        db::execute(DataFile::Users, "UPDATE func SET pastores = 1 WHERE nomefunc = 'ANA'");
    }
    // The source register with a card typed in: each box its own text, dates in their mask.
    void cartao(const QString& tela, const QString& numero = "21")
    {
        // Makes the register current, so w and setBox act on it.
        abrir(tela);
        int i = 0;
        for (const QString& c : kCaixas) {
            ++i;
            // A box the register lacks (txtrumel and txttorvesan outside the presbyters) is
            // skipped, but i still counts, so each value stays tied to its place in kCaixas.
            if (!w(c)) continue;
            // Day is i % 28 + 1 and the year 19 followed by i + 20. txtnascimento is 15th: 15 % 28
            // + 1 = 16, 15 + 20 = 35, giving 16/04/1935. txtvalidade is 42nd, giving 15/04/1962.
            if (kDatas.contains(c)) setBox(c, QString("%1/04/19%2").arg(i % 28 + 1, 2, 10, QChar('0')).arg(i + 20));
            else setBox(c, "v " + c);
        }
        // Overrides "v txtficha"; stored cards are looked up by this number, 21 unless the test
        // passes another.
        setBox("txtficha", numero);
        // Eight bare digits, which the ministers register shows as 12345-678.
        setBox("txtCep", "12345678");
    }
    // The promotion screen shown as its password dialog shows it; the button pressed while it is up.
    void promover(const QString& promocao, const QString& botao)
    {
        // ASSERT_TRUE in the lambda only returns from the lambda, not from the test.
        modal.on(promocao, [botao](QWidget* d) {
            auto* b = d->findChild<QPushButton*>(botao);
            ASSERT_TRUE(b) << botao.toStdString();
            b->click();
        });
        // The button is pressed from within this modal show, so the promotion and any register it
        // opens have run when the call returns.
        ScreenRegistry::instance().show(promocao, ShowMode::Modal);
    }
    bool carregada(const QString& tela) { return ScreenRegistry::instance().isLoaded(tela); }
};
} // namespace

TEST_F(PromocaoTest, TheThreeScreensAndTheirButtons)
{
    struct Caso {
        QString tela;
        QString titulo;
        QSize tamanho;
        QStringList botoes;
    };
    const QList<Caso> casos = {
        {"frmexportarpresbiteros", " Exportar Prebitero", {201, 90}, {"Command4", "Command3"}},
        {"frmexportarDiaconos", " Exportar Diacono", {211, 122}, {"Command4", "Command3", "Command2"}},
        {"frmexportarObreiros", " Exportar Cooperador", {234, 149}, {"Command4", "Command3", "Command2", "Command1"}},
    };
    // The same button name gives the same word on all three screens.
    const QMap<QString, QString> palavras = {
        {"Command4", "PASTOR"}, {"Command3", "EVANGELISTA"}, {"Command2", "PRESBITERO"}, {"Command1", "DIACONO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela.toStdString());
        auto* s = screenAs<FrmPromocao>(c.tela);
        EXPECT_EQ(s->windowTitle(), c.titulo);
        EXPECT_EQ(s->size(), c.tamanho);
        const auto botoes = s->findChildren<QPushButton*>();
        EXPECT_EQ(botoes.size(), c.botoes.size());
        // Buttons are listed top-down 32 pixels apart from 16: 16, 48, 80, 112.
        int topo = 16;
        for (const QString& b : c.botoes) {
            auto* p = s->findChild<QPushButton*>(b);
            ASSERT_TRUE(p) << b.toStdString();
            EXPECT_EQ(p->text(), palavras[b]);
            EXPECT_EQ(p->geometry().top(), topo);
            EXPECT_EQ(p->size(), QSize(177, 25));
            topo += 32;
        }
    }
    // Which register each word leads to.
    const QMap<QString, QString> alvos = {{"PASTOR", "frmcadobreiros"},
                                          {"EVANGELISTA", "frmcadevangelista"},
                                          {"PRESBITERO", "frmcadpresbiteros"},
                                          {"DIACONO", "frmcaddiacono"}};
    // Every button of every model leads to the register of its word.
    for (const FrmPromocao::Modelo& m : FrmPromocao::modelos())
        for (const FrmPromocao::Botao& b : m.botoes) EXPECT_EQ(b.alvo, alvos[b.palavra]) << b.palavra.toStdString();
    // The registers' "Exportar" lights up.
    for (const char* t : {"frmcadpresbiteros", "frmcaddiacono", "frmcadcooperador"}) {
        abrir(t);
        // Recomputes the toolbar before Exportar is checked.
        tela->atualizarTeclas();
        EXPECT_TRUE(enabled("Exportar")) << t;
    }
}

TEST_F(PromocaoTest, APresbyterBecomesAnEvangelistUnderTheSameNumber)
{
    // A card stored earlier under 21 with another name; it must survive the promotion unchanged.
    addCard(posto("frmcadpresbiteros"), 21, "NOME GUARDADO");
    cartao("frmcadpresbiteros");
    QMap<QString, QString> antes;
    for (const QString& c : kCaixas) antes[c] = box(c);
    ASSERT_EQ(antes["TXTNOME"], "v TXTNOME");
    QMap<QString, QString> visto;
    bool salvar = false;
    modal.on("frmcadevangelista", [&](QWidget* t) {
        auto* r = qobject_cast<FrmCadPosto*>(t);
        // Reads all 44 boxes plus TXTREGISTRO before Salvar.
        for (const QString& c : kCaixas + QStringList{"TXTREGISTRO"}) visto[c] = boxText(findBox(r, c));
        salvar = r->Toolbar1->action("Salvar")->isEnabled();
        r->Toolbar1->press("Salvar");
    });
    promover("frmexportarpresbiteros", "Command3");
    EXPECT_EQ(visto["TXTREGISTRO"], "EVANGELISTA");
    EXPECT_TRUE(salvar);
    // All 44 boxes arrive unchanged, the two presbyter-only ones included.
    for (const QString& c : kCaixas) EXPECT_EQ(visto[c], antes[c]) << c.toStdString();
    EXPECT_EQ(modal.shown, (QStringList{"frmexportarpresbiteros", "frmcadevangelista"}));
    // The source register and the promotion screen are both unloaded.
    EXPECT_FALSE(carregada("frmcadpresbiteros"));
    EXPECT_FALSE(carregada("frmexportarpresbiteros"));
    // Both cards stand under one number; the source keeps what it had stored.
    EXPECT_EQ(card(posto("frmcadevangelista"), "21")["nome"], "v TXTNOME");
    EXPECT_EQ(card(posto("frmcadevangelista"), "21")["registro"], "EVANGELISTA");
    EXPECT_EQ(card(posto("frmcadevangelista"), "21")["torvesan"], "v txttorvesan");
    EXPECT_EQ(card(posto("frmcadpresbiteros"), "21")["nome"], "NOME GUARDADO");
}

TEST_F(PromocaoTest, DeaconsAndCooperatorsCarry42BoxesAndTheTargetsConventionBoxesStayEmpty)
{
    struct Caso {
        QString origem;
        QString promocao;
        QString botao;
        QString alvo;
        QString palavra;
    };
    for (const Caso& c :
         {Caso{"frmcaddiacono", "frmexportarDiaconos", "Command2", "frmcadpresbiteros", "PRESBITERO"},
          Caso{"frmcadcooperador", "frmexportarObreiros", "Command3", "frmcadevangelista", "EVANGELISTA"},
          Caso{"frmcadcooperador", "frmexportarObreiros", "Command1", "frmcaddiacono", "DIACONO"}}) {
        SCOPED_TRACE((c.origem + " " + c.palavra).toStdString());
        // The target still shows another card with its convention numbers.
        abrir(c.alvo);
        setBox("txtrumel", "R9");
        setBox("txttorvesan", "T9");
        setBox("TXTNOME", "OUTRO");
        cartao(c.origem, "33");
        // An unfilled date mask is copied as the mask and stored that way.
        setBox("txtnascimento", "__/__/____");
        modal.shown.clear();
        QMap<QString, QString> visto;
        modal.on(c.alvo, [&](QWidget* t) {
            for (const char* b : {"txtrumel", "txttorvesan", "TXTNOME", "txtnascimento", "txtobs", "TXTREGISTRO"})
                visto[b] = boxText(findBox(t, b));
            qobject_cast<FrmCadPosto*>(t)->Toolbar1->press("Salvar");
        });
        promover(c.promocao, c.botao);
        const QMap<QString, QString> esperado = {{"txtrumel", ""},         {"txttorvesan", ""},
                                                 {"TXTNOME", "v TXTNOME"}, {"txtnascimento", "__/__/____"},
                                                 {"txtobs", "v txtobs"},   {"TXTREGISTRO", c.palavra}};
        EXPECT_EQ(visto, esperado);
        EXPECT_FALSE(carregada(c.origem));
        EXPECT_FALSE(carregada(c.promocao));
        const auto r = card(posto(c.alvo), "33");
        EXPECT_EQ(r["registro"], c.palavra);
        EXPECT_EQ(r["nascimento"], "__/__/____");
        // Empties the target's table so no card is left there before the next case.
        db::execute(DataFile::Main, QString("DELETE FROM %1").arg(posto(c.alvo).tabela));
    }
}

TEST_F(PromocaoTest, ClosingTheTargetUnsavedStillClosesBothAndTheCloseBoxPromotesNothing)
{
    // Closing the target without saving still unloads the source and the promotion screen, and
    // stores nothing.
    cartao("frmcaddiacono");
    modal.on("frmcadpresbiteros", [](QWidget* t) { t->close(); });
    promover("frmexportarDiaconos", "Command2");
    EXPECT_FALSE(carregada("frmcaddiacono"));
    EXPECT_FALSE(carregada("frmexportarDiaconos"));
    EXPECT_EQ(count(posto("frmcadpresbiteros")), 0);

    cartao("frmcaddiacono");
    modal.shown.clear();
    // Closing the promotion screen by its close box unloads only it; the source keeps its card and
    // no target is opened.
    modal.on("frmexportarDiaconos", [](QWidget* d) { d->close(); });
    ScreenRegistry::instance().show("frmexportarDiaconos", ShowMode::Modal);
    EXPECT_EQ(modal.shown, QStringList{"frmexportarDiaconos"});
    EXPECT_FALSE(carregada("frmexportarDiaconos"));
    ASSERT_TRUE(carregada("frmcaddiacono"));
    EXPECT_EQ(box("TXTNOME"), "v TXTNOME");
    EXPECT_FALSE(carregada("frmcadpresbiteros"));
}

TEST_F(PromocaoTest, PastorIsRefusedWithoutTheRight)
{
    db::execute(DataFile::Users, "UPDATE func SET pastores = 0 WHERE nomefunc = 'ANA'");
    cartao("frmcadcooperador");
    setScreenBoxText("frmcadobreiros", "TXTNOME", "PEDRO");
    bool aberta = false;
    modal.on("frmexportarObreiros", [&](QWidget* d) {
        d->findChild<QPushButton*>("Command4")->click();
        // Recorded inside the hook: after the refusal the promotion screen is still the loaded
        // one.
        aberta = ScreenRegistry::instance().loaded("frmexportarObreiros") == d;
    });
    ScreenRegistry::instance().show("frmexportarObreiros", ShowMode::Modal);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(modal.shown, QStringList{"frmexportarObreiros"});
    // The ministers register keeps its name and gets no ficha: nothing is copied on refusal.
    EXPECT_EQ(screenBoxText("frmcadobreiros", "TXTNOME"), "PEDRO");
    EXPECT_EQ(screenBoxText("frmcadobreiros", "txtficha"), "");
    EXPECT_TRUE(carregada("frmcadcooperador"));
}

TEST_F(PromocaoTest, PastorFillsACleanedMinistersCardThatNeedsACongregation)
{
    // A congregation SEDE with COD 4, so it can be chosen and stored as codcong 4.
    db::execute(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME, cidade, uf) "
                                "VALUES (4, '4', 'SEDE', 3, 'NORTE', 'RECIFE', 'PE')");
    // The register already open beside, on another minister's card.
    auto* o = screenAs<FrmCadObreiros>("frmcadobreiros");
    // Another minister's fields already shown in the register; the promotion must clear them.
    for (const auto& [b, v] : {std::pair{"TXTNOME", "OUTRO"},
                               {"txtesposa", "MARTA"},
                               {"txtcodcong", "9"},
                               {"txtcidadecong", "OLINDA"},
                               {"txtstatus", "ATIVO"},
                               {"txtBairro", "CENTRO"}})
        setBoxText(findBox(o, b), v);
    ScreenRegistry::instance().show("frmcadobreiros", ShowMode::Modeless);
    cartao("frmcadpresbiteros", "45");
    QMap<QString, QString> visto;
    modal.on("frmcadobreiros", [&](QWidget* t) {
        auto* r = qobject_cast<FrmCadObreiros*>(t);
        for (const char* b : {"TXTREGISTRO", "TXTREGNUM", "TXTNOME", "txtesposa", "txtcodcong", "txtcidadecong",
                              "txtstatus", "txtBairro", "txtCep", "txttorvesan", "txtusuario"})
            visto[b] = boxText(findBox(r, b));
        // The first Salvar confirms inclusion of ficha 45 and is then refused for the missing
        // congregation. After SEDE is chosen, the second Salvar stores.
        r->Toolbar1->press("Salvar");
        EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 45 ?", kIgreja}));
        r->txtigreja->dropDown();
        ASSERT_TRUE(r->txtigreja->choose("SEDE"));
        r->Toolbar1->press("Salvar");
    });
    promover("frmexportarpresbiteros", "Command4");
    // The eight-digit postal code comes back in the minister mask. TXTREGNUM is 1, and the user
    // box holds the test user.
    const QMap<QString, QString> esperado = {{"TXTREGISTRO", "PASTOR"}, {"TXTREGNUM", "1"},
                                             {"TXTNOME", "v TXTNOME"},  {"txtesposa", ""},
                                             {"txtcodcong", ""},        {"txtcidadecong", ""},
                                             {"txtstatus", ""},         {"txtBairro", ""},
                                             {"txtCep", "12345-678"},   {"txttorvesan", "v txttorvesan"},
                                             {"txtusuario", "ANA"}};
    EXPECT_EQ(visto, esperado);
    EXPECT_EQ(modal.shown, (QStringList{"frmexportarpresbiteros", "frmcadobreiros"}));
    const auto r = storedRow(DataFile::Main, "obreiros", "Ficha", "45");
    EXPECT_EQ(r["registro"], "PASTOR");
    EXPECT_EQ(r["regnum"], "1");
    EXPECT_EQ(r["codcong"], "4");
    EXPECT_FALSE(carregada("frmcadpresbiteros"));
}

TEST_F(PromocaoTest, PostalCodesIntoTheMinistersMask)
{
    for (const auto& [cep, visto] :
         {std::pair{".", "_____-___"}, {"12345678", "12345-678"}, {"12345-678", "12345-678"}, {"1234", "_____-___"}}) {
        cartao("frmcaddiacono");
        setBox("txtCep", cep);
        // 7 characters of "O'NEIL " plus 2000 make 2007, all carried without cutting.
        setBox("TXTNOME", "O'NEIL " + QString(2000, QChar('x')));
        // Six typed digits fill day, month and the first two year digits, leaving 12/05/19__.
        digitar("txtnascimento", "120519");
        QMap<QString, QString> lido;
        modal.on("frmcadobreiros", [&](QWidget* t) {
            for (const char* b : {"txtCep", "txtnascimento", "TXTNOME"}) lido[b] = boxText(findBox(t, b));
            t->close();
        });
        promover("frmexportarDiaconos", "Command4");
        EXPECT_EQ(lido["txtCep"], visto) << cep;
        EXPECT_EQ(lido["txtnascimento"], "12/05/19__");
        EXPECT_EQ(lido["TXTNOME"].size(), 2007);
    }
}

TEST_F(PromocaoTest, AnEmptySourcePromotesEmptyBoxesAndTheTargetsSalvarCloses)
{
    // No cartao: the source register is never opened, so the promotion copies empty boxes.
    QMap<QString, QString> visto;
    modal.on("frmcadevangelista", [&](QWidget* t) {
        for (const char* b : {"txtficha", "TXTNOME", "txtnascimento", "TXTREGISTRO"}) visto[b] = boxText(findBox(t, b));
        qobject_cast<FrmCadPosto*>(t)->Toolbar1->press("Salvar");
    });
    promover("frmexportarObreiros", "Command3");
    const QMap<QString, QString> esperado = {
        {"txtficha", ""}, {"TXTNOME", ""}, {"txtnascimento", "__/__/____"}, {"TXTREGISTRO", "EVANGELISTA"}};
    EXPECT_EQ(visto, esperado);
    // Salvar with an empty card shows no prompt, stores nothing and still closes the register.
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(carregada("frmcadevangelista"));
    EXPECT_EQ(count(posto("frmcadevangelista")), 0);
}
