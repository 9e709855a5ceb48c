/*
 * Data access for the cash-book table "caixa" and its lookups in the main data file. New lines go
 * through salvarLinhaCaixa, which normalizes amounts, fills blanks with placeholders, checks codes
 * as numbers and fills the entry month's three columns. lancarLinhaCaixa wraps that in
 * db::savingNoted. alterarLinhaCaixa and excluirLinhaCaixa confirm, inside a transaction, that the
 * row still holds the shown record before writing. exportarCaixa writes every line with cod > 0 as
 * semicolon-separated windows-1252 text. ModeloCaixa and listarCaixa give the paged grid its
 * formatting, order and filter.
 */
#include "fiscal/caixadados.h"
#include "common/linhas.h"
#include "platform/os/settings.h"
#include "platform/ui/pagedquery.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/os/ptbr.h"
#include <QFile>
#include <QStringEncoder>
#include <QStringList>

namespace orv::fiscal {
namespace {

const QStringList kMeses{"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
// The 69 columns in the upload file's order.
QStringList colunas()
{
    QStringList c{"cod",     "data",       "data2",    "conta",      "historico",     "entrada",  "saida",
                  "pago",    "descricao2", "codcong",  "codcongtxt", "congregacao",   "usuario",  "datahora",
                  "codhis",  "dataconf",   "coduser",  "codsetor",   "setor",         "datauser", "LABEL10",
                  "LABEL11", "LABEL12",    "contanum", "CODGRUPO",   "DESCRICAOGRUPO"};
    // Each month adds three columns in order, such as "jan08", "jan08vrent", "jan08vrsaida", from
    // jan to dez.
    for (const auto& m : kMeses) c << m + "08" << m + "08vrent" << m + "08vrsaida";
    c << "conferido"
      << "codconferido"
      << "obs"
      << "codent"
      << "codenttxt"
      << "entidade"
      << "cnpj";
    return c;
}
// Columns held as ISO dates; the upload writes them day/month/year.
const QStringList kDatas{"data", "data2", "datahora"};

// Only truly empty text takes the default; a text of blanks is kept as it is.
QString ouPadrao(const QString& texto, const QString& padrao) { return texto.isEmpty() ? padrao : texto; }

// An amount box as stored: empty is "0,00"; a text that is no amount is refused.
QString valor(const QString& texto, const QString& campo)
{
    // Blank text counts as zero. Any other text is parsed and reformatted, so every stored amount
    // has formatAmount's form. A text that does not parse throws wrongTypeError naming the field.
    if (texto.trimmed().isEmpty()) return ptbr::formatAmount(0);
    bool ok = false;
    const double v = ptbr::parseAmount(texto, &ok);
    if (!ok) throw db::wrongTypeError(campo);
    return ptbr::formatAmount(v);
}

// A code held as a number: digits only.
qint64 numero(const QString& texto, const QString& campo)
{
    bool ok = false;
    // Surrounding blanks are ignored, so " 12 " is 12, while "12a" or blank text is refused.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || texto.trimmed().isEmpty()) throw db::wrongTypeError(campo);
    return n;
}

// The upload format has no quoting: a separator becomes "," and a line break one blank.
QString campoUpload(const QString& texto)
{
    QString s = texto;
    // "\r\n" is replaced first so a Windows line break becomes one blank rather than two.
    s.replace("\r\n", " ");
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    s.replace(';', ',');
    return s;
}

} // namespace

QByteArray em1252(const QString& texto)
{
    // The whole text is encoded at once. Only when some character cannot be encoded is it redone
    // character by character with fresh encoders, so each failing character becomes "?" and the
    // others keep their bytes.
    QStringEncoder enc("windows-1252");
    QByteArray out = enc.encode(texto);
    if (!enc.hasError()) return out;
    out.clear();
    for (const QChar c : texto) {
        QStringEncoder um("windows-1252");
        const QByteArray b = um.encode(QString(c));
        out += um.hasError() ? QByteArray("?") : b;
    }
    return out;
}

QString codigoFavorecido(const QString& tipo, const QString& numero)
{
    // The number is zero-padded to 8 digits after the type: ("X", " 42") gives "X00000042". A text
    // that is not a number reads as 0.
    return tipo + QString("%1").arg(numero.trimmed().toLongLong(), 8, 10, QChar('0'));
}

// Every conversion that can throw runs before the insert, so a bad amount or code leaves the table
// untouched. The account must be digits: an empty one becomes "." and the contanum check refuses
// it. An empty congregation becomes "0" and passes. codent has no default.
qint64 salvarLinhaCaixa(LinhaCaixa l)
{
    const QString entrada = valor(l.entrada, "entrada");
    const QString saida = valor(l.saida, "saida");
    const QString conta = ouPadrao(l.conta, ".");
    const QString codcong = ouPadrao(l.codcong, "0");
    const qint64 contanum = numero(conta, "contanum");
    const qint64 codcongnum = numero(codcong, "codcong");
    const qint64 codent = numero(l.codent, "codent");
    const QString data = ptbr::formatDate(l.data);

    QStringList nomes{
        "data",       "data2",        "conta",   "historico", "entrada",   "saida",    "descricao2", "codcong",
        "codcongtxt", "congregacao",  "usuario", "datahora",  "codhis",    "dataconf", "coduser",    "codsetor",
        "setor",      "datauser",     "LABEL10", "LABEL11",   "LABEL12",   "contanum", "CODGRUPO",   "DESCRICAOGRUPO",
        "conferido",  "codconferido", "obs",     "codent",    "codenttxt", "entidade", "cnpj"};
    // The values match nomes by position, so an added column needs an entry at the same index in
    // both lists. data, data2 and datahora are stored as ISO text; dataconf and datauser are
    // stored as pt-BR dates.
    QVariantList valores{ptbr::toIso(l.data),
                         ptbr::toIso(l.data),
                         conta,
                         ouPadrao(l.historico, "."),
                         entrada,
                         saida,
                         ouPadrao(l.descricao2, "."),
                         codcongnum,
                         codcong,
                         ouPadrao(l.congregacao, "."),
                         l.usuario,
                         ptbr::toIso(l.datahora),
                         ouPadrao(l.codhis, "."),
                         ptbr::formatDate(l.dataconf),
                         l.coduser,
                         ouPadrao(l.codsetor, "0"),
                         ouPadrao(l.setor, "."),
                         ptbr::formatDate(l.datahora),
                         ouPadrao(l.label10, "."),
                         ouPadrao(l.label11, "."),
                         ouPadrao(l.label12, "0"),
                         contanum,
                         l.codgrupo,
                         l.descricaogrupo,
                         ouPadrao(l.conferido, "."),
                         ouPadrao(l.codconferido, "0"),
                         ouPadrao(l.obs, "0"),
                         codent,
                         l.codent,
                         l.entidade,
                         l.cnpj};
    // The month block of the entry date's own month.
    const QString mes = kMeses.value(l.data.month() - 1);
    // A line dated in March adds "mar08", "mar08vrent" and "mar08vrsaida". An invalid date has
    // month 0, kMeses.value(-1) gives empty text, and no month columns are written.
    if (!mes.isEmpty()) {
        nomes << mes + "08" << mes + "08vrent" << mes + "08vrsaida";
        valores << data << entrada << saida;
    }
    // The returned code is the one lancarLinhaCaixa then reads back as cod.
    return incluirLinha(DataFile::Main, "caixa", nomes, valores);
}

qint64 lancarLinhaCaixa(const LinhaCaixa& linha)
{
    // The insert and the note of the saved row run inside one savingNoted call; the note names the
    // row by the code just returned.
    return db::savingNoted(DataFile::Main, [&] {
        const qint64 cod = salvarLinhaCaixa(linha);
        db::noteSavedRows(DataFile::Main, kCaixaGravada, "SELECT * FROM caixa WHERE cod = ?", {cod});
        return cod;
    });
}

std::optional<QSqlRecord> linhaCaixa(qint64 cod)
{
    db::Query q(DataFile::Main, "SELECT * FROM caixa WHERE cod = ?");
    q.bind(cod).exec();
    // nullopt when no line has this code.
    if (!q.next()) return std::nullopt;
    return q.raw().record();
}

bool setorExiste(const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    // A code with surrounding blanks or one that is not a number is false without a query.
    if (!ok || codigo.trimmed() != codigo) return false;
    return db::scalar(DataFile::Main, "SELECT codset FROM setor WHERE codset = ?", {n}).isValid();
}

int exportarCaixa(const QString& caminho)
{
    const QStringList nomes = colunas();
    // Columns are selected in the upload order of colunas(), and lines with cod 0 or below are
    // left out.
    db::Query q(DataFile::Main, QString("SELECT %1 FROM caixa WHERE cod > 0").arg(nomes.join(", ")));
    q.exec();
    QByteArray saida;
    int total = 0;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < nomes.size(); ++i) {
            const QVariant v = q.value(i);
            // A null value becomes an empty field.
            QString texto = v.isNull() ? QString() : v.toString();
            // A date that names no day goes as it is stored.
            if (kDatas.contains(nomes[i]))
                if (const QDate d = ptbr::fromIso(texto); d.isValid()) texto = ptbr::formatDate(d);
            campos << campoUpload(texto);
        }
        // Each line is encoded by itself and ends with CRLF. The whole file is built in memory
        // before it is opened, so a failing query writes nothing.
        saida += em1252(campos.join(';'));
        saida += "\r\n";
        ++total;
    }
    QFile f(caminho);
    // Failing to open the file, or writing fewer bytes than built, throws error 75 with the path.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(saida) != saida.size())
        throw Error(75, "Erro de caminho/arquivo: " + caminho);
    return total;
}

