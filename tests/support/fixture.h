#pragma once
#include "common/reportrun.h"
#include "platform/print/printer.h"
#include "platform/print/rawprinter.h"
#include "support/doubles.h"
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Failed comparisons of texts show the texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orv::test {

// A fresh data root with data files created from schema/, the prompter and modal
// doubles installed, a clean screen registry, and a record of program ends.
class OrvelaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a user to the users file; returns its funcid.
    qint64 addUser(const QString& name, const QString& password, const QStringList& rights = {},
                   const QString& authPassword = "tobilesk");
    // Logs the given user in, as a successful login does (UsuarioLogado and the login screen's boxes).
    void loginAs(const QString& name);
    QString dataRoot() const { return m_dir.path(); }

    ScriptedPrompter prompter;
    ModalDouble modal;
    RecordingReportRunner reports;
    RecordingPrinter printer;    // Printer::current()
    CapturingRawOutput shares;   // raw text sent to printer shares
    int programEnds = 0;

private:
    QTemporaryDir m_dir;
};

// The text of a PDF as pdftotext -layout reads it (empty when it cannot be read).
QString pdfText(const QString& path);

// A screen of the registry, cast; fails the test when missing.
template <class T> T* screenAs(const QString& name)
{
    auto* w = ScreenRegistry::instance().get<T>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

} // namespace orv::test
