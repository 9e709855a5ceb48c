/*
 * Keeps entries in two tables, kLancamentos and kLancamentosOB, and mirrors each one as a payable
 * row whose doc is the entry's ficha. Saving inserts the entry and its posting in one transaction.
 * A change finds the posting that still shows what the entry posted and rewrites only the mirrored
 * positions that changed. A delete uses acharPostagem to find the posting and tell it apart from
 * the same-numbered entry of the other table. It also lists unpaid scheduled payables in a date
 * range and marks one as paid.
 */
#include "income/lancamentos.h"
#include "common/linhas.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::income {

// Pads to four digits without truncating: 7 gives "0007", and 12345 stays "12345".
QString fichaLancamento(qint64 numero) { return QString::number(numero).rightJustified(4, '0'); }

// These overloads act on kLancamentos; the ones below take the table.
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
    // The number, entry row, posting and save notes are all written inside one transaction,
    // committed only after every step has run.
    db::Transaction t(DataFile::Main);
    const qint64 numero = db::nextNumber(DataFile::Main, tabela, "Sistema");
    incluirLancamento(tabela, numero, campos);
    // The posting's doc is the entry's ficha, the link that lerPagarDoDoc later follows back to
    // it.
    pagar.doc = fichaLancamento(numero);
    accounts::incluirPagar(pagar);
    db::noteSaving(fichaLancamento(numero));
    db::noteSavedRows(DataFile::Main, tabela,
                      QString("SELECT * FROM %1 WHERE Ficha = ? ORDER BY rowid LIMIT 1").arg(tabela),
                      {fichaLancamento(numero)});
    t.commit();
    return numero;
}