void prepararEntidades()
{
    // Runs only while the table is empty, so calling it again changes nothing. The first entity
    // takes codenttxt "1" and the church settings.
    if (db::scalar(DataFile::Main, "SELECT COUNT(*) FROM entidades").toLongLong() > 0) return;
    const auto& s = Settings::instance();
    db::execute(DataFile::Main,
                "INSERT INTO entidades (entidade, codenttxt, cnpj, endereco, bairro, cidade, uf, cep) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {s.value("church_name"), QString("1"), s.value("church_cnpj"), s.value("church_address"),
                 s.value("church_bairro"), s.value("church_cidade"), s.value("church_uf"), s.value("church_cep")});
}

std::optional<Entidade> entidadePorNome(const QString& nome)
{
    // linhaPorTexto does the name match; no row gives nullopt.
    const auto r = linhaPorTexto(DataFile::Main, "entidades", "entidade", nome);
    if (!r) return std::nullopt;
    auto t = [&](const char* c) { return r->value(c).toString(); };
    return Entidade{t("codenttxt"), t("entidade"), t("cnpj"), t("endereco"),
                    t("bairro"),    t("cidade"),   t("uf"),   t("cep")};
}

std::optional<QString> codigoDoSetor(const QString& nome)
{
    const auto r = linhaPorTexto(DataFile::Main, "setor", "setor", nome);
    if (!r) return std::nullopt;
    return r->value("codset").toString();
}

