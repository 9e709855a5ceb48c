#include "school/escola.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include <QHash>
#include <QSqlRecord>
#include <cmath>
#include <map>

namespace orv::escola {

double numeroInicial(const QString& texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    const int inicio = i;
    while (i < t.size() && t[i].isDigit()) ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
    }
    if (i == inicio) return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

namespace {
// Before a read: the data file opened, its own trouble found at its opening (the record of its schema files read
// first) said in a read's words, that the data could not be read. Within a write the file is open already.
void abrirParaLer(DataFile arquivo)
{
    try {
        db::open(arquivo);
    } catch (const Error& e) {
        const qsizetype dois = e.detail().indexOf(':');
        bool ok = false;
        const int codigo = e.detail().left(dois).toInt(&ok);
        if (e.fileTrouble().isEmpty() || !ok) throw;
        const auto lida = db::fileTroubleError(codigo, dataFilePath(arquivo), e.detail().mid(dois + 1).trimmed(), true);
        if (!lida) throw;
        throw *lida;
    }
}
} // namespace

std::optional<Pacote> pacote(DataFile arquivo, const QString& nome)
{
    abrirParaLer(arquivo);
    db::Query q(arquivo, "SELECT produtoID, nome, preco, estoque, custo, descricao FROM produto WHERE nome = ?");
    q.bind(nome).exec();
    if (!q.next()) return std::nullopt;
    return Pacote{q.value(0).toString(),   q.value(1).toString(), q.value(2).toString(),
                  q.value(3).toLongLong(), q.value(4).toString(), q.value(5).toString()};
}

void moverEstoque(DataFile arquivo, const QList<MovimentoDeEstoque>& movimentos)
{
    // One statement a package, whatever number of lines it has; the names as the data file matches them.
    std::map<QString, MovimentoDeEstoque> porPacote;
    for (const MovimentoDeEstoque& m : movimentos) {
        auto [it, novo] = porPacote.try_emplace(db::fold(m.nome), m);
        if (novo) continue;
        it->second.retirada += m.retirada;
        if (m.preco) it->second.preco = m.preco;
    }
    for (const auto& [chave, m] : porPacote) {
        if (m.preco) {
            db::execute(arquivo, "UPDATE produto SET estoque = COALESCE(estoque, 0) - ?, preco = ? WHERE nome = ?",
                        {m.retirada, *m.preco, m.nome});
        } else if (m.retirada != 0) {
            db::execute(arquivo, "UPDATE produto SET estoque = COALESCE(estoque, 0) - ? WHERE nome = ?",
                        {m.retirada, m.nome});
        }
    }
}

namespace {
// Where the lines of a desk are stored: the table, its package and quantity columns, in that data file.
struct TabelaDeLinhas {
    const char *tabela, *pacote, *quantidade;
};
TabelaDeLinhas tabelaDeLinhas(DataFile arquivo)
{
    if (arquivo == DataFile::School) return {"itens1", "Descricao", "Qtde"};
    return {"itens2", "descricaoitem", "qtde"};
}
} // namespace

QList<LinhaGuardada> linhasGuardadas(DataFile arquivo, qint64 numero)
{
    abrirParaLer(arquivo);
    const TabelaDeLinhas t = tabelaDeLinhas(arquivo);
    db::Query q(arquivo, QString("SELECT rowid, %1, %2 FROM %3 WHERE orcamento = ? ORDER BY orcamentoid")
                             .arg(t.pacote, t.quantidade, t.tabela));
    q.bind(numero).exec();
    QList<LinhaGuardada> l;
    while (q.next()) l.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return l;
}

namespace {
// Inside the write's transaction: that stored line as the desk holds it, still so; otherwise Error::changedElsewhere.
void conferirLinhaGuardada(DataFile arquivo, qint64 numero, const LinhaGuardada& g)
{
    const TabelaDeLinhas t = tabelaDeLinhas(arquivo);
    db::Query q(
        arquivo,
        QString("SELECT %1, %2 FROM %3 WHERE rowid = ? AND orcamento = ?").arg(t.pacote, t.quantidade, t.tabela));
    q.bind(g.linha).bind(numero).exec();
    if (!q.next() || q.value(0).toString() != g.pacote || q.value(1).toString() != g.quantidade)
        throw Error::changedElsewhere();
}
} // namespace

void removerLinhasGuardadas(DataFile arquivo, qint64 numero, const QList<LinhaGuardada>& linhas)
{
    for (const LinhaGuardada& g : linhas) {
        conferirLinhaGuardada(arquivo, numero, g);
        db::execute(arquivo, QString("DELETE FROM %1 WHERE rowid = ?").arg(tabelaDeLinhas(arquivo).tabela), {g.linha});
    }
}

namespace {
std::optional<QString> primeiro(const QString& sql, const QString& valor)
{
    abrirParaLer(DataFile::School);
    db::Query q(DataFile::School, sql);
    q.bind(valor).exec();
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}
} // namespace

std::optional<QString> codigoDoCargo(const QString& cargo)
{
    return primeiro("SELECT COD FROM registro WHERE registro = ? ORDER BY rowid", cargo);
}

std::optional<QString> numeroDaOpcao(const QString& nome)
{
    return primeiro("SELECT numero FROM opcoes WHERE nome = ? ORDER BY rowid", nome);
}

bool grupoExiste(const QString& nome)
{
    return primeiro("SELECT nome FROM fornecedor WHERE nome = ? ORDER BY rowid", nome).has_value();
}

QStringList totalFichas(const QString& prefixo)
{
    abrirParaLer(DataFile::School);
    db::Query q(DataFile::School, "SELECT contardeorcamento FROM totalFichas WHERE contardeorcamento LIKE ? ESCAPE "
                                  "'\\' ORDER BY contardeorcamento");
    q.bind(db::likeEscape(prefixo) + "%").exec();
    QStringList l;
    while (q.next()) l << q.value(0).toString();
    return l;
}

namespace {
LinhaDeInscricao linhaLida(const QSqlRecord& r)
{
    LinhaDeInscricao l;
    // A field with no value reads empty on both engines (the server's driver gives a number's NULL as 0).
    for (int i = 0; i < r.count(); ++i)
        l.campos.insert(r.fieldName(i).toLower(), r.isNull(i) ? QString() : r.value(i).toString());
    l.rowid = l.campos.value("linha").toLongLong();
    l.lida = r;
    return l;
}
} // namespace

std::optional<LinhaDeInscricao> inscricaoPorNome(const QString& nome)
{
    abrirParaLer(DataFile::School);
    // A name picked from the list prefers the row with exactly that text over one that only
    // matches under the text rules.
    db::Query q(DataFile::School, "SELECT rowid AS linha, * FROM itens1 WHERE cliente = ? ORDER BY orcamentoid");
    q.bind(nome).exec();
    std::optional<QSqlRecord> achada;
    while (q.next()) {
        const bool exata = q.raw().record().value("cliente").toString() == nome;
        if (exata || !achada) achada = q.raw().record();
        if (exata) break;
    }
    if (!achada) return std::nullopt;
    return linhaLida(*achada);
}

std::optional<LinhaDeInscricao> inscricaoGravada(qint64 rowid)
{
    abrirParaLer(DataFile::School);
    db::Query q(DataFile::School, "SELECT rowid AS linha, * FROM itens1 WHERE rowid = ?");
    q.bind(rowid).exec();
    if (!q.next()) return std::nullopt;
    return linhaLida(q.raw().record());
}

std::optional<LinhaDeInscricao> inscricaoPorNumero(qint64 numero)
{
    abrirParaLer(DataFile::School);
    db::Query q(DataFile::School,
                "SELECT rowid AS linha, * FROM itens1 WHERE orcamento = ? ORDER BY orcamentoid LIMIT 1");
    q.bind(numero).exec();
    if (!q.next()) return std::nullopt;
    return linhaLida(q.raw().record());
}

qint64 proximaInscricao() { return db::scalar(DataFile::School, "SELECT MAX(orcamento) FROM itens1").toLongLong() + 1; }

namespace {
// The named columns of itens1, as the code spells them (the data file's names are found ignoring case).
const QStringList& colunasDeItens1()
{
    static const QStringList nomes = [] {
        QStringList l;
        for (const db::Column& c : db::columns(DataFile::School, "itens1")) l << c.name;
        return l;
    }();
    return nomes;
}

QString coluna(const QString& campo)
{
    for (const QString& c : colunasDeItens1())
        if (c.compare(campo, Qt::CaseInsensitive) == 0) return '"' + c + '"';
    throw Error(3265, "Item não encontrado nesta coleção: " + campo);
}

// A line's own columns, in the order of LinhaDePacote.
const char* const kColunasDaLinha[] = {"produtoid", "Qtde", "Descricao", "valortotal", "preco", "custo"};

// One row per line: the columns in that order, each with the registration's value, the line's own from the line.
void incluirLinhas(const QStringList& ordem, const QHash<QString, QVariant>& comuns, const QList<LinhaDePacote>& linhas)
{
    const QString insert =
        QString("INSERT INTO itens1 (%1) VALUES (%2)").arg(ordem.join(", "), QStringList(ordem.size(), "?").join(", "));
    for (const LinhaDePacote& l : linhas) {
        db::Query q(DataFile::School, insert);
        QHash<QString, QVariant> valores = comuns;
        const QString daLinha[] = {l.produtoid, l.Qtde, l.Descricao, l.valortotal, l.preco, l.custo};
        for (int i = 0; i < 6; ++i) valores[coluna(kColunasDaLinha[i])] = daLinha[i];
        for (const QString& c : ordem) q.bind(valores.value(c));
        q.exec();
    }
}

// New lines of a stored registration: rows holding what that row holds, each with its own line.
void incluirLinhasComo(qint64 rowid, const QList<LinhaDePacote>& linhas)
{
    QStringList ordem;
    for (const QString& c : colunasDeItens1())
        if (c.compare("orcamentoid", Qt::CaseInsensitive) != 0) ordem << coluna(c);
    db::Query modelo(DataFile::School, QString("SELECT %1 FROM itens1 WHERE rowid = ?").arg(ordem.join(", ")));
    modelo.bind(rowid).exec();
    if (!modelo.next()) return;
    QHash<QString, QVariant> comuns;
    for (int i = 0; i < ordem.size(); ++i) comuns[ordem[i]] = modelo.value(i);
    incluirLinhas(ordem, comuns, linhas);
}
} // namespace

qint64 salvarInscricao(const NovaInscricao& inscricao,
                       const std::function<QList<accounts::LinhaPagar>(qint64 numero)>& parcelas)
{
    // The registration's file first: where the two cannot commit as one, it is the part stored first.
    db::Transaction t({DataFile::School, DataFile::Main});
    const qint64 numero = db::nextNumber(DataFile::School, "itens1", "orcamento");
    db::noteSaving(numero);

    // Column -> value in writing order; the line's own columns replace a named field of the same name.
    QStringList ordem;
    QHash<QString, QVariant> comuns;
    const auto por = [&](QHash<QString, QVariant>& h, const QString& campo, const QVariant& v) {
        const QString c = coluna(campo);
        if (!ordem.contains(c)) ordem << c;
        h[c] = v;
    };
    for (const auto& [campo, valor] : inscricao.campos) por(comuns, campo, valor);
    por(comuns, "norcamento", QString::number(numero));
    por(comuns, "orcamento", numero);
    por(comuns, "data", ptbr::toIso(inscricao.data));
    for (const char* c : kColunasDaLinha) por(comuns, c, QString());
    incluirLinhas(ordem, comuns, inscricao.linhas);
    moverEstoque(DataFile::School, inscricao.estoque);
    const QList<accounts::LinhaPagar> lancadas = parcelas(numero);
    for (const accounts::LinhaPagar& p : lancadas) accounts::incluirPagar(p);
    try {
        t.commit();
    } catch (const db::PartlyStored& e) {
        // Nothing was to be posted: the registration is stored whole.
        if (!lancadas.isEmpty()) throw InscricaoSemParcelas({numero, lancadas}, e);
    }
    return numero;
}

InscricaoSemParcelas::InscricaoSemParcelas(const ParcelasPendentes& p, const Error& causa, bool deNovo)
    : Error(kPartlyStored,
            QString("A inscrição Nº %1 e o estoque dos seus pacotes %2 gravados, mas as parcelas dela %3 foram "
                    "lançadas em Contas a Receber. Clique em SALVAR de novo para lançá-las; a inscrição não será "
                    "gravada outra vez.")
                    .arg(p.numero)
                    .arg(deNovo ? "estão" : "foram", deNovo ? "ainda não" : "não") +
                (causa.fileTrouble().isEmpty() ? QString() : " " + causa.fileTrouble())),
      pendentes(p)
{
    withDetail(causa.detail().isEmpty() ? causa.description() : causa.detail());
}

std::optional<qint64> primeiraLinhaDe(const QString& nome)
{
    abrirParaLer(DataFile::School);
    const QVariant v =
        db::scalar(DataFile::School, "SELECT rowid FROM itens1 WHERE cliente = ? ORDER BY orcamentoid", {nome});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

bool linhaEDe(qint64 rowid, const QString& nome)
{
    abrirParaLer(DataFile::School);
    return db::scalar(DataFile::School, "SELECT COUNT(*) FROM itens1 WHERE rowid = ? AND cliente = ?", {rowid, nome})
               .toLongLong() > 0;
}

bool inscricaoExiste(qint64 numero)
{
    abrirParaLer(DataFile::School);
    return db::scalar(DataFile::School, "SELECT COUNT(*) FROM itens1 WHERE orcamento = ?", {numero}).toLongLong() > 0;
}

bool InscricaoAlterada::totalMudou() const
{
    bool lidoAntes = false, lidoAgora = false;
    const double antes = ptbr::parseAmount(totalAntes, &lidoAntes), agora = ptbr::parseAmount(total, &lidoAgora);
    if (lidoAntes && lidoAgora) return std::llround(antes * 100) != std::llround(agora * 100);
    return totalAntes.trimmed() != total.trimmed();
}

double lerQuantia(const QString& texto, bool* ok)
{
    bool lido = false;
    const double v = texto.trimmed().isEmpty() ? 0 : ptbr::parseAmount(texto, &lido);
    if (ok) *ok = texto.trimmed().isEmpty() || lido;
    return lido ? v : 0;
}

namespace {
// The stored rows of itens1 whose key column holds the key (a registration's number, or a row), every field as text.
QStringList linhasDaInscricao(const QString& chave, const QVariant& valor)
{
    db::Query q(DataFile::School, QString("SELECT * FROM itens1 WHERE %1 = ? ORDER BY rowid").arg(chave));
    q.bind(valor).exec();
    QStringList linhas;
    while (q.next()) {
        const QSqlRecord r = q.raw().record();
        QStringList campos;
        for (int i = 0; i < r.count(); ++i) campos << (r.isNull(i) ? QStringLiteral("\\N") : r.value(i).toString());
        linhas << campos.join(QChar(0x1f));
    }
    return linhas;
}

// Fields to write, in order, by their column in itens1 (a field named twice takes its last value).
class Escritas {
public:
    void por(const QString& campo, const QVariant& valor)
    {
        const QString c = coluna(campo);
        if (!m_valores.contains(c)) m_ordem << c;
        m_valores[c] = valor;
    }
    void por(const Campos& campos)
    {
        for (const auto& [campo, valor] : campos) por(campo, valor);
    }
    QString valor(const QString& campo, const QString& senao) const
    {
        return m_valores.value(coluna(campo), senao).toString();
    }
    bool vazia() const { return m_ordem.isEmpty(); }
    QStringList nomes() const
    {
        QStringList l;
        for (const QString& c : m_ordem) l << QString(c).remove('"');
        return l;
    }
    // UPDATE itens1 of the rows whose key column holds the key.
    void gravar(const QString& chave, const QVariant& valorDaChave) const
    {
        if (vazia()) return;
        QStringList sets;
        QVariantList binds;
        for (const QString& c : m_ordem) {
            sets << c + " = ?";
            binds << m_valores.value(c);
        }
        binds << valorDaChave;
        db::execute(DataFile::School, QString("UPDATE itens1 SET %1 WHERE %2 = ?").arg(sets.join(", "), chave), binds);
    }

private:
    QStringList m_ordem;
    QHash<QString, QVariant> m_valores;
};

} // namespace

InscricaoAlterada alterarInscricao(qint64 rowid, const AlteracaoDeInscricao& alteracao, const QSqlRecord& carregada)
{
    Escritas inscricao, linha;
    inscricao.por(alteracao.inscricao);
    linha.por(alteracao.linha);
    std::optional<db::Transaction> t;
    if (alteracao.parcelas) t.emplace(std::initializer_list<DataFile>{DataFile::School, DataFile::Main});
    else t.emplace(DataFile::School);
    // The row the desk shows: what another workstation changed since is not overwritten unseen, the figures
    // that follow from the line included.
    if (carregada.value("linha").toLongLong() == rowid) {
        QStringList nomes = inscricao.nomes() + linha.nomes();
        nomes << "produtoid"
              << "valortotal"
              << "custo"
              << "totalcupom"
              << "saldo";
        nomes.removeDuplicates();
        db::confirmUnchanged(DataFile::School, "itens1", "rowid", rowid, carregada, nomes);
    }
    db::holdRows(DataFile::School, "itens1", "rowid", rowid);
    db::Query antes(DataFile::School,
                    "SELECT orcamento, Descricao, Qtde, preco, totalcupom, saldo, sinal, parcelas, datapar FROM itens1 "
                    "WHERE rowid = ?");
    antes.bind(rowid).exec();
    InscricaoAlterada feita;
    if (!antes.next()) return feita;
    // The registration: every row of its number, never another registration of the same name.
    const QVariant numero = antes.value(0);
    const bool numerada = !numero.isNull();
    if (numerada) {
        feita.numero = numero.toLongLong();
        db::holdRows(DataFile::School, "itens1", "orcamento", numero);
    }
    const auto comoGravada = [&] {
        return numerada ? linhasDaInscricao("orcamento", numero) : linhasDaInscricao("rowid", rowid);
    };
    const QStringList gravadaAntes = comoGravada();
    const QString pacoteAntes = antes.value(1).toString(), qtdeAntes = antes.value(2).toString(),
                  precoAntes = antes.value(3).toString();
    feita.totalAntes = antes.value(4).toString();
    feita.saldoAntes = antes.value(5).toString();
    feita.sinalAntes = antes.value(6).toString();
    feita.parcelasAntes = antes.value(7).toString();
    feita.vencimentoAntes = antes.value(8).toString();

    QString pacoteNovo = linha.valor("Descricao", pacoteAntes);
    const QString qtdeNova = linha.valor("Qtde", qtdeAntes), precoNovo = linha.valor("preco", precoAntes);
    const bool outroPacote = db::fold(pacoteNovo) != db::fold(pacoteAntes);
    const bool linhaMudou = outroPacote || qtdeNova != qtdeAntes || precoNovo != precoAntes;
    if (outroPacote) {
        // The line is the new package's: its code and cost, under its own name.
        const auto p = pacote(DataFile::School, pacoteNovo);
        if (!p) throw Error::noCurrentRecord();
        pacoteNovo = p->nome;
        linha.por("Descricao", p->nome);
        linha.por("produtoid", p->produtoID);
        linha.por("custo", p->custo);
    }
    if (linhaMudou) linha.por("valortotal", ptbr::formatAmount(lerQuantia(qtdeNova) * lerQuantia(precoNovo)));
    // What the row held gives its stock back; what it holds now takes it.
    moverEstoque(DataFile::School, {{pacoteAntes, -qint64(numeroInicial(qtdeAntes)), std::nullopt},
                                    {pacoteNovo, qint64(numeroInicial(qtdeNova)), std::nullopt}});
    if (numerada) inscricao.gravar("orcamento", numero);
    else linha.por(alteracao.inscricao);
    linha.gravar("rowid", rowid);
    // The lines of the registration the desk holds, as it shows them: new rows first, as the row changed (which a
    // line removed may be).
    bool linhasMudaram = false;
    if (numerada && alteracao.linhasDe == feita.numero) {
        if (!alteracao.novas.isEmpty()) incluirLinhasComo(rowid, alteracao.novas);
        for (const auto& [guardada, l] : alteracao.mudadas) {
            conferirLinhaGuardada(DataFile::School, *feita.numero, guardada);
            Escritas mudada;
            const QString daLinha[] = {l.produtoid, l.Qtde, l.Descricao, l.valortotal, l.preco, l.custo};
            for (int i = 0; i < 6; ++i) mudada.por(kColunasDaLinha[i], daLinha[i]);
            mudada.gravar("rowid", guardada.linha);
        }
        removerLinhasGuardadas(DataFile::School, *feita.numero, alteracao.removidas);
        moverEstoque(DataFile::School, alteracao.estoque);
        linhasMudaram = !alteracao.novas.isEmpty() || !alteracao.mudadas.isEmpty() || !alteracao.removidas.isEmpty();
    }

    feita.total = inscricao.valor("totalcupom", feita.totalAntes);
    feita.saldo = inscricao.valor("saldo", feita.saldoAntes);
    feita.sinal = inscricao.valor("sinal", feita.sinalAntes);
    feita.parcelas = inscricao.valor("parcelas", feita.parcelasAntes);
    feita.vencimento = inscricao.valor("datapar", feita.vencimentoAntes);
    if (linhaMudou || linhasMudaram) {
        // The registration's total is the sum of its stored lines; the balance follows it unless it was typed.
        double soma = 0;
        db::Query linhas(DataFile::School, numerada ? "SELECT valortotal FROM itens1 WHERE orcamento = ?"
                                                    : "SELECT valortotal FROM itens1 WHERE rowid = ?");
        linhas.bind(numerada ? numero : QVariant(rowid)).exec();
        while (linhas.next()) soma += lerQuantia(linhas.value(0).toString());
        Escritas totais;
        feita.total = ptbr::formatAmount(soma);
        totais.por("totalcupom", feita.total);
        if (alteracao.saldoSegueOTotal && feita.totalMudou()) {
            feita.saldo = ptbr::formatAmount(soma - lerQuantia(feita.sinal));
            totais.por("saldo", feita.saldo);
        }
        totais.gravar(numerada ? "orcamento" : "rowid", numerada ? numero : QVariant(rowid));
    }
    QList<accounts::LinhaPagar> novas;
    if (alteracao.parcelas && numerada) {
        TermosDasParcelas termos = alteracao.parcelas->termos;
        termos.saldo = lerQuantia(feita.saldo);
        novas = LancaParcelas(termos, *feita.numero);
        feita.parcelasSeguem = refazerParcelas(*feita.numero, alteracao.parcelas->lancadas, novas);
    }
    feita.inscricaoMudou = comoGravada() != gravadaAntes;
    try {
        t->commit();
    } catch (const db::PartlyStored& e) {
        // Two SQLite files: the registration stored as changed, the instalments it still had to post refused.
        if (!feita.parcelasSeguem || novas.isEmpty() || !alteracao.parcelas->lancadas.isEmpty()) throw;
        throw InscricaoSemParcelas({*feita.numero, novas}, e, true);
    }
    return feita;
}

} // namespace orv::escola
