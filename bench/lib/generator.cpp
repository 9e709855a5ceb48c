/*
 * Fills the bench's Main data file with made-up church records (sectors, congregations, lookup
 * lists, members, registrations, ministers, suppliers, accounts and receipts), using the
 * Generator's own random source and fixed word lists. Some steps read what earlier ones wrote.
 * Sectors keep their ids in m_sectors for congregations, members and ministers read congregacao
 * back, and receipts read PlanoContas. Each reader falls back to a single "SEDE" or "OFERTAS" row
 * when it finds nothing. Every method writes inside one transaction, and the bigger tables go
 * through RowBatch, which packs many rows into one multi-row INSERT. settle refreshes the engine's
 * statistics after loading, and BenchDataRoot points the settings' data root at its own directory.
 */
#include "generator.h"
#include "convention/torvesan.h"
#include "members/membros.h"
#include "ministers/obreiros.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace orv::bench {

namespace {
// Word pools for names, streets, districts and cities; pick draws uniformly from them, so each
// list must stay non-empty.
const QStringList kFirst = {"JOSÉ",   "MARIA",   "JOÃO",  "ANA",    "ANTÔNIO", "FRANCISCA", "PAULO",    "ADRIANA",
                            "CARLOS", "JULIANA", "PEDRO", "MÁRCIA", "LUCAS",   "FERNANDA",  "RAIMUNDO", "SÔNIA"};
const QStringList kLast = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA",   "RODRIGUES", "FERREIRA", "ALVES",  "PEREIRA",
                           "LIMA",  "GOMES",  "COSTA",    "RIBEIRO", "MARTINS",   "CARVALHO", "ARAÚJO", "CONCEIÇÃO"};
const QStringList kPlace = {"VILA NOVA",  "JARDIM AMÉRICA", "SÃO JOSÉ",          "BOA VISTA",
                            "CENTRO",     "SANTA LUZIA",    "PARQUE DAS FLORES", "ALTO DA SERRA",
                            "BELA VISTA", "NOVA ESPERANÇA", "PLANALTO",          "VILA ESPERANÇA",
                            "JARDIM SOL", "CAMPO BELO",     "MORADA NOVA",       "RECANTO"};
const QStringList kCity = {"SÃO PAULO", "GUARULHOS", "OSASCO", "SANTO ANDRÉ", "DIADEMA", "MAUÁ", "CARAPICUÍBA"};

// Lookup tables of the system, filled when the schema has them: table and its values.
struct Lookup {
    // Table to fill, and the function giving its rows in order; lookups writes each value into the
    // table's first column.
    const char* table;
    QStringList (*values)();
};
// Two-digit days "01" to "31", zero-padded the way the date boxes show them.
QStringList dias()
{
    QStringList l;
    for (int d = 1; d <= 31; ++d) l << QString::number(d).rightJustified(2, '0');
    return l;
}
QStringList meses()
{
    return {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
            "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
}
// Every year from 1930 to 2030, 101 values.
QStringList anos()
{
    QStringList l;
    for (int a = 1930; a <= 2030; ++a) l << QString::number(a);
    return l;
}
const Lookup kLookups[] = {
    {"dia", dias},
    {"mes", meses},
    {"ano", anos},
    {"admitido",
     [] {
         return QStringList{"BATISMO", "MUDANÇA", "ACLAMAÇÃO", "RECONCILIAÇÃO"};
     }},
    {"registro",
     [] {
         return QStringList{"MEMBRO", "CONGREGADO", "OBREIRO"};
     }},
    {"status",
     [] {
         return QStringList{"ATIVO", "INATIVO", "TRANSFERIDO", "FALECIDO"};
     }},
};
} // namespace

// Order matters: congregations picks sectors from m_sectors, which only sectors fills, and lookups
// is independent of both.
void Generator::church(const ChurchSize& size)
{
    sectors(size.sectors);
    congregations(size.congregations);
    lookups();
}

// Each sector's row id comes from lastInsertId and is kept with its name, e.g. {1, "SETOR 1 -
// CENTRO"}, for congregations to copy into setor and SETORNOME.
void Generator::sectors(int n)
{
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main, "INSERT INTO setor (setor, nome) VALUES (?, ?)");
    for (int i = 1; i <= n; ++i) {
        const QString name = QString("SETOR %1 - %2").arg(i).arg(pick(kPlace));
        q.bind(name).bind(personName()).exec();
        m_sectors.push_back({q.lastInsertId().toLongLong(), name});
    }
    t.commit();
}

