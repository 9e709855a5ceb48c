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
#include "income/frmlancamentosdiarios.h"
#include "income/frmlancamentosdiariosob.h"
#include "income/frmrecibos.h"
#include "income/frmvale.h"
#include "members/frmmembros.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "school/frmcupom2.h"
#include "school/mesadelinhas.h"
#include "shell/users/frmnovousuario.h"
#include "structure/frmcongregacao.h"
#include "structure/frmmissao.h"
#include "support/fixture.h"
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kMaria = "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA";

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

enum class Desfecho { GravadaDepois, Recusada };

// The program on the server, whose answers come within a second or not at all.
class Incerta : public OrvelaTest {
public:
    // Every screen whose save stores a new row.
    static std::vector<Tela> telas();

    void SetUp() override
    {
        OrvelaTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the server: a file's commit always answers";
        Settings::instance().set("pg_timeout", "1");
        addUser("ANA", "segredo", {"Insert", "folha", "lancamento", "cpg", "fiscal", "administracao"});
        loginAs("ANA");
        // Windows the saves open that belong to other tests.
        for (const char* nome : {"frmimpressao3", "frmimpressao4", "frmexportar"})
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
