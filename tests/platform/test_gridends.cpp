// Every grid that reads its rows a page at a time reaches its end in one step, however many pages it holds:
// Ctrl+End from its first row goes to its last row, which holds the last row of the grid's order, and its
// scroll bar dragged to its end with the mouse and let go shows that row. Each grid is the real screen's, opened
// and listed as a user does it, over three pages and some of rows stored in another order than the grid's. On a
// table another workstation holds, that step says once that the server did not answer, and the next one reaches
// the end.
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/ui/pagedquery.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <algorithm>
#include <functional>
#include <numeric>

using namespace orv;
using namespace orv::test;
using ::testing::EndsWith;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// What the row of rank k in the grid's order shows in the grid's label column.
QString rotulo(int k) { return QString("L%1").arg(k, 4, 10, QChar('0')); }

// The ranks 1..n in the order the rows are stored: neither the grid's order nor its reverse.
QList<int> ordemGravada(int n)
{
    QList<int> ranks;
    for (int i = 0; i < n; ++i) ranks << (i * 7) % n + 1;
    return ranks;
}

// The rows stored a hundred to a statement, their values bound.
void inserir(const QString& tabela, const QStringList& campos, const QList<QVariantList>& linhas)
{
    const QString linha = '(' + QStringList(campos.size(), "?").join(", ") + ')';
    for (qsizetype i = 0; i < linhas.size(); i += 100) {
        const qsizetype n = std::min<qsizetype>(100, linhas.size() - i);
        QVariantList valores;
        for (qsizetype k = i; k < i + n; ++k) valores += linhas[k];
        db::execute(
            DataFile::Main,
            QString("INSERT INTO %1 (%2) VALUES %3").arg(tabela, campos.join(", "), QStringList(n, linha).join(", ")),
            valores);
    }
}

QString dia(int n) { return ptbr::toIso(QDate(2020, 1, 1).addDays(n)); }

// Payables or receivables of one kind, due a day apart: rank 1 due first, or last (latest first).
void pagar(int n, const QString& tipo, int tipoid, bool recentesPrimeiro)
{
    QList<QVariantList> linhas;
    for (const int k : ordemGravada(n)) {
        const QString vence = dia(recentesPrimeiro ? n - k : k);
        linhas << QVariantList{
            vence, "CONTA " + rotulo(k), "CREDOR", rotulo(k), tipoid ? "10,00" : "-10,00", "1000-01-01", 0, vence, tipo,
            tipoid};
    }
    inserir(
        "pagar",
        {"vencimento", "descricao", "credor", "doc", "valor", "pagamento", "pago", "vencimentorel", "Tipo", "tipoID"},
        linhas);
}

// The table of the grids: each grid of the program that reads in pages, how its rows are stored and how the
// user lists them.
struct GradePaginada {
    QString tela;  // the screen, as the registry names it
    QString grade; // its grid
    QString tabela;
    int linhas;                        // three pages and seven rows
    std::function<void(int n)> encher; // n rows; the one of rank k shows rotulo(k) in the column
    int coluna;
    // What the user does once the screen is open so that the grid lists (nothing: it lists as it opens).
    std::function<void(QWidget* tela)> listar = {};
    // The screen's box that shows the current row (its label at the end), on the screens that show it.
    const char* caixa = nullptr;
};