void Generator::congregations(int n)
{
    // Numbers continue from the table's next COD, so a second call appends codes after the first
    // call's instead of repeating them.
    const qint64 first = db::nextNumber(DataFile::Main, "congregacao", "COD");
    db::Transaction t(DataFile::Main);
    RowBatch q(DataFile::Main,
               "INSERT INTO congregacao (cod2, COD, congregacao, \"End\", bairro, cidade, uf, cep, Tel, Ponto, Salao, "
               "Situacao, Horario, setor, SETORNOME, dirigente, Ficha, fichatxt, direndereco, dirbairro, dircidade, "
               "diruf, dirtel, dircpf, dirnascimento)",
               "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Each row gets 25 values, one per ?, in the column order of the INSERT above; adding a column
    // means adding both a ? and a value at the same position.
    for (qint64 cod = first; cod < first + n; ++cod) {
        // Without sectors generated in this Generator, every congregation falls back to sector 1
        // "SEDE".
        const auto& s = m_sectors.isEmpty() ? QPair<qint64, QString>{1, "SEDE"}
                                            : m_sectors[int(m_rng.bounded(qsizetype(m_sectors.size())))];
        // Ficha and fichatxt get the same random card number, once as a number and once as text.
        const QString ficha = QString::number(number(1, 20000));
        q << QString::number(cod) << cod << QString("%1 %2").arg(pick(kPlace)).arg(cod) << street() << district()
          << city() << "SP" << QString("0%1-000").arg(number(1000, 9999)) << phone() << pick({"SIM", "NÃO"})
          << pick({"SIM", "NÃO"}) << pick({"PRÓPRIO", "ALUGADO"}) << "DOM 18H QUA 19H30" << s.first << s.second
          << personName() << ficha << ficha << street() << district() << city() << "SP" << phone() << cpf()
          << date(1940, 1995);
    }
    q.finish();
    t.commit();
}

void Generator::lookups()
{
    // A table is skipped when the schema lacks it, already has rows, or reports no columns, so
    // running this twice inserts nothing new.
    for (const Lookup& l : kLookups) {
        if (!db::isTable(DataFile::Main, l.table)) continue;
        // The first column holds the value, as the lists read it.
        // Tables the schema seeds keep their rows.
        if (db::scalar(DataFile::Main, QString("SELECT COUNT(*) FROM \"%1\"").arg(l.table)).toLongLong() > 0) continue;
        const QList<db::Column> columns = db::columns(DataFile::Main, l.table);
        if (columns.isEmpty()) continue;
        // Each lookup table is committed on its own, so a failure on one leaves the earlier tables
        // filled.
        db::Transaction t(DataFile::Main);
        for (const QString& v : l.values())
            db::execute(DataFile::Main, QString("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(l.table, columns[0].name),
                        {v});
        t.commit();
    }
}

// Members are built from the screen's own field table, so the columns and their order follow
// members::campos() and camposCalculados rather than a list kept here.
void Generator::members(int n)
{
    struct Cong {
        QString cod, nome, setor, setornome, cidade, uf;
    };
    QList<Cong> congs;
    {
        db::Query q(DataFile::Main, "SELECT COD, congregacao, setor, SETORNOME, cidade, uf FROM congregacao");
        q.exec();
        while (q.next())
            congs.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString(), q.value(5).toString()});
    }
    // An empty congregacao table still yields members, all tied to congregation 1 "SEDE".
    if (congs.isEmpty()) congs.push_back({"1", "SEDE", "1", "SEDE", "SÃO PAULO", "SP"});
    const QStringList civil = {"SOLTEIRO(A)", "CASADO(A)", "VIÚVO(A)", "DIVORCIADO(A)"};
    const QStringList profissao = {"PROFESSORA", "PEDREIRO", "COMERCIANTE", "DO LAR", "MOTORISTA", "ENFERMEIRA"};
    const QStringList usuarios = {"MARIA", "JOSE", "SECRETARIA1", "SECRETARIA2", "ANA", "PAULO"};

    // The screen's own field table gives the columns, so the rows are those the screen writes.
    QStringList cols, marks;
    for (const FieldSpec& f : members::campos())
        if (f.use & Inserted) cols << '"' + f.field + '"';
    // Called with empty arguments only for the column names; the per-row call later must return
    // the same fields in the same order, or values land in the wrong columns.
    for (const auto& field : members::camposCalculados({}, {}, {})) cols << '"' + field.first + '"';
    for (int i = 0; i < cols.size(); ++i) marks << "?";

    // Card numbers continue from the table's next Sistema value, so the generated ficha and
    // txtficha never reuse existing numbers.
    const qint64 first = db::nextNumber(DataFile::Main, "membros", "Sistema");
    db::Transaction t(DataFile::Main);
    RowBatch q(DataFile::Main, "INSERT INTO membros (" + cols.join(", ") + ")", "(" + marks.join(", ") + ")");
    // Each member draws a random congregation and copies its code, name, sector and city, so
    // members stay consistent with congregacao.
    for (qint64 ficha = first; ficha < first + n; ++ficha) {
        const Cong& c = congs[int(m_rng.bounded(qsizetype(congs.size())))];
        const QString nascido = date(1930, 2015);
        const QHash<QString, QString> box = {
            {"TXTREGISTRO", "MEMBRO"},
            {"txtficha", QString::number(ficha)},
            {"txtigreja", c.nome},
            {"TXTNOME", personName()},
            {"txtendereco", street()},
            {"txtcivil", pick(civil)},
            {"txtn", QString::number(number(1, 3000))},
            {"txtfone", phone()},
            {"txtBairro", district()},
            {"txtCep", QString("0%1-000").arg(number(1000, 9999))},
            {"txtCidade", city()},
            {"txtUf", "SP"},
            {"txtuf2", "SP"},
            {"txtnascido", nascido},
            {"txtnascidade", city()},
            {"txtfiliacao", personName()},
            {"txtfiliacaomae", personName()},
            {"txtconjugue", number(0, 1) ? personName() : "."},
            {"txtdatacas", date(1950, 2023)},
            {"txtfilhos", QString::number(number(0, 5))},
            {"txtmaiores", "0"},
            {"txtmenores", "0"},
            {"txtgrau", "MÉDIO"},
            {"txtprofissao", pick(profissao)},
            {"txtrg", cpf()},
            {"txtcic", cpf()},
            {"txttitulo", QString::number(number(100000, 999999))},
            {"txtzona", QString::number(number(1, 400))},
            {"txtsecao", QString::number(number(1, 900))},
            {"txtconsagrado", "NÃO"},
            {"txtdatacons", date(1960, 2023)},
            {"txtdia", QString::number(number(1, 28)).rightJustified(2, '0')},
            {"txtmes", pick({"JANEIRO", "MARÇO", "JUNHO", "SETEMBRO", "DEZEMBRO"})},
            {"txtano", QString::number(number(1960, 2023))},
            {"txtbatismo2", "__/__/____"},
            {"txtlocal1", "SEDE"},
            {"txtadmitido", pick({"BATISMO", "MUDANÇA", "ACLAMAÇÃO"})},
            {"txtem", date(1960, 2023)},
            {"txtjafoimembro", "NÃO"},
            {"txtdataadmissao", date(1960, 2023)},
            {"txtvalidade", date(2024, 2030)},
            {"txtcodcong", c.cod},
            {"txtsetor", c.setor},
            {"txtsetornome", c.setornome},
            {"txtcidadecong", c.cidade},
            {"txtufcong", c.uf},
        };
        // Values go in the same filtered order as cols; a box missing from the map is written as
        // ".", the filler the screen uses for blank fields.
        for (const FieldSpec& f : members::campos())
            if (f.use & Inserted) q << box.value(f.box, ".");
        // Change timestamp between 2020-01-01 and 1800 days later, with the hour drawn from 8 to
        // 17.
        const QDateTime quando(QDate(2020, 1, 1).addDays(number(0, 1800)), QTime(number(8, 17), number(0, 59)));
        for (const auto& field : members::camposCalculados(nascido, pick(usuarios), quando)) q << field.second;
    }
    q.finish();
    t.commit();
}

