// Every grid whose row, clicked, fills the screen's boxes fills them with the row its keys reach too: Ctrl+End and
// Ctrl+Home, the arrows, Page Down and Page Up highlight a row and the boxes show that row, as a click shows it, so
// that what the screen's buttons do next ("Alterar", "Excluir", a line changed or removed) is done to the line
// highlighted. Each grid is the real screen's, opened and filled as a user does it.
#include "income/frmcupom.h"
#include "income/frmlancamentosdiarios.h"
#include "income/frmrecibos.h"
#include "income/frmvalespendentes.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include "school/blocoinscricao.h"
#include "school/mesadelinhas.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// What the row of rank k shows: unique, none the end of another.
QString rotulo(int k) { return QString("L%1").arg(k, 4, 10, QChar('0')); }
// Gives the date k days after 1 January 2020 in the form ptbr::toIso writes, so dia(40 - k) makes
// rank 1 the latest date and rank 40 the earliest.
QString dia(int k) { return ptbr::toIso(QDate(2020, 1, 1).addDays(k)); }

// The rows of a table, their values bound.
void inserir(DataFile f, const QString& tabela, const QStringList& campos, const QList<QVariantList>& linhas)
{
    // One statement with a "?" per field. For example, {"setor"} into setor gives INSERT INTO
    // setor (setor) VALUES (?). Table and field names are pasted into the text, and only the
    // values are bound.
    const QString sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, campos.join(", "), QStringList(campos.size(), "?").join(", "));
    // Each row is its own execute, so each list must match the fields in count and order.
    for (const QVariantList& l : linhas) db::execute(f, sql, l);
}

// Calls linha for ranks 1 to n in that order, so the first row stored is rank 1. When n is 0 the
// list is empty.
QList<QVariantList> linhas(int n, const std::function<QVariantList(int k)>& linha)
{
    QList<QVariantList> out;
    for (int k = 1; k <= n; ++k) out << linha(k);
    return out;
}

// What a box of a screen shows.
QString texto(QWidget* tela, const char* caixa)
{
    // A null screen or a box not found leaves w null, and every qobject_cast below then yields
    // null, so the result is an empty string.
    QWidget* w = tela ? tela->findChild<QWidget*>(caixa) : nullptr;
    // The kinds are tried in this order, and any other kind of box shows an empty string, which
    // mostraALinha can never match.
    if (const auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (const auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (const auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}
// Looks the screen up on every call, so it reads whichever instance is loaded at that moment, not
// the one the grid was opened from.
QString daTela(const char* tela, const char* caixa) { return texto(ScreenRegistry::instance().loaded(tela), caixa); }

// A grid whose click fills the boxes: the screen opened as the user opens it, its rows stored or typed, and the
// grid; what the box that shows the row loaded shows, and the grid's column that the box's text ends with (-1: the
// column headed "nome").
struct GradeQueCarrega {
    const char* nome;
    // Stores the rows, opens the screen as a user does, and returns its grid, or nullptr when the
    // screen or grid is absent.
    std::function<QAbstractItemView*()> abrir;
    std::function<QString()> mostrado;
    // Column index into the grid's model. A negative value is resolved in the test by finding the
    // header "nome".
    int coluna;
};

// Each test starts logged in as ANA.
class TeclasDaGrade : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
    }
    static QWidget* aberta(const char* nome)
    {
        // Processing events lets the screen be built and shown before loaded is asked for it. The
        // result is null when it did not load.
        ScreenRegistry::instance().show(nome, ShowMode::Modeless);
        QApplication::processEvents();
        return ScreenRegistry::instance().loaded(nome);
    }
    static QAbstractItemView* grade(const char* tela, const char* nome)
    {
        QWidget* w = aberta(tela);
        // Null when the screen did not load or has no view by that name.
        return w ? w->findChild<QAbstractItemView*>(nome) : nullptr;
    }
};

// The highlighted row is the current one, and the box shows it.
void mostraALinha(const GradeQueCarrega& g, QAbstractItemView* grade, int linha, const char* passo)
{
    SCOPED_TRACE(passo);
    // A fatal assertion here returns only from this helper, so the test goes on to the next key
    // and reports each failure.
    ASSERT_EQ(grade->currentIndex().row(), linha);
    EXPECT_TRUE(grade->selectionModel()->isRowSelected(linha, grade->rootIndex()));
    // The cell of the checked column in that row must hold text, since an empty cell would make
    // any box "end with" it.
    const QString naGrade = grade->model()->index(linha, g.coluna).data().toString();
    ASSERT_FALSE(naGrade.isEmpty());
    // Ends-with rather than equality because a box may show more than the cell. For example, the
    // payable of rank 3 shows "CONTA L0003" in its description, and its cell holds "L0003".
    // Zero-padded labels keep one row's text from ending another's.
    EXPECT_TRUE(g.mostrado().endsWith(naGrade)) << g.mostrado().toStdString() << " / " << naGrade.toStdString();
}

// Negative, so they cannot clash with a real row rank, which is 0 or more.
constexpr int kUltima = -1, kAbaixo = -2, kAcima = -3;

} // namespace

