#include "common/extenso.h"
#include "convention/frmtorvesan.h"
#include "convention/frmtorvesan2008.h"
#include "convention/torvesan.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include "shell/mdiprincipal2.h"
#include "support/rows.h"
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace orv;
using namespace orv::test;
using namespace orv::convention;

namespace {

// The registration's road: numbering, saving, loading, stepping, changing and deleting, over the
// registration screen and the dues screen.
class RegistroTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("maria", "senha");
        loginAs("maria");
        tela = screenAs<FrmTorvesan>("frmtorvesan");
    }
    FrmTorvesan2008* valores() { return ScreenRegistry::instance().get<FrmTorvesan2008>(kValores); }
    bool valoresVisivel()
    {
        QWidget* v = ScreenRegistry::instance().loaded(kValores);
        return v && v->isVisible();
    }
    QString box(const QString& name) { return tela->form().text(name); }
    void setBox(const QString& name, const QString& text) { tela->form().setText(name, text); }
    void press(const char* key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key; }
    // A registration stored as the insert leaves it, with a few values of its own.
    void addRegistro(qint64 n, const QString& nome)
    {
        const QString s = QString::number(n);
        db::execute(DataFile::Main,
                    "INSERT INTO torvesan (Sistema, Ficha, torvesan, nome, regnum, registro, Valor, extenso2005, "
                    "pagotexto2007, pagonum2007, Status, NUMSTATUS, pastor, matriztorv, REGIAO, cep, VENCIMENTO) "
                    "VALUES (?, ?, ?, ?, 1, 'PASTOR', ?, ?, 'Sim', 1, ?, 1, 'x', ?, ?, '01234-567', '10/02/2005')",
                    {n, s, s, nome, s + "0,00", "WORDS " + s, "ATIVO " + s, "MATRIZ " + s, "REGIAO " + s});
        // The other paid numbers as an insert leaves them.
        QStringList zeros;
        for (const Coluna& c : colunas())
            if (QString(c.coluna).contains("pagonum", Qt::CaseInsensitive) && QString(c.coluna) != "pagonum2007")
                zeros << QString(c.coluna) + " = 0";
        db::execute(DataFile::Main, "UPDATE torvesan SET " + zeros.join(", ") + " WHERE Sistema = ?", {n});
    }
    void escolher(SortedCombo* combo, const QString& text)
    {
        combo->dropDown();
        ASSERT_TRUE(combo->choose(text)) << text.toStdString();
    }
    StoredRow linha(qint64 n) { return storedRow(DataFile::Main, "torvesan", "Sistema", n); }

    FrmTorvesan* tela = nullptr;
};

TEST_F(RegistroTest, SalvarNumbersTheRegistrationBeforeTheQuestion)
{
    setBox("txtficha", "77"); // typed, or left by a transfer: replaced
    setBox("txtnome", "JOÃO");
    escolher(tela->txtregistro, "PASTOR");
    prompter.answers = {AnswerNo};
    press("Salvar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 1 ?", "Inclusão cancelada"}));
    EXPECT_EQ(prompter.calls[0].title, "VovedOzarev");
    EXPECT_EQ(prompter.calls[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.calls[1].icon, Icon::Information);
    EXPECT_EQ(box("txtficha") + "/" + box("txttorvesan"), "1/1");
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 0);

    addRegistro(4, "A");
    addRegistro(9, "B");
    prompter.clear();
    prompter.answers = {AnswerYes};
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 10 ?"});
    EXPECT_EQ(linha(10)["nome"], "JOÃO");
    // The top number deleted is taken again.
    db::execute(DataFile::Main, "DELETE FROM torvesan WHERE Sistema = 10");
    setBox("txtnome", "PEDRO");
    setBox("TXTREGNUM", "2");
    prompter.clear();
    prompter.answers = {AnswerYes};
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 10 ?"});
    EXPECT_EQ(linha(10)["nome"], "PEDRO");
}

