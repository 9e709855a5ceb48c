// Search grids whose read the data server did not answer in time (another workstation holds the table in a
// long write): the receipt search, a counted grid, and the cash book's "Localizar Histórico", a search
// counted once scrolled. The grid is unfinished, not empty or whole: the user's next step on it (a click, a
// key, the wheel) reads what it needs once the server answers, and the rows read are painted.
#include "fiscal/caixadados.h"
#include "fiscal/frmfiscal.h"
#include "income/frmgraderecibos.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "support/fixture.h"
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <utility>

using namespace orv;
using namespace orv::test;

namespace {

QString leituraSemResposta()
{
    return "3151-O servidor de dados (servidor " + Settings::instance().value("pg_host") +
           ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede e tente de novo quando ele "
           "voltar a responder.";
}

// The user's steps on a grid, as the user takes them.
void clique(QTableView* g)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(30, 8));
    QApplication::processEvents();
}
void tecla(QTableView* g, int key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    g->setFocus();
    QTest::keyClick(g, Qt::Key(key), m);
    QApplication::processEvents();
}
void roda(QTableView* g)
{
    const QPointF em(30, 30);
    QWheelEvent w(em, g->viewport()->mapToGlobal(em), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->viewport(), &w);
    QApplication::processEvents();
}

enum class Tela { Recibos, Caixa };
enum class Passo { Clique, Baixo, PageDown, Roda, CtrlEnd };

void passo(QTableView* g, Passo p)
{
    switch (p) {
    case Passo::Clique: clique(g); break;
    case Passo::Baixo: tecla(g, Qt::Key_Down); break;
    case Passo::PageDown: tecla(g, Qt::Key_PageDown); break;
    case Passo::Roda: roda(g); break;
    case Passo::CtrlEnd: tecla(g, Qt::Key_End, Qt::ControlModifier); break;
    }
}

// 450 receipts to "LACO C…" (three pages of the receipt search) and 630 cash-book lines "DIZIMO …" (four
// pages of the cash book's grid), on a workstation whose time limit is a second.
class GradeCortada : public OrvelaTest {
protected:
    static constexpr int kRecibos = 450;
    static constexpr int kLinhas = 630;
    void SetUp() override
    {
        OrvelaTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the server's time limit";
        addUser("ANA", "segredo", {"fiscal"});
        loginAs("ANA");
        QStringList linhas;
        QVariantList valores;
        for (int n = 1; n <= kRecibos; ++n) {
            linhas << "(?, ?, ?, '10,00', 'DEZ REAIS', 'OFERTA', '05/05/2026')";
            valores << n << QString::number(n) << QString("LACO C %1").arg(n, 3, 10, QChar('0'));
        }
        db::execute(DataFile::Main,
                    "INSERT INTO Recibos (Sistema, Ficha, nome, Text1, Text2, referente, VENCIMENTO) VALUES " +
                        linhas.join(", "),
                    valores);
        db::Transaction t(DataFile::Main);
        for (int i = 1; i <= kLinhas; ++i) {
            fiscal::LinhaCaixa l;
            l.data = l.datahora = l.dataconf = QDate(2010, 1, 1 + i % 28);
            l.conta = "010101";
            l.descricao2 = "DIZIMOS";
            l.historico = QString("DIZIMO %1").arg(i, 4, 10, QChar('0'));
            l.entrada = "1,00";
            l.codcong = "1";
            l.congregacao = "CONG 1";
            l.codent = "1";
            fiscal::salvarLinhaCaixa(l);
        }
        t.commit();
        Settings::instance().set("pg_timeout", "1");
    }