const QList<GradePaginada>& grades()
{
    static const QList<GradePaginada> lista = [] {
        const auto lanc = [](int n) {
            QList<QVariantList> linhas;
            for (const int k : ordemGravada(n))
                linhas << QVariantList{k,      "1",      "1",    rotulo(k), dia(k), "01/2020",
                                       "2020", "100,00", "0,00", "100,00",  "ANA"};
            inserir("Lanc",
                    {"NumLanc", "codcon", "codcontxt", "cong", "datalanc", "referente", "ano", "entrada", "saida",
                     "saldo", "usuario"},
                    linhas);
        };
        const auto folha = [](const QString& banco) {
            return [banco](int n) {
                QList<QVariantList> linhas;
                for (const int k : ordemGravada(n))
                    linhas << QVariantList{QString::number(k), k, rotulo(k), banco, "1.000,00", "1.000,00", "MINISTRO"};
                inserir("folha", {"CODFOLHA", "CODFOLHANUM", "nome", "banco", "SUBSIDIO", "Total", "folha"}, linhas);
            };
        };
        QList<GradePaginada> l{
            {"frmpagar", "DBGrid1", "pagar", 607, [](int n) { pagar(n, "Saida", 0, true); }, 3, {}, "txtdescricao"},
            {"frmreceber", "DBGrid1", "pagar", 607, [](int n) { pagar(n, "Entrada", 1, true); }, 3, {}, "txtdescricao"},
            {"frmlancamentosdiarios", "DBGrid1", "pagar", 607, [](int n) { pagar(n, "Saida", 0, false); }, 3,
             [](QWidget* tela) {
                 // "PROGRAMADO", then the period.
                 auto* programado = tela->findChild<QAbstractButton*>("Option4");
                 QTest::mouseClick(programado, Qt::LeftButton, {}, QPoint(5, programado->height() / 2));
                 QWidget* periodo = ScreenRegistry::instance().loaded("FRMPERIODO");
                 retypeText(periodo->findChild<QWidget*>("dtinicial"), "01012020");
                 retypeText(periodo->findChild<QWidget*>("dtfinal"), "31122021");
                 QTest::mouseClick(periodo->findChild<QAbstractButton*>("Command3"), Qt::LeftButton);
             },
             "txtreferente"},
            {"frmlancamentos", "DBGrid1", "Lanc", 607, lanc, 3},
            {"frmexcluirLanc", "DBGrid1", "Lanc", 607, lanc, 3},
            {"frmchequesemitidos", "DBGrid1", "CHEQUE", 607,
             [](int n) {
                 // Latest cheque number first.
                 QList<QVariantList> linhas;
                 for (const int k : ordemGravada(n))
                     linhas << QVariantList{
                         QString::number(n + 1 - k), QString::number(n + 1 - k), dia(k), "(10,00)", rotulo(k), "ANA"};
                 inserir("CHEQUE", {"NCHEQUE", "NCHEQUEnum", "VENCIMENTO", "Valor", "NOMECHEQUE", "usuario"}, linhas);
             },
             5},
            {"frmGradeRecibos", "Grade2", "Recibos", 607,
             [](int n) {
                 // Latest receipt first.
                 QList<QVariantList> linhas;
                 for (const int k : ordemGravada(n))
                     linhas << QVariantList{
                         n + 1 - k,   QString::number(n + 1 - k), rotulo(k), "10,00", "DEZ REAIS", "OFERTA",
                         "05/05/2026"};
                 inserir("Recibos", {"Sistema", "Ficha", "nome", "Text1", "Text2", "referente", "VENCIMENTO"}, linhas);
             },
             2,
             [](QWidget* tela) {
                 // The beginning of the name, read once typing pauses.
                 typeText(tela->findChild<QWidget*>("txtgerente"), "L");
                 auto* pausa = tela->findChild<QTimer*>("tmrPausa");
                 if (!pausa || !pausa->isActive()) return;
                 QEventLoop espera;
                 QObject::connect(pausa, &QTimer::timeout, &espera, &QEventLoop::quit, Qt::QueuedConnection);
                 espera.exec();
             }},
            {"frmfiscal", "DBGrid1", "caixa", 607,
             [](int n) {
                 // Latest line first.
                 QList<QVariantList> linhas;
                 for (const int k : ordemGravada(n))
                     linhas << QVariantList{dia(n - k), dia(n - k), "010101", rotulo(k), "1,00",
                                            "DIZIMOS",  1,          "1",      "CONG 1",  1};
                 inserir("caixa",
                         {"data", "data2", "conta", "historico", "entrada", "descricao2", "codcong", "codcongtxt",
                          "congregacao", "codent"},
                         linhas);
             },
             3},
            {"frmconciliacao", "DBGrid1", "conciliacao", 607,
             [](int n) {
                 // In the order imported.
                 QList<QVariantList> linhas;
                 for (int k = 1; k <= n; ++k) linhas << QVariantList{"01/02/2009", rotulo(k), "", "1,00"};
                 inserir("conciliacao", {"data", "historico", "doc", "valor"}, linhas);
             },
             1},
            {"frmhistoricopastor",
             "DBGrid1",
             "obreiros",
             775,
             [](int n) {
                 // In the order registered.
                 QList<QVariantList> linhas;
                 for (int k = 1; k <= n; ++k) linhas << QVariantList{k, QString::number(k), rotulo(k)};
                 inserir("obreiros", {"Sistema", "Ficha", "nome"}, linhas);
             },
             3,
             {},
             "txtnome"},
            {"Frmmembros", "DBGrid1", "membros", 775,
             [](int n) {
                 // Saved by local users, by card number.
                 QList<QVariantList> linhas;
                 for (const int k : ordemGravada(n))
                     linhas << QVariantList{k, QString::number(k), "MEMBRO", rotulo(k),
                                            QString::fromUtf8("Usuário Local: ANA")};
                 inserir("membros", {"Sistema", "Ficha", "nome", "IGREJA", "usuario"}, linhas);
             },
             1},
        };
        for (const auto& [tela, banco] : {std::pair{"FRMFOLHABRADESCO", "BRADESCO"},
                                          {"FRMFOLHAHSBC", "HSBC"},
                                          {"FRMFOLHANOSSACAIXA", "NOSSA CAIXA"},
                                          {"FRMFOLHACAIXA", "CAIXA ECONOMICA FEDERAL"},
                                          {"FRMFOLHABANESPA", "BANESPA"},
                                          {"FRMFOLHABRASIL", "BANCO DO BRASIL"},
                                          {"FRMFOLHAUNIBANCO", "UNIBANCO"},
                                          {"FRMFOLHAITAU", "ITAU"}})
            l.append({tela, "DBGrid1", "folha", 607, folha(banco), 3});
        return l;
    }();
    return lista;
}