// Registration cards for torvesan, with columns chosen by the convention's own column list: only
// those flagged for insert are written.
void Generator::registrations(int n)
{
    using convention::Coluna;
    QStringList cols, marks;
    for (const Coluna& c : convention::colunas())
        if (c.escrita & convention::I) {
            cols << QString("\"%1\"").arg(c.coluna);
            marks << "?";
        }
    const qint64 first = db::nextNumber(DataFile::Main, "torvesan", "Sistema");
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main, "INSERT INTO torvesan (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    QString nome;
    for (qint64 ficha = first; ficha < first + n; ++ficha) {
        // When number(0, 49) gives 0 the previous card's name is kept, so some consecutive cards
        // share a name.
        if (number(0, 49)) nome = personName();
        const bool pastor = number(0, 1);
        const QHash<QString, QString> valor = {
            {"registro", pastor ? "PASTOR" : "EVANGELISTA"},
            {"regnum", pastor ? "1" : "2"},
            {"nome", nome},
            {"endereco", street()},
            {"bairro", district()},
            {"cidade", city()},
            {"uf", "SP"},
            {"fone", phone()},
            {"cic", cpf()},
            {"rg", cpf()},
            {"nascimento", date(1930, 2000)},
            {"IGREJA", "SEDE"},
            {"Status", "ATIVO"},
            {"NUMSTATUS", "1"},
            {"usuario", "MARIA"},
            {"DTATUA", QDateTime(QDate(2020, 1, 1).addDays(number(0, 1800)), QTime(10, 0)).toString(Qt::ISODate)},
        };
        // Walks the column list with the same filter as the INSERT, so one bind per ? in order;
        // N-flagged columns take the card number, as a number for Sistema and as text elsewhere,
        // and columns without a generated value take their default or "0".
        for (const Coluna& c : convention::colunas()) {
            if (!(c.escrita & convention::I)) continue;
            if (c.escrita & convention::N)
                q.bind(c.coluna == QString("Sistema") ? QVariant(ficha) : QVariant(QString::number(ficha)));
            else if (valor.contains(c.coluna)) q.bind(valor.value(c.coluna));
            else q.bind(c.padrao ? QString(c.padrao) : QString("0"));
        }
        q.exec();
    }
    t.commit();
}

