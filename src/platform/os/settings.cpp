#include "platform/os/settings.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orv {

const QList<QPair<QString, QString>>& Settings::defaults()
{
    static const QList<QPair<QString, QString>> table = {
        {"data_root", ""},  // empty: the user's data folder (~/.local/share/Orvela)
        {"output_dir", ""}, // empty: <data_root>/saida
        {"print_to_pdf", "auto"},
        {"shares/default", ""}, // [shares] section: where raw text for each printer share goes
        {"offer_all_entries", "true"},
        {"church_name", "IGREJA EVANGÉLICA - SEDE"},
        {"church_site", ""},
        {"church_address", ""},
        // The church's registration for the fiscal entity row: CNPJ, district, city, state, postal code.
        {"church_cnpj", ""},
        {"church_bairro", ""},
        {"church_cidade", ""},
        {"church_uf", ""},
        {"church_cep", ""},
        {"default_auth_password", "tobilesk"},
        {"payroll_code", "DEZU948375607418"},
        {"db_password", "738594"},
        // sqlite: one file per data file under data_root (one PC). postgresql: the server below,
        // shared by every workstation; the password comes from libpq's password file (.pgpass).
        {"database", "sqlite"},
        {"pg_service", ""}, // a service of pg_service.conf; or the four keys below
        {"pg_host", ""},
        {"pg_port", ""},
        {"pg_database", ""},
        {"pg_user", ""},
        // Seconds one statement may keep a screen waiting for the server, and a report or an upgrade.
        {"pg_timeout", "5"},
        {"pg_long_timeout", "300"},
        {"ftp_host", ""},
        {"ftp_user", ""},
        {"ftp_password", "sovelitu583027"},
        {"download_support_url", ""}, // the web site's "suporte.zip"
        {"download_second_url", ""},  // the web site's second download
        {"backup_source", ""},        // empty: the main data file
        {"backup_dir", ""},           // empty: <data_root>/backup
        {"drives/a", ""},             // [drives] section: what a legacy drive letter is (removable, fixed, ...)
        // The names whose payroll cards open only after the payroll code, "|" between them.
        {"payroll_protected_names", ""},
        // The cheque's filler line after the amount in words, and the city before its date.
        {"cheque_filler", "X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X"},
        {"cheque_city", "SAO PAULO"},
        // Photo files: the largest file and picture taken, and the size and quality they are stored at.
        {"photo_max_file_mb", "30"},
        {"photo_max_side", "12000"},
        {"photo_stored_side", "1200"},
        {"photo_jpeg_quality", "85"},
        // The Bible school's instalments: the stamp in the user column, and the account they post to.
        {"zeb_stamp", "ZEB 2007"},
        {"zeb_account", "010506"},
        {"zeb_account_name", "Taxa de Inscrição - EBD – Obreiros"},
        // The year a minister's tithe card takes when it is started from the minister look-up.
        {"minister_tithe_year", "2007"},
        // The issuer of the Bible school's bank slips: its name (empty: church_name upper-cased), its
        // branch (4 digits), account (5 digits) and check digit (1 digit), and the slips' second line.
        {"boleto_cedente", ""},
        {"boleto_agencia", ""},
        {"boleto_conta", ""},
        {"boleto_dac", ""},
        {"boleto_instrucao2", "BOLETO REFERENTE A 4ªZEB 2006"},
        // The year the congregations' monthly reports are keyed for, until changed on the screen.
        {"ledger_year", "2010"},
        // The bank statement the reconciliation's file dialog opens on.
        {"extrato_bancario", "T:\\maio.txt"},
        // The forty-column slips and the event coupon, each text cut at 40 characters
        // (slip_igreja1 empty: church_name).
        {"slip_igreja1", ""},
        {"slip_igreja2", ""},
        {"slip_escola", ""},
        {"slip_fone", ""},
        {"slip_endereco", ""},
        {"slip_convencao1", ""},
        {"slip_convencao2", ""},
        {"slip_rodape1", "SE O FILHO PARAR DE APRENDER"},
        {"slip_rodape2", "LOGO ESQUECERA O QUE SABE - PV:19.27"},
        {"cupom_firma", "NUVRA INFORMATICA"},
        {"cupom_endereco", ""},
        {"cupom_fone", ""},
    };
    return table;
}

Settings& Settings::instance()
{
    static Settings s;
    return s;
}

Settings::Settings()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    load(QDir(dir).filePath("orvela/orvela.ini"));
}

namespace {
// Every "key=value" line of the file, keys in lower case ("section/key" under a section other than
// [General]). A value is read exactly as written: a comma is text, backslashes stay, and only a
// pair of double quotes around the whole value is taken off. Lines starting with ";" or "#" are
// remarks.
QMap<QString, QString> readSettingsFile(const QString& path)
{
    QMap<QString, QString> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QString section;
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            if (section == QLatin1String("general")) section.clear();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed().toLower();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
        out.insert(section.isEmpty() ? key : section + '/' + key, value);
    }
    return out;
}
} // namespace

void Settings::load(const QString& path)
{
    m_path = path;
    m_file = readSettingsFile(path);
}

QString Settings::filePath() const { return m_path; }

QString Settings::value(const QString& key) const
{
    const QString k = key.toLower();
    if (auto it = m_overrides.find(k); it != m_overrides.end()) return *it;
    if (auto it = m_file.find(k); it != m_file.end()) return *it;
    for (const auto& [name, def] : defaults())
        if (name == k) return def;
    return {};
}

bool Settings::flag(const QString& key) const
{
    const QString v = value(key).trimmed().toLower();
    return v == "true" || v == "1" || v == "yes" || v == "sim";
}

void Settings::set(const QString& key, const QString& value) { m_overrides.insert(key.toLower(), value); }
void Settings::clearOverrides() { m_overrides.clear(); }

QString Settings::dataRoot() const
{
    QString root = value("data_root");
    if (root.isEmpty())
        root = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("orvela");
    return QDir::cleanPath(root);
}

} // namespace orv
