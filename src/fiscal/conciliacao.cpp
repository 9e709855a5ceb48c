/*
 * Reads a bank statement file, checks every line, stores the lines in table conciliacao and lists
 * that table in a paged grid. lerExtrato decodes the bytes, breaks them into lines, splits each
 * with dividirLinha and checks it with problema. A single bad line turns the result into
 * LinhasRuins with no lines, so only a file that is good throughout reaches gravarExtrato. That
 * function inserts in batches of a hundred rows inside one transaction.
 */
#include "fiscal/conciliacao.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/ui/pagedquery.h"
#include <QFile>
#include <QStringDecoder>

namespace orv::fiscal {
namespace {

// 5 × 1024 × 1024 = 5,242,880 bytes; a larger file is refused before any of it is read.
constexpr qint64 kMaiorExtrato = 5 * 1024 * 1024;

QString decodificar(const QByteArray& bytes)
{
    // Any invalid UTF-8 sequence makes the whole file decode again as Windows-1252, so one file is
    // never read half in each encoding.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}

// The problem of a line, or the empty text when it is good.
QString problema(const LinhaExtrato& c, int campos)
{
    // The checks run in this order, so only the first problem of a line is reported.
    if (campos < 4) return QStringLiteral("menos de quatro campos.");
    if (!ptbr::parseDate(c[0].trimmed()).isValid()) return QStringLiteral("data inválida.");
    bool ok = false;
    const QString valor = c[3].trimmed();
    ptbr::parseAmount(valor, &ok);
    // An amount that is only blanks is refused even when parseAmount reports success.
    if (!ok || valor.isEmpty()) return QStringLiteral("valor inválido.");
    return {};
}

} // namespace

LinhaExtrato dividirLinha(const QString& linha, int* nCampos)
{
    LinhaExtrato c;
    int campo = 0;
    qsizetype inicio = 0;
    // Every field is counted but only four are kept: "a;b" gives 2 fields and cells {a, b, "",
    // ""}; "a;b;c;d;e" gives 5, and e is dropped.
    for (;;) {
        const qsizetype p = linha.indexOf(';', inicio);
        const QString texto = linha.mid(inicio, p < 0 ? -1 : p - inicio);
        if (campo < 4) c[campo] = texto;
        ++campo;
        if (p < 0) break;
        inicio = p + 1;
    }
    if (nCampos) *nCampos = campo;
    return c;
}

Extrato lerExtrato(const QString& caminho)
{
    Extrato e;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        e.estado = Extrato::NaoLido;
        return e;
    }
    if (f.size() > kMaiorExtrato) {
        e.estado = Extrato::NaoTexto;
        return e;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        e.estado = Extrato::NaoLido;
        return e;
    }
    if (bytes.contains('\0')) {
        e.estado = Extrato::NaoTexto;
        return e;
    }
    QString texto = decodificar(bytes);
    // CR LF is turned into a single break first, so it does not become two lines.
    texto.replace("\r\n", "\n");
    texto.replace('\r', '\n');
    const QStringList linhas = texto.split('\n');
    int ruins = 0;
    // The number in an error is i + 1, counting the skipped blank lines, so it matches the line in
    // the file.
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (linha.trimmed().isEmpty()) continue;
        int campos = 0;
        const LinhaExtrato c = dividirLinha(linha, &campos);
        const QString p = problema(c, campos);
        if (p.isEmpty()) {
            e.linhas << c;
            continue;
        }
        if (++ruins <= 20) e.erros << QString("Linha %1: %2").arg(i + 1).arg(p);
    }
    // For example, 25 bad lines give 20 "Linha n" messages and then "... e mais 5 linhas.".
    if (ruins > 20) e.erros << QString("... e mais %1 linhas.").arg(ruins - 20);
    if (ruins > 0) {
        e.estado = Extrato::LinhasRuins;
        // The good lines are dropped so that nothing from a partly bad file gets stored.
        e.linhas.clear();
    }
    return e;
}

void gravarExtrato(const QList<LinhaExtrato>& linhas)
{
    // A hundred rows a statement: the per-statement cost, not the rows, dominates a long file.
    constexpr qsizetype kPorVez = 100;
    db::Transaction t(DataFile::Main);
    // For example, 250 lines give statements of 100, 100 and 50 rows, each binding n × 4 values,
    // line by line and field by field.
    for (qsizetype i = 0; i < linhas.size(); i += kPorVez) {
        const qsizetype n = std::min(kPorVez, linhas.size() - i);
        db::Query q(DataFile::Main, "INSERT INTO conciliacao (data, historico, doc, valor) VALUES " +
                                        QStringList(n, "(?, ?, ?, ?)").join(", "));
        for (qsizetype k = i; k < i + n; ++k)
            for (const QString& campo : linhas[k]) q.bind(campo);
        q.exec();
    }
    t.commit();
}

PagedQuery* novoModeloConciliacao(QObject* parent)
{
    return new PagedQuery(DataFile::Main, "conciliacao", "rowid",
                          {{"DATA", "data"}, {"HISTORICO", "historico"}, {"N.DOC.", "doc"}, {"VALOR", "valor"}}, 200,
                          parent);
}

void listarConciliacao(PagedQuery* grade) { grade->query({}, {}); }

} // namespace orv::fiscal