TEST_F(RegistroTest, AnInsertWithOnlyARankStoresTheDefaults)
{
    escolher(tela->txtregistro, "EVANGELISTA");
    prompter.answers = {AnswerYes};
    press("Salvar");
    ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    const StoredRow r = linha(1);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["Ficha"] + r["torvesan"], "11");
    EXPECT_EQ(r["registro"], "EVANGELISTA");
    EXPECT_EQ(r["regnum"], "2");
    EXPECT_EQ(r["usuario"], "maria");
    EXPECT_EQ(r["Status"], "-");
    EXPECT_EQ(r["NUMSTATUS"], "0");
    EXPECT_EQ(r["nome"], ".");
    EXPECT_EQ(r["REGIAO"], ".");
    EXPECT_EQ(r["pastor"], ".");
    EXPECT_EQ(r["nascimento"], "__/__/____");
    EXPECT_EQ(r["cep"], "_____-___");
    EXPECT_FALSE(r["DTATUA"].isEmpty());
    EXPECT_EQ(r["pacote"], "");
    for (const Coluna& c : colunas()) {
        if (c.tela != D || !*c.caixa) continue;
        const QString col = c.coluna, caixa = c.caixa;
        QString esperado = c.padrao;
        if (caixa.contains("pagamento") || caixa == "txtvencimento") esperado = "__/__/____";
        EXPECT_EQ(r[col], esperado) << c.coluna;
    }
    for (int ano = 2007; ano <= 2010; ++ano)
        EXPECT_EQ(r[QString("MATDescricao%1").arg(ano)], QString("Inscrição TORVESAN %1").arg(ano));
    EXPECT_EQ(r["Descricao2009NUMC"], "0");
    EXPECT_EQ(r["Valor2009C"], "0,00");
    EXPECT_EQ(r["pagotexto2008"], ".");
    EXPECT_EQ(r["MATExtenso2010"], "0");
}

const QString kCargoSemCodigo = QStringLiteral(
    "O código do cargo (ao lado de Cargo) está em branco. Escolha o cargo na lista de Cargo: o código vem com a "
    "escolha.");

// Without a rank's code the row cannot be stored: the rank's list is named, before any question.
TEST_F(RegistroTest, AnInsertWithoutARankIsRefusedAndKeepsTheName)
{
    setBox("txtnome", "JOSÉ SEM CARGO");
    prompter.answers = {AnswerYes};
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{kCargoSemCodigo});
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 0);
    EXPECT_EQ(box("txtnome"), "JOSÉ SEM CARGO");
}

// A registration whose rank and status codes went empty as the user worked (the code beside the rank erased, the
// status list dropped down and left without a pick, which forgets its code), the rank typed instead of picked and a
// status that is no item of its list typed: "Alterar" names the box whose code is missing and how to fill it, asks
// nothing and stores nothing, and leaves the form as the user left it; following the advice stores the change.
TEST_F(RegistroTest, AChangeWithoutTheRankOrStatusCodeNamesTheListThatGivesIt)
{
    addRegistro(3, "JOSÉ ANTIGO");
    tela->show();
    QApplication::setActiveWindow(tela);
    escolher(tela->txtficha, "3");
    const StoredRow antes = linha(3);
    auto* codigo = qobject_cast<QLineEdit*>(tela->form().box("TXTREGNUM"));
    ASSERT_NE(codigo, nullptr);
    codigo->setFocus();
    codigo->selectAll();
    QTest::keyClick(codigo, Qt::Key_Backspace);
    tela->txtregistro->setFocus();
    tela->txtregistro->lineEdit()->selectAll();
    typeText(tela->txtregistro, "EVANGELISTA");
    tela->txtstatus->dropDown();
    tela->txtstatus->hidePopup();
    tela->txtstatus->setFocus();
    tela->txtstatus->lineEdit()->selectAll();
    typeText(tela->txtstatus, "APOSENTADO");
    ASSERT_EQ(box("TXTREGNUM") + "/" + box("txtnumstatus"), "/");

    prompter.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{kCargoSemCodigo});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(QApplication::focusWidget(), tela->txtregistro);
    EXPECT_EQ(tela->txtregistro->currentText(), "EVANGELISTA");
    EXPECT_EQ(tela->txtstatus->currentText(), "APOSENTADO");
    EXPECT_EQ(linha(3), antes);

    // The rank chosen in its list: the status's code is named next.
    escolher(tela->txtregistro, "EVANGELISTA");
    EXPECT_EQ(box("TXTREGNUM"), "2");
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"O código do status (ao lado de STATUS) está em branco. Escolha o status "
                                            "na lista de STATUS: o código vem com a escolha."});
    EXPECT_EQ(QApplication::focusWidget(), tela->txtstatus);
    EXPECT_EQ(tela->txtstatus->currentText(), "APOSENTADO");
    EXPECT_EQ(linha(3), antes);

    escolher(tela->txtstatus, "INATIVO");
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    press("Alterar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração dos VALORES  da Ficha -  3  ?",
                                             "Confirma a Alteração da Ficha  -  3  ?"}));
    EXPECT_EQ(linha(3)["regnum"], "2");
    EXPECT_EQ(linha(3)["registro"], "EVANGELISTA");
    EXPECT_EQ(linha(3)["Status"], "INATIVO");
    EXPECT_EQ(linha(3)["NUMSTATUS"], "2");
}

