// A save whose COMMIT got no answer, and whose fate the server did not tell in time: the user read that it is
// not known whether it was stored. The next press of the same save first asks what became of it, on every screen
// that stores a new row: stored meanwhile, it says so with the number the row took and leaves the screen as after
// that save, storing nothing again; not stored, it stores once; still not known, it says so again and stores
// nothing.
#include "accounts/frmcontabil.h"
#include "accounts/frmlancamentos.h"
#include "accounts/frmpagar.h"
#include "fiscal/frmconciliacao.h"
#include "fiscal/frmentidade.h"
#include "fiscal/frmfiscal.h"
#include "fiscal/frmfolha.h"
#include "income/frmcupom.h"
#include "income/frmlancamentosdiarios.h"
#include "income/frmlancamentosdiariosob.h"
#include "income/frmrecibos.h"
#include "income/frmvale.h"
#include "members/frmmembros.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "school/blocoinscricao.h"
#include "school/cupomtest.h"
#include "school/frmcupom2.h"
#include "school/mesadelinhas.h"
#include "shell/users/frmnovousuario.h"
#include "structure/frmcongregacao.h"
#include "structure/frmfornecedores.h"
#include "structure/frmmissao.h"
#include "structure/frmsetor.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kMaria = "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA";
const QString kZe = "Zé D'Ávila";

class Incerta;

// A screen's save that stores a new row, as the user meets it.
struct Tela {
    const char* id;
    DataFile arquivo;
    QString tabela; // whose COMMIT is held
    // What the save stores, read as one text ("linhas/estoque"), before it and once stored.
    QString estado, antes, depois;
    std::function<void(Incerta&)> preparar;   // the data the screen needs, and the screen opened
    std::function<void(Incerta&)> digitar;    // the record typed
    std::function<void(Incerta&)> salvar;     // its save pressed
    QStringList perguntas;                    // what a press that stores asks (answered Yes)
    QString gravada;                          // said when the earlier save is found stored
    std::function<void(Incerta&)> comoDepois; // the screen as after a save
    QString titulo = "VovedOzarev";           // of what is said about the earlier save
    QStringList ditoAoGravar = {};            // said once a press stored
    // What the press that finds the earlier save stored goes on to do (the daily cash's income after its
    // outflow), and what is stored before it does.
    QStringList depoisDaGravada = {};
    QString gravadaAntes = {};
};

// What became of the save whose answer was lost, and what the user does after the notice that it was stored:
// GravadaDepois, the step the notice advises; SalvarNoRetido, the plain save pressed first; OutraEstacao, the advised
// step after another workstation changed the record in between.
enum class Desfecho { GravadaDepois, Recusada, SalvarNoRetido, OutraEstacao };

// The program on the server, whose answers come within a second or not at all.
class Incerta : public OrvelaTest {
public:
    // Every screen whose save stores a new row.
    static std::vector<Tela> telas();

    void SetUp() override
    {
        OrvelaTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the server: a file's commit always answers";
        Settings::instance().set("pg_timeout", "0.5");
        addUser("ANA", "segredo", {"Insert", "folha", "lancamento", "cpg", "fiscal", "administracao"});
        loginAs("ANA");
        // Windows the saves open that belong to other tests.
        for (const char* nome : {"frmimpressao1", "frmimpressao3", "frmimpressao4", "frmexportar"})
            ScreenRegistry::instance().overrideFactory(nome, [] { return new QWidget; });
    }
    QString servidor() const { return "O servidor de dados (servidor " + Settings::instance().value("pg_host") + ")"; }
    QString naoSeSabe() const
    {
        return "3151-" + servidor() +
               " não respondeu a tempo, e não foi possível saber se a gravação foi concluída. Quando ele voltar a "
               "responder, confira se ela foi gravada antes de gravar de novo.";
    }
    QString aindaNao() const
    {
        return servidor() +
               " ainda não respondeu se a gravação anterior foi concluída; nada foi gravado de novo. Tente "
               "outra vez quando ele voltar a responder.";
    }
    static QString estado(const Tela& t) { return db::scalar(t.arquivo, t.estado).toString(); }

    template <class T> T* abrir(const QString& nome)
    {
        ScreenRegistry::instance().show(nome, ShowMode::Modeless);
        auto* tela = screenAs<T>(nome);
        tela->activateWindow();
        QApplication::processEvents();
        return tela;
    }
    template <class T> T* tela(const QString& nome) { return ScreenRegistry::instance().get<T>(nome); }
    static void escolher(SortedCombo* lista, const QString& texto)
    {
        lista->dropDown();
        EXPECT_TRUE(lista->choose(texto)) << texto.toStdString();
    }
    static void tecla(QWidget* w, int key)
    {
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &k);
    }
    static void sair(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
    static void botao(QWidget* tela, const QString& tecla)
    {
        ASSERT_TRUE(tela->findChild<KeyToolbar*>()->press(tecla)) << tecla.toStdString();
    }
    static void inserir(DataFile f, const QString& sql, const QVariantList& valores = {})
    {
        db::execute(f, sql, valores);
    }
    QString extrato() const { return QDir(dataRoot()).filePath("extrato.txt"); }
    // The Bible-school desk, and a line of CAMISETA typed into it.
    BlocoInscricao* mesaZeb() { return tela<FrmCupom>("frmcupom")->inscricao; }
    void linhaZeb(const QString& quantidade)
    {
        MesaDeLinhas* m = mesaZeb()->mesa;
        chooseAsUser(m->txtdescricao, "CAMISETA");
        m->txtquantidade->selectAll();
        QTest::keyClicks(m->txtquantidade, quantidade);
        QTest::mouseClick(m->cmdCadItem, Qt::LeftButton);
    }
};

class GravacaoIncerta : public Incerta, public ::testing::WithParamInterface<std::tuple<int, Desfecho>> {};
class NovoRegistro : public Incerta {};

