/*
 * Reads and edits one key of an INI-style file at a time by handling the file as a list of lines.
 * readLines splits the file, findKey locates the section and the key, and iniWrite edits the list
 * and writes the whole file back with CRLF endings. Section and key names match without regard to
 * case. Only the first matching section is searched, and the last matching key in it wins.
 */
#include "platform/os/iniprofile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace orv {

namespace {
QStringList readLines(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as no lines, so iniWrite creates it and iniRead returns
    // empty.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    // Without this, the final newline would leave an empty last line that every rewrite would keep
    // and grow.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool isSection(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']')) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Index of key's line within the section, or -1; sectionEnd gets the index after its last line.
int findKey(const QStringList& lines, const QString& section, const QString& key, int* sectionStart, int* sectionEnd)
{
    *sectionStart = -1;
    *sectionEnd = -1;
    int found = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            if (*sectionStart >= 0 && *sectionEnd < 0) *sectionEnd = i;
            if (*sectionStart < 0 && name.compare(section, Qt::CaseInsensitive) == 0) *sectionStart = i;
            continue;
        }
        if (*sectionStart >= 0 && *sectionEnd < 0) {
            const int eq = lines[i].indexOf('=');
            // The check eq > 0 skips lines with no '=' and lines that start with '='.
            if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) found = i;
        }
    }
    // A matched section with no later header runs to the end of the file.
    if (*sectionStart >= 0 && *sectionEnd < 0) *sectionEnd = lines.size();
    return found;
}

QString oneLine(QString v)
{
    // A line break inside a value would start a new line in the file, so each one becomes a space.
    v.replace("\r\n", " ");
    v.replace('\n', ' ');
    v.replace('\r', ' ');
    return v;
}
} // namespace

bool iniWrite(const QString& path, const QString& section, const QString& key, const QString& value)
{
    QStringList lines = readLines(path);
    int start, end;
    const int at = findKey(lines, section, key, &start, &end);
    const QString line = key + "=" + oneLine(value);
    if (at >= 0) {
        lines[at] = line;
    } else if (start >= 0) {
        int insertAt = end;
        while (insertAt > start + 1 && lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
        lines.insert(insertAt, line);
    } else {
        lines << "[" + section + "]" << line;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on a successful commit(),
    // so a failed write leaves the old file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(lines.join("\r\n").toUtf8() + "\r\n");
    return f.commit();
}

QString iniRead(const QString& path, const QString& section, const QString& key)
{
    const QStringList lines = readLines(path);
    int start, end;
    const int at = findKey(lines, section, key, &start, &end);
    if (at < 0) return {};
    // The value is everything after the first '=', kept untrimmed.
    return lines[at].mid(lines[at].indexOf('=') + 1);
}

bool iniHasKey(const QString& path, const QString& section, const QString& key)
{
    int start, end;
    return findKey(readLines(path), section, key, &start, &end) >= 0;
}

} // namespace orv