namespace {

// Shared by the two account lookups; campo is the PlanoContas column matched against the text.
std::optional<Conta> conta(const QString& campo, const QString& texto)
{
    const auto r = linhaPorTexto(DataFile::Main, "PlanoContas", campo, texto);
    if (!r) return std::nullopt;
    auto t = [&](const char* c) { return r->value(c).toString(); };
    return Conta{t("CODTEXTO"), t("Descricao"), t("tipo"), t("codgrupotexto"), t("DescricaoGRUPO")};
}

// Amounts of a change: formatted when typed, empty when the box is.
QString valorAlterado(const QString& texto, const QString& campo)
{
    // Blank text stays empty rather than becoming the zero amount that salvarLinhaCaixa stores.
    return texto.trimmed().isEmpty() ? QString() : valor(texto, campo);
}

// shown() picks columns by index in colunasDaGrade: 1 is the date, 4 and 5 are the amounts.
// Reordering that list changes which columns get formatted.
class ModeloCaixa : public PagedQuery {
public:
    using PagedQuery::PagedQuery;

protected:
    QVariant shown(int column, const QVariant& value) const override
    {
        if (value.isNull()) return value;
        // A date that names no day shows as it is stored.
        if (column == 1) {
            const QDate d = ptbr::fromIso(value.toString());
            return d.isValid() ? ptbr::formatDate(d) : value;
        }
        if (column == 4 || column == 5) {
            bool ok = false;
            const double v = ptbr::parseAmount(value.toString(), &ok);
            // An amount that parses shows as "R$ " plus formatAmount's form; anything else shows
            // as stored.
            return ok ? "R$ " + ptbr::formatAmount(v) : value;
        }
        return value;
    }
};

} // namespace

