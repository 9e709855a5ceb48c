#include "income/lancamentos.h"
#include "common/linhas.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::income {

QString fichaLancamento(qint64 numero) { return QString::number(numero).rightJustified(4, '0'); }

qint64 proximoLancamento() { return proximoLancamento(kLancamentos); }
qint64 salvarLancamento(const Campos& campos, accounts::LinhaPagar pagar)
{
    return salvarLancamento(kLancamentos, campos, std::move(pagar));
}
std::optional<QSqlRecord> lancamentoPorFicha(const QString& ficha) { return lancamentoPorFicha(kLancamentos, ficha); }
std::optional<QSqlRecord> lancamentoPorNome(const QString& nome) { return lancamentoPorNome(kLancamentos, nome); }
bool excluirLancamento(const QString& ficha, const QSqlRecord& carregado)
{
    return excluirLancamento(kLancamentos, ficha, carregado);
}

qint64 proximoLancamento(const QString& tabela) { return db::nextNumber(DataFile::Main, tabela, "Sistema"); }

void incluirLancamento(const QString& tabela, qint64 numero, const Campos& campos)
{
    incluirLinha(DataFile::Main, tabela, {"Sistema", "Ficha"}, {numero, fichaLancamento(numero)}, campos);
}

qint64 salvarLancamento(const QString& tabela, const Campos& campos, accounts::LinhaPagar pagar)
{
    db::Transaction t(DataFile::Main);
    const qint64 numero = db::nextNumber(DataFile::Main, tabela, "Sistema");
    incluirLancamento(tabela, numero, campos);
    pagar.doc = fichaLancamento(numero);
    accounts::incluirPagar(pagar);
    t.commit();
    return numero;
}