std::vector<Tela> Incerta::telas()
{
    using G = Incerta;
    const auto toolbar = [](const QString& nome) { return [nome](G& g) { botao(g.tela<QWidget>(nome), "Salvar"); }; };
    // The event desk, the issue's own case: receipts up to Nº 1199 stored, one line of 2 units of A.
    const auto desk = [](G& g) {
        G::inserir(DataFile::Main, "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (1, "
                                   "'A', '10,00', 50, '1,00', 'Descrição de A')");
        G::inserir(
            DataFile::Main,
            "INSERT INTO itens2 (norcamento, orcamento, cliente, data) VALUES ('1199', 1199, 'OUTRO', '2009-03-07')");
        g.abrir<FrmCupom2>("frmcupom2");
    };
    const auto participante = [](G& g) {
        auto* t = g.tela<FrmCupom2>("frmcupom2");
        t->txtnome->setEditText("Zé D'Ávila");
        t->txtcargo->setEditText("Pastor");
        t->mesa->txtdescricao->dropDown();
        EXPECT_TRUE(t->mesa->txtdescricao->choose("A"));
        t->mesa->txtquantidade->setText("2");
        t->mesa->cmdCadItem->click();
    };
    const QString desk1200 = "SELECT (SELECT COUNT(*) FROM itens2 WHERE orcamento = 1200) || '/' || (SELECT COUNT(*) "
                             "FROM itens2) || '/' || (SELECT estoque FROM produto WHERE nome = 'A')";
    const QString recibo1200 = "A gravação anterior foi concluída: este recibo foi salvo como Recibo Nº 1200.";
    const auto conta = [](G&) {
        G::inserir(DataFile::Main, "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (10101, "
                                   "'010101', 'OFERTAS', 'Entrada', 1)");
    };
    // The daily cash: an income of 1.234,56, and an outflow when given.
    const auto diario = [conta](G& g) {
        conta(g);
        g.abrir<FrmLancamentosDiarios>("frmlancamentosdiarios");
    };
    const auto lancamento = [](const QString& saida) {
        return [saida](G& g) {
            auto* t = g.tela<FrmLancamentosDiarios>("frmlancamentosdiarios");
            t->txtvencimento->setMaskedText("12/03/2026");
            t->txtnome->setEditText(kMaria);
            t->Text1->setText(saida);
            t->Text3->setText("1.234,56");
        };
    };
    const QString estadoDiario =
        "SELECT (SELECT COUNT(*) FROM Reciboslancamentos) || '/' || (SELECT COUNT(*) FROM pagar)";
    // The Bible-school desk on the cheque panel: registrations up to Nº 90 stored, packages of 25,00 with 20 in
    // stock and of 15,00 with 10, the bank slips' issuer configured.
    const auto mesaZeb = [](G& g) {
        G::inserir(DataFile::School, "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES "
                                     "(7, 'CAMISETA', '25,00', 20, '10,00', 'Camiseta do evento')");
        G::inserir(DataFile::School, "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES "
                                     "(8, 'BONE', '15,00', 10, '5,00', 'Boné do evento')");
        G::inserir(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (90, 'Outra')");
        Settings::instance().set("boleto_agencia", "1234");
        Settings::instance().set("boleto_conta", "12345");
        Settings::instance().set("boleto_dac", "6");
        g.abrir<FrmCupom>("frmcupom");
    };
    return {
        {"EventosF3",
         DataFile::Main,
         "itens2",
         desk1200,
         "0/1/50",
         "1/2/48",
         desk,
         participante,
         [](G& g) { G::tecla(g.tela<FrmCupom2>("frmcupom2")->txtcidade, Qt::Key_F3); },
         {"Fechar Recibo Nº 1200 ?"},
         recibo1200,
         [](G& g) {
             // As after the save: the number it took, and the slip window, which takes it.
             EXPECT_EQ(g.tela<FrmCupom2>("frmcupom2")->txtorcamento->text(), "1200");
             EXPECT_TRUE(ScreenRegistry::instance().loaded("frmimpressao3")->isVisible());
         },
         "VOVEDOZAREV"},
        {"EventosCupom",
         DataFile::Main,
         "itens2",
         desk1200 + " || '/' || (SELECT COUNT(*) FROM pedido1)",
         "0/1/50/0",
         "1/2/48/1",
         desk,
         participante,
         [](G& g) { g.tela<FrmCupom2>("frmcupom2")->Image2->click(); },
         {"SALVAR RECIBO Nº 1200 ?"},
         recibo1200,
         [](G& g) {
             // As after the save: the coupon printed and the desk cleared for the next receipt.
             auto* t = g.tela<FrmCupom2>("frmcupom2");
             EXPECT_EQ(t->txtorcamento->text(), "1201");
             EXPECT_EQ(t->txtnome->currentText(), "");
             EXPECT_EQ(t->mesa->grdItens->rowCount(), 0);
         },
         "VOVEDOZAREV"},
        {"Membros",
         DataFile::Main,
         "membros",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(nome), '') FROM membros",
         "0/",
         "1/" + kMaria,
         [](G& g) { g.abrir<FrmMembros>("Frmmembros"); },
         [](G& g) { setBoxText(findBox(g.tela<QWidget>("Frmmembros"), "TXTNOME"), kMaria); },
         toolbar("Frmmembros"),
         {"Confirma Inclusão dos dados da Ficha 1 ?"},
         "A gravação anterior foi concluída: este membro foi salvo como Ficha 1.",
         [](G& g) { EXPECT_EQ(boxText(findBox(g.tela<QWidget>("Frmmembros"), "TXTNOME")), ""); }},
        {"Congregacao",
         DataFile::Main,
         "congregacao",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(cod2), '') FROM congregacao",
         "0/",
         "1/1",
         [](G& g) {
             G::inserir(DataFile::Main, "INSERT INTO setor (setor) VALUES ('CENTRO')");
             g.abrir<FrmCongregacao>("frmcongregacao")->novo();
         },
         [](G& g) {
             QWidget* t = g.tela<QWidget>("frmcongregacao");
             setBoxText(findBox(t, "txtnomecomp"), "VILA NOVA");
             setBoxText(findBox(t, "txtsetor"), "1");
         },
         toolbar("frmcongregacao"),
         {"Confirma Inclusão dos dados do Código 1 ?"},
         "A gravação anterior foi concluída.",
         [](G& g) { EXPECT_EQ(g.tela<FrmCongregacao>("frmcongregacao")->txtnomecomp->currentText(), ""); },
         "Orvela"},
        {"Recibo",
         DataFile::Main,
         "Recibos",
         "SELECT (SELECT COUNT(*) FROM Recibos) || '/' || (SELECT COUNT(*) FROM Itens1)",
         "0/0",
         "1/2",
         [conta](G& g) {
             conta(g);
             g.abrir<FrmRecibos>("frmrecibos");
         },
         [](G& g) {
             auto* t = g.tela<FrmRecibos>("frmrecibos");
             t->TXTNOME->setEditText(kMaria);
             for (const char* valor : {"150,00", "150"}) {
                 t->txtreferente->setText("Oferta");
                 t->txtcod->setEditText("010101");
                 t->Command6->click();
                 t->txtvalor->setText(valor);
                 t->cmdcaditem->click();
             }
         },
         toolbar("frmrecibos"),
         {"Confirma Inclusão dos dados da Ficha 1 ?"},
         "A gravação anterior foi concluída: este recibo foi salvo como Ficha 1.",
         [](G& g) {
             // The receipt printed, the screen emptied for the next one.
             EXPECT_EQ(g.modal.shown, QStringList{"frmrelreciboZervo"});
             EXPECT_EQ(g.tela<FrmRecibos>("frmrecibos")->grdItens->rowCount(), 0);
             EXPECT_EQ(g.tela<FrmRecibos>("frmrecibos")->TXTNOME->currentText(), "");
         }},
        {"Vale",
         DataFile::Main,
         "RecibosVale",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(Text1), '') FROM RecibosVale",
         "0/",
         "1/1.234,56",
         [](G& g) { g.abrir<FrmVale>("frmvale"); },
         [](G& g) {
             auto* t = g.tela<FrmVale>("frmvale");
             t->TXTNOME->setEditText(kMaria);
             t->txtreferente->setText("ALMOÇO");
             t->txtvalor->setText("1.234,56");
         },
         toolbar("frmvale"),
         {"Confirma Inclusão dos dados do Vale 1 ?"},
         "A gravação anterior foi concluída: este vale foi salvo como Vale 1.",
         [](G& g) {
             // The voucher's slip printed once, with the number it took.
             ASSERT_EQ(g.shares.jobs.size(), 1u);
             EXPECT_TRUE(QString::fromLatin1(g.shares.jobs[0].data).contains(" 1"))
                 << g.shares.jobs[0].data.toStdString();
             EXPECT_EQ(g.tela<FrmVale>("frmvale")->TXTNOME->currentText(), "");
         }},
        {"LancamentoDiario",
         DataFile::Main,
         "Reciboslancamentos",
         estadoDiario,
         "0/0",
         "1/1",
         diario,
         lancamento(""),
         toolbar("frmlancamentosdiarios"),
         {"Confirma Inclusão dos dados da Ficha 0001 ?"},
         "A gravação anterior foi concluída: este lançamento foi salvo como Ficha 0001.",
         [](G& g) { EXPECT_EQ(g.tela<FrmLancamentosDiarios>("frmlancamentosdiarios")->txtnome->currentText(), ""); }},
        {"LancamentoDiarioSaidaEEntrada",
         DataFile::Main,
         "Reciboslancamentos",
         estadoDiario,
         "0/0",
         "2/2",
         diario,
         // An outflow and an income in one press: two entries, the outflow's first.
         lancamento("100,00"),
         toolbar("frmlancamentosdiarios"),
         {"Confirma Inclusão dos dados da Ficha 0001 ?"},
         "A gravação anterior foi concluída: este lançamento foi salvo como Ficha 0001.",
         [](G& g) {
             EXPECT_EQ(firstColumn(DataFile::Main, "SELECT Ficha || ' ' || Text1 || ' ' || Text3 FROM "
                                                   "Reciboslancamentos ORDER BY Sistema"),
                       (QStringList{"0001 100,00 0", "0002 0 1.234,56"}));
             EXPECT_EQ(g.tela<FrmLancamentosDiarios>("frmlancamentosdiarios")->txtnome->currentText(), "");
         },
         "VovedOzarev",
         {"Confirma Inclusão dos dados da Ficha 0002 ?"},
         {"Confirma Inclusão dos dados da Ficha 0002 ?"},
         "1/1"},
        {"LancamentoObreiro",
         DataFile::Main,
         "ReciboslancamentosOB",
         "SELECT (SELECT COUNT(*) FROM ReciboslancamentosOB) || '/' || (SELECT COUNT(*) FROM pagar)",
         "0/0",
         "1/1",
         [conta](G& g) {
             conta(g);
             G::inserir(DataFile::Main,
                        "INSERT INTO obreiros (Sistema, Ficha, nome, cic, rg, fone, IGREJA, codcong, setor, SETORNOME, "
                        "cidadecong, ufcong) VALUES (57, '57', 'JOAO', 'CIC-O', 'RG-O', '3333', 'VILA NOVA', '12', "
                        "'4', 'SETOR NORTE', 'OSASCO', 'SP')");
             g.abrir<FrmLancamentosDiariosOb>("frmlancamentosdiariosob");
         },
         [](G& g) {
             auto* t = g.tela<FrmLancamentosDiariosOb>("frmlancamentosdiariosob");
             t->txtvencimento->setMaskedText("12/12/2026");
             G::escolher(t->txtnome2, "JOAO");
             t->Text3->setText("100");
         },
         toolbar("frmlancamentosdiariosob"),
         {"Confirma Inclusão dos dados da Ficha 0001 ?"},
         "A gravação anterior foi concluída: este lançamento foi salvo como Ficha 0001.",
         [](G& g) { EXPECT_EQ(g.tela<FrmLancamentosDiariosOb>("frmlancamentosdiariosob")->txtnome->text(), ""); }},
        {"Folha",
         DataFile::Main,
         "folha",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(nome), '') FROM folha",
         "0/",
         "1/MARIA",
         [](G& g) { g.abrir<FrmFolha>("FRMFOLHA"); },
         [](G& g) { g.tela<FrmFolha>("FRMFOLHA")->TXTNOME->setEditText("MARIA"); },
         [](G& g) { g.tela<FrmFolha>("FRMFOLHA")->cmdsalvar->click(); },
         {"Confirma Inclusão dos dados da Ficha 1 ?"},
         "A gravação anterior foi concluída: este registro foi salvo como Ficha 1.",
         [](G& g) {
             EXPECT_EQ(g.tela<FrmFolha>("FRMFOLHA")->TXTNOME->currentText(), "");
             EXPECT_EQ(g.tela<FrmFolha>("FRMFOLHA")->TXTCODFOLHA->text(), "");
         }},
        {"Contabil",
         DataFile::Main,
         "caixacont",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(COD), '') FROM caixacont",
         "0/",
         "1/00000001",
         [](G& g) { g.abrir<FrmContabil>("frmcontabil"); },
         [](G& g) {
             auto* t = g.tela<FrmContabil>("frmcontabil");
             t->txtData->setDate(QDate(2026, 3, 5));
             t->txtentrada->setText("150");
         },
         toolbar("frmcontabil"),
         {"Confirma Inclusão do Lançamento 00000001 ?"},
         "A gravação anterior foi concluída: este lançamento foi salvo como Lançamento 00000001.",
         [](G& g) {
             EXPECT_EQ(g.tela<FrmContabil>("frmcontabil")->txtnlanc->text(), "");
             EXPECT_EQ(g.tela<FrmContabil>("frmcontabil")->txtentrada->text(), "");
         }},
        {"LancamentoCongregacao",
         DataFile::Main,
         "Lanc",
         "SELECT (SELECT COUNT(*) FROM Lanc) || '/' || (SELECT COUNT(*) FROM pagar)",
         "0/0",
         "1/1",
         [](G& g) {
             G::inserir(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME) VALUES (7, "
                                        "'12', 'CENTRAL', 5, 'NORTE')");
             g.abrir<FrmLancamentos>("frmlancamentos");
         },
         [](G& g) {
             auto* t = g.tela<FrmLancamentos>("frmlancamentos");
             t->txtcod2->setEditText("12");
             G::sair(t->txtcod2);
             t->txtdatalan->setMaskedText("10/06/2010");
             t->txtreferente->setMaskedText("05/2010");
             t->TXTENTRADA->setText("1.000,00");
         },
         toolbar("frmlancamentos"),
         {"Confirma Inclusão dos dados da Congregação CENTRAL ?"},
         "A gravação anterior foi concluída: este lançamento foi salvo como Lançamento Nº 1.",
         [](G& g) {
             // The report shown again under the number it took, as stored.
             auto* t = g.tela<FrmLancamentos>("frmlancamentos");
             EXPECT_EQ(t->txtnumlanc->currentText(), "1");
             EXPECT_EQ(t->txtnomecomp->currentText(), "CENTRAL");
             EXPECT_EQ(t->TXTENTRADA->text(), "1.000,00");
         },
         "Orvela"},
        {"Pagar",
         DataFile::Main,
         "pagar",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(descricao), '') FROM pagar",
         "0/",
         "1/ALUGUEL",
         [](G& g) {
             G::inserir(DataFile::Main,
                        "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (1, '0001', "
                        "'DESPESAS GERAIS', 'Saida', 0)");
             g.abrir<FrmPagar>("frmpagar");
         },
         [](G& g) {
             auto* t = g.tela<FrmPagar>("frmpagar");
             t->txtvencimento->setMaskedText("20/12/2026");
             t->txtdescricao->setText("ALUGUEL");
             t->txtvalor->setText("1500");
             G::escolher(t->txtdescricao2, "DESPESAS GERAIS");
         },
         toolbar("frmpagar"),
         {"Confirma Inclusão deste Lançamento em  DESPESAS GERAIS ?"},
         "A gravação anterior foi concluída.",
         [](G& g) { EXPECT_EQ(g.tela<FrmPagar>("frmpagar")->txtdescricao->text(), ""); }},
        {"LivroCaixa",
         DataFile::Main,
         "caixa",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(entrada), '') FROM caixa",
         "0/",
         "1/100,00",
         [](G& g) {
             Settings::instance().set("church_name", "IGREJA CENTRAL");
             G::inserir(DataFile::Main, "INSERT INTO setor (setor) VALUES ('NORTE')");
             G::inserir(
                 DataFile::Main,
                 "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, codgrupotexto, DescricaoGRUPO) VALUES "
                 "(1, '010101', 'DIZIMOS', 'Entrada', '0101', 'GRUPO 0101')");
             G::inserir(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME) VALUES (3, "
                                        "'3', 'VILA NOVA', (SELECT MIN(codset) FROM setor), 'NORTE')");
             auto* e = g.abrir<FrmEntidade>("frmentidade");
             G::escolher(e->txtentidade, "IGREJA CENTRAL");
             G::escolher(e->txtsetornome, "NORTE");
             e->ok();
         },
         [](G& g) {
             auto* t = g.tela<FrmFiscal>("frmfiscal");
             t->txtData->setDate(QDate(2009, 3, 15));
             G::escolher(t->txtconta, "010101");
             G::escolher(t->txtnomecomp, "VILA NOVA");
             t->txtentrada->setText("100,00");
         },
         [](G& g) { g.tela<FrmFiscal>("frmfiscal")->salvar(); },
         {},
         "A gravação anterior foi concluída.",
         [](G& g) {
             auto* t = g.tela<FrmFiscal>("frmfiscal");
             EXPECT_EQ(t->txtentrada->text(), "");
             EXPECT_EQ(t->DBGrid1->model()->rowCount(), 1);
         }},
        {"Missoes",
         DataFile::Main,
         "missao",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(descricao), '') FROM missao",
         "0/",
         "1/Oferta",
         [](G& g) { g.abrir<FrmMissao>("frmmissao"); },
         [](G& g) {
             QWidget* t = g.tela<QWidget>("frmmissao");
             for (const auto& [caixa, texto] : {std::pair{"txtvencimento", "15/02/05"},
                                                {"txtdescricao", "Oferta"},
                                                {"txtcredor", "77"},
                                                {"txtdoc", "1234,5"},
                                                {"txtvalor", "10"}})
                 setBoxText(findBox(t, caixa), texto);
         },
         toolbar("frmmissao"),
         {},
         "A gravação anterior foi concluída.",
         [](G& g) {
             auto* t = g.tela<FrmMissao>("frmmissao");
             EXPECT_EQ(boxText(findBox(t, "txtdescricao")), "");
             EXPECT_EQ(t->DBGrid1->rowCount(), 1);
         }},
        {"Usuario",
         DataFile::Users,
         "func",
         "SELECT COUNT(*) FROM func WHERE nomefunc = 'TESOURARIA'",
         "0",
         "1",
         [](G& g) { g.abrir<FrmNovoUsuario>("frmnovousuario"); },
         [](G& g) {
             auto* t = g.tela<FrmNovoUsuario>("frmnovousuario");
             t->TxtNomecomp->setText("Maria da Silva");
             t->txtNome->setText("tesouraria");
             t->TxtSenha->setText("abc");
             t->TxtSenha2->setText("abc");
         },
         [](G& g) { g.tela<FrmNovoUsuario>("frmnovousuario")->cmdOk->click(); },
         {"Confirma Inclusão dos dados do usuário TESOURARIA ?"},
         "A gravação anterior foi concluída.",
         [](G&) { EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmnovousuario")); },
         "Sistema"},
        {"Extrato",
         DataFile::Main,
         "conciliacao",
         "SELECT COUNT(*) FROM conciliacao",
         "0",
         "2",
         [](G& g) {
             QFile f(g.extrato());
             f.open(QIODevice::WriteOnly);
             f.write("01/02/2009;Depósito;;1.234,56\r\n02/02/2009;TARIFA;77;-3,50\r\n");
             g.abrir<FrmConciliacao>("frmconciliacao");
         },
         [](G&) {},
         [](G& g) {
             g.prompter.inputs = {g.extrato()};
             g.tela<FrmConciliacao>("frmconciliacao")->Command1->click();
             g.prompter.inputs.clear();
         },
         {},
         "A gravação anterior foi concluída.",
         [](G& g) { EXPECT_EQ(g.tela<FrmConciliacao>("frmconciliacao")->DBGrid1->model()->rowCount(), 2); },
         "Orvela",
         {"Arquivo Importado com sucesso !! "}},
        // A sector, the register form of a screen without a change command.
        {"Setor",
         DataFile::Main,
         "setor",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(setor), '') FROM setor",
         "0/",
         "1/NORTE",
         [](G& g) { g.abrir<FrmSetor>("frmsetor"); },
         [](G& g) { g.tela<FrmSetor>("frmsetor")->txtsetor->setText("NORTE"); },
         [](G& g) { g.tela<FrmSetor>("frmsetor")->Salvar->click(); },
         {"Confirma Inclusão do Setor NORTE ?"},
         "A gravação anterior foi concluída.",
         [](G& g) {
             auto* t = g.tela<FrmSetor>("frmsetor");
             EXPECT_EQ(t->txtsetor->text(), "");
             EXPECT_EQ(t->lstsetor->count(), 1);
         }},
        // A supplier, whose name a change does not write.
        {"Fornecedor",
         DataFile::Main,
         "fornecedor",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(nome), '') FROM fornecedor",
         "0/",
         "1/" + kMaria,
         [](G& g) { g.abrir<FrmFornecedores>("frmfornecedores")->novo(); },
         [](G& g) {
             QWidget* t = g.tela<QWidget>("frmfornecedores");
             typeText(findBox(t, "txtnome"), kMaria);
             typeText(findBox(t, "txtmunicipio"), "OSASCO");
         },
         toolbar("frmfornecedores"),
         {"Confirma Inclusão do Fornecedor  " + kMaria + " ?"},
         "A gravação anterior foi concluída.",
         [](G& g) { EXPECT_EQ(boxText(findBox(g.tela<QWidget>("frmfornecedores"), "txtnome")), ""); }},
        // The desk: lines of 1 and 3 x CAMISETA (100,00) in 2 instalments, stored with them as Nº 91.
        {"InscricaoZeb",
         DataFile::School,
         "itens1",
         "SELECT (SELECT COUNT(*) FROM itens1 WHERE orcamento = 91) || '/' || (SELECT estoque FROM produto WHERE nome "
         "= 'CAMISETA')",
         "0/20",
         "2/16",
         mesaZeb,
         [](G& g) {
             BlocoInscricao* b = g.mesaZeb();
             typeText(b->txtnome, kZe);
             for (const char* quantidade : {"1", "3"}) g.linhaZeb(quantidade);
             retypeText(b->txtdatacon, "10032027");
             chooseAsUser(b->txtnumeroparcelas, "2");
         },
         [](G& g) { QTest::mouseClick(g.mesaZeb()->Command3, Qt::LeftButton); },
         {"Fechar Cupom Nº 91 ?"},
         "A gravação anterior foi concluída: esta inscrição foi salva como Cupom Nº 91.",
         [](G& g) {
             // As after the save: the slip screen shown for the number it took.
             EXPECT_EQ(g.mesaZeb()->txtorcamento->text(), "91");
             EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM pagar ORDER BY doc"),
                       (QStringList{"50,00", "50,00"}));
             EXPECT_TRUE(ScreenRegistry::instance().loaded("frmimpressao1")->isVisible());
         },
         "Zeb"},
        // A payer's bank slip of the desk.
        {"BoletoZeb",
         DataFile::Dados,
         "tbdados",
         "SELECT COUNT(*) || '/' || COALESCE(MAX(VALORDOC), '') FROM tbdados",
         "0/",
         "1/250,00",
         mesaZeb,
         [](G& g) { digitarBoleto(g.mesaZeb(), kZe); },
         [](G& g) { QTest::mouseClick(g.mesaZeb()->cmd1parc, Qt::LeftButton); },
         {"SALVAR BOLETO DE 10/03/2007 ?"},
         "A gravação anterior foi concluída: o boleto foi salvo como Nº 00001.",
         [](G& g) { EXPECT_EQ(g.mesaZeb()->txtnumeroreg->text(), "00001"); },
         "BOLETO ZEB"},
    };
}

} // namespace

