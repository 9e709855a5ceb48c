/*
 * Reads report definitions written as "key: value" lines into a Definition and checks them. It
 * also extracts the {field:format} marks of text parts and keeps the registry of named formats.
 * parse() hands each line to apply(), which fills or appends to the definition, or throws a
 * LineError. parse() turns that into Error 20504 with the report name and the line number, then
 * checks rules that involve the whole definition. load() finds the text among the ":/reports"
 * resources by the legacy file's base name, with case ignored.
 */
#include "platform/report/definition.h"
#include "platform/error.h"
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace orv::report {
namespace {

// Every parse and load failure in this file uses this one error code.
constexpr int kBadReport = 20504;

bool isIdentifier(const QString& s)
{
    // A Unicode letter or underscore first, then letters, digits or underscores: "endereço"
    // passes, while "2via" and "data nasc" fail.
    static const QRegularExpression re("^[\\p{L}_][\\p{L}\\p{N}_]*$");
    return re.match(s).hasMatch();
}

QHash<QString, NamedFormat>& namedFormats()
{
    // Keys are stored lower-case by registerFormat, so lookups ignore case.
    static QHash<QString, NamedFormat> formats;
    return formats;
}

bool isFormat(const QString& f)
{
    // Any run of zeros such as "000000" is a valid format, alongside the built-in names and any
    // registered name.
    static const QRegularExpression zeros("^0+$");
    return f == "text" || f == "integer" || f == "amount" || f == "date" || f == "longdate" || f == "yesno" ||
           f == "image" || f == "bar" || zeros.match(f).hasMatch() || namedFormat(f);
}

// Carries only the message; parse() adds the report name and line number.
struct LineError {
    QString what;
};

QString identifier(const QString& s, const QString& what)
{
    const QString t = s.trimmed();
    if (!isIdentifier(t)) throw LineError{what + " \"" + t + "\" inválido"};
    return t;
}

bool yesNo(const QString& v)
{
    const QString t = v.trimmed().toLower();
    if (t == "yes" || t == "sim" || t == "true") return true;
    // Words are accepted in English or Portuguese, with case ignored; anything else, including an
    // empty value, is an error.
    if (t == "no" || t == "não" || t == "nao" || t == "false") return false;
    throw LineError{"valor \"" + v.trimmed() + "\" deveria ser yes ou no"};
}

void checkMarks(const QString& text)
{
    // These are the only "#" marks allowed; any other "#" name is refused.
    static const QStringList own = {"#igreja", "#local", "#sede", "#hoje"};
    for (const Mark& m : marksOf(text)) {
        if (m.field.startsWith('#')) {
            if (!own.contains(m.field.toLower())) throw LineError{"marca {" + m.field + "} desconhecida"};
        } else identifier(m.field, "campo");
        // "image" and "bar" are valid for columns but refused inside a text mark.
        if (!m.format.isEmpty() && (!isFormat(m.format) || m.format == "image" || m.format == "bar"))
            throw LineError{"formato \"" + m.format + "\" desconhecido"};
    }
    // An unclosed mark such as "Sr. {nome" does not match the mark pattern, so only this brace
    // count catches it.
    if (text.count('{') != text.count('}')) throw LineError{"marca sem \"}\""};
}

Part part(const Definition& d, Part::Kind kind, const QString& value)
{
    Part p;
    p.kind = kind;
    // Records whether any column line came before this one, so the position of a text or signature
    // line in the file matters.
    p.afterColumns = !d.columns.isEmpty();
    QString v = value.trimmed();
    if (kind == Part::Text) {
        static const QHash<QString, Qt::Alignment> aligns = {{"left", Qt::AlignLeft},
                                                             {"right", Qt::AlignRight},
                                                             {"center", Qt::AlignHCenter},
                                                             {"justify", Qt::AlignJustify}};
        // The alignment prefix is taken only when the text before the first "|" is one of the four
        // words: "center|Certificado" is centred, while "Total|x" stays whole and justified.
        const int bar = v.indexOf('|');
        if (bar > 0 && aligns.contains(v.left(bar).trimmed().toLower())) {
            p.align = aligns.value(v.left(bar).trimmed().toLower());
            v = v.mid(bar + 1).trimmed();
        }
        checkMarks(v);
        p.text = v;
    } else {
        // Each "|"-separated piece becomes one signature caption; empty pieces stay as empty
        // captions.
        for (const QString& c : v.split('|')) {
            checkMarks(c.trimmed());
            p.captions << c.trimmed();
        }
    }
    return p;
}

// The key arrives lower-cased; single-value keys overwrite an earlier line, while list keys such
// as column, sort, group and tables append.
void apply(Definition& d, const QString& key, const QString& value)
{
    const QString v = value.trimmed();
    if (key == "title") d.title = v;
    else if (key == "text") d.parts << part(d, Part::Text, value);
    else if (key == "signature") d.parts << part(d, Part::Signatures, value);
    else if (key == "data") {
        static const QHash<QString, DataFile> files = {{"main", DataFile::Main},
                                                       {"users", DataFile::Users},
                                                       {"school", DataFile::School},
                                                       {"altera", DataFile::Altera},
                                                       {"dados", DataFile::Dados}};
        if (!files.contains(v.toLower())) throw LineError{"arquivo de dados \"" + v + "\" desconhecido"};
        d.dataFile = files.value(v.toLower());
    } else if (key == "source") d.source = identifier(v, "tabela");
    else if (key == "tables") {
        for (const QString& t : v.split(',', Qt::SkipEmptyParts)) d.tables << identifier(t, "tabela");
    } else if (key == "dmy-dates") {
        for (const QString& f : v.split(',', Qt::SkipEmptyParts)) d.dmyDates << identifier(f, "campo");
    } else if (key == "sort") {
        for (const QString& part : v.split(',', Qt::SkipEmptyParts)) {
            // Each comma item is "field" or "field asc|desc": "nome desc" gives a descending key,
            // and "nome x" or three words are refused.
            const QStringList w = part.simplified().split(' ');
            if (w.size() > 2 || (w.size() == 2 && w[1].toLower() != "desc" && w[1].toLower() != "asc"))
                throw LineError{"ordem \"" + part.trimmed() + "\" inválida"};
            d.sort.append({identifier(w[0], "campo"), w.size() == 2 && w[1].toLower() == "desc"});
        }
    } else if (key == "group") {
        const QStringList p = v.split('|');
        // "field|caption"; a missing caption falls back to the field name, and an empty field
        // fails the identifier check.
        Group g{identifier(p.value(0), "campo"), p.value(1).trimmed()};
        if (g.caption.isEmpty()) g.caption = g.field;
        d.groups.append(g);
    } else if (key == "column") {
        // Up to five "|" parts: field|caption|width|format|align. "valor|Valor|15|amount" gives
        // width 15 and an amount format, right-aligned by default.
        const QStringList p = v.split('|');
        if (p.size() > 5) throw LineError{"coluna com partes demais"};
        Column c;
        c.field = identifier(p.value(0), "campo");
        // Only a missing caption part falls back to the field; an empty one, as in "nome||20",
        // leaves the caption empty.
        c.caption = p.size() > 1 ? p[1].trimmed() : c.field;
        if (p.size() > 2 && !p[2].trimmed().isEmpty()) {
            bool ok = false;
            c.width = p[2].trimmed().toDouble(&ok);
            if (!ok || c.width <= 0) throw LineError{"largura \"" + p[2].trimmed() + "\" inválida"};
        }
        if (p.size() > 3 && !p[3].trimmed().isEmpty()) c.format = p[3].trimmed().toLower();
        if (!isFormat(c.format)) throw LineError{"formato \"" + c.format + "\" desconhecido"};
        // Numeric formats, zero formats included, default to the right; a fifth part overrides
        // this either way.
        c.alignRight = c.format == "integer" || c.format == "amount" || c.format == "bar" || c.format.startsWith('0');
        if (p.size() > 4) {
            const QString a = p[4].trimmed().toLower();
            if (a != "left" && a != "right") throw LineError{"alinhamento \"" + a + "\" deveria ser left ou right"};
            c.alignRight = a == "right";
        }
        d.columns.append(c);
    } else if (key == "total") {
        const QStringList w = v.simplified().split(' ');
        if (w.size() == 1 && w[0].toLower() == "count") d.countTotal = true;
        else if (w.size() >= 2 && w[0].toLower() == "sum") {
            // The words after "sum" are joined again and split on commas, so "sum valor,juros" and
            // "sum valor, juros" give the same fields; repeated total lines add up.
            for (const QString& f : w.mid(1).join(' ').split(',', Qt::SkipEmptyParts))
                d.sumFields << identifier(f, "campo");
        } else throw LineError{"total \"" + v + "\" deveria ser count ou sum <campos>"};
    } else if (key == "layout") {
        if (v.toLower() == "list") d.layout = Definition::Layout::List;
        else if (v.toLower() == "record") d.layout = Definition::Layout::Record;
        else if (v.toLower() == "labels") d.layout = Definition::Layout::Labels;
        else if (v.toLower() == "document") d.layout = Definition::Layout::Document;
        else throw LineError{"layout \"" + v + "\" deveria ser list, record, labels ou document"};
    } else if (key == "orientation") {
        if (v.toLower() != "portrait" && v.toLower() != "landscape")
            throw LineError{"orientação \"" + v + "\" deveria ser portrait ou landscape"};
        d.landscape = v.toLower() == "landscape";
    } else if (key == "page-per-record") d.pagePerRecord = yesNo(v);
    else if (key == "blank") d.blank = yesNo(v);
    else if (key == "detail") d.detail = yesNo(v);
    else if (key == "name-undated") d.nameUndated = yesNo(v);
    else if (key == "fields-across") {
        bool ok = false;
        d.fieldsAcross = v.toInt(&ok);
        if (!ok || d.fieldsAcross < 1 || d.fieldsAcross > 4)
            throw LineError{"fields-across \"" + v + "\" deveria ser de 1 a 4"};
    } else if (key == "labels" || key == "label-size") {
        // Lower-casing lets "3X10" parse as well as "3x10"; both numbers must be at least 1.
        const QStringList w = v.toLower().split('x');
        bool ok1 = false, ok2 = false;
        const double a = w.value(0).trimmed().toDouble(&ok1), b = w.value(1).trimmed().toDouble(&ok2);
        if (w.size() != 2 || !ok1 || !ok2 || a < 1 || b < 1)
            throw LineError{key + " \"" + v + "\" deveria ser <largura> x <altura>"};
        if (key == "labels") {
            // Label counts are truncated, so "2.7x10" gives 2 labels across.
            d.labelsAcross = int(a);
            d.labelsDown = int(b);
        } else {
            d.labelWidth = a;
            d.labelHeight = b;
        }
    } else throw LineError{"chave \"" + key + "\" desconhecida"};
}

// Legacy base name (lower case) -> resource path, built once.
const QHash<QString, QString>& resourceIndex()
{
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> h;
        // Only files directly under ":/reports" are indexed, keyed by lower-cased base name, e.g.
        // "relcongregacao".
        QDirIterator it(":/reports", {"*.rep"}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            h.insert(QFileInfo(path).completeBaseName().toLower(), path);
        }
        return h;
    }();
    return index;
}

} // namespace