namespace {
// Table and column are formatted into the SQL and the value is bound. The result is the earliest
// row by rowid, or nullopt when none matches.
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

// All three dates take the entry's date and the row is marked paid. cod and tipoID are set only
// when their text parses, and otherwise keep their defaults, while codtexto always keeps the text.
// An outgoing entry sets valor and valorsaida from valorDeSaida and keeps the raw text in valor2.
// An incoming one sets valor, valor2 and valorentrada from valorDeEntrada.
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
    // The amount is read from Text1 for an outgoing entry and from Text3 otherwise.
    return {.data = ptbr::storedDate(campo("VENCIMENTO")),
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
    // An entry is outgoing only outside kLancamentosOB and only when Text1 parses to more than
    // zero. A Text1 of zero, or one that does not parse, reads the amount from Text3 instead. A
    // kLancamentosOB entry is always incoming, and its purpose is cleared.
    const bool saida = tabela != kLancamentosOB && ptbr::parseAmount(r.value("Text1").toString(), &ok) > 0 && ok;
    Espelho e = espelhoDosCampos([&r](const QString& campo) { return r.value(campo).toString(); }, saida);
    if (tabela == kLancamentosOB) e.referente.clear();
    return e;
}

namespace {
// What an entry's row says of its posting: the dates, purpose, payee, amounts, account, form and payee codes.
const accounts::PosicoesPagar kEspelhadas =
    accounts::posicoes({{0, 2}, {4, 5}, {7, 7}, {13, 17}, {19, 21}, {24, 25}, {30, 30}, {34, 36}});

// What an entry's save posted, and whether its purpose came from the entry (the ministers' tithes keep the
// month there instead).
struct Postada {
    accounts::LinhaPagar linha;
    bool comDescricao = true;
};
Postada postadaDe(const QString& tabela, const QSqlRecord& r)
{
    return {espelhoDeLancamento(espelhoDoLancamento(tabela, r)), tabela != kLancamentosOB};
}

// Whether the row still shows that posting: paid, with its date, payee, amount, account and purpose.
bool mostra(const accounts::LinhaPagar& l, const Postada& p)
{
    // The purpose position 1 joins the compared positions only when the posting took its purpose
    // from the entry.
    accounts::PosicoesPagar chave = accounts::posicoes({{0, 0}, {2, 2}, {4, 4}, {15, 15}});
    if (p.comDescricao) chave.set(1);
    return l.pago == 1 && (accounts::diferencas(l, p.linha) & chave).none();
}

// The entry's paid posting: its number's row that shows what the entry's save posted from the row.
std::optional<qint64> postagemDe(const QString& ficha, const Postada& postada)
{
    // Returns the first row under this doc that still matches. Rows that share the doc but were
    // changed elsewhere are skipped.
    for (const accounts::PagarLido& l : accounts::lerPagarDoDoc(ficha))
        if (mostra(l.linha, postada)) return l.rowid;
    return std::nullopt;
}

Error postagemNaoAchada(const QString& ficha, const accounts::LinhaPagar& postada)
{
    const QString tela = telaDaPostagem(postada);
    return Error(Error::kChangedElsewhere, "O lançamento " + ficha + " não foi alterado: a sua conta em " + tela +
                                               " (Doc " + ficha + ", " + postada.valor +
                                               ") foi alterada ou excluída depois de lançada. Altere-a em " + tela +
                                               " e este lançamento aqui, ou exclua-o e lance-o de novo.");
}

// The entry's row as a change writes it: its text fields take the texts written.
QSqlRecord comCampos(QSqlRecord r, const Campos& campos)
{
    // Only fields the record has are overwritten; the rest of the given fields are ignored.
    for (const auto& [campo, valor] : campos)
        if (r.contains(campo)) r.setValue(campo, valor);
    return r;
}

// The posting positions a change of the entry from `antes` to `depois` writes.
accounts::PosicoesPagar mudancasDaPostagem(const QString& tabela, const Postada& antes, const Postada& depois)
{
    // Only the mirrored positions that differ are written, so a change that touches none of them
    // leaves the posting alone.
    accounts::PosicoesPagar quais = accounts::diferencas(antes.linha, depois.linha) & kEspelhadas;
    // The ministers' tithe posting's purpose is no field of the entry: a change leaves it.
    if (tabela == kLancamentosOB) quais.reset(1);
    return quais;
}
} // namespace

// The entry row is written first, checked against carregado; a false from that step returns before
// the commit. The old posting is computed from the stored row and the new one from that row with
// the new fields. When a mirrored position changes but no posting still shows the old one, the
// error is thrown before the commit.
bool alterarLancamento(const QString& tabela, const QString& ficha, const Campos& campos, const QSqlRecord& carregado)
{
    db::Transaction t(DataFile::Main);
    const auto antes = registroPorFicha(tabela, ficha);
    if (!antes || !alterarLinhasNaTransacao(DataFile::Main, tabela, campos, "Ficha", ficha, carregado)) return false;
    const Postada postada = postadaDe(tabela, *antes);
    const Postada agora = postadaDe(tabela, comCampos(*antes, campos));
    if (const accounts::PosicoesPagar quais = mudancasDaPostagem(tabela, postada, agora); quais.any()) {
        const auto rowid = postagemDe(ficha, postada);
        if (!rowid) throw postagemNaoAchada(ficha, postada.linha);
        accounts::alterarPagarNaTransacao(*rowid, agora.linha, quais);
    }
    t.commit();
    return true;
}

// Runs the same posting search as alterarLancamento without writing anything; an entry that is not
// found passes silently.
void conferirAlteracao(const QString& tabela, const QString& ficha, const Campos& campos)
{
    const auto antes = registroPorFicha(tabela, ficha);
    if (!antes) return;
    const Postada postada = postadaDe(tabela, *antes);
    if (mudancasDaPostagem(tabela, postada, postadaDe(tabela, comCampos(*antes, campos))).any() &&
        !postagemDe(ficha, postada))
        throw postagemNaoAchada(ficha, postada.linha);
}

namespace {
// The entry as its delete tells its posting apart: the row shows what it posted, or still holds its payee and
// account (a payable of Contas a Pagar that only shares the number holds others).
accounts::Postador postadorDe(const QString& tabela, const QSqlRecord& r)
{
    // Gives two tests: one needs the full match that mostra checks, the looser one needs only
    // positions 15 and 36 to agree.
    Postada p = postadaDe(tabela, r);
    p.linha.doc = r.value("Ficha").toString();
    return {p.linha, [p](const accounts::LinhaPagar& l) { return mostra(l, p); },
            [p](const accounts::LinhaPagar& l) {
                return (accounts::diferencas(l, p.linha) & accounts::posicoes({{15, 15}, {36, 36}})).none();
            }};
}
} // namespace

std::optional<PostagemDoLancamento> postagemDoLancamento(const QString& tabela, const QString& ficha)
{
    const auto r = registroPorFicha(tabela, ficha);
    if (!r) return std::nullopt;
    // The other table's entry of the same number posted under the same doc.
    QList<accounts::Postador> outros;
    // The same ficha in the other table is handed over so that its posting is not taken for this
    // entry's.
    const QString outraTabela = tabela == kLancamentosOB ? kLancamentos : kLancamentosOB;
    if (const auto o = registroPorFicha(outraTabela, ficha)) outros << postadorDe(outraTabela, *o);
    return accounts::acharPostagem(postadorDe(tabela, *r), outros, accounts::lerPagarDoDoc(ficha), "do Doc " + ficha);
}

bool excluirLancamento(const QString& tabela, const QString& ficha, const QSqlRecord& carregado,
                       const std::optional<PostagemDoLancamento>& vista, bool comAlterada)
{
    db::Transaction t(DataFile::Main);
    // The unchanged check runs only when the loaded record is this very ficha.
    if (carregado.value("Ficha").toString() == ficha)
        db::confirmUnchanged(DataFile::Main, tabela, "Ficha", ficha, carregado, {}, true);
    const auto agora = postagemDoLancamento(tabela, ficha);
    // With no entry found, nothing is deleted, neither posting nor row.
    if (!agora) return false;
    accounts::excluirPostagens({*agora}, vista ? QList<PostagemDoLancamento>{*vista} : QList<PostagemDoLancamento>{},
                               comAlterada);
    db::Query q(DataFile::Main, QString("DELETE FROM %1 WHERE Ficha = ?").arg(tabela));
    q.bind(ficha).exec();
    // The result says whether any entry row was deleted; the transaction commits either way.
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
    // Only unpaid payables with tipoID 0 due between the two dates, both included, compared as ISO
    // date texts.
    query("tipoID = 0 AND pago = 0 AND vencimento >= ? AND vencimento <= ?", {ptbr::toIso(de), ptbr::toIso(ate)});
}

bool baixarProgramado(qint64 rowid, const QDate& pagamento, const QString& pago, const QString& pagotexto,
                      const QString& usuario, const QDate& datahora, const QSqlRecord& listado)
{
    // Only positions 5–6, 9 and 22–23 are written, together with listado. A pago text that does
    // not parse leaves pago at its default.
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