class FimDaGrade : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
    }

    // The screen opened on its rows, as the user opens and lists it; its grid.
    QTableView* abrir(const GradePaginada& g)
    {
        ScreenRegistry& registro = ScreenRegistry::instance();
        registro.reset();
        settle();
        // The rows stored once for the steps taken on one grid, which only read them.
        if (m_cheia != &g) {
            db::execute(DataFile::Main, "DELETE FROM " + g.tabela);
            g.encher(g.linhas);
            m_cheia = &g;
        }
        registro.show(g.tela, ShowMode::Modeless);
        QWidget* tela = registro.loaded(g.tela);
        settle();
        if (!tela) return nullptr;
        if (g.listar) g.listar(tela);
        settle();
        return tela->findChild<QTableView*>(g.grade);
    }

private:
    const GradePaginada* m_cheia = nullptr; // the grid whose rows the table holds
};

// How the mouse's release comes after the drag's last move, at the bar's foot: once the program has done with
// that move (the user held the button a moment), or at once, before the program has laid out what the move
// read (a hand quicker than a count of a million lines: the release waited behind it).
enum class Soltura { Depois, Logo };

// The handle of the scroll bar pressed where the style draws it, moved down in steps to the bar's foot and let
// go there, as the mouse drags it: the program takes each move before the next comes.
void arrastarAoFim(QScrollBar* barra, Soltura soltura)
{
    QStyleOptionSlider opcao;
    opcao.initFrom(barra);
    opcao.orientation = barra->orientation();
    opcao.minimum = barra->minimum();
    opcao.maximum = barra->maximum();
    opcao.sliderPosition = barra->sliderPosition();
    opcao.sliderValue = barra->value();
    opcao.singleStep = barra->singleStep();
    opcao.pageStep = barra->pageStep();
    const QRect alca = barra->style()->subControlRect(QStyle::CC_ScrollBar, &opcao, QStyle::SC_ScrollBarSlider, barra);
    ASSERT_TRUE(alca.isValid());
    QPoint em = alca.center();
    QTest::mousePress(barra, Qt::LeftButton, {}, em);
    ASSERT_TRUE(barra->isSliderDown());
    QApplication::processEvents();
    const int de = em.y();
    const int pe = barra->height() - 1;
    constexpr int kPassos = 6;
    for (int passo = 1; passo <= kPassos; ++passo) {
        em.setY(de + (pe - de) * passo / kPassos);
        QTest::mouseMove(barra, em);
        if (passo < kPassos || soltura == Soltura::Depois) QApplication::processEvents();
    }
    QTest::mouseRelease(barra, Qt::LeftButton, {}, em);
    QApplication::processEvents();
}

// The user's step to the grid's end: Ctrl+End from the first row, clicked; or the scroll bar's handle, at the top,
// dragged to the bar's foot and let go there, a moment after the last move or at once.
enum class Passo { CtrlEnd, BarraSoltaDepois, BarraSoltaLogo };

std::string nomeDoPasso(const GradePaginada& g, Passo p)
{
    const char* passo = p == Passo::CtrlEnd            ? ", Ctrl+End"
                        : p == Passo::BarraSoltaDepois ? ", barra de rolagem arrastada e solta"
                                                       : ", barra de rolagem solta logo ao chegar ao pé";
    return (g.tela + passo).toStdString();
}

// What a box of the screen shows (a text box, or a label).
QString textoDaCaixa(QWidget* tela, const char* nome)
{
    if (const auto* etiqueta = tela->findChild<QLabel*>(nome)) return etiqueta->text();
    return boxTexts(tela).value(nome);
}

// The messages recorded, each up while the event loop turns, as a message box's own loop turns while the user
// reads it.
class AvisoNaTela : public ScriptedPrompter {
public:
    int message(const QString& text, Buttons b, Icon i, const QString& title) override
    {
        QApplication::processEvents();
        return ScriptedPrompter::message(text, b, i, title);
    }
};