    // The search of the screen run as the user runs it: the grid, its table, how many rows it finds and the
    // texts of its first and last rows in a column.
    struct Busca {
        QTableView* grade;
        std::function<void()> rodar;
        const char* tabela;
        int linhas;
        int coluna;
        QString primeira, ultima;
    };
    Busca busca(Tela t)
    {
        if (t == Tela::Recibos) {
            auto* b = screenAs<FrmGradeRecibos>("frmGradeRecibos");
            b->show();
            const auto rodar = [b] {
                b->txtgerente->clear();
                typeText(b->txtgerente, "LACO C");
                // Read once typing pauses.
                auto* pausa = b->findChild<QTimer*>("tmrPausa");
                if (!pausa || !pausa->isActive()) return;
                QEventLoop espera;
                QObject::connect(pausa, &QTimer::timeout, &espera, &QEventLoop::quit, Qt::QueuedConnection);
                espera.exec();
            };
            return {b->Grade2, rodar, "\"Recibos\"", kRecibos, 2, "LACO C 450", "LACO C 001"};
        }
        auto* f = screenAs<FrmFiscal>("frmfiscal");
        f->show();
        const auto rodar = [f] {
            f->txtlochistorico->setText("DIZIMO");
            f->Command13->click();
        };
        return {f->DBGrid1, rodar, "caixa", kLinhas, 3, "DIZIMO 0630", "DIZIMO 0001"};
    }
};

} // namespace

