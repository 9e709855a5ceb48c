#include "accounts/frmpagar.h"
#include "accounts/pagartest.h"
#include "accounts/pagar.h"
#include "common/extenso.h"
#include "common/trataerro.h"
#include "fiscal/frmfolha.h"
#include "income/frmcupom.h"
#include "income/frmimpressao5.h"
#include "income/frmrecibos.h"
#include "income/frmrelrecibozervo.h"
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Every road that numbers, prints or records a cheque, each driven as the user drives it with letters in
// its amount box, with an amount typed and the box not left, with nothing typed, without a payee, and with the
// amount of a document shown with its words changed before printing, then changed and saved: the words printed
// and recorded are always those of the amount printed.
namespace orv::test {
namespace {

enum class Caso { Letras, Digitado, Vazio, SemFavorecido, Mudado, MudadoGravado };
bool mudado(Caso c) { return c == Caso::Mudado || c == Caso::MudadoGravado; }

const QString kFavorecido = QStringLiteral("JOSÉ CONCEIÇÃO");
const QString kNumeros = QStringLiteral("Este Campo só aceita NUMEROS");
const QString kSemValor = QStringLiteral("Informe o valor do cheque.");
const QString kSemFavorecido = QStringLiteral("Informe o favorecido do cheque.");
const QString kConfirma = QStringLiteral("Confirma Inclusão dos dados da Ficha 18 ?");
// The document's amount once changed, and the payable's (the payroll's is worked out from its Condução).
const QString kMudado = QStringLiteral("1.600,00");
const QString kPreenchimento = QStringLiteral(" XXXXXXXXXXXXXXXXXXXXXXXX");
const QString kAltereAConta = QStringLiteral(
    "A conta na tela não é a gravada: Valor do Cheque 1.600,00 (gravado: 1.500,00). Clique em Alterar para gravá-la "
    "antes de imprimir, ou escolha-a de novo na lista para imprimir a gravada.");
const QString kAltereORecibo = QStringLiteral(
    "O recibo 18 na tela não é o gravado: Total do Recibo 1.600,00 (gravado: 1.234,56). Clique em Alterar para "
    "gravá-lo antes de imprimir, ou escolha o recibo 18 em RECIBO Nº para imprimir o gravado.");

// What a cheque made on the road leaves behind.
enum Feito {
    Numero = 1,        // a number taken from the counter
    Registro = 2,      // a CHEQUE row
    Impressao = 4,     // the cheque's text on the cheque printer's share
    Relatorio = 8,     // the receipt's cheque copy run (by its save, or by its "Relatorio" key)
    ChequeDaConta = 16 // the payable's cheque report run
};

class RotasCheque;

struct Celula {
    const char* rota;
    Caso caso;
    QStringList mensagens;
    const char* valor; // the amount the cheque is made for, as recorded or printed; nullptr: none is made
    const char* caixa; // what the amount box reads after a refusal of letters; nullptr: not asked
};

void PrintTo(const Celula& c, std::ostream* os) { *os << c.rota << " / " << int(c.caso); }

class RotasCheque : public OrvelaTest, public ::testing::WithParamInterface<Celula> {
public:
    struct Rota {
        const char* nome;
        void (RotasCheque::*preparar)(Caso);
        void (RotasCheque::*acionar)();
        QLineEdit* (RotasCheque::*caixaDoValor)();
        int feito;
    };
    static const Rota kRotas[];

protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"folha", "cheques"});
        loginAs("ANA");
        // The receipt and the voucher whose number the cheque printer is given.
        for (const char* tabela : {"Recibos", "RecibosVale"})
            db::execute(DataFile::Main,
                        QString("INSERT INTO %1 (Sistema, Ficha, vencimentodt) VALUES (17, '17', ?)").arg(tabela),
                        {QDate::currentDate().toString("dd/MM/yyyy")});
    }

    static void ativar(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    // A click in the box, what it holds selected, and the text typed over it (or deleted); the box is not left.
    static void porCima(QWidget* caixa, const QString& texto)
    {
        QWidget* janela = caixa->window();
        ativar(janela);
        userClick(caixa);
        auto* linha = qobject_cast<QComboBox*>(caixa) ? static_cast<QComboBox*>(caixa)->lineEdit()
                                                      : qobject_cast<QLineEdit*>(caixa);
        linha->selectAll();
        if (texto.isEmpty()) userKey(janela, Qt::Key_Backspace);
        else userTypes(janela, texto);
    }

    // The receipt or voucher screen as the case leaves it: the payee typed, and the amount typed into the
    // box its save stores (the total; a voucher's value), that box not left.
    void documento(const QString& nome, Caso caso, const QString& valor = "1.234,56")
    {
        doc = screenAs<FrmRecibos>(nome);
        ativar(doc);
        if (mudado(caso)) return documentoMudado(nome, caso);
        if (caso != Caso::Vazio && caso != Caso::SemFavorecido) typeText(doc->TXTNOME, kFavorecido);
        QLineEdit* caixa = nome == "frmvale" ? doc->txtvalor : doc->Text1;
        if (caso == Caso::Letras) porCima(caixa, "abc");
        else if (caso != Caso::Vazio) porCima(caixa, valor);
    }
    // The document saved for 1.234,56 with its words shown, loaded again by its number, its amount typed over
    // with 1.600,00 and the box not left; then, for "changed and saved", Alterar > Sim.
    void documentoMudado(const QString& nome, Caso caso)
    {
        typeText(doc->TXTNOME, kFavorecido);
        porCima(nome == "frmvale" ? doc->txtvalor : doc->Text1, "1.234,56");
        userClick(doc->Text2);
        modal.on("frmrelreciboZervo", [](QWidget* w) { w->close(); });
        prompter.answers = {AnswerYes, AnswerOk};
        doc->Toolbar1->press("Salvar");
        shares.jobs.clear(); // the voucher's slip
        tabela = nome == "frmvale" ? "RecibosVale" : "Recibos";
        const QStringList fichas =
            firstColumn(DataFile::Main, "SELECT Ficha FROM " + tabela + " WHERE nome = ?", {kFavorecido});
        ASSERT_EQ(fichas.size(), 1);
        ficha = fichas[0];
        ASSERT_EQ(gravado()["Text2"], Extenso("1.234,56"));
        ativar(doc);
        doc->txtficha->dropDown();
        ASSERT_TRUE(doc->txtficha->choose(ficha));
        ASSERT_EQ(doc->Text1->text(), "1.234,56");
        porCima(doc->Text1, kMudado);
        if (caso == Caso::MudadoGravado) {
            prompter.clear();
            prompter.answers = {AnswerYes};
            doc->Toolbar1->press("Alterar");
            ASSERT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  " + ficha + "  ?"});
            ASSERT_EQ(gravado()["Text1"], kMudado);
        }
        prompter.clear();
    }
    StoredRow gravado() { return storedRow(DataFile::Main, tabela, "Ficha", ficha); }
    void recibo(Caso caso) { documento("frmrecibos", caso); }
    void vale(Caso caso) { documento("frmvale", caso); }
    QLineEdit* totalDoDocumento() { return doc->Text1; }
    QLineEdit* valorDoDocumento() { return doc->txtvalor; }

    // "Cheque" chosen as the form of payment.
    void escolherCheque()
    {
        doc->txtforma->dropDown();
        ASSERT_TRUE(doc->txtforma->choose("Cheque"));
    }
    // The document's "Cheque" key, then "IMPRIMIR CHEQUE" on the panel it opens and "&IMPRIMIR" on the cheque
    // printer that opens over it.
    void painelDoDocumento()
    {
        ativar(doc);
        doc->Toolbar1->press("Cheque");
        painel = screenAs<FrmCupom>("frmcupom");
        ASSERT_TRUE(painel && painel->isVisible());
        imprimirNaMesa();
    }
    // "IMPRIMIR CHEQUE" and, when the printer opens, "&IMPRIMIR" for the document saved (or the one of the
    // number 17 for a document not saved).
    void imprimirNaMesa()
    {
        userClick(painel->cheque->Command5);
        QWidget* w = ScreenRegistry::instance().loaded("frmIMPRESSAO5");
        auto* p = qobject_cast<FrmImpressao5*>(w);
        if (!p || !p->isVisible()) return;
        EXPECT_EQ(p->txtorcamento->currentText(), ficha);
        if (ficha.isEmpty()) retypeText(p->txtorcamento->lineEdit(), "17");
        ativar(p);
        userClick(p->cmdImpressao);
    }

    // The panel over a receipt of 100,00 to the payee (over an untouched one for the empty case), and the
    // clerk's own typing in its boxes.
    void mesa(Caso caso)
    {
        // Changed and saved: the panel over the receipt changed to 1.600,00 with Alterar.
        if (caso == Caso::MudadoGravado) {
            recibo(caso);
            if (HasFatalFailure()) return;
            doc->Toolbar1->press("Cheque");
            painel = screenAs<FrmCupom>("frmcupom");
            ASSERT_TRUE(painel);
            ASSERT_EQ(painel->cheque->TXTVALOR->text(), "(1.600,00)");
            return;
        }
        doc = screenAs<FrmRecibos>("frmrecibos");
        ativar(doc);
        if (caso != Caso::Vazio) {
            typeText(doc->TXTNOME, kFavorecido);
            porCima(doc->Text1, "100,00");
        }
        doc->Toolbar1->press("Cheque");
        painel = screenAs<FrmCupom>("frmcupom");
        ASSERT_TRUE(painel);
        ASSERT_EQ(painel->cheque->TXTVALOR->text(), caso == Caso::Vazio ? "" : "(100,00)");
        if (caso == Caso::Letras) porCima(painel->cheque->TXTVALOR, "abc");
        else if (caso == Caso::Digitado) porCima(painel->cheque->TXTVALOR, "1.234,56");
        else if (caso == Caso::SemFavorecido) porCima(painel->cheque->TXTNOMECHEQUE, "");
        else if (caso == Caso::Mudado) {
            // The words of 100,00 shown, then the amount typed over and the box not left.
            ativar(painel);
            userClick(painel->cheque->TXTEXTENSO);
            ASSERT_EQ(painel->cheque->TXTEXTENSO->text(), Extenso("100,00"));
            porCima(painel->cheque->TXTVALOR, kMudado);
        }
    }
    QLineEdit* valorDaMesa() { return painel->cheque->TXTVALOR; }

    // F9 on the receipt screen, the receipt's number chosen on the cheque printer, "&IMPRIMIR".
    void impressora()
    {
        userKey(doc, Qt::Key_F9);
        auto* p = screenAs<FrmImpressao5>("frmIMPRESSAO5");
        ASSERT_TRUE(p && p->isVisible());
        p->txtorcamento->dropDown();
        ASSERT_TRUE(p->txtorcamento->choose("17"));
        ativar(p);
        userClick(p->cmdImpressao);
    }

    // The payroll card of 530,00 loaded from Nome under the month 15/12/2026, then the case's typing: letters
    // in Condução, 3000 in Vr. Subsídio, a new card saved (the form emptied), the name deleted.
    void folha(Caso caso)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO folha (CODFOLHA, CODFOLHANUM, nome, SUBSIDIO, CONDUCAO, VALE, DIZIMO, Adiantamento, "
                    "Total) VALUES ('1', 1, ?, '1.000,00', '50,00', '20,00', '100,00', '400,00', '530,00')",
                    {kFavorecido});
        cartao = screenAs<FrmFolha>("FRMFOLHA");
        ativar(cartao);
        userClick(cartao->txtreferente);
        userTypes(cartao, "15122026");
        cartao->TXTNOME->dropDown();
        ASSERT_TRUE(cartao->TXTNOME->choose(kFavorecido));
        ASSERT_EQ(cartao->TXTTOTAL->text(), "530,00");
        prompter.clear(); // the name is no minister's
        switch (caso) {
        case Caso::Letras: porCima(cartao->TXTCONDUCAO, "abc"); break;
        case Caso::Digitado: porCima(cartao->TXTSUBSIDIO, "3000"); break;
        case Caso::SemFavorecido: porCima(cartao->TXTNOME, ""); break;
        // Its words shown, then its Condução typed over (150,00 for 50,00) and the box not left: the pay is
        // 1.000,00 + 150,00 - 20,00 - 100,00 - 400,00.
        case Caso::Mudado:
            userClick(cartao->TXTEXTENSO);
            ASSERT_EQ(cartao->TXTEXTENSO->text(), Extenso("530,00"));
            porCima(cartao->TXTCONDUCAO, "150");
            break;
        case Caso::MudadoGravado:
            porCima(cartao->TXTCONDUCAO, "150");
            userClick(cartao->TXTTOTAL); // the pay worked out as the focus moves on
            ASSERT_EQ(cartao->TXTTOTAL->text(), "630,00");
            prompter.answers = {AnswerYes, AnswerOk};
            userClick(cartao->cmdalterar);
            ASSERT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração da Ficha  -  " + kFavorecido + "  ?",
                                                     "Alterado Com Sucesso!"}));
            ASSERT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["Total"], "630,00");
            prompter.clear();
            break;
        case Caso::Vazio:
            userClick(cartao->cmdnovo);
            porCima(cartao->TXTNOME, "MARIA");
            porCima(cartao->TXTSUBSIDIO, "1.000,00");
            userClick(cartao->Text5); // the pay worked out as the focus moves on
            userClick(cartao->TXTTOTAL);
            prompter.answers = {AnswerYes};
            userClick(cartao->cmdsalvar);
            ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 2 ?"});
            ASSERT_EQ(cartao->TXTNOME->currentText(), "");
            prompter.clear();
            break;
        }
    }
    void chequeDaFolha() { userClick(cartao->Command17); }
    QLineEdit* conducao() { return cartao->TXTCONDUCAO; }

    // A payable stored with the case's cheque amount and payee ("Nominal"), as a save stores them ("0,00" and
    // "." for empty boxes; letters as older rows may hold them), chosen in the list of the payables screen.
    void conta(Caso caso)
    {
        if (mudado(caso)) return contaMudada(caso);
        contaEmCheque(caso == Caso::Letras  ? "abc"
                      : caso == Caso::Vazio ? "0,00"
                                            : "1.234,56",
                      caso == Caso::SemFavorecido ? "." : kFavorecido);
        pagar = screenAs<FrmPagar>("frmpagar");
        ativar(pagar);
        ASSERT_GE(pagar->grade()->rowCount(), 1);
        QTest::mouseClick(pagar->DBGrid1->viewport(), Qt::LeftButton, {},
                          pagar->DBGrid1->visualRect(pagar->grade()->index(0, 1)).center());
        ASSERT_TRUE(pagar->carregado());
    }
    // A payable typed as the user types it: 1500, Forma Cheque, Banco do Brasil, cheque 000123, Nominal
    // "Saneago S.A.", its words filled by a click, saved. Its row chosen, Valor typed over with 1600 and Tab;
    // then, for "changed and saved", Alterar > Sim and its row chosen again.
    void contaMudada(Caso caso)
    {
        db::execute(DataFile::Main, "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (1, '0001', "
                                    "'DESPESAS GERAIS', 'Saida', 0)");
        pagar = screenAs<FrmPagar>("frmpagar");
        ativar(pagar);
        userClick(pagar->txtvencimento);
        userTypes(pagar, "20122026");
        porCima(pagar->txtdescricao, "CONTA DE ÁGUA");
        porCima(pagar->txtvalor, "1500");
        userKey(pagar, Qt::Key_Tab);
        chooseAsUser(pagar->txtdescricao2, "DESPESAS GERAIS");
        chooseAsUser(pagar->txtforma, "Cheque");
        chooseAsUser(pagar->txtbanco, "Banco do Brasil");
        porCima(pagar->txtchequen, "000123");
        porCima(pagar->txtportador, "Saneago S.A.");
        userClick(pagar->Text2);
        ASSERT_EQ(pagar->Text2->text(), Extenso("1.500,00") + kPreenchimento);
        prompter.answers = {AnswerYes};
        pagar->Toolbar1->press("Salvar");
        ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão deste Lançamento em  DESPESAS GERAIS ?"});
        prompter.clear();
        const auto escolherALinha = [this] {
            ASSERT_EQ(pagar->grade()->rowCount(), 1);
            QTest::mouseClick(pagar->DBGrid1->viewport(), Qt::LeftButton, {},
                              pagar->DBGrid1->visualRect(pagar->grade()->index(0, 1)).center());
            ASSERT_TRUE(pagar->carregado());
        };
        escolherALinha();
        ASSERT_EQ(pagar->txtvalor2->text(), "1.500,00");
        porCima(pagar->txtvalor, "1600");
        userKey(pagar, Qt::Key_Tab);
        if (caso == Caso::MudadoGravado) {
            prompter.answers = {AnswerYes};
            pagar->Toolbar1->press("Alterar");
            ASSERT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
            prompter.clear();
            escolherALinha();
        }
        const StoredRow r = storedRow(DataFile::Main, "pagar", "chequen", "000123");
        ASSERT_EQ(r["valor"], caso == Caso::MudadoGravado ? "-1.600,00" : "-1.500,00");
    }
    void chequeDaConta() { userClick(pagar->cmdcheque); }
    QLineEdit* valorDaConta() { return pagar->txtvalor2; }

    // The receipt saved, and "RECIBO COPIA DE CHEQUE" on the print dialog the save shows.
    void copiaDoCheque()
    {
        // The save stores a receipt of its own: 18, or 19 after the one saved before the change.
        fichaDaCopia = ficha.isEmpty() ? QStringLiteral("18") : QString::number(ficha.toInt() + 1);
        modal.on("frmrelreciboZervo", [](QWidget* w) { w->findChild<QPushButton*>("Command4")->click(); });
        prompter.answers = {AnswerYes};
        doc->Toolbar1->press("Salvar");
    }
    // The receipt shown, its "Relatorio" key and "RECIBO COPIA DE CHEQUE".
    void copiaPeloRelatorio()
    {
        fichaDaCopia = ficha;
        doc->Toolbar1->press("Relatorio");
        auto* impressao = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
        ASSERT_TRUE(impressao && impressao->isVisible());
        ativar(impressao);
        userClick(impressao->Command4);
    }

    // The text a report run prints, through the report engine to its PDF, on one line.
    QString impresso(ReportRun run)
    {
        QDir(outputDir()).removeRecursively();
        run.destination = 1;
        ReportRunner::install(nullptr);
        const bool rodou = Guarded([&] { RunReport(run); });
        ReportRunner::install(&reports);
        const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
        if (!rodou || pdfs.size() != 1) return {};
        return pdfText(QDir(outputDir()).filePath(pdfs[0])).simplified();
    }

    FrmRecibos* doc = nullptr;
    FrmCupom* painel = nullptr;
    FrmFolha* cartao = nullptr;
    FrmPagar* pagar = nullptr;
    QString tabela, ficha; // the document saved before its amount changed
    QString fichaDaCopia;  // the receipt whose copy is printed
};