void clicarNaPrimeiraLinha(QTableView* grade)
{
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(0, grade->columnAt(0))).center());
}

void darOPasso(QTableView* grade, Passo passo)
{
    if (passo == Passo::CtrlEnd) {
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    } else {
        ASSERT_TRUE(grade->verticalScrollBar()->isVisible());
        arrastarAoFim(grade->verticalScrollBar(), passo == Passo::BarraSoltaDepois ? Soltura::Depois : Soltura::Logo);
    }
}

// The grid shows its last row whole, holding the last row of the grid's order, its scroll bar at its end.
void mostraAUltimaLinha(QTableView* grade, const GradePaginada& g)
{
    QAbstractItemModel* m = grade->model();
    QScrollBar* barra = grade->verticalScrollBar();
    EXPECT_EQ(m->rowCount(), g.linhas);
    EXPECT_EQ(barra->value(), barra->maximum());
    const int ultima = g.linhas - 1;
    EXPECT_GE(grade->rowViewportPosition(ultima), 0);
    EXPECT_LE(grade->rowViewportPosition(ultima) + grade->rowHeight(ultima), grade->viewport()->height());
    EXPECT_EQ(m->index(ultima, g.coluna).data().toString(), rotulo(g.linhas));
}

} // namespace

// From the first row, clicked: End alone goes to the row's last cell, and Ctrl+End goes to the
// grid's last row, one press. Or the scroll bar's handle, at the top, dragged to the bar's foot and let go there.
// Either way the grid shows its last row, and that row holds the last row of the grid's order.
TEST_F(FimDaGrade, CtrlEndOrTheScrollBarDraggedToItsEndReachesTheLastRowOfEveryGridThatReadsInPages)
{
    for (const GradePaginada& g : grades())
        for (const Passo passo : {Passo::CtrlEnd, Passo::BarraSoltaDepois, Passo::BarraSoltaLogo}) {
            SCOPED_TRACE(nomeDoPasso(g, passo));
            prompter.clear();
            QTableView* grade = abrir(g);
            ASSERT_NE(grade, nullptr);
            QAbstractItemModel* m = grade->model();
            ASSERT_GT(m->rowCount(), 0);
            ASSERT_EQ(grade->verticalScrollBar()->value(), 0);
            if (passo == Passo::CtrlEnd) {
                const int primeiraColuna = grade->columnAt(0);
                clicarNaPrimeiraLinha(grade);
                ASSERT_EQ(grade->currentIndex().row(), 0);
                grade->setFocus();
                QTest::keyClick(grade, Qt::Key_End);
                EXPECT_EQ(grade->currentIndex().row(), 0);
                EXPECT_GT(grade->currentIndex().column(), primeiraColuna);
            }
            darOPasso(grade, passo);
            if (passo == Passo::CtrlEnd) {
                EXPECT_EQ(grade->currentIndex().row(), g.linhas - 1);
                EXPECT_EQ(grade->currentIndex().siblingAtColumn(g.coluna).data().toString(), rotulo(g.linhas));
            }
            mostraAUltimaLinha(grade, g);
            EXPECT_EQ(prompter.texts(), QStringList());
        }
}

// Another workstation holds the grid's table in a long write: one Ctrl+End from the first row, or the handle dragged
// to the bar's end, waits for the server once and says once that it did not answer, however many reads the step
// makes (the rows counted, then the row the key made current, which the payables, the receivables, the daily cash
// screen's scheduled payments and the ministers' history read to show it in their boxes). The grid stays usable:
// once the table is free, the same step again reaches the last row, which those screens then show, without a word.
TEST_F(FimDaGrade, OneStepToTheEndOfAGridWhoseTableAnotherWorkstationHoldsSaysOnceThatTheServerDidNotAnswer)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server's time limit";
    const QString naoRespondeu = "3151-O servidor de dados (servidor " + Settings::instance().value("pg_host") +
                                 ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede e tente "
                                 "de novo quando ele voltar a responder.";
    const QString limite = Settings::instance().value("pg_timeout");
    AvisoNaTela avisos;
    Prompter::install(&avisos);
    const auto restaura = qScopeGuard([&] { Prompter::install(&prompter); });
    for (const GradePaginada& g : grades())
        for (const Passo passo : {Passo::CtrlEnd, Passo::BarraSoltaDepois}) {
            SCOPED_TRACE(nomeDoPasso(g, passo));
            QTableView* grade = abrir(g);
            ASSERT_NE(grade, nullptr);
            if (passo == Passo::CtrlEnd) clicarNaPrimeiraLinha(grade);
            QApplication::processEvents();
            avisos.clear();
            Settings::instance().set("pg_timeout", "0.15");
            {
                const TableHeldElsewhere trava('"' + g.tabela + '"');
                darOPasso(grade, passo);
                // The rows shown painted meanwhile (a counted grid reads its last page as it paints it).
                grade->viewport()->repaint();
                QApplication::processEvents();
            }
            Settings::instance().set("pg_timeout", limite);
            EXPECT_EQ(avisos.texts(), QStringList{naoRespondeu});
            QApplication::processEvents();

            darOPasso(grade, passo);
            mostraAUltimaLinha(grade, g);
            if (passo == Passo::CtrlEnd) {
                EXPECT_EQ(grade->currentIndex().row(), g.linhas - 1);
                if (g.caixa)
                    EXPECT_THAT(textoDaCaixa(grade->window(), g.caixa).toStdString(),
                                EndsWith(rotulo(g.linhas).toStdString()));
            }
            EXPECT_EQ(avisos.texts().size(), 1);
        }
}