std::optional<Conta> contaPorCodigo(const QString& codtexto) { return conta("CODTEXTO", codtexto); }
std::optional<Conta> contaPorDescricao(const QString& descricao) { return conta("Descricao", descricao); }

std::optional<Congregacao> congregacaoPorNome(const QString& nome)
{
    const auto r = linhaPorTexto(DataFile::Main, "congregacao", "congregacao", nome);
    if (!r) return std::nullopt;
    auto t = [&](const char* c) { return r->value(c).toString(); };
    return Congregacao{t("COD"), t("congregacao"), t("setor"), t("SETORNOME")};
}

// Returns the row's name and the column given as campoNumero, both as text.
std::optional<Pessoa> pessoaPorNome(const QString& tabela, const QString& campoNumero, const QString& nome)
{
    const auto r = linhaPorTexto(DataFile::Main, tabela, "nome", nome);
    if (!r) return std::nullopt;
    return Pessoa{r->value("nome").toString(), r->value(campoNumero).toString()};
}

// Returns whether an update touched a row. Unlike saving, conta and codcong get no defaults and
// must be digits. An unknown account gives an empty group, and the sector comes from the first
// congregation row with that code by rowid, else "0" and ".".
bool alterarLinhaCaixa(qint64 cod, const LinhaCaixa& l, const QSqlRecord& mostrada,
                       const QList<std::pair<QString, QString>>& outros)
{
    const QString entrada = valorAlterado(l.entrada, "entrada");
    const QString saida = valorAlterado(l.saida, "saida");
    const qint64 codcong = numero(l.codcong, "codcong");
    const qint64 contanum = numero(l.conta, "contanum");
    const auto c = contaPorCodigo(l.conta).value_or(Conta{});
    db::Query g(DataFile::Main, "SELECT setor, SETORNOME FROM congregacao WHERE COD = ? ORDER BY rowid");
    g.bind(codcong).exec();
    const bool temCongregacao = g.next();
    // Each field written, and how: "= ?" unless said otherwise.
    struct Campo {
        QString nome;
        QVariant valor;
        QString atribuicao = {};
    };
    QList<Campo> campos{{"conta", l.conta},
                        {"historico", l.historico},
                        {"entrada", entrada},
                        {"saida", saida},
                        {"descricao2", l.descricao2},
                        {"codcong", codcong},
                        {"codcongtxt", l.codcong},
                        {"congregacao", l.congregacao},
                        {"usuario", l.usuario},
                        {"datahora", ptbr::toIso(l.datahora)},
                        {"contanum", contanum},
                        {"CODGRUPO", c.codgrupo},
                        {"DESCRICAOGRUPO", c.descricaogrupo},
                        {"codsetor", temCongregacao ? g.value(0).toString() : QString("0")},
                        {"setor", temCongregacao ? g.value(1).toString() : QString(".")}};
    if (!l.dataconfComoGravada) campos << Campo{"dataconf", ptbr::formatDate(l.dataconf)};
    // Each extra pair is named directly as a column and bound as one value.
    for (const auto& [campo, valor] : outros) campos << Campo{campo, valor};
    // Each assignment, custom or "= ?", holds exactly one "?", so binding one value per Campo in
    // list order below stays in step with the SQL.
    if (l.dataComoGravada) {
        // The date and its month stay as stored; the amounts of the month that holds the line follow its own.
        for (const QString& m : kMeses)
            for (const auto& [coluna, valor] : {std::pair{m + "08vrent", entrada}, std::pair{m + "08vrsaida", saida}})
                campos << Campo{coluna, valor,
                                QString("CASE WHEN %1 IS NULL THEN %2 ELSE ? END").arg(m + "08", coluna)};
    } else {
        // A changed date rewrites all 36 month columns: NULL everywhere except the new month.
        campos << Campo{"data", ptbr::toIso(l.data)} << Campo{"data2", ptbr::toIso(l.data)};
        // The whole month block again: the old month emptied, the new one written.
        for (int m = 0; m < 12; ++m) {
            const bool deste = m == l.data.month() - 1;
            campos << Campo{kMeses[m] + "08", deste ? QVariant(ptbr::formatDate(l.data)) : QVariant()}
                   << Campo{kMeses[m] + "08vrent", deste ? QVariant(entrada) : QVariant()}
                   << Campo{kMeses[m] + "08vrsaida", deste ? QVariant(saida) : QVariant()};
        }
    }
    QStringList nomes, sets;
    for (const Campo& f : campos) {
        nomes << f.nome;
        sets << f.nome + " = " + (f.atribuicao.isEmpty() ? QStringLiteral("?") : f.atribuicao);
    }
    std::optional<db::Transaction> t;
    // The check and the update share a transaction only when a shown record is given; an empty
    // record updates with no check.
    if (!mostrada.isEmpty()) {
        t.emplace(DataFile::Main);
        db::confirmUnchanged(DataFile::Main, "caixa", "cod", cod, mostrada, nomes);
    }
    db::Query q(DataFile::Main, QString("UPDATE caixa SET %1 WHERE cod = ?").arg(sets.join(", ")));
    for (const Campo& f : campos) q.bind(f.valor);
    q.bind(cod).exec();
    if (t) t->commit();
    return q.rowsAffected() > 0;
}