TEST_F(RegistroTest, TheTwoClearingsLeaveTheirBoxesCellByCell)
{
    const QStringList zeroSempre = {"txtpagotexto2009c", "txtpagonum2009c", "txtpagotexto2010", "txtpagonum2010",
                                    "txtdescricao2009NUMc"};
    const QStringList zeroAposInclusao = {
        "txtpagotexto",        "txtpago",           "txtpagotexto2006",  "txtpagonum2006",   "txtpagotexto2007",
        "txtpagonum2007",      "txtpagotexto2008",  "txtpagonum2008",    "txtpagotexto2009", "txtpagonum2009",
        "txtmatpagotexto2008", "txtmatpagonum2008", "txtmatpagonum2007", "txtmatextenso2007"};
    const auto confere = [&](bool aposInclusao) {
        for (const FieldSpec& f : campos()) {
            if (f.box == "txtusuario" || f.box == "TXTDTATUA") continue;
            QString esperado;
            if (zeroSempre.contains(f.box) || (aposInclusao && zeroAposInclusao.contains(f.box))) esperado = "0";
            else if (f.mask.contains('/')) esperado = "__/__/____";
            else if (f.box == "txtcep") esperado = aposInclusao ? "" : "_____-___";
            EXPECT_EQ(box(f.box), esperado)
                << f.box.toStdString() << (aposInclusao ? " after an insert" : " after Novo");
        }
        EXPECT_EQ(box("txtusuario"), "maria");
    };
    // Every box holds something before each clearing; a paid state one of its choices.
    const auto enche = [&] {
        for (const FieldSpec& f : campos())
            if (f.box != "txtusuario")
                setBox(f.box, f.mask.contains('/') ? "01/02/2003" : f.box.contains("pagotexto") ? "Sim" : "7");
        setBox("txtcep", "01234-567");
        // The baptism typed is a day of the calendar: 7 / 7 / 2007.
        setBox("txtano", "2007");
    };
    enche();
    press("Novo");
    confere(false);

    enche();
    setBox("txtnome", "CLEAR");
    prompter.answers = {AnswerYes};
    press("Salvar");
    ASSERT_EQ(rowCount(DataFile::Main, "torvesan"), 1);
    confere(true);
    // The postal code takes its mask again when used.
    tela->form().setText("txtcep", "");
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(tela->form().box("txtcep"), &in);
    EXPECT_EQ(box("txtcep"), "_____-___");
}

TEST_F(RegistroTest, AlterarAsksTwiceAndEachAnswerWritesItsColumns)
{
    addRegistro(6, "SEIS");
    escolher(tela->txtficha, "6");
    setBox("txtnome", "SEIS NOVO");
    setBox("txtvalor", "99,00");

    prompter.answers = {AnswerNo, AnswerYes};
    press("Alterar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração dos VALORES  da Ficha -  6  ?",
                                             "Confirma a Alteração da Ficha  -  6  ?"}));
    EXPECT_EQ(prompter.calls[0].icon, Icon::Question);
    StoredRow r = linha(6);
    EXPECT_EQ(r["nome"], "SEIS NOVO");
    EXPECT_EQ(r["Valor"], "60,00"); // a dues column: only the first question writes it
    EXPECT_EQ(r["pacote"] + r["numpacote"], ".0");

    setBox("txtnome", "SEIS OUTRO");
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerNo};
    press("Alterar");
    r = linha(6);
    EXPECT_EQ(r["Valor"], "99,00");
    EXPECT_EQ(r["nome"], "SEIS OUTRO"); // the whole row
    EXPECT_EQ(r["MATDescricao2008"], "Inscrição TORVESAN 2008");

    // A number with no row: nothing asked, nothing written, and said so.
    setBox("txtficha", "60");
    prompter.clear();
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"A ficha 60 não está gravada: nada foi alterado. Ponha 6 de volta em "
                                            "N.Ficha para alterar a ficha 6."});
    EXPECT_EQ(linha(6), r);
}

