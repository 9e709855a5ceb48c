#pragma once
#include <QString>
#include <exception>

namespace orv {

// A run-time error as the legacy runtime numbered it: the error reporter chooses
// its message by number (3021 no current record, 3022 duplicate key, 3315 empty
// required field, 3421 wrong type); others carry the component's own text.
class Error : public std::exception {
public:
    Error(int number, QString description, bool refusedWrite = false)
        : m_number(number), m_description(std::move(description)), m_refused(refusedWrite),
          m_what(m_description.toUtf8()) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    // The provider's refusal of a written row (0x80040E21) that the legacy inserts trapped.
    bool isRefusedWrite() const { return m_refused; }
    int adoNumber() const { return m_refused ? kAdoRefused : m_number; }
    const char* what() const noexcept override { return m_what.constData(); }

    static constexpr int kNoCurrentRecord = 3021;
    static constexpr int kDuplicate = 3022;
    static constexpr int kEmptyField = 3315;
    static constexpr int kWrongType = 3421;
    static constexpr int kAdoRefused = -2147217887;
    static Error noCurrentRecord() { return Error(kNoCurrentRecord, QStringLiteral("Nenhum registro atual.")); }

private:
    int m_number;
    QString m_description;
    bool m_refused;
    QByteArray m_what;
};

} // namespace orv
