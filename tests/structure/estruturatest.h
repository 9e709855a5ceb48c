#pragma once
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include <QDir>
#include "support/fixture.h"
#include "support/rows.h"

namespace orv::test {

// Sectors and congregations written straight into the main data file.
class EstruturaTest : public OrvelaTest {
protected:
    qint64 addSetor(const QString& nome)
    {
        db::Query q(DataFile::Main, "INSERT INTO setor (setor) VALUES (?)");
        q.bind(nome).exec();
        return q.lastInsertId().toLongLong();
    }
    void addCongregacao(qint64 cod, const QString& nome, qint64 setor = 1, const QString& cod2 = {})
    {
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME) VALUES (?, ?, ?, ?, 'S')",
                    {cod, cod2.isEmpty() ? QString::number(cod) : cod2, nome, setor});
    }
    // One row of congregacao by its code, every field as text.
    StoredRow congregacao(const QString& cod2) { return storedRow(DataFile::Main, "congregacao", "cod2", cod2); }
    qint64 count(const QString& table) { return rowCount(DataFile::Main, table); }
    // The text the report engine prints for the run (to a PDF); empty when the run fails.
    QString printed(ReportRun r)
    {
        ReportRunner::install(nullptr);
        QDir(outputDir()).removeRecursively();
        r.destination = 1;
        if (!Guarded([&] { RunReport(r); })) return {};
        const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
        return pdfs.size() == 1 ? pdfText(QDir(outputDir()).filePath(pdfs[0])) : QString();
    }
};

} // namespace orv::test