const RotasCheque::Rota RotasCheque::kRotas[] = {
    {"Recibos: Forma de Pag. Cheque", &RotasCheque::recibo, &RotasCheque::escolherCheque,
     &RotasCheque::totalDoDocumento, Numero},
    {"Vales: Forma de Pag. Cheque", &RotasCheque::vale, &RotasCheque::escolherCheque, &RotasCheque::valorDoDocumento,
     Numero},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", &RotasCheque::recibo, &RotasCheque::painelDoDocumento,
     &RotasCheque::totalDoDocumento, Registro | Impressao},
    {"Vales: Vales, IMPRIMIR CHEQUE", &RotasCheque::vale, &RotasCheque::painelDoDocumento,
     &RotasCheque::valorDoDocumento, Registro | Impressao},
    {"Painel: IMPRIMIR CHEQUE", &RotasCheque::mesa, &RotasCheque::imprimirNaMesa, &RotasCheque::valorDaMesa,
     Registro | Impressao},
    {"Recibos: F9, IMPRIMIR", &RotasCheque::recibo, &RotasCheque::impressora, &RotasCheque::totalDoDocumento,
     Impressao},
    {"Folha: CHEQUE", &RotasCheque::folha, &RotasCheque::chequeDaFolha, &RotasCheque::conducao,
     Numero | Registro | Impressao},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", &RotasCheque::recibo, &RotasCheque::copiaDoCheque,
     &RotasCheque::totalDoDocumento, Relatorio},
    {"Recibos: Relatorio, RECIBO COPIA DE CHEQUE", &RotasCheque::recibo, &RotasCheque::copiaPeloRelatorio,
     &RotasCheque::totalDoDocumento, Relatorio},
    {"Contas a Pagar: IMPRIMIR CHEQUE", &RotasCheque::conta, &RotasCheque::chequeDaConta, &RotasCheque::valorDaConta,
     ChequeDaConta},
};

