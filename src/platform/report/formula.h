#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace orv::report {

// A field of the report's source as the formula compiler needs it.
struct SourceField {
    QString name;         // as the source spells it
    QString type;         // declared type, upper case ("INTEGER", "TEXT", "" for some view columns)
    bool dmyDate = false; // a date held as "DD/MM/YYYY" text
};

// A selection formula made safe: an SQL condition over the source whose values are all bound,
// and the same selection in words for the report's header.
struct Selection {
    QString where; // empty: every row
    QVariantList values;
    QString words;
    // The rows no date comparison of the formula can select, a field it compares with Date(y,m,d)
    // holding no date (nothing, "__/__/____", another text); empty when it compares no date. No value
    // to bind. The fields, as the formula names them.
    QString undated;
    QStringList undatedFields;
    bool isEmpty() const { return where.isEmpty(); }
};

// The SQL expression that reads a field (a "DD/MM/YYYY" field is read as an ISO date).
QString fieldExpression(const SourceField& f);

using FieldLookup = std::function<std::optional<SourceField>(const QString& name)>;
using CaptionOf = std::function<QString(const QString& field)>;

// Compiles a formula in the legacy report formula language as the screens build them:
// {table.field} compared (=, <>, <, <=, >, >=) with numbers, quoted texts, Date(y,m,d) or another
// field; and, or, not, parentheses. A number compares as a number also against a text field;
// a date compares by day, so both ends of a range are included whatever time a value carries.
// Throws orv::Error (20515) with a Portuguese message for an unknown table or field or a
// malformed formula.
Selection compileFormula(const QString& formula, const QStringList& tables, const FieldLookup& lookup,
                         const CaptionOf& caption);

} // namespace orv::report