namespace {
std::optional<QSqlRecord> primeiroLancamento(const QString& tabela, const QString& campo, const QString& valor)
{
    db::Query q(DataFile::Main, QString("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(tabela, campo));
    q.bind(valor).exec();
    if (!q.next()) return std::nullopt;
    return q.raw().record();
}
} // namespace

std::optional<QSqlRecord> lancamentoPorFicha(const QString& tabela, const QString& ficha)
{
    return registroPorFicha(tabela, ficha);
}

std::optional<QSqlRecord> lancamentoPorNome(const QString& tabela, const QString& nome)
{
    return primeiroLancamento(tabela, "nome", nome);
}

bool excluirLancamento(const QString& tabela, const QString& ficha, const QSqlRecord& carregado)
{
    return excluirPorFicha(tabela, ficha, carregado);
}

accounts::LinhaPagar espelhoDeLancamento(const Espelho& e)
{
    accounts::LinhaPagar p;
    p.vencimento = p.pagamento = p.vencimentorel = e.data;
    p.descricao = e.referente;
    p.credor = e.credor;
    p.pago = 1;
    p.pagotexto = "Sim";
    p.fone = p.banco = p.campo11 = p.campo12 = ptbr::kEmptyText;
    p.chequen = p.dtcheque = p.text2 = p.portador = ptbr::kEmptyText;
    p.dia = p.mes = p.ano = ptbr::kEmptyText;
    p.conta = e.conta;
    bool ok = false;
    const qint64 cod = e.cod.toLongLong(&ok);
    if (ok) p.cod = cod;
    p.codtexto = e.cod;
    p.tipo = e.tipo;
    const int tipoid = e.tipoid.toInt(&ok);
    if (ok) p.tipoID = tipoid;
    p.forma = e.forma;
    p.formacod = p.formacodtexto = e.formacod;
    p.usuario = e.usuario;
    p.datahora = e.datahora;
    p.codcredor = p.codcredortexto = e.ficha2;
    p.codcredorpg = e.codpg;
    if (e.saida) {
        p.valor = p.valorsaida = accounts::valorDeSaida(ptbr::parseAmount(e.valor));
        p.valor2 = e.valor;
    } else {
        p.valor = p.valor2 = p.valorentrada = accounts::valorDeEntrada(ptbr::parseAmount(e.valor));
    }
    return p;
}

Espelho espelhoDosCampos(const std::function<QString(const QString&)>& campo, bool saida)
{
    return {.data = ptbr::parseDate(campo("VENCIMENTO")),
            .referente = campo("referente"),
            .credor = campo("nome"),
            .conta = campo("descricao2"),
            .cod = campo("CODTEXTO"),
            .tipo = campo("tipo"),
            .tipoid = campo("TIPOID"),
            .forma = campo("FORMA"),
            .formacod = campo("formacod"),
            .ficha2 = campo("ficha2"),
            .codpg = campo("codcredorpg"),
            .valor = campo(saida ? "Text1" : "Text3"),
            .saida = saida};
}

Espelho espelhoDoLancamento(const QString& tabela, const QSqlRecord& r)
{
    bool ok = false;
    const bool saida = tabela != kLancamentosOB && ptbr::parseAmount(r.value("Text1").toString(), &ok) > 0 && ok;
    Espelho e = espelhoDosCampos([&r](const QString& campo) { return r.value(campo).toString(); }, saida);
    if (tabela == kLancamentosOB) e.referente.clear();
    return e;
}

namespace {
// What an entry's row says of its posting: the dates, purpose, payee, amounts, account, form and payee codes.
const accounts::PosicoesPagar kEspelhadas =
    accounts::posicoes({{0, 2}, {4, 5}, {7, 7}, {13, 17}, {19, 21}, {24, 25}, {30, 30}, {34, 36}});

// The entry's paid posting: its number's row that shows what the entry's save posted from the row.
std::optional<qint64> postagemDe(const QString& ficha, const accounts::LinhaPagar& postada, bool comDescricao)
{
    accounts::PosicoesPagar chave = accounts::posicoes({{0, 0}, {2, 2}, {4, 4}, {15, 15}});
    if (comDescricao) chave.set(1);
    for (const qint64 rowid : accounts::pagarDoDoc(ficha)) {
        const auto l = accounts::lerPagar(rowid);
        if (l && l->pago == 1 && (accounts::diferencas(*l, postada) & chave).none()) return rowid;
    }
    return std::nullopt;
}
} // namespace

bool alterarLancamento(const QString& tabela, const QString& ficha, const Campos& campos, const QSqlRecord& carregado)
{
    db::Transaction t(DataFile::Main);
    const auto antes = registroPorFicha(tabela, ficha);
    if (!antes || !alterarLinhasNaTransacao(DataFile::Main, tabela, campos, "Ficha", ficha, carregado)) return false;
    const auto depois = registroPorFicha(tabela, ficha);
    const accounts::LinhaPagar postada = espelhoDeLancamento(espelhoDoLancamento(tabela, *antes));
    const accounts::LinhaPagar agora = espelhoDeLancamento(espelhoDoLancamento(tabela, *depois));
    accounts::PosicoesPagar quais = accounts::diferencas(postada, agora) & kEspelhadas;
    // The ministers' tithe posting's purpose is no field of the entry: a change leaves it.
    if (tabela == kLancamentosOB) quais.reset(1);
    if (quais.any()) {
        const auto rowid = postagemDe(ficha, postada, tabela != kLancamentosOB);
        if (!rowid)
            throw Error(Error::kChangedElsewhere,
                        "O lançamento " + ficha + " não foi alterado: a sua conta em Contas a Pagar (Doc " + ficha +
                            ", " + postada.valor +
                            ") foi alterada ou excluída depois de lançada. Altere-a em Contas a Pagar e este "
                            "lançamento aqui, ou exclua-o e lance-o de novo.");
        accounts::alterarPagarNaTransacao(*rowid, agora, quais);
    }
    t.commit();
    return true;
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
                      const QString& usuario, const QDate& datahora, const QSqlRecord& listado)
{
    accounts::LinhaPagar l;
    l.pagamento = pagamento;
    bool ok = false;
    const int n = pago.toInt(&ok);
    if (ok) l.pago = n;
    l.pagotexto = pagotexto;
    l.usuario = usuario;
    l.datahora = datahora;
    return accounts::alterarPagar(rowid, l, accounts::posicoes({{5, 6}, {9, 9}, {22, 23}}), listado);
}

} // namespace orv::income