// Letters in a receipt's or voucher's amount box are refused as they are typed, and the box emptied.
const QStringList kLetrasApagadas{kNumeros, kNumeros, kNumeros};

const Celula kCelulas[] = {
    {"Recibos: Forma de Pag. Cheque", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Recibos: Forma de Pag. Cheque", Caso::Digitado, {}, "1.234,56", nullptr},
    {"Recibos: Forma de Pag. Cheque", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Recibos: Forma de Pag. Cheque", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},
    {"Recibos: Forma de Pag. Cheque", Caso::Mudado, {}, "1.600,00", nullptr},
    {"Recibos: Forma de Pag. Cheque", Caso::MudadoGravado, {}, "1.600,00", nullptr},

    {"Vales: Forma de Pag. Cheque", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Vales: Forma de Pag. Cheque", Caso::Digitado, {}, "1.234,56", nullptr},
    {"Vales: Forma de Pag. Cheque", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Vales: Forma de Pag. Cheque", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},
    {"Vales: Forma de Pag. Cheque", Caso::Mudado, {}, "1.600,00", nullptr},
    {"Vales: Forma de Pag. Cheque", Caso::MudadoGravado, {}, "1.600,00", nullptr},

    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::Digitado, {}, "(1.234,56)", nullptr},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::Mudado, {}, "(1.600,00)", nullptr},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::MudadoGravado, {}, "(1.600,00)", nullptr},

    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::Digitado, {}, "(1.234,56)", nullptr},
    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},
    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::Mudado, {}, "(1.600,00)", nullptr},
    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::MudadoGravado, {}, "(1.600,00)", nullptr},

    // The clerk's letters stay in the panel's amount box, for the clerk to mend.
    {"Painel: IMPRIMIR CHEQUE", Caso::Letras, {kNumeros}, nullptr, "abc"},
    {"Painel: IMPRIMIR CHEQUE", Caso::Digitado, {}, "(1.234,56)", nullptr},
    {"Painel: IMPRIMIR CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Painel: IMPRIMIR CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},
    {"Painel: IMPRIMIR CHEQUE", Caso::Mudado, {}, "(1.600,00)", nullptr},
    {"Painel: IMPRIMIR CHEQUE", Caso::MudadoGravado, {}, "(1.600,00)", nullptr},

    {"Recibos: F9, IMPRIMIR", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Recibos: F9, IMPRIMIR", Caso::Digitado, {}, "(1.234,56)", nullptr},
    {"Recibos: F9, IMPRIMIR", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Recibos: F9, IMPRIMIR", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},
    {"Recibos: F9, IMPRIMIR", Caso::Mudado, {}, "(1.600,00)", nullptr},
    {"Recibos: F9, IMPRIMIR", Caso::MudadoGravado, {}, "(1.600,00)", nullptr},

    // The payroll's pay is worked out afresh as leaving the subsidy works it out: its 40 % advance and 10 % tithe
    // follow the subsidy typed, 3.000,00 + 50,00 - 20,00 - 300,00 - 1.200,00.
    {"Folha: CHEQUE", Caso::Letras, {kNumeros}, nullptr, "abc"},
    {"Folha: CHEQUE", Caso::Digitado, {}, "1.530,00", nullptr},
    {"Folha: CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Folha: CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},
    {"Folha: CHEQUE", Caso::Mudado, {}, "630,00", nullptr},
    {"Folha: CHEQUE", Caso::MudadoGravado, {}, "630,00", nullptr},

    // The copy shows the receipt as the save stored it: "0" and "." for an empty total and payee.
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", Caso::Letras, kLetrasApagadas + QStringList{kConfirma, kSemValor},
     nullptr, nullptr},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", Caso::Digitado, {kConfirma}, "1.234,56", nullptr},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", Caso::Vazio, {kConfirma, kSemValor}, nullptr, nullptr},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", Caso::SemFavorecido, {kConfirma, kSemFavorecido}, nullptr, nullptr},
    // The receipt shown (18, changed) is saved as a receipt of its own.
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE",
     Caso::Mudado,
     {"Confirma Inclusão dos dados da Ficha 19 ?"},
     "1.600,00",
     nullptr},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE",
     Caso::MudadoGravado,
     {"Confirma Inclusão dos dados da Ficha 19 ?"},
     "1.600,00",
     nullptr},

    // The copy prints the receipt as stored: one shown with another amount is saved first.
    {"Recibos: Relatorio, RECIBO COPIA DE CHEQUE", Caso::Mudado, {kAltereORecibo}, nullptr, nullptr},
    {"Recibos: Relatorio, RECIBO COPIA DE CHEQUE", Caso::MudadoGravado, {}, "1.600,00", nullptr},

    // The report prints the payable as stored: its cheque amount and "Nominal".
    {"Contas a Pagar: IMPRIMIR CHEQUE", Caso::Letras, {kNumeros}, nullptr, nullptr},
    {"Contas a Pagar: IMPRIMIR CHEQUE", Caso::Digitado, {}, "1.234,56", nullptr},
    {"Contas a Pagar: IMPRIMIR CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Contas a Pagar: IMPRIMIR CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},
    // The issue's own payable: a screen showing another amount than the stored one prints nothing and says why;
    // changed with Alterar, the cheque is the new amount's, with its words.
    {"Contas a Pagar: IMPRIMIR CHEQUE", Caso::Mudado, {kAltereAConta}, nullptr, nullptr},
    {"Contas a Pagar: IMPRIMIR CHEQUE", Caso::MudadoGravado, {}, "1.600,00", nullptr},
};