TEST_F(RegistroTest, ExcluirBeepsForAnUnknownNumberAndClearsAfterYes)
{
    addRegistro(3, "TRES");
    setBox("txtficha", "4");
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"OBREIRO NÃO CADASTRADO"});
    EXPECT_EQ(prompter.last().title, "Orvela");

    escolher(tela->txtficha, "3");
    prompter.clear();
    prompter.answers = {AnswerNo};
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 1);
    EXPECT_EQ(box("txtnome"), "TRES");

    prompter.answers = {AnswerYes};
    press("Excluir");
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 0);
    EXPECT_EQ(box("txtnome"), "");
    EXPECT_EQ(box("txtvalor"), "");
    EXPECT_EQ(box("txtpagonum2010"), "0");
}

TEST_F(RegistroTest, OneRegistrationOnBothScreens)
{
    addRegistro(6, "SEIS");
    addRegistro(7, "SETE");
    db::execute(DataFile::Main, "UPDATE torvesan SET Status = 'INATIVO', pastor = '.', evangelista = 'x' "
                                "WHERE Sistema = 7");
    ScreenRegistry::instance().unload("frmtorvesan"); // the browse opens over these rows
    tela = screenAs<FrmTorvesan>("frmtorvesan");
    // Load 6, step to 7, change: 7 keeps its own dues, status, marks and head-office block.
    escolher(tela->txtficha, "6");
    press("Proximo"); // the cursor stood on the first row: the second is shown
    EXPECT_EQ(box("txtsistema"), "7");
    EXPECT_EQ(box("txtvalor"), "70,00");
    EXPECT_EQ(box("txtstatus"), "INATIVO");
    const StoredRow antes = linha(7);
    prompter.answers = {AnswerYes, AnswerYes};
    press("Alterar");
    StoredRow depois = linha(7);
    for (const char* c : {"Valor", "Status", "pastor", "evangelista", "matriztorv", "REGIAO", "cep"})
        EXPECT_EQ(depois[c], antes[c]) << c;
    EXPECT_EQ(depois["extenso2005"], "SETENTA REAIS "); // the words of its own amount, made at the save

    // Load 6, close the dues screen, change: the dues of 6 stay.
    escolher(tela->txtficha, "6");
    valores()->close();
    ASSERT_FALSE(ScreenRegistry::instance().isLoaded(kValores));
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    press("Alterar");
    EXPECT_EQ(linha(6)["Valor"], "60,00");
    EXPECT_EQ(linha(6)["VENCIMENTO"], "10/02/2005");

    // A stand-in prefill after loading 6: cleared first, it saves nothing of 6.
    escolher(tela->txtficha, "6");
    QMetaObject::invokeMethod(ScreenRegistry::instance().screen("frmtorvesan"), "LimpaCampos");
    setScreenBoxText("frmtorvesan", "txtnome", "PREFILL");
    setScreenBoxText("frmtorvesan", "TXTREGNUM", "1");
    prompter.clear();
    prompter.answers = {AnswerYes};
    press("Salvar");
    const StoredRow novo = linha(8);
    EXPECT_EQ(novo["nome"], "PREFILL");
    for (const char* c : {"Valor", "extenso2005", "matriztorv", "REGIAO", "pagotexto2007"})
        EXPECT_NE(novo[c], linha(6)[c]) << c;
    EXPECT_EQ(novo["Status"], "-");
}