// Ministers for obreiros, with columns from ministers::campos(), each row tied to a random
// congregation like members.
void Generator::ministers(int n)
{
    QList<QStringList> congs; // COD, congregacao, setor, SETORNOME, cidade, uf
    {
        db::Query q(DataFile::Main, "SELECT COD, congregacao, setor, SETORNOME, cidade, uf FROM congregacao");
        q.exec();
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 6; ++i) c << q.value(i).toString();
            congs << c;
        }
    }
    // Fallback congregation used when congregacao is empty, in the same six-field order as the
    // query above.
    if (congs.isEmpty()) congs << QStringList{"1", "SEDE", "1", "SEDE", "SÃO PAULO", "SP"};
    const QStringList cargos = {"PASTOR", "EVANGELISTA", "PRESBITERO", "DIÁCONO", "COOPERADOR"};
    const QStringList status = {"ATIVO", "INATIVO", "JUBILADO", "FALECIDO"};
    QStringList cols, marks;
    // Keeps only fields flagged Inserted, and the bind loop below repeats the same filter so binds
    // line up with the ?.
    for (const FieldSpec& f : ministers::campos())
        if (f.use & Inserted) {
            cols << '"' + f.field + '"';
            marks << "?";
        }
    const qint64 first = db::nextNumber(DataFile::Main, "obreiros", "Sistema");
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main, "INSERT INTO obreiros (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    for (qint64 ficha = first; ficha < first + n; ++ficha) {
        const QStringList& c = congs[int(m_rng.bounded(qsizetype(congs.size())))];
        const int cargo = number(0, 4);
        const int st = number(0, 3);
        const int dirige = number(0, 1);
        const QHash<QString, QString> box = {
            {"TXTREGISTRO", cargos[cargo]},
            {"TXTREGNUM", QString::number(cargo + 1)},
            {"txtficha", QString::number(ficha)},
            {"TXTNOME", personName()},
            {"txtendereco", street()},
            {"txtBairro", district()},
            {"txtCidade", city()},
            {"txtCep", QString("0%1-000").arg(number(1000, 9999))},
            {"txtfone", phone()},
            {"txtcel", phone()},
            {"txtfiliacao", personName()},
            {"txtfiliacaomae", personName()},
            {"txtesposa", personName()},
            {"txtobs", "Consagrado na convenção estadual; dirige o trabalho desde a fundação."},
            {"txtigreja", c[1]},
            {"txtcodcong", c[0]},
            {"txtsetor", c[2]},
            {"txtsetornome", c[3]},
            {"txtcidadecong", c[4]},
            {"txtufcong", c[5]},
            {"txtsubsidio", ptbrAmount(number(0, 500000))},
            {"txtstatus", status[st]},
            {"txtnumstatus", QString::number(st + 1)},
            {"txtdirigente", dirige ? "Sim" : "Não"},
            {"txtdirigentenum", QString::number(dirige)},
            {"txtdirigentesetor", "Não"},
            {"txtdirigentesetornum", "0"},
            {"txtquantidade", QString::number(number(0, 5))},
            {"txtusuario", "SECRETARIA1"},
            {"txtdia", QString::number(number(1, 28)).rightJustified(2, '0')},
            {"txtmes", "MARÇO"},
            {"txtano", QString::number(number(1960, 2023))},
        };
        for (const FieldSpec& f : ministers::campos()) {
            if (!(f.use & Inserted)) continue;
            // Fields without a generated value are still bound: dates are a random date three
            // times in four, otherwise the blank mask "__/__/____", and other fields a random
            // number.
            if (f.field == "Sistema") q.bind(ficha);
            else if (box.contains(f.box)) q.bind(box[f.box]);
            else if (f.kind == BoxKind::Date) q.bind(number(0, 3) ? date(1950, 2023) : QString("__/__/____"));
            else q.bind(QString::number(number(1, 999999)));
        }
        q.exec();
    }
    t.commit();
}