const RotasCheque::Rota& rota(const char* nome)
{
    for (const auto& r : RotasCheque::kRotas)
        if (QLatin1String(r.nome) == QLatin1String(nome)) return r;
    throw std::logic_error(nome);
}

} // namespace

TEST_P(RotasCheque, MakesAChequeOnlyForAnAmountAboveZeroAndAPayee)
{
    const Celula& c = GetParam();
    const Rota& r = rota(c.rota);
    (this->*r.preparar)(c.caso);
    (this->*r.acionar)();
    EXPECT_EQ(prompter.texts(), c.mensagens);
    if (c.caixa) EXPECT_EQ((this->*r.caixaDoValor)()->text(), c.caixa);

    const bool feito = c.valor != nullptr;
    const QString valor = feito ? QString::fromUtf8(c.valor) : QString();
    const QString palavras = Extenso(QString(valor).remove('(').remove(')'));
    const auto espera = [&](int f) { return feito && (r.feito & f); };

    EXPECT_EQ(rowCount(DataFile::Main, "numcheque"), espera(Numero) ? 1 : 0);
    ASSERT_EQ(rowCount(DataFile::Main, "CHEQUE"), espera(Registro) ? 1 : 0);
    if (espera(Registro)) {
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT Valor FROM CHEQUE"), QStringList{valor});
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT Extenso FROM CHEQUE"), QStringList{palavras});
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT NOMECHEQUE FROM CHEQUE"), QStringList{kFavorecido});
    }
    ASSERT_EQ(shares.jobs.size(), espera(Impressao) ? 1u : 0u);
    if (espera(Impressao)) {
        // The amount from column 57, the words, and the payee, as the share is given them.
        const QByteArray texto = shares.jobs[0].data;
        EXPECT_TRUE(texto.contains("\r\n" + QByteArray(56, ' ') + valor.toLatin1() + "\r\n") ||
                    texto.startsWith(QByteArray(56, ' ') + valor.toLatin1() + "\r\n"))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains("\r\n" + QByteArray(12, ' ') + palavras.toLatin1() + "\r\n"));
        EXPECT_TRUE(texto.contains("\r\n" + QByteArray(7, ' ') + kFavorecido.toLatin1() + "\r\n"));
    }
    ASSERT_EQ(reports.runs.size(), espera(Relatorio | ChequeDaConta) ? 1u : 0u);
    if (espera(Relatorio)) {
        EXPECT_TRUE(reports.runs[0].reportFile.endsWith("RelreciboZERVOcopia.rpt"));
        EXPECT_EQ(reports.runs[0].selectionFormula, "{recibos.sistema}=" + fichaDaCopia);
        EXPECT_EQ(storedRow(DataFile::Main, "Recibos", "Ficha", fichaDaCopia)["Text1"], valor);
    }
    if (espera(ChequeDaConta)) {
        EXPECT_EQ(reports.runs[0].reportFile, "C:\\OrvelaRel\\relCHEQUE.rpt");
        EXPECT_EQ(reports.runs[0].selectionFormula, QString("{Pagar.linha}=%1").arg(*pagar->carregado()));
    }
    // A cheque printed: the printer is done with it.
    if (espera(Registro)) EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmIMPRESSAO5"));
    // The numbered roads show the number they took.
    if (espera(Numero)) {
        QLineEdit* numero = doc ? doc->txtncheque : cartao->txtnumcheque;
        EXPECT_EQ(numero->text(), "1");
    }
    // The payroll shows the total and words it printed.
    if (cartao && feito) {
        EXPECT_EQ(cartao->TXTTOTAL->text(), valor);
        EXPECT_EQ(cartao->TXTEXTENSO->text(), palavras);
    }
    if (!mudado(c.caso)) return;
    // A changed amount: what is stored and what the reports print are the new amount and its own words, never
    // the words of the amount before.
    const QString antes = Extenso(cartao ? "530,00" : pagar ? "1.500,00" : "1.234,56").trimmed();
    if (doc && c.caso == Caso::MudadoGravado) {
        EXPECT_EQ(gravado()["Text1"], kMudado);
        EXPECT_EQ(gravado()["Text2"], Extenso(kMudado));
    }
    if (pagar) {
        const StoredRow r = storedRow(DataFile::Main, "pagar", "chequen", "000123");
        const bool gravada = c.caso == Caso::MudadoGravado;
        EXPECT_EQ(r["valor2"], gravada ? "1.600,00" : "1.500,00");
        EXPECT_EQ(r["text2"], Extenso(gravada ? "1.600,00" : "1.500,00") + kPreenchimento);
    }
    if (espera(Relatorio)) EXPECT_EQ(storedRow(DataFile::Main, "Recibos", "Ficha", fichaDaCopia)["Text2"], palavras);
    if (espera(Relatorio | ChequeDaConta)) {
        const QString texto = impresso(reports.runs[0]);
        const QString escrito =
            espera(Relatorio) ? "R$ " + valor + " (" + palavras.trimmed() + ")" : "Extenso: " + palavras.trimmed();
        EXPECT_TRUE(texto.contains(escrito)) << escrito.toStdString() << " not in " << texto.toStdString();
        EXPECT_TRUE(texto.contains(valor)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(antes)) << texto.toStdString();
    }
}

namespace {
std::string nomeDaCelula(const ::testing::TestParamInfo<Celula>& i)
{
    static const char* const casos[] = {"Letras", "Digitado", "Vazio", "SemFavorecido", "Mudado", "MudadoGravado"};
    std::string nome;
    for (const char* c = i.param.rota; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) nome += *c;
    return nome + "_" + casos[int(i.param.caso)];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Rotas, RotasCheque, ::testing::ValuesIn(kCelulas), nomeDaCelula);

} // namespace orv::test
