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
          m_what(m_description.toUtf8())
    {
    }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    // The provider's refusal of a written row (0x80040E21) that the legacy inserts trapped.
    bool isRefusedWrite() const { return m_refused; }
    int adoNumber() const { return m_refused ? kAdoRefused : m_number; }
    // What the component itself said (a driver's or a tool's English text): for the error log only.
    const QString& detail() const { return m_detail; }
    Error& withDetail(const QString& detail)
    {
        m_detail = detail.trimmed();
        return *this;
    }
    const char* what() const noexcept override { return m_what.constData(); }
    // The same failure the user was told of a moment ago, in the same action: for the error log only.
    bool alreadySaid() const { return m_said; }
    Error& said()
    {
        m_said = true;
        return *this;
    }
    // A data file's own trouble that refused the write (its disk full, the file read only or damaged): what is
    // wrong and what to do before saving again, in one sentence, for the message of a save stored in part to say
    // after its own account of what was stored. Empty for any other failure.
    const QString& fileTrouble() const { return m_trouble; }
    Error& withFileTrouble(const QString& sentence)
    {
        m_trouble = sentence;
        return *this;
    }

    static constexpr int kNoCurrentRecord = 3021;
    static constexpr int kDuplicate = 3022;
    static constexpr int kEmptyField = 3315;
    static constexpr int kWrongType = 3421;
    static constexpr int kAdoRefused = -2147217887;
    // The data is locked by another workstation's write; nothing was written.
    static constexpr int kInUse = 3260;
    // The connection to the data server broke; what was not confirmed saved was not written.
    static constexpr int kConnectionLost = 3151;
    // The row changed (or went away) on another workstation after this screen read it; nothing was written.
    static constexpr int kChangedElsewhere = 3197;
    static constexpr int kDeletedElsewhere = 3167;
    // A save over several data files was stored in part (two SQLite files cannot commit as one): its message
    // says what was stored and what was not.
    static constexpr int kPartlyStored = 3170;
    static Error changedElsewhere(bool deleting = false)
    {
        return Error(kChangedElsewhere,
                     QStringLiteral("Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de "
                                    "novo para ver a alteração antes de ") +
                         (deleting ? QStringLiteral("excluir.") : QStringLiteral("alterar.")));
    }
    static Error deletedElsewhere()
    {
        return Error(kDeletedElsewhere, QStringLiteral("Este registro foi excluído em outra estação depois que foi "
                                                       "aberto aqui; ele não existe mais."));
    }
    // The same, where the change (or the delete) was saved on another screen of this program, on this
    // workstation: the row is opened again there, not fought over.
    static Error changedHere(bool deleting = false)
    {
        return Error(kChangedElsewhere,
                     QStringLiteral("Este registro foi alterado em outra tela desta estação depois que foi aberto "
                                    "aqui. Abra-o de novo para ver a alteração antes de ") +
                         (deleting ? QStringLiteral("excluir.") : QStringLiteral("alterar.")));
    }
    static Error deletedHere()
    {
        return Error(kDeletedElsewhere, QStringLiteral("Este registro foi excluído em outra tela desta estação depois "
                                                       "que foi aberto aqui; ele não existe mais."));
    }
    // A listed row that is no longer stored: deleted since the list was read, on another screen or another
    // workstation.
    static Error goneFromList()
    {
        return Error(kDeletedElsewhere, QStringLiteral("Este registro foi excluído depois que a lista foi lida; ele "
                                                       "não existe mais e saiu da lista."));
    }
    static Error noCurrentRecord() { return Error(kNoCurrentRecord, QStringLiteral("Nenhum registro atual.")); }
    static Error inUse()
    {
        return Error(kInUse, QStringLiteral("O arquivo de dados está em uso por outra estação. Tente novamente."));
    }

private:
    int m_number;
    QString m_description;
    bool m_refused;
    QByteArray m_what;
    QString m_detail;
    bool m_said = false;
    QString m_trouble;
};

} // namespace orv