TEST_F(RegistroTest, LoadsByNumberAndByName)
{
    addRegistro(7, "SETE");
    addRegistro(8, "IGUAL");
    addRegistro(9, "IGUAL");
    escolher(tela->txtficha, "7");
    EXPECT_TRUE(valoresVisivel());
    EXPECT_EQ(box("txtnome"), "SETE");
    EXPECT_EQ(box("txtvalor"), "70,00");
    EXPECT_EQ(box("txtextenso2005"), "WORDS 7"); // as stored, not rebuilt
    EXPECT_EQ(box("txtmatriztorv"), "MATRIZ 7");
    EXPECT_EQ(box("txtsistema"), ""); // only the browse fills it

    valores()->close();
    escolher(tela->txtnome, "IGUAL");
    EXPECT_FALSE(valoresVisivel());
    EXPECT_EQ(box("txtficha"), "8"); // of two equal names, the first
    EXPECT_EQ(box("txtvalor"), "80,00");

    // A number deleted after the list was filled.
    tela->txtficha->dropDown();
    db::execute(DataFile::Main, "DELETE FROM torvesan WHERE Sistema = 9");
    prompter.clear();
    ASSERT_TRUE(tela->txtficha->choose("9"));
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_EQ(box("txtnome"), "IGUAL");
    EXPECT_EQ(box("txtvalor"), "80,00");
}