// Money in Brazilian form from cents, with grouping and a decimal comma: 123456 gives "1.234,56".
QString Generator::ptbrAmount(int cents)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(cents / 100.0, 'f', 2);
}

// Uniform choice from a list; an empty list has no valid index, so callers pass fixed non-empty
// lists.
QString Generator::pick(const QStringList& from) { return from[int(m_rng.bounded(qsizetype(from.size())))]; }
// Full name as first name plus two surnames, e.g. "ANA LIMA COSTA".
QString Generator::personName() { return pick(kFirst) + ' ' + pick(kLast) + ' ' + pick(kLast); }
QString Generator::street() { return "RUA " + pick(kLast) + ", " + QString::number(number(1, 3000)); }
QString Generator::district() { return pick(kPlace); }
QString Generator::city() { return pick(kCity); }
// Always a São Paulo area code with two random four-digit groups, e.g. "(11) 2345-6789".
QString Generator::phone() { return QString("(11) %1-%2").arg(number(2000, 9999)).arg(number(1000, 9999)); }
// Random digit groups in the ddd.ddd.ddd-dd shape, also used for RG fields.
QString Generator::cpf()
{
    return QString("%1.%2.%3-%4").arg(number(100, 999)).arg(number(100, 999)).arg(number(100, 999)).arg(number(10, 99));
}
// A random day counted from January 1 of fromYear, bounded by December 31 of toYear, formatted
// dd/MM/yyyy as the screens store dates.
QString Generator::date(int fromYear, int toYear)
{
    const QDate from(fromYear, 1, 1);
    return from.addDays(m_rng.bounded(from.daysTo(QDate(toYear, 12, 31)))).toString("dd/MM/yyyy");
}

// Prepares a multi-row insert: insertInto is everything before VALUES and row is one parenthesized
// row template, repeated per row when writing.
RowBatch::RowBatch(DataFile f, const QString& insertInto, const QString& row)
    : m_file(f), m_head(insertInto), m_row(row)
{
    // The ? of one row, outside its quoted constants.
    bool quoted = false;
    // Counts the ? of one row, skipping any inside single-quoted constants such as 'Dinheiro'; a
    // doubled '' toggles twice and leaves the state unchanged.
    for (QChar c : row) {
        if (c == '\'') quoted = !quoted;
        else if (c == '?' && !quoted) ++m_perRow;
    }
    // Within SQLite's 32,766 values to a statement (the server takes 65,535).
    m_perStatement = qMax(1, qMin(500, 30000 / qMax(1, m_perRow)));
    // Rows per statement are capped at 500 and by 30000 values: a 25-value row gives 30000/25 =
    // 1200, capped to 500 rows, 12,500 values; a 7-value row also gets 500.
    m_values.reserve(m_perRow * m_perStatement);
}

