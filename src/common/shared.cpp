#include "common/shared.h"
#include "common/usuarioatual.h"
#include "platform/db/database.h"
#include "platform/ui/screen.h"
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QWidget>

namespace orv {

void AbreConexao() { db::open(DataFile::Main); }

bool ExisteRegistro(const QString& tabela, const QString& campo, const QString& valor)
{
    struct Pair {
        const char* table;
        const char* field;
        DataFile file;
    };
    static const Pair allowed[] = {
        {"recibos", "sistema", DataFile::Main},
        {"itens1", "orcamento", DataFile::School},
        {"itens2", "orcamento", DataFile::Main},
    };
    const Pair* pair = nullptr;
    for (const Pair& p : allowed)
        if (tabela.compare(QLatin1String(p.table), Qt::CaseInsensitive) == 0 &&
            campo.compare(QLatin1String(p.field), Qt::CaseInsensitive) == 0)
            pair = &p;
    if (!pair) throw Error(3078, QString("A tabela ou o campo '%1.%2' não pode ser consultado.").arg(tabela, campo));
    static const QRegularExpression whole("^\\s*-?\\d{1,18}\\s*$");
    if (!whole.match(valor).hasMatch()) throw Error(3464, "Tipo de dados incompatível na expressão de critério.");
    const QVariant n =
        db::scalar(pair->file, QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(pair->table, pair->field),
                   {valor.trimmed().toLongLong()});
    return n.toLongLong() != 0;
}

bool VerificaTecla(int key)
{
    QWidget* active = QApplication::activeWindow();
    if (!active) return false;
    if (key == Qt::Key_Escape || key == 27) {
        active->close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13) {
        focusNextField(active);
        return true;
    }
    return false;
}

QImage PintaFundoImagem(int width, int height)
{
    QImage img(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    QPainter p(&img);
    const double unit = double(img.width()) / 176.0;
    for (int i = 0; i < 176; ++i) {
        const int x0 = qRound(i * unit), x1 = qRound((i + 1) * unit);
        p.fillRect(QRect(x0, 0, qMax(1, x1 - x0), img.height()), QColor(0, i, i));
    }
    return img;
}

namespace {
class Background : public QObject {
public:
    explicit Background(QWidget* w) : QObject(w), m_w(w)
    {
        w->installEventFilter(this);
        paint();
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize) paint();
        return false;
    }

private:
    void paint()
    {
        QPalette pal = m_w->palette();
        pal.setBrush(QPalette::Window, QBrush(PintaFundoImagem(m_w->width(), m_w->height())));
        m_w->setPalette(pal);
        m_w->setAutoFillBackground(true);
    }
    QWidget* m_w;
};
} // namespace

void PintaFundo(QWidget* screen)
{
    if (screen) new Background(screen);
}

QString UsuarioAtual() { return UsuarioLogado::atual().nome(); }
QString CodUsuarioAtual() { return UsuarioLogado::atual().codigo(); }

} // namespace orv