TEST_F(RegistroTest, TheBrowseRestsAtBothEndsAndIgnoresLookups)
{
    press("Proximo"); // empty table: nothing
    press("Anterior");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(box("txtsistema"), "");

    addRegistro(1, "UM");
    ScreenRegistry::instance().unload("frmtorvesan");
    tela = screenAs<FrmTorvesan>("frmtorvesan");
    press("Proximo");
    EXPECT_EQ(box("txtsistema"), "1");
    press("Anterior");
    EXPECT_EQ(box("txtsistema"), "1");

    addRegistro(2, "DOIS");
    addRegistro(3, "TRES");
    ScreenRegistry::instance().unload("frmtorvesan");
    tela = screenAs<FrmTorvesan>("frmtorvesan");
    escolher(tela->txtficha, "3"); // does not move the cursor
    press("Proximo");
    EXPECT_EQ(box("txtnome"), "DOIS");
    EXPECT_EQ(box("txtvalor"), "20,00"); // the dues screen follows
    press("Proximo");
    press("Proximo");
    EXPECT_EQ(box("txtsistema"), "3");
    press("Anterior");
    press("Anterior");
    press("Anterior");
    EXPECT_EQ(box("txtsistema"), "1");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(RegistroTest, ValoresLoadsTheNumberOrSaysItDoesNotExist)
{
    addRegistro(5, "CINCO");
    setBox("txtnome", "TYPED");
    press("Valores");
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_TRUE(valoresVisivel());
    EXPECT_EQ(box("txtnome"), "TYPED");
    for (const char* typed : {" 5", "5A"}) {
        setBox("txtficha", typed);
        prompter.clear();
        press("Valores");
        EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"}) << typed;
    }
    setBox("txtficha", "5");
    prompter.clear();
    press("Valores");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(box("txtvalor"), "50,00");
    EXPECT_EQ(box("txtnome"), "CINCO");
}

TEST_F(RegistroTest, TheDuesScreenListsStatesFeesWordsAndFixedTexts)
{
    EXPECT_EQ(rowCount(DataFile::Main, "CONVENCAO"), 0); // its rows belong to the installation
    db::execute(DataFile::Main, "INSERT INTO CONVENCAO (Descricao, CODTEXTO, Valor) VALUES (?, ?, ?)",
                {"CONVENÇÃO D'OURO", "17", "1.234,56"});
    for (int ano = 2005; ano <= 2010; ++ano) // as if the program lacked the receipt screens
        ScreenRegistry::instance().overrideFactory(QString("frmrecibo%1").arg(ano), {});
    FrmTorvesan2008* v = valores();
    EXPECT_EQ(v->windowTitle(), "GRADE  DA TORVESAN DE 2005 A 2010");
    EXPECT_EQ(boxText(findBox(v, "TXTFORM")), "1");
    const QList<std::pair<const char*, const char*>> rotulos = {
        {"txtvencimento", "Pagamento 2005 :"},     {"txtdescricao", "Descriminação :"},
        {"txtdescricao2008", "Desc. :"},           {"txtvalor2006", "Valor de 2006 :"},
        {"txtpagotexto2010", "Foi Pago 2010 :"},   {"txtmatpagamento2007", "Inscrição 2007 :"},
        {"txtmatvalor2007", "Valor de 2007 :"},    {"txtmatvalor2008", "Valor de 2008:"},
        {"txtpagamento2009c", "Convenção 2009 :"}, {"txtpagotexto2009c", "Foi Pago 2009 :"}};
    for (const auto& [caixa, rotulo] : rotulos) {
        QLabel* l = captionOf(findBox(v, caixa));
        ASSERT_NE(l, nullptr) << caixa;
        EXPECT_EQ(l->text(), rotulo) << caixa;
    }
    EXPECT_EQ(boxText(findBox(v, "txtpagamento2007")), "__/__/____");
    auto* estado = qobject_cast<SortedCombo*>(findBox(v, "txtpagotexto2007"));
    ASSERT_NE(estado, nullptr);
    estado->dropDown();
    estado->dropDown();
    EXPECT_EQ(estado->count(), 2);
    ASSERT_TRUE(estado->choose("Sim"));
    EXPECT_EQ(boxText(findBox(v, "txtpagonum2007")), "1");
    for (const char* outro : {"txtpago", "txtpagonum2006", "txtmatpagonum2007", "txtpagonum2009c"})
        EXPECT_EQ(boxText(findBox(v, outro)), "") << outro;

    escolher(v->txtdescricao2009c, "CONVENÇÃO D'OURO");
    EXPECT_EQ(boxText(findBox(v, "txtdescricao2009NUMc")), "17");
    EXPECT_EQ(boxText(findBox(v, "txtvalor2009c")), "1.234,56");
    EXPECT_EQ(boxText(findBox(v, "txtextenso2009c")),
              "UM MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");

    // Words when the box gets the focus.
    setBoxText(findBox(v, "txtvalor2008"), "0,00");
    setBoxText(findBox(v, "txtextenso2008"), "OLD");
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(findBox(v, "txtextenso2008"), &in);
    EXPECT_EQ(boxText(findBox(v, "txtextenso2008")), "");
    setBoxText(findBox(v, "txtmatvalor2010"), "abc");
    QApplication::sendEvent(findBox(v, "txtmatextenso2010"), &in);
    EXPECT_EQ(boxText(findBox(v, "txtmatextenso2010")), "");

    QWidget* d = findBox(v, "txtdescricao2007");
    setBoxText(d, "typed");
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), d->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d, &dbl);
    EXPECT_EQ(boxText(d), "Anuidade de Janeiro a Dezembro de 2007");
    v->descricaoFixa("txtdescricao2010");
    EXPECT_EQ(boxText(findBox(v, "txtdescricao2010")), "Mensalidade de Janeiro a Dezembro de 2010");

    // Typed and left, every payment date shows its year whole; the text kept is the one given.
    v->show();
    for (const char* caixa : {"txtvencimento", "txtpagamento2007", "txtmatpagamento2010", "txtpagamento2009c"}) {
        auto* data = static_cast<Formatada<MaskedBox>*>(findBox(v, caixa));
        userClick(data);
        data->home(false);
        userTypes(v, "15032007");
        userKey(v, Qt::Key_Tab);
        EXPECT_FALSE(data->hasFocus()) << caixa;
        EXPECT_EQ(data->textoMostrado(), "15/03/2007") << caixa;
        EXPECT_EQ(boxText(data), "15/03/2007") << caixa;
    }
    v->hide();
    auto* data = static_cast<Formatada<MaskedBox>*>(findBox(v, "txtvencimento"));
    data->setMaskedText("12/0");
    EXPECT_EQ(boxText(data), "12/0_/____");
    auto* valor = static_cast<Formatada<QLineEdit>*>(findBox(v, "txtvalor"));
    valor->setText("1234,5");
    EXPECT_EQ(valor->mostrado(), "1.234,50");
    EXPECT_EQ(boxText(valor), "1234,5");

    // Receipts wait for their screens, and open without waiting.
    for (const char* b : {"Command2", "Command3", "Command1", "Command4", "Command5", "Command6"})
        EXPECT_FALSE(findBox(v, b)->isEnabled()) << b;
    ScreenRegistry::instance().overrideFactory("frmrecibo2009", [] { return new Screen("frmrecibo2009", "R"); });
    v->show();
    auto* recibo = qobject_cast<QPushButton*>(findBox(v, "Command5"));
    ASSERT_NE(recibo, nullptr);
    EXPECT_EQ(recibo->text(), "RECIBO 2009");
    ASSERT_TRUE(recibo->isEnabled());
    recibo->click();
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmrecibo2009")->isVisible());
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_FALSE(findBox(v, "Command6")->isEnabled());
}