RowBatch::~RowBatch() = default;

// Values are queued in row order; a statement is written as soon as a full batch is queued, so
// only the last, shorter batch waits for finish.
RowBatch& RowBatch::operator<<(const QVariant& v)
{
    m_values << v;
    if (m_values.size() == m_perRow * m_perStatement) write(m_perStatement);
    return *this;
}

// Must run before the transaction commits, or the last partial batch is never written.
void RowBatch::finish()
{
    if (m_perRow > 0 && !m_values.isEmpty()) write(int(m_values.size() / m_perRow));
}

// Builds an INSERT with `rows` copies of the row template, binds all queued values in order and
// runs it, then empties the queue.
void RowBatch::write(int rows)
{
    const auto statement = [&](int n) {
        QStringList all;
        for (int i = 0; i < n; ++i) all << m_row;
        return m_head + " VALUES " + all.join(", ");
    };
    std::unique_ptr<db::Query> last;
    db::Query* q = nullptr;
    // Full batches all share one statement text, so it is prepared once in m_full and reused; the
    // shorter final batch gets its own statement that is dropped afterwards.
    if (rows == m_perStatement) {
        if (!m_full) m_full = std::make_unique<db::Query>(m_file, statement(rows));
        q = m_full.get();
    } else {
        last = std::make_unique<db::Query>(m_file, statement(rows));
        q = last.get();
    }
    for (const QVariant& v : std::as_const(m_values)) q->bind(v);
    q->exec();
    m_values.clear();
}

// After bulk loading, refreshes the planner's statistics so the timed statements are planned on
// the real row counts.
void settle()
{
    if (db::engine() == db::Engine::Sqlite) {
        db::refreshStatistics(DataFile::Main);
        return;
    }
    // Longer than a screen's statement may take: run without the program's time limit.
    QSqlQuery q(db::open(DataFile::Main));
    // VACUUM ANALYZE is run through a raw QSqlQuery on the Main connection, and a failure becomes
    // the program's database error.
    if (!q.exec("VACUUM ANALYZE")) throw db::errorFrom(q.lastError());
}

BenchDataRoot::BenchDataRoot()
{
    db::closeAll();
    Settings::instance().load(m_dir.filePath("orvela.ini"));
    Settings::instance().set("data_root", m_dir.path());
}

// Closes connections again, so none opened under this root stays open after the object goes away.
BenchDataRoot::~BenchDataRoot() { db::closeAll(); }

// Creates a plain fornecedor table when the schema lacks one; codes are zero-padded, so i = 7
// gives COD and CODTEXTO "0007", and they restart at 0001 on each call.
void Generator::suppliers(int n)
{
    if (!db::isTable(DataFile::Main, "fornecedor"))
        db::execute(DataFile::Main, "CREATE TABLE fornecedor (nome TEXT, CPF TEXT, ie TEXT, telefone TEXT, COD TEXT, "
                                    "CODTEXTO TEXT)");
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main,
                "INSERT INTO fornecedor (nome, CPF, ie, telefone, COD, CODTEXTO) VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= n; ++i) {
        const QString cod = QString::number(i).rightJustified(4, '0');
        q.bind(personName() + " LTDA").bind(cpf()).bind(QString::number(number(100000, 999999))).bind(phone());
        q.bind(cod).bind(cod).exec();
    }
    t.commit();
}

// Groups go to contas and their sub-accounts to PlanoContas; odd groups are Entrada (TIPOID 1) and
// even ones Saida (TIPOID 0), and sub-accounts inherit their group's type.
void Generator::accounts(int groups, int subAccounts)
{
    const QStringList nomes = {"OFERTAS", "DIZIMOS", "ALUGUEL", "ENERGIA", "AGUA", "MISSOES", "MATERIAL", "SALARIOS"};
    db::Transaction t(DataFile::Main);
    db::Query g(DataFile::Main, "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (?, ?, ?, ?, ?)");
    db::Query s(DataFile::Main,
                "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID, CODgrupo, "
                "codgrupotexto, DescricaoGRUPO, usuario, datahora) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= groups; ++i) {
        const QString cod = QString::number(i).rightJustified(4, '0');
        const bool entrada = i % 2 == 1;
        const QString grupo = pick(nomes) + " " + QString::number(i);
        g.bind(i).bind(cod).bind(grupo).bind(entrada ? "Entrada" : "Saida").bind(entrada ? 1 : 0).exec();
        // Spreads the sub-accounts evenly and gives the remainder to the first groups: 7 over 3
        // groups gives 3, 2, 2, and 500 over 50 gives 10 each.
        const int each = subAccounts / groups + (i <= subAccounts % groups ? 1 : 0);
        for (int k = 1; k <= each; ++k) {
            // Sub-account code is the four-digit group code plus a two-digit index, e.g. group 3,
            // k 7 gives "000307", whose numeric COD is 307.
            const QString sub = cod + QString::number(k).rightJustified(2, '0');
            s.bind(sub.toLongLong()).bind(sub).bind(pick(nomes) + " " + sub).bind(entrada ? "Entrada" : "Saida");
            s.bind(entrada ? 1 : 0).bind(cod).bind(cod).bind(grupo).bind("ANA").bind("01/01/2024 08:00:00").exec();
        }
    }
    t.commit();
}