void registerFormat(const QString& name, NamedFormat format)
{
    // Registering a name again replaces the earlier format.
    namedFormats().insert(name.toLower(), std::move(format));
}

const NamedFormat* namedFormat(const QString& name)
{
    const auto it = namedFormats().constFind(name.toLower());
    // The pointer points into the hash, so it stays valid only until the next registration,
    // because inserting into a QHash may move its items.
    return it == namedFormats().constEnd() ? nullptr : &*it;
}

QList<Mark> marksOf(const QString& text)
{
    // A field with no braces or colon, then an optional ":format": "{data:longdate}" gives field
    // "data" and format "longdate", while "{}" is no mark at all.
    static const QRegularExpression re("\\{([^{}:]+)(?::([^{}]*))?\\}");
    QList<Mark> out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // from and length cover the whole mark, braces included, so a caller can replace it in
        // place.
        out.append({int(m.capturedStart()), int(m.capturedLength()), m.captured(1).trimmed(),
                    m.captured(2).trimmed().toLower()});
    }
    return out;
}

QStringList Definition::selectedFields() const
{
    QStringList out;
    // Duplicates are dropped case-insensitively, and the first spelling seen is kept.
    auto add = [&](const QString& f) {
        for (const QString& o : out)
            if (o.compare(f, Qt::CaseInsensitive) == 0) return;
        out << f;
    };
    for (const Column& c : columns) add(c.field);
    for (const Group& g : groups) add(g.field);
    for (const Part& p : parts)
        for (const QString& t : p.kind == Part::Text ? QStringList{p.text} : p.captions)
            for (const Mark& m : marksOf(t))
                if (!m.field.startsWith('#')) add(m.field);
    return out;
}

