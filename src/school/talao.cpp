/*
 * Reads the rows of one receipt number and date, joined to their products, and turns them into a
 * forty-column raw print job. A Modelo holds the parts that differ between slips: the heading and
 * footer (built from the settings), the number label, the column title, the name/rank block and
 * the trailing blanks. montar prints the lines and a total rounded to the cent. imprimir checks
 * the typed number and date before reading and sending. imprimirOuAvisar adds the "not registered"
 * message.
 */
#include "school/talao.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/report/source.h"
#include "school/escola.h"
#include "platform/ui/prompter.h"
#include <cmath>

namespace orv::talao {

DataFile arquivo(Origem o) { return o == Origem::Inscricoes ? DataFile::School : DataFile::Main; }
QString tabela(Origem o) { return o == Origem::Inscricoes ? "itens1" : "itens2"; }

std::optional<Recibo> ler(Origem o, qint64 numero, const QDate& data)
{
    // The rank column differs by origin, so its name is substituted into the query along with the
    // table.
    const QString cargo = o == Origem::Inscricoes ? "cargo" : "registro";
    // The product code is compared as text, so the row's produtoid must match the decimal text of
    // produtoID exactly.
    db::Query q(arquivo(o), QString("SELECT p.nome, v.qtde, v.valortotal, v.cliente, v.%1 FROM %2 v INNER JOIN "
                                    "produto p ON v.produtoid = CAST(p.produtoID AS TEXT) WHERE v.orcamento = ? AND "
                                    "v.data = ? ORDER BY v.orcamentoid")
                                .arg(cargo, tabela(o)));
    q.bind(numero).bind(ptbr::toIso(data)).exec();
    Recibo r;
    while (q.next()) {
        // Client and rank are taken from the first row only; later rows add product lines.
        if (r.linhas.isEmpty()) {
            r.cliente = q.value(3).toString();
            r.cargo = q.value(4).toString();
        }
        r.linhas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    if (r.linhas.isEmpty()) return std::nullopt;
    return r;
}

std::optional<QDate> dataDoNumero(Origem o, const QString& norcamento)
{
    const QVariant v =
        db::scalar(arquivo(o), QString("SELECT data FROM %1 WHERE norcamento = ? ORDER BY orcamentoid").arg(tabela(o)),
                   {norcamento});
    // No row gives an invalid variant. A stored text that is not ISO gives an invalid QDate inside
    // the optional.
    if (!v.isValid()) return std::nullopt;
    return QDate::fromString(v.toString(), Qt::ISODate);
}

namespace {
QString config(const QString& chave)
{
    // Each text is a line of the slip: longer ones are cut at the slip's width.
    return Settings::instance().value(chave).left(40);
}
QString centro(const QString& chave) { return RawPrintJob::centred(config(chave)); }

// The church's name in the slip's two heading lines, each centred. A name longer than a line goes
// on, from a word's start, to the second line when that line is left empty; else it is cut there.
QStringList linhasDaIgreja()
{
    const QString v = Settings::instance().value("slip_igreja1");
    const QString nome = (v.isEmpty() ? Settings::instance().value("church_name") : v).trimmed();
    QString primeira = nome.left(40), segunda = config("slip_igreja2");
    if (nome.size() > 40 && segunda.isEmpty()) {
        // The break falls on the last space within the first 41 characters, so a space at position
        // 40 still gives a full 40-character first line. With no space, the first line is the
        // first 40 characters and the rest goes on.
        const qsizetype quebra = nome.left(41).lastIndexOf(' ');
        if (quebra > 0) primeira = nome.left(quebra);
        segunda = nome.mid(primeira.size()).trimmed().left(40);
    }
    return {RawPrintJob::centred(primeira), RawPrintJob::centred(segunda)};
}

} // namespace

// The 'f' format has no grouping: 1234.5 prints "1234,50".
QString valor40(double v) { return QString::number(v, 'f', 2).replace('.', ','); }

Modelo modeloInscricao()
{
    Modelo m;
    m.cabecalho = QStringList{RawPrintJob::rule('=')} + linhasDaIgreja() +
                  QStringList{RawPrintJob::rule('='), centro("slip_escola"), centro("slip_fone"),
                              centro("slip_endereco"), RawPrintJob::rule('=')};
    m.rotuloNumero = "Recibo: ";
    m.titulo = "DESCRICAO";
    m.rodape = {config("slip_rodape1"), config("slip_rodape2")};
    return m;
}

Modelo modeloEventos()
{
    Modelo m = modeloInscricao();
    m.cabecalho = QStringList{RawPrintJob::rule('*')} + linhasDaIgreja() +
                  QStringList{RawPrintJob::rule('*'),    RawPrintJob::centred("TORVESAN"), centro("slip_convencao1"),
                              centro("slip_convencao2"), centro("slip_endereco"),          RawPrintJob::rule('=')};
    return m;
}

Modelo modeloCupom()
{
    Modelo m;
    m.cabecalho = {RawPrintJob::rule('='), centro("cupom_firma"), centro("cupom_endereco"), centro("cupom_fone"),
                   RawPrintJob::centred("CUPOM NÃO FISCAL")};
    m.comCargo = false;
    m.rotuloNumero = "Cupom: ";
    m.titulo = "PRODUTO";
    m.rodape = {"OBRIGADO E VOLTE SEMPRE"};
    // The coupon ends with 7 blank lines instead of the default 15.
    m.linhasEmBranco = 7;
    return m;
}

RawPrintJob montar(const Modelo& m, qint64 numero, const QDate& data, const Recibo& r)
{
    RawPrintJob job(QString{});
    for (const QString& l : m.cabecalho) job.line(l);
    // A stored blank prints as nothing, as on the reports.
    const QString cliente = report::formatValue(r.cliente, "text");
    if (m.comCargo) {
        job.line("   NOME : " + cliente);
        job.line("   CARGO : " + report::formatValue(r.cargo, "text"));
    } else {
        job.line("   CLIENTE : " + cliente);
    }
    // The number is padded to six digits: 42 prints "Recibo: 000042".
    job.line(m.rotuloNumero + QString("%1").arg(numero, 6, 10, QChar('0')) + "    Data: " + ptbr::formatDate(data));
    job.line(RawPrintJob::rule('='));
    job.line(m.titulo);
    job.line("QUANT.  VR.UNI     TOTAL");
    double total = 0;
    for (const Linha& l : r.linhas) {
        const double qtde = escola::lerQuantia(l.qtde);
        const double valor = escola::lerQuantia(l.valor);
        job.line(l.nome);
        // The quantity is rounded and padded to four digits, and the unit price is derived from
        // the line total. "3" at "10,00" prints "0003  X  3,33  =  10,00"; a zero quantity shows a
        // unit price of 0,00.
        job.line(QString("%1").arg(qint64(std::llround(qtde)), 4, 10, QChar('0')) + "  X  " +
                 valor40(qtde == 0 ? 0 : valor / qtde) + "  =  " + valor40(valor));
        // Rounding after each addition keeps the total on whole cents.
        total = std::round((total + valor) * 100) / 100;
    }
    job.line(QString(2, QChar(2)));
    job.line("Total Geral:" + QString(11, ' ') + valor40(total));
    job.line(RawPrintJob::rule('*'));
    for (const QString& l : m.rodape) job.line(RawPrintJob::centred(l));
    job.line(RawPrintJob::rule('*'));
    for (int i = 0; i < m.linhasEmBranco; ++i) job.line(QString(40, ' '));
    return job;
}

bool imprimir(Origem o, const Modelo& m, const QString& numero, const QString& data)
{
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    const QDate d = ptbr::parseDate(data);
    if (!ok || !d.isValid()) return false;
    // This checks only the number; ler also requires the date, so a number stored on another day
    // still returns false.
    if (!ExisteRegistro(tabela(o), "orcamento", QString::number(n))) return false;
    const auto recibo = ler(o, n, d);
    if (!recibo) return false;
    montar(m, n, d, *recibo).send();
    return true;
}

void imprimirOuAvisar(Origem o, const Modelo& m, const QString& numero, const QString& data)
{
    bool impresso = false;
    // The message appears only when Guarded returns true and nothing was printed.
    if (Guarded([&] { impresso = imprimir(o, m, numero, data); }) && !impresso)
        MsgBox(QStringLiteral("Cupom não cadastrado"), Buttons::Ok, Icon::Critical, titulo::kMensagemAoUsuario);
}

} // namespace orv::talao
