#include "income/cheques.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/print/rawprinter.h"

namespace orv::income {
namespace {

QString ou(const QString& texto, const QString& padrao) { return texto.isEmpty() ? padrao : texto; }

// The first column of the 14-column print zone after the text written so far.
int proximaZona(int escritos) { return (escritos / 14 + 1) * 14; }

QString brancos(int n) { return QString(n, ' '); }

} // namespace

Cheque comPadroes(Cheque c, FormaCheque forma)
{
    c.numero = ou(c.numero, "0");
    c.valor = ou(c.valor, "0,00");
    c.extenso = ptbr::orDot(c.extenso);
    c.nominal = ptbr::orDot(c.nominal);
    c.texto1 = ptbr::orDot(c.texto1);
    c.cidade = ptbr::orDot(c.cidade);
    if (forma == FormaCheque::Painel) {
        c.vencimento = ou(c.vencimento, "00/00/0000");
        c.dataExtenso = ptbr::orDot(c.dataExtenso);
    } else {
        c.recibo = "FOLHA";
        c.usuario.clear();
    }
    return c;
}

void gravarCheque(const Cheque& cheque, FormaCheque forma)
{
    const Cheque c = comPadroes(cheque, forma);
    const QString numero = c.numero.toUpper();
    // Only a full DD/MM/YYYY text is a date here: "00/00/0000" and the untouched mask are not.
    const QDate data = QDate::fromString(c.vencimento.trimmed(), "dd/MM/yyyy");
    db::execute(DataFile::Main,
                "INSERT INTO CHEQUE (NCHEQUE, NCHEQUEnum, VENCIMENTO, Valor, Extenso, NOMECHEQUE, Text1, Text2, "
                "Text3, recibo, usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {numero, numero,
                 data.isValid() ? QVariant(ptbr::toIso(data)) : QVariant(QMetaType::fromType<QString>()), c.valor,
                 c.extenso, c.nominal, c.texto1, c.cidade, c.dataExtenso, c.recibo,
                 forma == FormaCheque::Folha ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.usuario)});
}

PeriodoCheques periodoCheques()
{
    db::Query q(DataFile::Main, "SELECT PERIODOINICIAL, PERIODOFINAL FROM Periodoch ORDER BY rowid");
    q.exec();
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

void gravarPeriodoCheques(const PeriodoCheques& p)
{
    db::Transaction t(DataFile::Main);
    db::Query u(DataFile::Main, "UPDATE Periodoch SET PERIODOINICIAL = ?, PERIODOFINAL = ? "
                                "WHERE rowid = (SELECT MIN(rowid) FROM Periodoch)");
    u.bind(p.inicial).bind(p.final_).exec();
    if (u.rowsAffected() < 1)
        db::execute(DataFile::Main, "INSERT INTO Periodoch (PERIODOINICIAL, PERIODOFINAL) VALUES (?, ?)",
                    {p.inicial, p.final_});
    t.commit();
}

QStringList linhasDoCheque(const Cheque& c, const LayoutCheque& layout)
{
    const QString vazia = brancos(40);
    QStringList l;
    if (layout.linhaInicial) l << vazia;
    l << brancos(proximaZona(43)) + c.valor;
    l << vazia;
    l << brancos(12) + c.extenso;
    l << brancos(7) + c.texto1;
    l << vazia;
    l << brancos(7) + c.nominal;
    l << brancos(37) + c.cidade + brancos(2) + c.dataExtenso;
    l << vazia;
    l << QString(2, QChar(2));
    for (int i = 0; i < layout.linhasFinais; ++i) l << vazia;
    return l;
}

namespace {
QList<PagedQuery::Column> colunasDaLista()
{
    const std::pair<const char*, const char*> c[] = {
        {"N.CHEQUE", "NCHEQUE"}, {"nchequenum", "NCHEQUEnum"}, {"DATA", "VENCIMENTO"}, {"VALOR", "Valor"},
        {"extenso", "Extenso"},  {"NOMINAL", "NOMECHEQUE"},    {"text1", "Text1"},     {"text2", "Text2"},
        {"text3", "Text3"},      {"N. RECIBO", "recibo"},      {"USUARIO", "usuario"}};
    QList<PagedQuery::Column> l;
    for (const auto& [titulo, campo] : c) l.append({QString::fromUtf8(titulo), QString("\"%1\"").arg(campo)});
    return l;
}
constexpr int kColunaData = 2;
constexpr int kPaginaCheques = 200;
} // namespace

GradeCheques::GradeCheques(QObject* parent)
    : PagedQuery(DataFile::Main, "CHEQUE", "rowid", colunasDaLista(), kPaginaCheques, parent)
{
    setOrder("numero", true);
}

void GradeCheques::listar() { query("1 = 1", {}); }

QVariant GradeCheques::shown(int column, const QVariant& value) const
{
    if (column != kColunaData) return value;
    const QDate d = ptbr::fromIso(value.toString());
    return d.isValid() ? ptbr::formatDate(d) : QString();
}

void imprimirCheque(const QString& share, const Cheque& c, const LayoutCheque& layout)
{
    RawPrintJob job(share);
    for (const QString& linha : linhasDoCheque(c, layout)) job.line(linha);
    job.send();
}

} // namespace orv::income
