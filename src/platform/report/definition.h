#pragma once
#include "platform/os/legacypaths.h"
#include <QList>
#include <Qt>
#include <QString>
#include <QStringList>
#include <functional>

namespace orv::report {

// A format given to the engine by name from outside it, for what only the program knows how to
// write: "words", an amount written out. It takes the stored text and gives the printed one.
// Registered at start-up, before any definition is read; a definition naming a format nobody
// registered is refused as any unknown format.
using NamedFormat = std::function<QString(const QString& stored)>;
void registerFormat(const QString& name, NamedFormat format);
// The format registered under that name (case ignored); null when none is.
const NamedFormat* namedFormat(const QString& name);

struct Column {
    QString field;
    QString caption;
    double width = 10; // relative: the columns share the page's width in these proportions
    // text, integer, amount, date, yesno, image, bar (an amount drawn as a bar), zeros such as
    // "000000", or a registered format ("words")
    QString format = "text";
    bool alignRight = false;
};

struct Group {
    QString field;
    QString caption;
};

// A part of a document: a paragraph whose {field} marks take the record's values, or a row of
// signature lines with their captions (marks allowed there too).
struct Part {
    enum Kind { Text, Signatures } kind = Text;
    QString text;         // Text: the paragraph as written
    QStringList captions; // Signatures: one per line, left to right
    Qt::Alignment align = Qt::AlignJustify;
    bool afterColumns = false; // written after the first column line: printed after the fields
};

struct SortKey {
    QString field;
    bool descending = false;
};

// A mark in a part's text: "{nome}" (the field in its column's format, else as stored),
// "{data:longdate}" (in the given format), or one of the report's own values: "{#igreja}" (the
// church's name), "{#local}" (its city), "{#sede}" (the head office's address) and "{#hoje}" (the
// day of printing, written out).
struct Mark {
    int from = 0;
    int length = 0;
    QString field;  // "#hoje" for the report's own values
    QString format; // empty: the column's
};
QList<Mark> marksOf(const QString& text);

// One report file of the legacy program, as a definition under reports/ (see reports/README.md).
struct Definition {
    enum class Layout { List, Record, Labels, Document };

    QString name; // the legacy file's base name, e.g. "Relcongregacao"
    QString title;
    DataFile dataFile = DataFile::Main;
    QString source;       // table or view
    QStringList tables;   // table names the selection formulas may use; the source when empty
    QStringList dmyDates; // source fields that hold dates as "DD/MM/YYYY" text
    QList<SortKey> sort;
    QList<Group> groups;
    QList<Column> columns;
    bool countTotal = false;
    QStringList sumFields;
    Layout layout = Layout::List;
    bool landscape = false;
    bool pagePerRecord = false;
    bool blank = false; // one record with every value empty (a form filled by hand); no row is read
    // The labels layout: labels across and down a page, and one label's size in twips.
    int labelsAcross = 1;
    int labelsDown = 1;
    double labelWidth = 4000;
    double labelHeight = 1440;
    // With false, only the group lines with their subtotals and the totals are printed (a summary).
    bool detail = true;
    // Rows that a date comparison of the selection cannot place, their field holding no date, are
    // named under the grand total (or under "no row"), outside the rows and the totals.
    bool nameUndated = false;
    // The document layout's paragraphs and signature lines, in the order written.
    QList<Part> parts;
    // The "caption: value" lines of a record or a document side by side, this many across.
    int fieldsAcross = 1;

    // Every field the definition reads (columns, then groups, then the marks of the parts), each once.
    QStringList selectedFields() const;
    // The caption of a field the report shows (a column or a group); empty for any other.
    QString captionOf(const QString& field) const;
    QStringList formulaTables() const { return tables.isEmpty() ? QStringList{source} : tables; }

    // Throws orv::Error (20504) with the line at fault.
    static Definition parse(const QString& text, const QString& name);
    // The definition for a legacy report file name ("C:\orvelarel\Relmembroscong.rpt"); case ignored.
    static Definition load(const QString& reportFile);
    // "C:\OrvelaRel\Relcaixamissao.rpt" -> "Relcaixamissao".
    static QString baseName(const QString& reportFile);
};

} // namespace orv::report