bool excluirLinhaCaixa(qint64 cod, const QSqlRecord& mostrada)
{
    // Deletion always checks the shown record first, in the same transaction as the delete.
    db::Transaction t(DataFile::Main);
    db::confirmUnchanged(DataFile::Main, "caixa", "cod", cod, mostrada, {}, true);
    db::Query q(DataFile::Main, "DELETE FROM caixa WHERE cod = ?");
    q.bind(cod).exec();
    const bool feito = q.rowsAffected() > 0;
    t.commit();
    return feito;
}

bool historicoExiste(const QString& historico)
{
    // Exact match on the history text; any one line is enough.
    return db::scalar(DataFile::Main, "SELECT cod FROM caixa WHERE historico = ? LIMIT 1", {historico}).isValid();
}

namespace {
const QList<PagedQuery::Column>& colunasDaGrade()
{
    static const QList<PagedQuery::Column> colunas{{"Cód.", "cod"},
                                                   {"Data", "data"},
                                                   {"Nº Conta", "conta"},
                                                   {"Histórico", "historico"},
                                                   {"Entrada", "entrada"},
                                                   {"Saída", "saida"},
                                                   {"desc", "descricao2"},
                                                   {"codcongtxt", "codcongtxt"},
                                                   {"congregacao", "congregacao"},
                                                   {"codhis", "codhis"},
                                                   {"dataconf", "dataconf"},
                                                   {"cod", "cod"},
                                                   {"USER", "usuario"},
                                                   {"DESCRICAOGRUPO", "DESCRICAOGRUPO"}};
    return colunas;
}
} // namespace