TEST_P(GravacaoIncerta, ASaveAfterOneOfUnknownOutcomeAsksFirstWhatBecameOfIt)
{
    const Tela t = telas().at(std::get<0>(GetParam()));
    t.preparar(*this);
    t.digitar(*this);
    ASSERT_EQ(estado(t), t.antes);
    const bool recusada = std::get<1>(GetParam()) == Desfecho::Recusada;
    HeldCommit retida(t.arquivo, t.tabela, recusada);
    prompter.clear();
    t.salvar(*this);
    EXPECT_EQ(prompter.texts(), t.perguntas + QStringList{naoSeSabe()});
    EXPECT_EQ(estado(t), t.antes);
    if (recusada) {
        // Not stored after all: the next press stores it, once, as any save does.
        retida.release();
        EXPECT_EQ(estado(t), t.antes);
        prompter.clear();
        t.salvar(*this);
        EXPECT_EQ(prompter.texts(), t.perguntas + t.ditoAoGravar);
        EXPECT_EQ(estado(t), t.depois);
        return;
    }
    // Still not known: said again, nothing stored.
    prompter.clear();
    t.salvar(*this);
    EXPECT_EQ(prompter.texts(), QStringList{aindaNao()});
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, t.titulo);
    EXPECT_EQ(estado(t), t.antes);
    // The server answers again, having stored it: said with its number, stored once, the screen as after it.
    retida.release();
    EXPECT_EQ(estado(t), t.gravadaAntes.isEmpty() ? t.depois : t.gravadaAntes);
    prompter.clear();
    modal.shown.clear();
    t.salvar(*this);
    EXPECT_EQ(prompter.texts(), QStringList{t.gravada} + t.depoisDaGravada);
    ASSERT_FALSE(prompter.calls.empty());
    EXPECT_EQ(prompter.calls.front().icon, Icon::Information);
    EXPECT_EQ(prompter.calls.front().title, t.titulo);
    EXPECT_EQ(estado(t), t.depois);
    t.comoDepois(*this);
}