TEST_F(TeclasDaGrade, EveryKeyThatMovesTheHighlightFillsTheBoxesWithTheRowItReaches)
{
    // Set when their screens open and read later by the mostrado lambdas captured by reference, so
    // they must outlive the loop.
    FrmCupom* cupom = nullptr;
    FrmRecibos* recibos = nullptr;
    // Opens the receipts screen and records it for both the receipt lines and the pending
    // vouchers, whose chosen row is shown in the receipts' box.
    const auto recibosAbertos = [&] {
        recibos = static_cast<FrmRecibos*>(aberta("frmrecibos"));
        recibos->show();
        return recibos;
    };
    // Forty payables (or receivables), due one a day.
    const auto contasGravadas = [](const char* tipo, const char* valor, int tipoid) {
        inserir(DataFile::Main, "pagar",
                {"vencimento", "descricao", "credor", "doc", "valor", "pagamento", "pago", "vencimentorel", "Tipo",
                 "tipoID"},
                linhas(40, [=](int k) {
                    return QVariantList{dia(40 - k), "CONTA " + rotulo(k), "CREDOR", rotulo(k), valor, "1000-01-01",
                                        0,           dia(40 - k),          tipo,     tipoid};
                }));
    };
    // The payables or the receivables, latest due first.
    const auto contas = [=](const char* nome, const char* tela, const char* tipo, const char* valor, int tipoid) {
        return GradeQueCarrega{nome,
                               [=] {
                                   contasGravadas(tipo, valor, tipoid);
                                   return grade(tela, "DBGrid1");
                               },
                               [=] { return daTela(tela, "txtdescricao"); }, 3};
    };
    const QList<GradeQueCarrega> grades{
        {"Comissão Fiscal (livro caixa)",
         [] {
             // Latest line first.
             inserir(DataFile::Main, "caixa",
                     {"data", "data2", "conta", "historico", "entrada", "descricao2", "codcong", "codcongtxt",
                      "congregacao", "codent"},
                     linhas(40, [](int k) {
                         return QVariantList{dia(40 - k), dia(40 - k), "010101", rotulo(k), "1,00",
                                             "DIZIMOS",   1,           "1",      "CONG 1",  1};
                     }));
             return grade("frmfiscal", "DBGrid1");
         },
         [] { return daTela("frmfiscal", "txthistorico"); }, 3},
        {"Missões",
         [] {
             inserir(DataFile::Main, "missao", {"vencimento", "descricao", "credor", "doc", "valor"},
                     linhas(8, [](int k) {
                         // Only eight rows, dated upward with rank, which is still room for every
                         // step from row 2.
                         return QVariantList{dia(k), rotulo(k), QString::number(k), "", ""};
                     }));
             return grade("frmmissao", "DBGrid1");
         },
         [] { return daTela("frmmissao", "txtdescricao"); }, 1},
        contas("Contas a Pagar", "frmpagar", "Saida", "-10,00", 0),
        contas("Contas a Receber", "frmreceber", "Entrada", "10,00", 1),
        {"Lançamentos Diários: as contas a pagar do período",
         [=] {
             // The payables are stored before the daily screen opens, so the period query finds
             // them.
             contasGravadas("Saida", "-10,00", 0);
             QWidget* diario = aberta("frmlancamentosdiarios");
             // The period asked for as the user asks it.
             QTest::mouseClick(diario->findChild<QAbstractButton*>("Option4"), Qt::LeftButton);
             // The period from 01/01/2020 to 31/12/2020 covers every dia(k) stored, which runs
             // only from early January to February 2020.
             auto* periodo = static_cast<FrmPeriodo*>(aberta("FRMPERIODO"));
             periodo->dtinicial->setMaskedText("01/01/2020");
             periodo->dtfinal->setMaskedText("31/12/2020");
             // Command3 applies the period, and the grid returned is then filled with that
             // period's payables.
             QTest::mouseClick(periodo->Command3, Qt::LeftButton);
             return diario->findChild<QAbstractItemView*>("DBGrid1");
         },
         [] { return daTela("frmlancamentosdiarios", "txtreferente"); }, 1},
        {"Histórico de Obreiros",
         [] {
             inserir(DataFile::Main, "obreiros", {"Sistema", "Ficha", "nome"}, linhas(40, [](int k) {
                         return QVariantList{k, QString::number(k), rotulo(k)};
                     }));
             return grade("frmhistoricopastor", "DBGrid1");
         },
         [] { return daTela("frmhistoricopastor", "txtnome"); }, 3},
        {"Histórico de Membros",
         [] {
             inserir(DataFile::Main, "membros", {"Sistema", "Ficha", "nome"}, linhas(12, [](int k) {
                         return QVariantList{k, QString::number(k), rotulo(k)};
                     }));
             return grade("frmhistoricomembros", "DBGrid1");
         },
         [] { return daTela("frmhistoricomembros", "TXTNOME"); }, -1},
        {"Setores",
         [] {
             inserir(DataFile::Main, "setor", {"setor"}, linhas(6, [](int k) { return QVariantList{rotulo(k)}; }));
             return grade("frmsetor", "lstsetor");
         },
         [] { return daTela("frmsetor", "txtsetor"); }, 0},
        {"Escola Bíblica: as linhas de pacotes",
         [&] {
             // Five products in the school data file, each then added as a line with quantity k,
             // which gives a grid of five rows.
             for (int k = 1; k <= 5; ++k)
                 db::execute(DataFile::School,
                             "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (?, ?, "
                             "'10,00', 50, '1,00', '.')",
                             {k, "PACOTE " + rotulo(k)});
             cupom = static_cast<FrmCupom*>(aberta("frmcupom"));
             MesaDeLinhas* mesa = cupom->inscricao->mesa;
             for (int k = 1; k <= 5; ++k) {
                 chooseAsUser(mesa->txtdescricao, "PACOTE " + rotulo(k));
                 mesa->txtquantidade->setText(QString::number(k));
                 QTest::mouseClick(mesa->cmdCadItem, Qt::LeftButton);
             }
             return static_cast<QAbstractItemView*>(mesa->grdItens);
         },
         [&] { return cupom->inscricao->mesa->txtdescricao->currentText(); }, MesaDeLinhas::ColDescricao},
        {"Recibos: as linhas",
         [&] {
             // The account 010101 must exist for each receipt line's code to be accepted before
             // the line is added.
             db::execute(DataFile::Main, "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES "
                                         "(10101, '010101', 'OFERTAS', 'Entrada', 1)");
             FrmRecibos* r = recibosAbertos();
             for (int k = 1; k <= 5; ++k) {
                 r->txtreferente->setText(rotulo(k));
                 r->txtcod->setEditText("010101");
                 r->Command6->click();
                 r->txtvalor->setText(QString::number(k));
                 r->cmdcaditem->click();
             }
             return static_cast<QAbstractItemView*>(r->grdItens);
         },
         [&] { return recibos->txtreferente->text(); }, 3},
        {"Vales Pendentes",
         [&] {
             inserir(DataFile::Main, "RecibosVale", {"nome", "vencimento", "referente", "text1"}, linhas(5, [](int k) {
                         return QVariantList{"ANA", "05/05/2026", rotulo(k), "10,00"};
                     }));
             // The receipts screen is opened and its name set before the pending vouchers screen
             // opens. Command1 then fills the vouchers grid.
             recibosAbertos()->TXTNOME->setEditText("ANA");
             auto* vales = static_cast<FrmValesPendentes*>(aberta("FRMVALESPENDENTES"));
             QTest::mouseClick(vales->Command1, Qt::LeftButton);
             return static_cast<QAbstractItemView*>(vales->DBGrid1);
         },
         [&] { return recibos->txtreferente->text(); }, 1},
    };
    // The fixed ranks hold only in this order, starting from the click on row 2. For example,
    // after Ctrl+Home at 0, the first Down reaches 1, the second reaches 2, and Up returns to 1.
    // Page Down and Page Up are then checked only for direction.
    const struct {
        const char* nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int linha; // the row reached; kUltima the last, kAbaixo below the row before, kAcima above it
    } passos[] = {
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, kUltima},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
        {"seta para baixo", Qt::Key_Down, {}, 1},
        {"seta para baixo de novo", Qt::Key_Down, {}, 2},
        {"seta para cima", Qt::Key_Up, {}, 1},
        {"Page Down", Qt::Key_PageDown, {}, kAbaixo},
        {"Page Up", Qt::Key_PageUp, {}, kAcima},
    };
    for (const GradeQueCarrega& g : grades) {
        SCOPED_TRACE(g.nome);
        QAbstractItemView* grade = g.abrir();
        ASSERT_NE(grade, nullptr);
        QApplication::processEvents();
        const int linhasDaGrade = grade->model()->rowCount();
        // At least five rows, so the click on row 2 and the arrows have rows to reach, and Page
        // Down from row 1 has somewhere to go.
        ASSERT_GE(linhasDaGrade, 5);
        // A copy, so resolving the column by header changes neither the list entry nor later
        // grids.
        GradeQueCarrega comColuna = g;
        // The members' history names its columns by field.
        if (g.coluna < 0)
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                if (grade->model()->headerData(c, Qt::Horizontal).toString() == "nome") comColuna.coluna = c;
        // A click on the third row, then the keys from there.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(2, comColuna.coluna)).center());
        QApplication::processEvents();
        mostraALinha(comColuna, grade, 2, "clique");
        for (const auto& p : passos) {
            // The row before the key, needed only to check the direction of Page Down and Page Up.
            const int antes = grade->currentIndex().row();
            grade->setFocus();
            QTest::keyClick(grade, p.tecla, p.mod);
            QApplication::processEvents();
            const int agora = grade->currentIndex().row();
            // For Page Down and Page Up only the direction is fixed, so the expected row below is
            // whatever row was reached.
            if (p.linha == kAbaixo) EXPECT_GT(agora, antes) << p.nome;
            if (p.linha == kAcima) EXPECT_LT(agora, antes) << p.nome;
            mostraALinha(comColuna, grade,
                         p.linha == kUltima ? linhasDaGrade - 1
                         : p.linha < 0      ? agora
                                            : p.linha,
                         p.nome);
        }
        // Resetting the registry means the next grid's screens open afresh and no box is read from
        // a previous case's screen.
        ScreenRegistry::instance().reset();
        QApplication::processEvents();
    }
}