// Loads a full treasury: church, members, 1000 suppliers and 50 groups with 500 sub-accounts come
// before receipts, which read PlanoContas.
void Generator::treasury(int members, int receipts, int linesEach)
{
    church();
    this->members(members);
    suppliers(1000);
    accounts(50, 500);
    this->receipts(receipts, linesEach);
}

void Generator::receipts(int n, int linesEach)
{
    QStringList contas;
    {
        db::Query q(DataFile::Main, "SELECT CODTEXTO, Descricao FROM PlanoContas");
        q.exec();
        while (q.next()) contas << q.value(0).toString() + "|" + q.value(1).toString();
    }
    // Without any accounts every line falls back to one account, with code and description joined
    // by "|" as below.
    if (contas.isEmpty()) contas << "010101|OFERTAS";
    const qint64 first = db::nextNumber(DataFile::Main, "Recibos", "Sistema");
    db::Transaction t(DataFile::Main);
    // Receipt rows take 11 values; the other columns are fixed constants inside the template,
    // which the ? counting skips.
    RowBatch r(DataFile::Main,
               "INSERT INTO Recibos (Sistema, Ficha, nome, cic, rg, dia, mes, ano, Text1, Text2, referente, FORMA, "
               "formacod, formacodtexto, VENCIMENTO, vencimentodt, vencimentotexto, ficha2, fone, codcredorpg, banco, "
               "AGENCIA, conta, NcheQue, NCHEQUEnum, usuario)",
               "(?, ?, ?, ?, ?, '.', '.', '.', ?, '.', '.', 'Dinheiro', '1', '1', ?, ?, '.', ?, ?, ?, '.', '.', '.', "
               "'0', '0', 'ANA')");
    // Receipt lines go to Itens1 in their own batch, linked to the receipt by its number as text
    // and as a number.
    RowBatch l(DataFile::Main, "INSERT INTO Itens1 (norcamento, orcamento, nome, COD, descricao2, referente, valor)",
               "(?, ?, ?, ?, ?, ?, ?)");
    for (qint64 num = first; num < first + n; ++num) {
        const QString nome = personName();
        const QString ficha = QString::number(number(1, 150000));
        const QString data = date(2010, 2026);
        int centavos = 0;
        // Each line's value in cents is added to the receipt total, and both are written as
        // "reais,cents" without grouping: 12345 gives "123,45".
        for (int k = 0; k < linesEach; ++k) {
            const int v = number(100, 100000);
            centavos += v;
            const QStringList c = pick(contas).split('|');
            l << QString::number(num) << num << nome << c[0] << c.value(1) << "Linha " + QString::number(k + 1)
              << QString::asprintf("%d,%02d", v / 100, v % 100);
        }
        // The receipt goes in after its lines, in the template's ? order: number, card text, name,
        // two documents, total, the date twice, card number, phone and a "13"-prefixed code padded
        // to 8 digits.
        r << num << QString::number(num) << nome << cpf() << QString::number(number(1000000, 9999999));
        r << QString::asprintf("%d,%02d", centavos / 100, centavos % 100) << data << data << ficha;
        r << phone() << "13" + ficha.rightJustified(8, '0');
    }
    // Both batches are flushed before the commit, so the last partial batches of receipts and
    // lines are written in the same transaction.
    r.finish();
    l.finish();
    t.commit();
}

} // namespace orv::bench