INSTANTIATE_TEST_SUITE_P(Telas, GravacaoIncerta,
                         ::testing::Combine(::testing::Range(0, int(GravacaoIncerta::telas().size())),
                                            ::testing::Values(Desfecho::GravadaDepois, Desfecho::Recusada)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Desfecho>>& i) {
                             return std::string(GravacaoIncerta::telas().at(std::get<0>(i.param)).id) +
                                    (std::get<1>(i.param) == Desfecho::Recusada ? "_Recusada" : "_GravadaDepois");
                         });

// A new record begun (Novo) after a save whose outcome was not known: that save is no longer asked about, and the
// new record is stored as any other, under the next number, whatever became of the first.
TEST_F(NovoRegistro, ANewRecordAfterASaveOfUnknownOutcomeIsStoredAsANewOne)
{
    for (const char* id : {"Recibo", "Membros"}) {
        SCOPED_TRACE(id);
        const std::vector<Tela> todas = telas();
        const Tela t = *std::find_if(todas.begin(), todas.end(), [&](const Tela& x) { return QString(x.id) == id; });
        t.preparar(*this);
        t.digitar(*this);
        {
            HeldCommit retida(t.arquivo, t.tabela);
            prompter.clear();
            t.salvar(*this);
            EXPECT_EQ(prompter.texts().value(1), naoSeSabe());
        }
        EXPECT_EQ(estado(t), t.depois);
        QWidget* tela = ScreenRegistry::instance().loaded(id == QString("Recibo") ? "frmrecibos" : "Frmmembros");
        botao(tela, "Novo");
        t.digitar(*this);
        setBoxText(findBox(tela, "TXTNOME"), "JOSÉ DA SILVA");
        prompter.clear();
        t.salvar(*this);
        EXPECT_EQ(prompter.texts(), QStringList{t.perguntas.value(0).replace("Ficha 1", "Ficha 2")});
        EXPECT_EQ(firstColumn(t.arquivo, "SELECT Ficha || ' ' || nome FROM " + t.tabela + " ORDER BY Sistema"),
                  (QStringList{"1 " + kMaria, "2 JOSÉ DA SILVA"}));
        ScreenRegistry::instance().reset();
    }
}