QString Definition::captionOf(const QString& field) const
{
    // A column's caption wins over a group's for the same field.
    for (const Column& c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0) return c.caption;
    for (const Group& g : groups)
        if (g.field.compare(field, Qt::CaseInsensitive) == 0) return g.caption;
    return {};
}

Definition Definition::parse(const QString& text, const QString& name)
{
    Definition d;
    d.name = name;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also drops the CR of CR LF files; the line number reported is i + 1 and counts
        // blank and comment lines, so it matches the file.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const int colon = line.indexOf(':');
        try {
            // A colon at position 0 means an empty key, which is treated like a line with no
            // colon.
            if (colon <= 0) throw LineError{"linha sem \"chave:\""};
            apply(d, line.left(colon).trimmed().toLower(), line.mid(colon + 1));
        } catch (const LineError& e) {
            throw Error(kBadReport,
                        QString("Definição do relatório %1 inválida (linha %2): %3.").arg(name).arg(i + 1).arg(e.what));
        }
    }
    // These checks run after every line has been read, so the layout line may come before or after
    // the text lines it governs.
    if (d.source.isEmpty())
        throw Error(kBadReport, QString("Definição do relatório %1 inválida: falta a tabela (source).").arg(name));
    // Only a document layout with at least one part may have no columns.
    if (d.columns.isEmpty() && (d.layout != Definition::Layout::Document || d.parts.isEmpty()))
        throw Error(kBadReport, QString("Definição do relatório %1 inválida: nenhuma coluna.").arg(name));
    if (!d.parts.isEmpty() && d.layout != Definition::Layout::Document)
        throw Error(kBadReport,
                    QString("Definição do relatório %1 inválida: text e signature pedem layout document.").arg(name));
    // Every summed field must also be a column, compared without case.
    for (const QString& f : d.sumFields) {
        bool found = false;
        for (const Column& c : d.columns) found = found || c.field.compare(f, Qt::CaseInsensitive) == 0;
        if (!found)
            throw Error(kBadReport,
                        QString("Definição do relatório %1 inválida: o total de %2 pede uma coluna %2.").arg(name, f));
    }
    if (d.title.isEmpty()) d.title = name;
    return d;
}

QString Definition::baseName(const QString& reportFile)
{
    QString f = reportFile.trimmed();
    f.replace('\\', '/');
    f = f.section('/', -1);
    const int dot = f.lastIndexOf('.');
    // "C:\OrvelaRel\Relcaixamissao.rpt" gives "Relcaixamissao"; a name that starts with its only
    // dot, such as ".rep", is kept whole.
    return dot > 0 ? f.left(dot) : f;
}

Definition Definition::load(const QString& reportFile)
{
    const QString base = baseName(reportFile);
    const QString path = resourceIndex().value(base.toLower());
    QFile file(path);
    if (base.isEmpty() || path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        QString shown = reportFile.trimmed();
        shown.replace('\\', '/');
        throw Error(kBadReport, "Relatório não encontrado: " + shown.section('/', -1) + ".");
    }
    // The name passed on is the resource's base name, so reports carry one spelling whatever case
    // the caller used.
    return parse(QString::fromUtf8(file.readAll()), QFileInfo(path).completeBaseName());
}

} // namespace orv::report
