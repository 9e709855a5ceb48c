#pragma once
#include <QString>
#include <QStringList>
#include <QMap>

namespace orv {

// Installation values: one INI file in the user's configuration folder, with the
// defaults below for every key that it does not set.
class Settings {
public:
    static Settings& instance();

    QString value(const QString& key) const;
    bool flag(const QString& key) const;
    // An in-memory value that wins over the file (tests, first-start choices).
    void set(const QString& key, const QString& value);
    void clearOverrides();

    QString filePath() const;
    void load(const QString& path);
    QString dataRoot() const;
    // Every known key with its default, in the README's order.
    static const QList<QPair<QString, QString>>& defaults();

private:
    Settings();
    QString m_path;
    QMap<QString, QString> m_file;
    QMap<QString, QString> m_overrides;
};

} // namespace orv