namespace {

// What the user changes after the message that a save's outcome is not known, for a save of the table: when
// that save is then found stored, the press that asks says what was stored without the change and how to store
// it, the screen keeps the change and holds the stored record, and the step it advises stores the change once;
// when it was not stored, the press stores the record once, with the change.
struct Mudanca {
    const char* id;                            // the save's row in telas()
    std::function<void(Incerta&)> mudar;       // the change
    std::function<QString()> estado;           // what the change touches, read as one text
    QString semMudanca, comMudanca;            // stored without the change, and once the advised step stored it
    QString aviso;                             // how the notice says the change is stored
    std::function<void(Incerta&)> comoMudada;  // the screen after the notice: the change kept, the record held
    std::function<void(Incerta&)> gravarResto; // the advised step, its questions answered Yes
    QStringList ditoResto;                     // what it asks and says
    QString semDuvida = {};                    // stored by the press that finds the first save not stored
    QStringList depoisDaGravada = {};          // what the press that finds it stored goes on to do
    QStringList ditoSemDuvida = {}; // what the press that finds it not stored asks and says, when not as before
    // The rows the record is stored in, read whole (each statement's rows in table order): once the advised step
    // stored the change they are compared, field by field, with those a plain save of the same screen stores (the
    // record cleared away by `novo`, then typed again with the change and saved), all but the fields that tell two
    // saves apart (`proprios`: the moment of the save).
    QStringList linhas = {};
    QStringList proprios = {};
    std::function<void(Incerta&)> novo = {};
    // What the plain save pressed on the held record instead of the advised step says, storing nothing; not tried
    // when empty.
    QStringList ditoSalvar = {};
    // Another workstation's change of the record after the earlier save was stored and before the notice, and a
    // reading that is "1" while it is stored: the advised step then refuses, as a change of a record changed
    // elsewhere does, and that change stays.
    QString outraEstacao = {};
    QString outraEstacaoFica = {};
    // The row's own name, where a screen has several.
    const char* nome = nullptr;
};

QString alterar(const QString& comando) { return "para gravá-lo, clique em " + comando + "."; }

// What the plain save says when pressed on a record held after a save found stored: `oQue`, how the record was
// saved; `comando`, the advised step.
QString nadaDeNovo(const QString& oQue, const QString& comando)
{
    return "Nada foi gravado de novo: " + oQue + " O que foi mudado continua na tela: " + alterar(comando);
}
const QString kJaSalvo = QStringLiteral("o que a tela mostra já foi salvo.");

// The question before the program ends while a screen keeps what was changed after a save found stored: `gravada`,
// what the notice said of that save ("A gravação anterior foi concluída: este membro foi salvo como Ficha 1.");
// `aviso`, how it said the change is stored.
QString perguntaAoSair(const QString& gravada, const QString& aviso)
{
    const QString concluida = QStringLiteral("A gravação anterior foi concluída");
    const QString salvo = gravada.startsWith(concluida + ": ") ? gravada.mid(concluida.size() + 2).chopped(1)
                                                               : QStringLiteral("a gravação anterior foi concluída");
    // The advice without what it cannot store.
    const QString conselho = aviso.section(" Só não é possível", 0, 0);
    QString passo = "clique em Não; depois, " + conselho;
    if (conselho.startsWith("para gravá-lo, clique em ")) passo = "clique em Não e depois em " + conselho.mid(25);
    else if (conselho.startsWith("para gravá-lo, ")) passo = "clique em Não e depois " + conselho.mid(15);
    return "O que foi mudado na tela depois que " + salvo + " ainda não foi gravado. Para gravá-lo agora, " + passo +
           " Sair sem gravá-lo?";
}

const QString kAlteradoEmOutraEstacao = QStringLiteral(
    "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo para ver a alteração "
    "antes de alterar.");

// The screen closed and opened afresh, after the tables' rows are deleted (the number and the unique names free
// again); then its key `tecla`, when given.
std::function<void(Incerta&)> novoSem(const QStringList& tabelas, const QString& tela, const QString& tecla = {})
{
    return [tabelas, tela, tecla](Incerta& g) {
        for (const QString& t : tabelas) db::execute(DataFile::Main, "DELETE FROM " + t);
        ScreenRegistry::instance().loaded(tela)->close();
        QApplication::processEvents();
        g.abrir<QWidget>(tela);
        if (!tecla.isEmpty()) Incerta::botao(g.tela<QWidget>(tela), tecla);
    };
}

std::function<QString()> lido(DataFile f, const QString& sql)
{
    return [f, sql] { return db::scalar(f, sql).toString(); };
}

class MudadoDepois : public Incerta, public ::testing::WithParamInterface<std::tuple<int, Desfecho>> {
public:
    static std::vector<Mudanca> mudancas();
};

std::vector<Mudanca> MudadoDepois::mudancas()
{
    using G = Incerta;
    const auto toolbar = [](const QString& nome, const QString& tecla) {
        return [nome, tecla](G& g) { botao(g.tela<QWidget>(nome), tecla); };
    };
    // The event desk: a second line, of 3 units of A, stored under the receipt found stored.
    const auto linhaDeA = [](G& g) {
        auto* t = g.tela<FrmCupom2>("frmcupom2");
        t->mesa->txtdescricao->dropDown();
        EXPECT_TRUE(t->mesa->txtdescricao->choose("A"));
        t->mesa->txtquantidade->setText("3");
        t->mesa->cmdCadItem->click();
    };
    const auto recibo1200 = [](G& g) {
        auto* t = g.tela<FrmCupom2>("frmcupom2");
        EXPECT_EQ(t->txtorcamento->text(), "1200");
        EXPECT_EQ(t->mesa->linhas(), 2);
        EXPECT_EQ(t->mesa->txtTotal->text(), "50,00");
        EXPECT_EQ(t->txtnome->currentText(), "Zé D'Ávila");
    };
    // Or that line added and the stored one removed (F4, "Sim"): the receipt keeps the new line alone, its stock
    // given back, and its header (the coupon's) the total of its lines.
    const auto trocaDeLinha = [linhaDeA](G& g) {
        linhaDeA(g);
        auto* t = g.tela<FrmCupom2>("frmcupom2");
        t->mesa->escolherLinha(0);
        G::tecla(t->txtcidade, Qt::Key_F4);
    };
    const auto recibo1200Trocado = [](G& g) {
        auto* t = g.tela<FrmCupom2>("frmcupom2");
        EXPECT_EQ(t->txtorcamento->text(), "1200");
        EXPECT_EQ(t->mesa->linhas(), 1);
        EXPECT_EQ(t->mesa->txtTotal->text(), "30,00");
    };
    const QString eventos = "para gravá-lo, pressione F3.";
    const auto linhasDe1200 =
        lido(DataFile::Main, "SELECT (SELECT COUNT(*) FROM itens2 WHERE orcamento = 1200) || '/' || "
                             "(SELECT estoque FROM produto WHERE nome = 'A')");
    const auto recibo1200ComCabecalho =
        lido(DataFile::Main, "SELECT (SELECT COUNT(*) FROM itens2 WHERE orcamento = 1200) || '/' || (SELECT estoque "
                             "FROM produto WHERE nome = 'A') || '/' || (SELECT COUNT(*) FROM pedido1) || '/' || "
                             "(SELECT MAX(Valor) FROM pedido1)");
    const auto f3 = [](G& g) { G::tecla(g.tela<FrmCupom2>("frmcupom2")->txtcidade, Qt::Key_F3); };
    // A change of the receipt: what it touches, read as a text, before and once stored, and the screen after the
    // notice; the rest is as for every change of it (its Alterar, its rows, its plain save while held).
    const auto doRecibo = [toolbar](std::function<void(G&)> mudar, std::function<QString()> estado, QString sem,
                                    QString com, std::function<void(G&)> comoMudada, QString outra, QString fica,
                                    const char* nome = nullptr) {
        return Mudanca{"Recibo",
                       std::move(mudar),
                       std::move(estado),
                       std::move(sem),
                       std::move(com),
                       alterar("Alterar"),
                       std::move(comoMudada),
                       toolbar("frmrecibos", "Alterar"),
                       {"Confirma a Alteração da Ficha  -  1  ?"},
                       {},
                       {},
                       {},
                       {"SELECT * FROM Recibos ORDER BY Sistema", "SELECT * FROM Itens1 ORDER BY rowid"},
                       {"datahora", "data3"},
                       novoSem({"Recibos", "Itens1"}, "frmrecibos"),
                       {nadaDeNovo("este recibo já foi salvo como Ficha 1, e é ele que a tela mostra.", "Alterar")},
                       std::move(outra),
                       std::move(fica),
                       nome};
    };
    const auto linhasDoRecibo =
        lido(DataFile::Main, "SELECT (SELECT COUNT(*) FROM Recibos) || '/' || (SELECT COUNT(*) FROM Itens1) || '/' "
                             "|| (SELECT Text1 FROM Recibos)");
    // The Bible-school desk's registration Nº 91 as stored: its lines (package, quantity, total) in order, its total
    // and balance, the stock of both packages and its instalments.
    const auto inscricao91 = [] {
        return firstColumn(DataFile::School, "SELECT Descricao || ' ' || Qtde || ' ' || valortotal FROM itens1 WHERE "
                                             "orcamento = 91 ORDER BY orcamentoid")
                   .join(';') +
               "/" +
               db::scalar(DataFile::School,
                          "SELECT MAX(totalcupom) || '/' || MAX(saldo) || '/' || (SELECT estoque FROM produto WHERE "
                          "nome = 'CAMISETA') || '/' || (SELECT estoque FROM produto WHERE nome = 'BONE') FROM itens1 "
                          "WHERE orcamento = 91")
                   .toString() +
               "/" + firstColumn(DataFile::Main, "SELECT valor FROM pagar ORDER BY doc").join(' ');
    };
    const QString inscricao91Salva = "CAMISETA 1 25,00;CAMISETA 3 75,00/100,00/100,00/16/10/50,00 50,00";
    // A line of the grid (0-based) picked, changed in its boxes and confirmed.
    const auto mudarLinha = [](int linha, const QString& pacote, const QString& quantidade) {
        return [=](G& g) {
            MesaDeLinhas* m = g.mesaZeb()->mesa;
            QTest::mouseClick(m->grdItens->viewport(), Qt::LeftButton, {},
                              m->grdItens->visualRect(m->grdItens->model()->index(linha, 1)).center());
            if (!pacote.isEmpty()) chooseAsUser(m->txtdescricao, pacote);
            m->txtquantidade->selectAll();
            QTest::keyClicks(m->txtquantidade, quantidade);
            QTest::mouseClick(m->cmdCadItem, Qt::LeftButton);
        };
    };
    const auto inscricao91Mudada = [](int linhas, const QString& total) {
        return [=](G& g) {
            BlocoInscricao* b = g.mesaZeb();
            EXPECT_EQ(b->txtorcamento->text(), "91");
            EXPECT_EQ(b->mesa->linhas(), linhas);
            EXPECT_EQ(b->mesa->txtTotal->text(), total);
            EXPECT_EQ(b->txtsaldo->text(), total);
            EXPECT_EQ(b->txtnome->currentText(), kZe);
        };
    };
    const auto altera = [](G& g) { QTest::mouseClick(g.mesaZeb()->Command4, Qt::LeftButton); };
    const QStringList confirmaAltera{"Confirma a Alteração da Inscrição  -  Zé D'Ávila  ?"};
    return {
        {"EventosF3", linhaDeA, linhasDe1200, "1/48", "2/45", eventos, recibo1200, f3, {"Fechar Recibo Nº 1200 ?"}},
        {"EventosCupom", linhaDeA, linhasDe1200, "1/48", "2/45", eventos, recibo1200, f3, {"Fechar Recibo Nº 1200 ?"}},
        {"EventosF3",
         trocaDeLinha,
         linhasDe1200,
         "1/48",
         "1/47",
         eventos,
         recibo1200Trocado,
         f3,
         {"Fechar Recibo Nº 1200 ?"},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         "EventosF3LinhaTrocada"},
        {"EventosCupom",
         trocaDeLinha,
         recibo1200ComCabecalho,
         "1/48/1/20,00",
         "1/47/1/30,00",
         eventos,
         recibo1200Trocado,
         f3,
         {"Fechar Recibo Nº 1200 ?"},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         "EventosCupomLinhaTrocada"},
        // A member: a new address.
        {"Membros",
         [](G& g) { setBoxText(findBox(g.tela<QWidget>("Frmmembros"), "txtendereco"), "RUA NOVA, 10"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(nome) || '/' || MAX(endereco) FROM membros"),
         "1/" + kMaria + "/.",
         "1/" + kMaria + "/RUA NOVA, 10",
         alterar("Alterar"),
         [](G& g) {
             QWidget* t = g.tela<QWidget>("Frmmembros");
             EXPECT_EQ(boxText(findBox(t, "txtficha")), "1");
             EXPECT_EQ(boxText(findBox(t, "TXTNOME")), kMaria);
             EXPECT_EQ(boxText(findBox(t, "txtendereco")), "RUA NOVA, 10");
             // As a load of it shows it: the stand-ins the save stored.
             EXPECT_EQ(boxText(findBox(t, "txtbairro")), ".");
         },
         toolbar("Frmmembros", "Alterar"),
         {"Confirma a Alteração da Ficha  -  1  ?"},
         {},
         {},
         {},
         {"SELECT * FROM membros ORDER BY Sistema"},
         {"datausuario"},
         novoSem({"membros"}, "Frmmembros"),
         {nadaDeNovo("este membro já foi salvo como Ficha 1, e é ele que a tela mostra.", "Alterar")},
         "UPDATE membros SET bairro = 'CENTRO'",
         "SELECT COUNT(*) FROM membros WHERE bairro = 'CENTRO'"},
        // A congregation: its district.
        {"Congregacao",
         [](G& g) { setBoxText(findBox(g.tela<QWidget>("frmcongregacao"), "txtBairro"), "CENTRO"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(congregacao) || '/' || MAX(bairro) FROM congregacao"),
         "1/VILA NOVA/.",
         "1/VILA NOVA/CENTRO",
         alterar("Alterar"),
         [](G& g) {
             QWidget* t = g.tela<QWidget>("frmcongregacao");
             EXPECT_EQ(boxText(findBox(t, "txtcod2")), "1");
             EXPECT_EQ(boxText(findBox(t, "txtBairro")), "CENTRO");
         },
         toolbar("frmcongregacao", "Alterar"),
         {"Confirma a Alteração da Congregação  -  1  ?"},
         {},
         {},
         {},
         {"SELECT * FROM congregacao ORDER BY COD"},
         {},
         novoSem({"congregacao"}, "frmcongregacao", "Novo"),
         {nadaDeNovo(kJaSalvo, "Alterar")},
         "UPDATE congregacao SET cidade = 'OSASCO'",
         "SELECT COUNT(*) FROM congregacao WHERE cidade = 'OSASCO'"},
        // The receipt: a third line of 77,00.
        doRecibo(
            [](G& g) {
                auto* t = g.tela<FrmRecibos>("frmrecibos");
                t->txtreferente->setText("Oferta");
                t->txtcod->setEditText("010101");
                t->Command6->click();
                t->txtvalor->setText("77,00");
                t->cmdcaditem->click();
            },
            linhasDoRecibo, "1/2/300,00", "1/3/377,00",
            [](G& g) {
                auto* t = g.tela<FrmRecibos>("frmrecibos");
                EXPECT_EQ(t->txtficha->currentText(), "1");
                EXPECT_EQ(t->grdItens->rowCount(), 3);
                EXPECT_EQ(t->Text1->text(), "377,00");
                EXPECT_EQ(t->TXTNOME->currentText(), kMaria);
                EXPECT_EQ(t->txtcic->text(), ".");
            },
            "UPDATE Recibos SET rg = '12.345'", "SELECT COUNT(*) FROM Recibos WHERE rg = '12.345'"),
        // A receipt's line removed: the second one, of 150,00.
        doRecibo(
            [](G& g) {
                auto* t = g.tela<FrmRecibos>("frmrecibos");
                t->grdItens->setCurrentCell(1, 0);
                t->Command4->click();
            },
            linhasDoRecibo, "1/2/300,00", "1/1/150,00",
            [](G& g) {
                auto* t = g.tela<FrmRecibos>("frmrecibos");
                EXPECT_EQ(t->txtficha->currentText(), "1");
                EXPECT_EQ(t->grdItens->rowCount(), 1);
                EXPECT_EQ(t->Text1->text(), "150,00");
            },
            {}, {}, "Recibo_LinhaRemovida"),
        // A receipt's box: the payee's document.
        doRecibo([](G& g) { g.tela<FrmRecibos>("frmrecibos")->txtcic->setText("123.456.789-00"); },
                 lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(cic) || '/' || MAX(Text1) FROM Recibos"),
                 "1/./300,00", "1/123.456.789-00/300,00",
                 [](G& g) {
                     auto* t = g.tela<FrmRecibos>("frmrecibos");
                     EXPECT_EQ(t->txtcic->text(), "123.456.789-00");
                     EXPECT_EQ(t->txtrg->text(), ".");
                     EXPECT_EQ(t->grdItens->rowCount(), 2);
                 },
                 {}, {}, "Recibo_Caixa"),
        // The voucher: 1.234,56 made 1.300,00.
        {"Vale",
         [](G& g) { g.tela<FrmVale>("frmvale")->txtvalor->setText("1.300,00"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(Text1) || '/' || MAX(cic) FROM RecibosVale"),
         "1/1.234,56/.",
         "1/1.300,00/.",
         alterar("Alterar"),
         [](G& g) {
             // The amount where a loaded voucher shows it, for Alterar.
             auto* t = g.tela<FrmVale>("frmvale");
             EXPECT_EQ(t->txtficha->currentText(), "1");
             EXPECT_EQ(t->Text1->text(), "1.300,00");
             EXPECT_EQ(t->txtvalor->text(), "");
         },
         toolbar("frmvale", "Alterar"),
         {"Confirma a Alteração da Ficha  -  1  ?"},
         {},
         {},
         {},
         {"SELECT * FROM RecibosVale ORDER BY Sistema"},
         {"datahora", "data3"},
         novoSem({"RecibosVale"}, "frmvale"),
         {nadaDeNovo("este vale já foi salvo como Vale 1, e é ele que a tela mostra.", "Alterar")},
         "UPDATE RecibosVale SET rg = '12.345'",
         "SELECT COUNT(*) FROM RecibosVale WHERE rg = '12.345'"},
        // The daily cash: the amount of 1.234,56 made 1.500,00.
        {"LancamentoDiario",
         [](G& g) { g.tela<FrmLancamentosDiarios>("frmlancamentosdiarios")->Text3->setText("1.500,00"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(Text3) || '/' || MAX(Text1) FROM Reciboslancamentos"),
         "1/1.234,56/0",
         "1/1.500,00/0",
         alterar("Alterar"),
         [](G& g) {
             auto* t = g.tela<FrmLancamentosDiarios>("frmlancamentosdiarios");
             EXPECT_EQ(t->txtficha->currentText(), "0001");
             EXPECT_EQ(t->Text3->text(), "1.500,00");
             EXPECT_EQ(t->Text1->text(), "0");
             EXPECT_EQ(t->txtnome->currentText(), kMaria);
         },
         toolbar("frmlancamentosdiarios", "Alterar"),
         {"Confirma a Alteração da Ficha  -  0001  ?"},
         {},
         {},
         {},
         {"SELECT * FROM Reciboslancamentos ORDER BY Sistema", "SELECT * FROM pagar ORDER BY rowid"},
         {"datahora"},
         novoSem({"Reciboslancamentos", "pagar"}, "frmlancamentosdiarios"),
         {nadaDeNovo("este lançamento já foi salvo como Ficha 0001, e é ele que a tela mostra.", "Alterar")},
         "UPDATE Reciboslancamentos SET rg = '12.345'",
         "SELECT COUNT(*) FROM Reciboslancamentos WHERE rg = '12.345'"},
        // Its outflow of 100,00 made 120,00: the income is posted by the same press, the outflow held.
        {"LancamentoDiarioSaidaEEntrada",
         [](G& g) { g.tela<FrmLancamentosDiarios>("frmlancamentosdiarios")->Text1->setText("120,00"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(Text1) || '/' || MAX(Text3) FROM Reciboslancamentos"),
         "2/100,00/1.234,56",
         "2/120,00/1.234,56",
         alterar("Alterar"),
         [](G& g) {
             // The outflow as a load of it shows it: its income "0".
             auto* t = g.tela<FrmLancamentosDiarios>("frmlancamentosdiarios");
             EXPECT_EQ(t->txtficha->currentText(), "0001");
             EXPECT_EQ(t->Text1->text(), "120,00");
             EXPECT_EQ(t->Text3->text(), "0");
         },
         toolbar("frmlancamentosdiarios", "Alterar"),
         {"Confirma a Alteração da Ficha  -  0001  ?"},
         {},
         {"Confirma Inclusão dos dados da Ficha 0002 ?"},
         {},
         {"SELECT * FROM Reciboslancamentos ORDER BY Sistema", "SELECT * FROM pagar ORDER BY rowid"},
         {"datahora"},
         novoSem({"Reciboslancamentos", "pagar"}, "frmlancamentosdiarios"),
         {nadaDeNovo("este lançamento já foi salvo como Ficha 0001, e é ele que a tela mostra.", "Alterar")},
         "UPDATE Reciboslancamentos SET rg = '12.345' WHERE Ficha = '0001'",
         "SELECT COUNT(*) FROM Reciboslancamentos WHERE rg = '12.345'"},
        // A minister's entry: 100 made 150.
        {"LancamentoObreiro",
         [](G& g) { g.tela<FrmLancamentosDiariosOb>("frmlancamentosdiariosob")->Text3->setText("150,00"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(Text3) || '/' || MAX(Text1) FROM ReciboslancamentosOB"),
         "1/100/0",
         "1/150,00/0",
         alterar("Alterar"),
         [](G& g) {
             auto* t = g.tela<FrmLancamentosDiariosOb>("frmlancamentosdiariosob");
             EXPECT_EQ(t->txtficha->currentText(), "0001");
             EXPECT_EQ(t->Text3->text(), "150,00");
             EXPECT_EQ(t->Text1->text(), "0");
         },
         toolbar("frmlancamentosdiariosob", "Alterar"),
         {"Confirma a Alteração da Ficha  -  0001  ?"},
         {},
         {},
         {},
         {"SELECT * FROM ReciboslancamentosOB ORDER BY Sistema", "SELECT * FROM pagar ORDER BY rowid"},
         {"datahora", "data3"},
         novoSem({"ReciboslancamentosOB", "pagar"}, "frmlancamentosdiariosob"),
         {nadaDeNovo("este lançamento já foi salvo como Ficha 0001, e é ele que a tela mostra.", "Alterar")},
         "UPDATE ReciboslancamentosOB SET rg = '12.345'",
         "SELECT COUNT(*) FROM ReciboslancamentosOB WHERE rg = '12.345'"},
        // A pay card: its address, and a subsidy that the pay is worked out from.
        {"Folha",
         [](G& g) {
             auto* t = g.tela<FrmFolha>("FRMFOLHA");
             t->TXTENDERECO->setText("RUA NOVA, 10");
             t->TXTSUBSIDIO->setText("1.000,00");
         },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(endereco) || '/' || MAX(BAIRRO) FROM folha"),
         "1/./.",
         "1/RUA NOVA, 10/.",
         alterar("ALTERAR"),
         [](G& g) {
             auto* t = g.tela<FrmFolha>("FRMFOLHA");
             EXPECT_EQ(t->TXTCODFOLHA->text(), "1");
             EXPECT_EQ(t->TXTNOME->currentText(), "MARIA");
             EXPECT_EQ(t->TXTENDERECO->text(), "RUA NOVA, 10");
             EXPECT_EQ(t->TXTBAIRRO->text(), ".");
         },
         [](G& g) { g.tela<FrmFolha>("FRMFOLHA")->cmdalterar->click(); },
         {"Confirma a Alteração da Ficha  -  MARIA  ?", "Alterado Com Sucesso!"},
         {},
         {},
         {},
         {"SELECT * FROM folha ORDER BY CODFOLHANUM"},
         {},
         novoSem({"folha"}, "FRMFOLHA"),
         {nadaDeNovo("este registro já foi salvo como Ficha 1, e é ele que a tela mostra.", "ALTERAR")},
         "UPDATE folha SET BAIRRO = 'CENTRO'",
         "SELECT COUNT(*) FROM folha WHERE BAIRRO = 'CENTRO'"},
        // An accounting entry: 150 made 200. An entry is never changed: the rest is another entry.
        {"Contabil",
         [](G& g) { g.tela<FrmContabil>("frmcontabil")->txtentrada->setText("200"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MIN(valordebito) || '/' || MAX(valordebito) FROM caixacont"),
         "1/-150,00/-150,00",
         "2/-150,00/-200,00",
         "esta tela não altera um lançamento gravado; para gravar o que está na tela como um novo lançamento, clique "
         "em Salvar.",
         [](G& g) {
             EXPECT_EQ(g.tela<FrmContabil>("frmcontabil")->txtnlanc->text(), "00000001");
             EXPECT_EQ(g.tela<FrmContabil>("frmcontabil")->txtentrada->text(), "200");
         },
         toolbar("frmcontabil", "Salvar"),
         {"Confirma Inclusão do Lançamento 00000002 ?"},
         "1/-200,00/-200,00"},
        // A congregation's report: its income made 1.200,00; stored in the place of the first.
        {"LancamentoCongregacao",
         [](G& g) { g.tela<FrmLancamentos>("frmlancamentos")->TXTENTRADA->setText("1.200,00"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(entrada) FROM Lanc"),
         "1/1.000,00",
         "1/1.200,00",
         "esta tela não altera um lançamento gravado; para gravar o que está na tela no lugar dele, exclua-o "
         "(Excluir) e clique em Salvar.",
         [](G& g) {
             auto* t = g.tela<FrmLancamentos>("frmlancamentos");
             EXPECT_EQ(t->txtnumlanc->currentText(), "1");
             EXPECT_EQ(t->TXTENTRADA->text(), "1.200,00");
         },
         [](G& g) {
             db::execute(DataFile::Main, "DELETE FROM Lanc");
             db::execute(DataFile::Main, "DELETE FROM pagar");
             botao(g.tela<QWidget>("frmlancamentos"), "Salvar");
         },
         {"Confirma Inclusão dos dados da Congregação CENTRAL ?"}},
        // The payable: 1500 made 1800. It stays unpaid ("0", "Não") and among the daily cash's scheduled
        // payments.
        {"Pagar",
         [](G& g) { g.tela<FrmPagar>("frmpagar")->txtvalor->setText("1800"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(valor) || '/' || MAX(pago) || '/' || MAX(pagotexto) || "
                              "'/' || (SELECT COUNT(*) FROM pagar WHERE tipoID = 0 AND pago = 0) FROM pagar"),
         "1/-1.500,00/0/Não/1",
         "1/-1.800,00/0/Não/1",
         alterar("Alterar"),
         [](G& g) {
             auto* t = g.tela<FrmPagar>("frmpagar");
             EXPECT_EQ(t->txtvalor->text(), "1800");
             EXPECT_EQ(t->txtpago->text(), "0");
             EXPECT_EQ(t->txtpagotexto->currentText(), "Não");
         },
         toolbar("frmpagar", "Alterar"),
         {"Confirma esta Alteração?"},
         {},
         {},
         {},
         {"SELECT * FROM pagar ORDER BY rowid"},
         {"datahora"},
         novoSem({"pagar"}, "frmpagar"),
         {nadaDeNovo(kJaSalvo, "Alterar")},
         "UPDATE pagar SET fone = '3333-4444'",
         "SELECT COUNT(*) FROM pagar WHERE fone = '3333-4444'"},
        // A line of the cash book: 100,00 made 110,00.
        {"LivroCaixa",
         [](G& g) { g.tela<FrmFiscal>("frmfiscal")->txtentrada->setText("110,00"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(entrada) || '/' || MAX(saida) FROM caixa"),
         "1/100,00/0,00",
         "1/110,00/0,00",
         alterar("Alterar"),
         [](G& g) {
             auto* t = g.tela<FrmFiscal>("frmfiscal");
             EXPECT_EQ(t->txtentrada->text(), "110,00");
             EXPECT_EQ(t->txtsaida->text(), "0,00");
         },
         [](G& g) { g.tela<FrmFiscal>("frmfiscal")->alterar(); },
         {"Confirma esta Alteração?"},
         {},
         {},
         {},
         {"SELECT * FROM caixa ORDER BY cod"},
         {"cod", "datahora", "datauser"},
         [](G& g) {
             // Opened again as the cash book opens, through its entity.
             db::execute(DataFile::Main, "DELETE FROM caixa");
             ScreenRegistry::instance().loaded("frmfiscal")->close();
             QApplication::processEvents();
             auto* e = g.abrir<FrmEntidade>("frmentidade");
             G::escolher(e->txtentidade, "IGREJA CENTRAL");
             G::escolher(e->txtsetornome, "NORTE");
             e->ok();
         },
         {nadaDeNovo(kJaSalvo, "Alterar")},
         "UPDATE caixa SET historico = 'DÍZIMO DE MARÇO'",
         "SELECT COUNT(*) FROM caixa WHERE historico = 'DÍZIMO DE MARÇO'"},
        // A missions entry: its description.
        {"Missoes",
         [](G& g) { setBoxText(findBox(g.tela<QWidget>("frmmissao"), "txtdescricao"), "Oferta de março"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(descricao) FROM missao"),
         "1/Oferta",
         "1/Oferta de março",
         alterar("Alterar"),
         [](G& g) { EXPECT_EQ(boxText(findBox(g.tela<QWidget>("frmmissao"), "txtdescricao")), "Oferta de março"); },
         toolbar("frmmissao", "Alterar"),
         {"Confirma esta Alteração?"},
         {},
         {},
         {},
         {"SELECT * FROM missao ORDER BY rowid"},
         {},
         novoSem({"missao"}, "frmmissao"),
         {nadaDeNovo(kJaSalvo, "Alterar")},
         "UPDATE missao SET credor = '99'",
         "SELECT COUNT(*) FROM missao WHERE credor = '99'"},
        // A new user: a right checked more, which Atualizar stores.
        {"Usuario",
         [](G& g) { g.tela<FrmNovoUsuario>("frmnovousuario")->direito("cpg")->setChecked(true); },
         lido(DataFile::Users, "SELECT COUNT(*) || '/' || MAX(cpg) FROM func WHERE nomefunc = 'TESOURARIA'"),
         "1/0",
         "1/1",
         alterar("Atualizar"),
         [](G& g) {
             auto* t = g.tela<FrmNovoUsuario>("frmnovousuario");
             EXPECT_TRUE(t->direito("cpg")->isChecked());
             EXPECT_TRUE(t->cmdalterar->isVisibleTo(t));
             EXPECT_FALSE(t->cmdOk->isVisibleTo(t));
         },
         [](G& g) { g.tela<FrmNovoUsuario>("frmnovousuario")->cmdalterar->click(); },
         {"Tem certeza que deseja alterar os diretos de acesso do usuário TESOURARIA?",
          "Os direitos de acesso foram alterados com sucesso!"},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         "UPDATE func SET pastores = 1 WHERE nomefunc = 'TESOURARIA'",
         "SELECT pastores FROM func WHERE nomefunc = 'TESOURARIA'"},
        // A sector's name typed over: it can only be another sector.
        {"Setor",
         [](G& g) { g.tela<FrmSetor>("frmsetor")->txtsetor->setText("NORTE II"); },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MIN(setor) || '/' || MAX(setor) FROM setor"),
         "1/NORTE/NORTE",
         "2/NORTE/NORTE II",
         "o setor gravado já está na lista; para gravar o nome da tela como outro setor, clique no botão de salvar.",
         [](G& g) {
             auto* t = g.tela<FrmSetor>("frmsetor");
             EXPECT_EQ(t->txtsetor->text(), "NORTE II");
             ASSERT_EQ(t->lstsetor->count(), 1);
             EXPECT_EQ(t->lstsetor->item(0)->text(), "NORTE");
         },
         [](G& g) { g.tela<FrmSetor>("frmsetor")->Salvar->click(); },
         {"Confirma Inclusão do Setor NORTE II ?"},
         "1/NORTE II/NORTE II",
         {},
         {"Confirma Inclusão do Setor NORTE II ?"}},
        // A supplier's town and name changed: a change does not write the name, which shows as saved.
        {"Fornecedor",
         [](G& g) {
             QWidget* t = g.tela<QWidget>("frmfornecedores");
             retypeText(findBox(t, "txtmunicipio"), "BARUERI");
             retypeText(qobject_cast<QComboBox*>(findBox(t, "txtnome"))->lineEdit(), "MARIA DA SILVA");
         },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(nome) || '/' || MAX(municipio) FROM fornecedor"),
         "1/" + kMaria + "/OSASCO",
         "1/" + kMaria + "/BARUERI",
         alterar("Alterar") +
             " Só não é possível gravar assim o que foi mudado em Nome: ali a tela volta a mostrar o que foi salvo.",
         [](G& g) {
             QWidget* t = g.tela<QWidget>("frmfornecedores");
             EXPECT_EQ(boxText(findBox(t, "txtnome")), kMaria);
             EXPECT_EQ(boxText(findBox(t, "txtmunicipio")), "BARUERI");
             EXPECT_EQ(boxText(findBox(t, "txtbairro")), ".");
         },
         toolbar("frmfornecedores", "Alterar"),
         {"Confirma a Alteração do Fornecedor ?"},
         // Not stored, the press stores it once, with every change.
         "1/MARIA DA SILVA/BARUERI",
         {},
         {"Confirma Inclusão do Fornecedor  MARIA DA SILVA ?"},
         {"SELECT * FROM fornecedor ORDER BY COD"},
         // The name the change does not write.
         {"nome"},
         novoSem({"fornecedor"}, "frmfornecedores", "Novo"),
         {nadaDeNovo(kJaSalvo, "Alterar")},
         "UPDATE fornecedor SET bairro = 'CENTRO'",
         "SELECT COUNT(*) FROM fornecedor WHERE bairro = 'CENTRO'"},
        // A supplier's name alone changed: nothing the change stores, so no advice; the screen shows it as saved,
        // and its plain save stores nothing again.
        {"Fornecedor",
         [](G& g) {
             retypeText(qobject_cast<QComboBox*>(findBox(g.tela<QWidget>("frmfornecedores"), "txtnome"))->lineEdit(),
                        "MARIA DA SILVA");
         },
         lido(DataFile::Main, "SELECT COUNT(*) || '/' || MAX(nome) || '/' || MAX(municipio) FROM fornecedor"),
         "1/" + kMaria + "/OSASCO",
         "1/" + kMaria + "/OSASCO",
         "Não é possível gravar assim o que foi mudado em Nome: a tela volta a mostrar ali o que foi salvo.",
         [](G& g) { EXPECT_EQ(boxText(findBox(g.tela<QWidget>("frmfornecedores"), "txtnome")), kMaria); },
         toolbar("frmfornecedores", "Salvar"),
         {"Nada foi gravado de novo: " + kJaSalvo},
         "1/MARIA DA SILVA/OSASCO",
         {},
         {"Confirma Inclusão do Fornecedor  MARIA DA SILVA ?"},
         {},
         {},
         {},
         {},
         {},
         {},
         "Fornecedor_SoNome"},
        // The registration: a third line of 3 x CAMISETA (the desk shows 175,00). ALTERA stores the desk
        // whole, the instalments posted afresh for the balance it stores.
        {"InscricaoZeb", [](G& g) { g.linhaZeb("3"); }, inscricao91, inscricao91Salva,
         "CAMISETA 1 25,00;CAMISETA 3 75,00;CAMISETA 3 75,00/175,00/175,00/13/10/87,50 87,50", alterar("ALTERA"),
         inscricao91Mudada(3, "175,00"), altera, confirmaAltera},
        // Its first line's quantity changed from 1 to 3: the line stored once, its stock taken once.
        {"InscricaoZeb",
         mudarLinha(0, {}, "3"),
         inscricao91,
         inscricao91Salva,
         "CAMISETA 3 75,00;CAMISETA 3 75,00/150,00/150,00/14/10/75,00 75,00",
         alterar("ALTERA"),
         inscricao91Mudada(2, "150,00"),
         altera,
         confirmaAltera,
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         "InscricaoZebQuantidade"},
        // Its second line made 3 of another package: the first package's stock given back, the other's taken.
        {"InscricaoZeb",
         mudarLinha(1, "BONE", "3"),
         inscricao91,
         inscricao91Salva,
         "CAMISETA 1 25,00;BONE 3 45,00/70,00/70,00/19/7/35,00 35,00",
         alterar("ALTERA"),
         inscricao91Mudada(2, "70,00"),
         altera,
         confirmaAltera,
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         "InscricaoZebPacote"},
        // Its first line removed (F4, "Sim"): the line leaves the registration, its stock given back.
        {"InscricaoZeb",
         [](G& g) {
             BlocoInscricao* b = g.mesaZeb();
             b->mesa->escolherLinha(0);
             G::tecla(b->txtnome, Qt::Key_F4);
         },
         inscricao91,
         inscricao91Salva,
         "CAMISETA 3 75,00/75,00/75,00/17/10/37,50 37,50",
         alterar("ALTERA"),
         inscricao91Mudada(1, "75,00"),
         altera,
         confirmaAltera,
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         "InscricaoZebExcluida"},
        // A slip: 250,00 made 300,00. A slip is never changed: the rest is another slip.
        {"BoletoZeb",
         [](G& g) { retypeText(g.mesaZeb()->txtvrbo1, "300,00"); },
         lido(DataFile::Dados, "SELECT COUNT(*) || '/' || MIN(VALORDOC) || '/' || MAX(VALORDOC) FROM tbdados"),
         "1/250,00/250,00",
         "2/250,00/300,00",
         "esta tela não altera um boleto gravado; para gravar outro boleto com o que está na tela, clique de novo em "
         "\"1ª Parc. Boleto\".",
         [](G& g) { EXPECT_EQ(g.mesaZeb()->txtvrbo1->text(), "300,00"); },
         [](G& g) { QTest::mouseClick(g.mesaZeb()->cmd1parc, Qt::LeftButton); },
         {"SALVAR BOLETO DE 10/03/2007 ?"},
         "1/300,00/300,00"},
    };
}

} // namespace

TEST_P(MudadoDepois, WhatWasChangedAfterAnUnknownOutcomeIsKeptAndStoredOnce)
{
    const Mudanca m = mudancas().at(std::get<0>(GetParam()));
    const std::vector<Tela> todas = telas();
    const auto achada = std::find_if(todas.begin(), todas.end(), [&](const Tela& x) { return QString(x.id) == m.id; });
    ASSERT_NE(achada, todas.end()) << m.id;
    const Tela& t = *achada;
    t.preparar(*this);
    t.digitar(*this);
    const Desfecho desfecho = std::get<1>(GetParam());
    const bool recusada = desfecho == Desfecho::Recusada;
    HeldCommit retida(t.arquivo, t.tabela, recusada);
    prompter.clear();
    t.salvar(*this);
    ASSERT_EQ(prompter.texts(), t.perguntas + QStringList{naoSeSabe()});
    m.mudar(*this);
    retida.release();
    // Stored; then, before the notice, another workstation changes the record.
    if (desfecho == Desfecho::OutraEstacao) otherWorkstationExec(t.arquivo, m.outraEstacao);
    prompter.clear();
    modal.shown.clear();
    if (recusada) {
        // Not stored: the next press stores it once, with the change.
        t.salvar(*this);
        EXPECT_EQ(prompter.texts(), m.ditoSemDuvida.isEmpty() ? t.perguntas + t.ditoAoGravar : m.ditoSemDuvida);
        EXPECT_EQ(m.estado(), m.semDuvida.isEmpty() ? m.comMudanca : m.semDuvida);
        return;
    }
    const bool outra = desfecho == Desfecho::OutraEstacao;
    // Stored without the change: said so, with how to store it; nothing stored again, the change on the screen.
    if (m.depoisDaGravada.isEmpty() && !outra) EXPECT_EQ(m.estado(), m.semMudanca);
    t.salvar(*this);
    // The notice: how to store what was changed, or that nothing changed can be stored so.
    const bool semAviso = m.aviso.startsWith("Não é possível");
    EXPECT_EQ(prompter.texts(), QStringList{t.gravada.chopped(1) + ", sem o que foi mudado na tela depois. " +
                                            (semAviso ? m.aviso : "O que foi mudado continua na tela: " + m.aviso)} +
                                    m.depoisDaGravada);
    ASSERT_FALSE(prompter.calls.empty());
    EXPECT_EQ(prompter.calls.front().icon, Icon::Information);
    EXPECT_EQ(prompter.calls.front().title, t.titulo);
    if (!outra) EXPECT_EQ(m.estado(), m.semMudanca);
    m.comoMudada(*this);
    // What the notice says stays on the screen is asked about before the program ends; "Não" keeps it running with
    // the change on the screen.
    if (!semAviso) {
        prompter.clear();
        prompter.answers = {AnswerNo};
        EXPECT_FALSE(endProgram());
        EXPECT_EQ(programEnds, 0);
        EXPECT_EQ(prompter.texts(), QStringList{perguntaAoSair(t.gravada, m.aviso)});
        m.comoMudada(*this);
    }
    if (desfecho == Desfecho::SalvarNoRetido) {
        // The plain save instead: the record is stored already, and nothing is stored again; the screen stays.
        prompter.clear();
        t.salvar(*this);
        EXPECT_EQ(prompter.texts(), m.ditoSalvar);
        ASSERT_FALSE(prompter.calls.empty());
        EXPECT_EQ(prompter.calls.front().title, t.titulo);
        EXPECT_EQ(m.estado(), m.semMudanca);
        m.comoMudada(*this);
    }
    // The advised step stores the change, once.
    prompter.clear();
    m.gravarResto(*this);
    if (outra) {
        // Compared with the record as the save stored it: the other workstation's change is not overwritten.
        EXPECT_EQ(prompter.texts(), (QStringList{m.ditoResto.value(0), kAlteradoEmOutraEstacao}));
        EXPECT_EQ(db::scalar(t.arquivo, m.outraEstacaoFica).toString(), "1");
        return;
    }
    EXPECT_EQ(prompter.texts(), m.ditoResto);
    EXPECT_EQ(m.estado(), m.comMudanca);
    // Stored: nothing is asked before the program ends.
    prompter.clear();
    EXPECT_TRUE(endProgram());
    EXPECT_EQ(prompter.texts(), QStringList{});
    programEnds = 0;
    if (m.linhas.isEmpty()) return;
    // Stored as a plain save of the same screen stores it, every field (those the screen does not show too).
    QList<QList<StoredRow>> gravadas;
    for (const QString& sql : m.linhas) gravadas << storedRows(t.arquivo, sql);
    m.novo(*this);
    t.digitar(*this);
    m.mudar(*this);
    prompter.clear();
    t.salvar(*this);
    for (qsizetype i = 0; i < m.linhas.size(); ++i) {
        SCOPED_TRACE(m.linhas[i].toStdString());
        const QList<StoredRow> referencia = storedRows(t.arquivo, m.linhas[i]);
        ASSERT_EQ(referencia.size(), gravadas[i].size());
        for (qsizetype r = 0; r < referencia.size(); ++r)
            for (auto campo = referencia[r].constBegin(); campo != referencia[r].constEnd(); ++campo) {
                if (campo.key() == "rowid" || m.proprios.contains(campo.key(), Qt::CaseInsensitive)) continue;
                // An amount written in another form ("0" and "0,00") is the same amount.
                const QString gravado = gravadas[i][r].value(campo.key());
                bool a = false, b = false;
                const double va = ptbr::parseAmount(gravado, &a), vb = ptbr::parseAmount(campo.value(), &b);
                if (a && b && qRound64(va * 100) == qRound64(vb * 100)) continue;
                EXPECT_EQ(gravado, campo.value()) << "linha " << r << ", campo " << campo.key().toStdString();
            }
    }
}

namespace {
// Each change with each outcome it has a row for.
std::vector<std::tuple<int, Desfecho>> casosMudados()
{
    std::vector<std::tuple<int, Desfecho>> casos;
    const std::vector<Mudanca> todas = MudadoDepois::mudancas();
    for (int i = 0; i < int(todas.size()); ++i) {
        casos.emplace_back(i, Desfecho::GravadaDepois);
        casos.emplace_back(i, Desfecho::Recusada);
        if (!todas[i].ditoSalvar.isEmpty()) casos.emplace_back(i, Desfecho::SalvarNoRetido);
        if (!todas[i].outraEstacao.isEmpty()) casos.emplace_back(i, Desfecho::OutraEstacao);
    }
    return casos;
}

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<int, Desfecho>>& i)
{
    const Mudanca m = MudadoDepois::mudancas().at(std::get<0>(i.param));
    static const char* const desfechos[] = {"_GravadaDepois", "_Recusada", "_SalvarNoRetido", "_OutraEstacao"};
    return std::string(m.nome ? m.nome : m.id) + desfechos[int(std::get<1>(i.param))];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Telas, MudadoDepois, ::testing::ValuesIn(casosMudados()), nomeDoCaso);