TEST_F(RegistroTest, QuotesLongTextsAndPartDatesAreStoredAsTyped)
{
    const QString longo(2000, QChar('a'));
    setBox("txtnome", "O'BRIEN \"X\"");
    setBox("txtobs", longo);
    setBox("txtnascimento", "12/0");
    setBox("TXTREGNUM", "1");
    prompter.answers = {AnswerYes};
    press("Salvar");
    const StoredRow r = linha(1);
    EXPECT_EQ(r["nome"], "O'BRIEN \"X\"");
    EXPECT_EQ(r["obs"], longo);
    EXPECT_EQ(r["nascimento"], "12/0_/____");
    escolher(tela->txtnome, "O'BRIEN \"X\"");
    EXPECT_EQ(box("txtobs"), longo);
}

} // namespace

namespace {
// A registration screen shown modally (a prefill) opens the dues screen as its own child window,
// which its modality does not block.
// Opened from the menu, the registration and its dues are two windows of their own: the dues go with the
// registration, whether it is closed by Fechar or by its close box.
TEST_F(RegistroTest, FromTheMenuTheDuesScreenClosesWithTheRegistration)
{
    addRegistro(6, "SEIS");
    QAction* menu = screenAs<MDIPrincipal2>("MDIPrincipal2")->menuEntry("&Eventos > TORVESAN");
    ASSERT_NE(menu, nullptr);
    for (const bool caixaDeFechar : {false, true}) {
        SCOPED_TRACE(caixaDeFechar ? "close box" : "Fechar");
        menu->trigger();
        tela = screenAs<FrmTorvesan>("frmtorvesan");
        ASSERT_TRUE(tela->isVisible());
        escolher(tela->txtficha, "6");
        ASSERT_TRUE(valoresVisivel());
        ASSERT_NE(valores()->parentWidget(), tela);
        if (caixaDeFechar) tela->close();
        else press("Fechar");
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmtorvesan"));
        EXPECT_FALSE(valoresVisivel());
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded(kValores));
    }
}

TEST_F(RegistroTest, FromAModalRegistrationScreenTheDuesScreenIsItsChild)
{
    tela->setWindowModality(Qt::ApplicationModal);
    press("Valores");
    ASSERT_NE(valores(), nullptr);
    EXPECT_EQ(valores()->parentWidget(), tela);
    EXPECT_TRUE(valores()->isWindow());
    EXPECT_TRUE(valoresVisivel());
}
} // namespace

namespace {
// A payment date of the dues screen typed impossible, on a new registration and on a change.
TEST_F(RegistroTest, TheDuesScreensPaymentDatesGoThroughTheDateCheck)
{
    addRegistro(6, "SEIS");
    press("Valores");
    ASSERT_TRUE(valoresVisivel());
    auto* data = qobject_cast<MaskedBox*>(findBox(valores(), "txtpagamento2009"));
    ASSERT_NE(data, nullptr);
    // Typed key by key as the user does: 31/02 is no date, nor is a year half typed.
    for (const char* digitado : {"31022009", "1503"}) {
        SCOPED_TRACE(digitado);
        tela->form().clear();
        setBox("txtnome", "JOÃO");
        setBox("TXTREGNUM", "1");
        retypeText(data, digitado);
        prompter.clear();
        press("Salvar");
        EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(valores()->focusWidget(), data);
        EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 1);
    }
    // The change of a stored registration: nothing asked, nothing written.
    escolher(tela->txtficha, "6");
    retypeText(data, "31022009");
    prompter.clear();
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
    EXPECT_EQ(linha(6)["pagamento2009"], "");
    // A real date goes through, and a date the row holds is not checked again.
    retypeText(data, "28022009");
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerNo};
    press("Alterar");
    EXPECT_EQ(prompter.texts().value(0), "Confirma a Alteração dos VALORES  da Ficha -  6  ?");
    EXPECT_EQ(linha(6)["pagamento2009"], "28/02/2009");
}
} // namespace
