#include "income/lancamentos.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::income {

QString fichaLancamento(qint64 numero) { return QString::number(numero).rightJustified(4, '0'); }

qint64 proximoLancamento() { return db::nextNumber(DataFile::Main, "Reciboslancamentos", "Sistema"); }

qint64 salvarLancamento(const Campos& campos, accounts::LinhaPagar pagar)
{
    db::Transaction t(DataFile::Main);
    const qint64 numero = db::nextNumber(DataFile::Main, "Reciboslancamentos", "Sistema");
    const QString ficha = fichaLancamento(numero);
    QStringList nomes{"Sistema", "Ficha"};
    QVariantList valores{numero, ficha};
    for (const auto& [campo, valor] : campos) {
        nomes << campo;
        valores << valor;
    }
    db::execute(DataFile::Main,
                QString("INSERT INTO Reciboslancamentos (%1) VALUES (%2)")
                    .arg(nomes.join(", "), QStringList(nomes.size(), "?").join(", ")),
                valores);
    pagar.doc = ficha;
    accounts::incluirPagar(pagar);
    t.commit();
    return numero;
}

std::optional<QSqlRecord> lancamentoPorFicha(const QString& ficha)
{
    db::Query q(DataFile::Main, "SELECT * FROM Reciboslancamentos WHERE Ficha = ? ORDER BY rowid LIMIT 1");
    q.bind(ficha).exec();
    if (!q.next()) return std::nullopt;
    return q.raw().record();
}

std::optional<QSqlRecord> lancamentoPorNome(const QString& nome)
{
    db::Query q(DataFile::Main, "SELECT * FROM Reciboslancamentos WHERE nome = ? ORDER BY rowid LIMIT 1");
    q.bind(nome).exec();
    if (!q.next()) return std::nullopt;
    return q.raw().record();
}

bool alterarLancamento(const QString& ficha, const Campos& campos)
{
    db::Transaction t(DataFile::Main);
    QStringList sets;
    for (const auto& c : campos) sets << c.first + " = ?";
    db::Query q(DataFile::Main, QString("UPDATE Reciboslancamentos SET %1 WHERE Ficha = ?").arg(sets.join(", ")));
    for (const auto& c : campos) q.bind(c.second);
    q.bind(ficha).exec();
    const bool feito = q.rowsAffected() > 0;
    t.commit();
    return feito;
}

bool excluirLancamento(const QString& ficha)
{
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main, "DELETE FROM Reciboslancamentos WHERE Ficha = ?");
    q.bind(ficha).exec();
    const bool feito = q.rowsAffected() > 0;
    t.commit();
    return feito;
}

namespace {
QList<accounts::GradePagar::Coluna> colunasProgramados()
{
    // Caption and pagar position, in the grid's order.
    const std::pair<const char*, int> colunas[] = {
        {"Vencimento", 0}, {"Descricao", 1},   {"Destino", 2},       {"Doc", 3},       {"Valor R$", 4},
        {"Pagamento", 5},  {"Pago", 6},        {"vencimentorel", 7}, {"Fone", 8},      {"Pago", 9},
        {"Conta", 13},     {"Cod", 15},        {"Tipo", 16},         {"ID", 17},       {"Banco", 10},
        {"chequen", 26},   {"dtcheque", 27},   {"text2", 28},        {"portador", 29}, {"codcredortexto", 25},
        {"forma", 19},     {"formacod", 20},   {"valor2", 30},       {"dia", 31},      {"mes", 32},
        {"ano", 33},       {"codcredorpg", 36}};
    QList<accounts::GradePagar::Coluna> out;
    for (const auto& [titulo, pos] : colunas) out.append({titulo, accounts::colunasPagar().at(pos)});
    return out;
}
} // namespace

GradeProgramados::GradeProgramados(QObject* parent) : GradePagar(colunasProgramados(), parent) {}

void GradeProgramados::listar(const QDate& de, const QDate& ate)
{
    setOrder("vencimento", false);
    query("tipoID = 0 AND pago = 0 AND vencimento >= ? AND vencimento <= ?", {ptbr::toIso(de), ptbr::toIso(ate)});
}

bool baixarProgramado(qint64 rowid, const QDate& pagamento, const QString& pago, const QString& pagotexto,
                      const QString& usuario, const QDate& datahora)
{
    accounts::LinhaPagar l;
    l.pagamento = pagamento;
    bool ok = false;
    const int n = pago.toInt(&ok);
    if (ok) l.pago = n;
    l.pagotexto = pagotexto;
    l.usuario = usuario;
    l.datahora = datahora;
    return accounts::alterarPagar(rowid, l, accounts::posicoes({{5, 6}, {9, 9}, {22, 23}}));
}

} // namespace orv::income
