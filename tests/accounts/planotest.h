/*
 * Fixture for the chart-of-accounts tests. SetUp signs in a user holding the "contas" permission.
 * The helpers write group rows into contas and subaccount rows into PlanoContas on the main data
 * file, and coluna reads a grid column back as text.
 */
#pragma once
#include "accounts/frmcontas.h"
#include "accounts/frmcontas1.h"
#include "accounts/frmplanodecontas.h"
#include "platform/db/database.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace orv::test {

// The chart of accounts written straight into the main file, and its screens.
class PlanoTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"contas"});
        loginAs("ANA");
    }
    // The numeric COD is the text code parsed with toLongLong, so "0101" is stored as 101 beside
    // CODTEXTO "0101". A code that is not a number parses to 0.
    void addGrupo(const QString& cod, const QString& nome, const QString& tipo = "Entrada", int tipoid = 1)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (?, ?, ?, ?, ?)",
                    {cod.toLongLong(), cod, nome, tipo, tipoid});
    }
    void addSubconta(const QString& cod, const QString& nome, const QString& grupo, const QString& nomeGrupo,
                     const QString& tipo = "Entrada", int tipoid = 1)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID, CODgrupo, codgrupotexto, "
                    "DescricaoGRUPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {cod.toLongLong(), cod, nome, tipo, tipoid, grupo, grupo, nomeGrupo});
    }
    // A missing cell adds an empty string, so the list has one entry per grid row.
    static QStringList coluna(QTableWidget* g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return out;
    }
};

} // namespace orv::test