// The grid's first read, or the count Ctrl+End made on the cash book from its first page, cut by the time
// limit: said once in a read's words. Once the table is free, the user's next step on the grid reads it:
// a click, Down, the wheel, Ctrl+End on a grid left empty; Down, Page Down, the wheel at the cash book's
// line 200 (where the view, already at the end of the rows read, asks for nothing by itself). Ctrl+End
// reaches the last row, and the rows read hold their texts.
TEST_F(GradeCortada, AGridWhoseReadWasCutReadsOnAtTheUsersNextStepOnIt)
{
    enum class Corte { PrimeiraLeitura, ContagemDoCtrlEnd };
    const struct {
        const char* caso;
        Tela tela;
        Corte corte;
        Passo passo;
        int linhas; // the grid's rows after the step
        int atual;  // the current row after it; -1: any
    } casos[] = {
        {"busca de recibos, primeira leitura, clique", Tela::Recibos, Corte::PrimeiraLeitura, Passo::Clique, kRecibos,
         -1},
        {"busca de recibos, primeira leitura, seta para baixo", Tela::Recibos, Corte::PrimeiraLeitura, Passo::Baixo,
         kRecibos, -1},
        {"busca de recibos, primeira leitura, roda", Tela::Recibos, Corte::PrimeiraLeitura, Passo::Roda, kRecibos, -1},
        {"busca de recibos, primeira leitura, Ctrl+End", Tela::Recibos, Corte::PrimeiraLeitura, Passo::CtrlEnd,
         kRecibos, kRecibos - 1},
        {"livro caixa, primeira leitura, clique", Tela::Caixa, Corte::PrimeiraLeitura, Passo::Clique, 200, -1},
        {"livro caixa, primeira leitura, seta para baixo", Tela::Caixa, Corte::PrimeiraLeitura, Passo::Baixo, 200, -1},
        {"livro caixa, primeira leitura, roda", Tela::Caixa, Corte::PrimeiraLeitura, Passo::Roda, 200, -1},
        {"livro caixa, primeira leitura, Ctrl+End", Tela::Caixa, Corte::PrimeiraLeitura, Passo::CtrlEnd, kLinhas,
         kLinhas - 1},
        {"livro caixa, contagem cortada, seta para baixo na linha 200", Tela::Caixa, Corte::ContagemDoCtrlEnd,
         Passo::Baixo, kLinhas, 200},
        {"livro caixa, contagem cortada, Page Down na linha 200", Tela::Caixa, Corte::ContagemDoCtrlEnd,
         Passo::PageDown, kLinhas, -1},
        {"livro caixa, contagem cortada, roda na linha 200", Tela::Caixa, Corte::ContagemDoCtrlEnd, Passo::Roda,
         kLinhas, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prompter.clear();
        const Busca b = busca(c.tela);
        QAbstractItemModel* m = b.grade->model();
        if (c.corte == Corte::PrimeiraLeitura) {
            {
                const TableHeldElsewhere trava(b.tabela);
                b.rodar();
            }
            ASSERT_EQ(m->rowCount(), 0);
        } else {
            b.rodar();
            ASSERT_EQ(m->rowCount(), 200);
            b.grade->setCurrentIndex(m->index(0, 0));
            {
                const TableHeldElsewhere trava(b.tabela);
                tecla(b.grade, Qt::Key_End, Qt::ControlModifier);
            }
            ASSERT_EQ(m->rowCount(), 200);
            ASSERT_EQ(b.grade->currentIndex().row(), 199);
        }
        ASSERT_EQ(prompter.texts(), QStringList{leituraSemResposta()});
        QApplication::processEvents();
        const int barra = b.grade->verticalScrollBar()->value();

        passo(b.grade, c.passo);

        EXPECT_EQ(m->rowCount(), c.linhas);
        if (c.atual >= 0) EXPECT_EQ(b.grade->currentIndex().row(), c.atual);
        if (c.passo == Passo::Roda && c.corte == Corte::ContagemDoCtrlEnd)
            EXPECT_GT(b.grade->verticalScrollBar()->value(), barra); // the wheel went on past line 200
        if (c.corte == Corte::ContagemDoCtrlEnd && c.passo != Passo::Roda)
            EXPECT_GT(b.grade->currentIndex().row(), 199);
        EXPECT_EQ(m->index(0, b.coluna).data().toString(), b.primeira);
        if (m->rowCount() == c.linhas && c.linhas > 200)
            EXPECT_EQ(m->index(c.linhas - 1, b.coluna).data().toString(), b.ultima);
        EXPECT_EQ(prompter.texts().size(), 1);
    }
}

// The last page of the receipt search, reached by Ctrl+End while the receipts are held: its read is cut and
// said, the page blank. Once the table is free, the user's next step (Up, Page Up, Ctrl+End again) reads it
// and tells the view that the page's rows changed, so that the view paints every one of them again, not
// only the rows it repaints for the step; every row holds its receipt.
TEST_F(GradeCortada, APageReadAgainAfterACutTellsItsViewWhichRowsChanged)
{
    const struct {
        const char* caso;
        Passo passo;
        int tecla;
    } casos[] = {
        {"seta para cima", Passo::Baixo, Qt::Key_Up},
        {"Page Up", Passo::Baixo, Qt::Key_PageUp},
        {"Ctrl+End de novo", Passo::CtrlEnd, 0},
        {"clique", Passo::Clique, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prompter.clear();
        const Busca b = busca(Tela::Recibos);
        QAbstractItemModel* m = b.grade->model();
        b.rodar();
        ASSERT_EQ(m->rowCount(), kRecibos);
        clique(b.grade); // the first row
        {
            const TableHeldElsewhere trava(b.tabela);
            tecla(b.grade, Qt::Key_End, Qt::ControlModifier);
            b.grade->viewport()->repaint();
            QApplication::processEvents();
        }
        ASSERT_EQ(prompter.texts(), QStringList{leituraSemResposta()});
        ASSERT_EQ(b.grade->currentIndex().row(), kRecibos - 1);
        // Blank, not read again at every paint.
        EXPECT_TRUE(m->index(kRecibos - 1, b.coluna).data().toString().isEmpty());

        // The rows the model said changed, from now on.
        QList<std::pair<int, int>> ditas;
        const auto conexao =
            QObject::connect(m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& de, const QModelIndex& ate) {
                ditas << std::pair{de.row(), ate.row()};
            });
        if (c.tecla) tecla(b.grade, c.tecla);
        else passo(b.grade, c.passo);
        QApplication::processEvents();
        QObject::disconnect(conexao);

        // The last page: rows 400 to 449.
        const auto cobre = [&](int linha) {
            return std::any_of(ditas.begin(), ditas.end(),
                               [&](auto d) { return d.first <= linha && linha <= d.second; });
        };
        EXPECT_TRUE(cobre(400) && cobre(kRecibos - 1)) << ditas.size();
        for (int r = 400; r < kRecibos; ++r)
            ASSERT_EQ(m->index(r, b.coluna).data().toString(),
                      QString("LACO C %1").arg(kRecibos - r, 3, 10, QChar('0')))
                << r;
        EXPECT_EQ(prompter.texts().size(), 1);
    }
}