PagedQuery* novoModeloCaixa(QObject* parent)
{
    // Pages of 200 lines keyed by cod, first ordered by date.
    auto* m = new ModeloCaixa(DataFile::Main, "caixa", "cod", colunasDaGrade(), 200, parent);
    m->setOrder("data", true);
    // Scrolled past its first page, the grid holds every line found, and its end is as near as its top.
    m->setLength(PagedQuery::Length::CountedWhenScrolled);
    return m;
}

void listarCaixa(PagedQuery* grade, const ConsultaCaixa& c)
{
    // The typed text, escaped by db::likeEscape, is wrapped in % for a contains match, with
    // backslash declared as the escape character in como.
    const QString contem = "%" + db::likeEscape(c.texto) + "%";
    const QString como = QStringLiteral(" LIKE ? ESCAPE '\\'");
    // A text searched inside the lines: each page's lines are found first through the index that holds the
    // order and the text tested.
    grade->setKeysFirst(c.filtro == FiltroCaixa::Historico || c.filtro == FiltroCaixa::Entrada ||
                        c.filtro == FiltroCaixa::Saida);
    // An amount is stored as digits and separators only ("1.234,56"), where ignoring case and accents
    // changes nothing: the text typed is found as it is, which no line needs folding for.
    const QString guarda = QStringLiteral("instr(%1, ?) > 0");
    // A null text would bind NULL and instr would then match no line. Empty text makes instr
    // return 1, so every line shows.
    const QString digitado = c.texto.isNull() ? QStringLiteral("") : c.texto; // an empty box holds every line
    switch (c.filtro) {
    case FiltroCaixa::Todas:
        grade->setOrder("data", true);
        grade->query("cod > 0", {});
        break;
    case FiltroCaixa::Historico:
        grade->setOrder("historico", true);
        grade->query("historico" + como, {contem});
        break;
    case FiltroCaixa::Periodo:
        grade->setOrder("data", true);
        // ISO dates compare in date order as text, so BETWEEN includes both ends. Only lines with
        // codcong 1 are listed.
        grade->query("codcong = 1 AND data BETWEEN ? AND ?", {ptbr::toIso(c.inicio), ptbr::toIso(c.fim)});
        break;
    case FiltroCaixa::Entrada:
    case FiltroCaixa::OrdemEntrada:
        // Lines whose amount ptbr_num turns into no number sort as 0, together with zero amounts.
        grade->setOrderExpression("COALESCE(ptbr_num(entrada), 0)", true);
        if (c.filtro == FiltroCaixa::Entrada) grade->query(guarda.arg("entrada"), {digitado});
        else grade->query({}, {});
        break;
    case FiltroCaixa::Saida:
    case FiltroCaixa::OrdemSaida:
        grade->setOrderExpression("COALESCE(ptbr_num(saida), 0)", true);
        if (c.filtro == FiltroCaixa::Saida) grade->query(guarda.arg("saida"), {digitado});
        else grade->query({}, {});
        break;
    }
}

std::optional<QString> codigoDaCongregacao(const QString& nome)
{
    const auto r = linhaPorTexto(DataFile::Main, "congregacao", "congregacao", nome);
    if (!r) return std::nullopt;
    // Gives cod2, not the COD that congregacaoPorNome returns.
    return r->value("cod2").toString();
}

PeriodoCaixa periodoCaixa()
{
    // The two columns of the single Periodo row, start first.
    const QStringList p = linhaUnica(DataFile::Main, "Periodo", {"PERIODOINICIAL", "PERIODOFINAL"});
    return {p[0], p[1]};
}

void gravarPeriodoCaixa(const PeriodoCaixa& p)
{
    // Writes both bounds to the single Periodo row in the same column order periodoCaixa reads.
    gravarLinhaUnica(DataFile::Main, "Periodo", {"PERIODOINICIAL", "PERIODOFINAL"}, {p.inicial, p.final_});
}

} // namespace orv::fiscal