// The same with the installation's time limits, under which a table held in a long write elsewhere makes the read
// wait past the lock's limit, the server answering meanwhile: Ctrl+End from the first row says once that the data
// is in use, and the screens that show the current row in their boxes show the row highlighted or, when it could
// not be read, none: nothing in the boxes and no row highlighted. Once the table is free, the same key reaches the
// last row, which the boxes show, without a word.
TEST_F(FimDaGrade, CtrlEndOnATableHeldPastTheLocksLimitSaysOnceAndTheBoxesShowTheRowHighlighted)
{
    if (!onPostgres()) GTEST_SKIP() << "about a lock held on the server";
    AvisoNaTela avisos;
    Prompter::install(&avisos);
    const auto restaura = qScopeGuard([&] { Prompter::install(&prompter); });
    const QString emUso = QString::number(Error::kInUse) + "-" + Error::inUse().description();
    for (const GradePaginada& g : grades()) {
        if (!g.caixa) continue;
        SCOPED_TRACE(g.tela.toStdString());
        QTableView* grade = abrir(g);
        ASSERT_NE(grade, nullptr);
        clicarNaPrimeiraLinha(grade);
        QApplication::processEvents();
        avisos.clear();
        {
            const TableHeldElsewhere trava('"' + g.tabela + '"');
            darOPasso(grade, Passo::CtrlEnd);
            grade->viewport()->repaint();
            QApplication::processEvents();
        }
        EXPECT_EQ(avisos.texts(), QStringList{emUso});
        const int atual = grade->currentIndex().row();
        const QString caixa = textoDaCaixa(grade->window(), g.caixa);
        if (grade->selectionModel()->isRowSelected(atual, {}))
            EXPECT_THAT(caixa.toStdString(), EndsWith(rotulo(atual + 1).toStdString()));
        else EXPECT_EQ(caixa, QString());
        EXPECT_EQ(grade->selectionModel()->selectedRows().size(), caixa.isEmpty() ? 0 : 1);

        darOPasso(grade, Passo::CtrlEnd);
        mostraAUltimaLinha(grade, g);
        EXPECT_EQ(grade->currentIndex().row(), g.linhas - 1);
        EXPECT_THAT(textoDaCaixa(grade->window(), g.caixa).toStdString(), EndsWith(rotulo(g.linhas).toStdString()));
        EXPECT_EQ(avisos.texts().size(), 1);
    }
}

// The table above holds every grid of the program that reads in pages: each screen opened as the user opens it,
// every grid of it whose rows are a PagedQuery.
TEST_F(FimDaGrade, EveryGridThatReadsInPagesIsInTheTable)
{
    QStringList naTabela;
    // The registry names its screens in lower case.
    for (const GradePaginada& g : grades()) naTabela << (g.tela + "/" + g.grade).toLower();
    QStringList achadas;
    ScreenRegistry& registro = ScreenRegistry::instance();
    for (const QString& nome : registro.names()) {
        registro.show(nome, ShowMode::Modeless);
        QApplication::processEvents();
        if (QWidget* tela = registro.loaded(nome))
            for (QAbstractItemView* v : tela->findChildren<QAbstractItemView*>())
                if (!qobject_cast<QHeaderView*>(v) && dynamic_cast<PagedQuery*>(v->model()))
                    achadas << (nome + "/" + v->objectName()).toLower();
        registro.reset();
        QApplication::processEvents();
    }
    naTabela.sort();
    achadas.sort();
    EXPECT_EQ(achadas, naTabela);
}
