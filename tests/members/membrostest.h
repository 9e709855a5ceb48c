#pragma once
#include "members/frmmembros.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "shell/dispatch.h"
#include <QDir>
#include <QMap>

namespace orv::test {

// Members written straight into the main data file, and the member register at hand.
class MembrosTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("maria", "senha", {"Insert"});
        loginAs("maria");
    }
    // A member card with the given number and name; other fields as given.
    void addMembro(qint64 sistema, const QString& nome, const QMap<QString, QString>& outros = {})
    {
        QString cols = "Sistema, Ficha, nr_Ficha, nome, usuario, datausuario";
        QString marks = "?, ?, ?, ?, ?, ?";
        QVariantList values{sistema, QString::number(sistema), QString::number(sistema),
                            nome,    "Usuário Local: MARIA",   "2024-03-05T10:20:30"};
        for (auto it = outros.begin(); it != outros.end(); ++it) {
            cols += ", \"" + it.key() + "\"";
            marks += ", ?";
            values << it.value();
        }
        db::execute(DataFile::Main, "INSERT INTO membros (" + cols + ") VALUES (" + marks + ")", values);
    }
    // The first row whose Ficha is the text, every field as text; empty when none.
    StoredRow membro(const QString& ficha) { return storedRow(DataFile::Main, "membros", "Ficha", ficha); }
    qint64 total() { return rowCount(DataFile::Main, "membros"); }

    FrmMembros* abrir() { return tela = screenAs<FrmMembros>("Frmmembros"); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    // A user's pick from a list: the list drops down, then the entry is clicked.
    void escolher(SortedCombo* combo, const QString& text)
    {
        combo->dropDown();
        ASSERT_TRUE(combo->choose(text)) << text.toStdString();
    }

    // The PDF a report run prints through the report engine itself; empty when it fails.
    QString pdfDoRelatorio(const QString& arquivo, const QString& formula)
    {
        ReportRunner::install(nullptr);
        QDir(outputDir()).removeRecursively();
        const bool ok = Guarded([&] { RunReport({arquivo, formula, "", 1, ""}); });
        ReportRunner::install(&reports);
        const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
        if (!ok || pdfs.size() != 1) return {};
        return QDir(outputDir()).filePath(pdfs[0]);
    }
    QString textoDoRelatorio(const QString& arquivo, const QString& formula)
    {
        const QString pdf = pdfDoRelatorio(arquivo, formula);
        return pdf.isEmpty() ? QString() : pdfText(pdf);
    }
    // The main window's entry that opens the screen.
    static const shell::Binding* entrada(const QString& screen)
    {
        for (const shell::Binding& b : shell::bindings())
            if (b.screen == screen) return &b;
        return nullptr;
    }

    FrmMembros* tela = nullptr;
};

} // namespace orv::test
