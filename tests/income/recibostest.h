#pragma once
#include "income/frmrecibos.h"
#include "income/tesouraria.h"
#include "platform/db/database.h"
#include "platform/ui/formatada.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

namespace orv::test {

// The receipt screen over a chart of accounts and payees written straight into the main file.
class RecibosTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
    }
    FrmRecibos* abrir()
    {
        tela = screenAs<FrmRecibos>("frmrecibos");
        tela->show();
        return tela;
    }
    void addConta(const QString& cod, const QString& nome, const QString& tipo = "Entrada", int tipoid = 1)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (?, ?, ?, ?, ?)",
                    {cod.toLongLong(), cod, nome, tipo, tipoid});
    }
    void addMembro(const QString& ficha, const QString& nome)
    {
        db::execute(
            DataFile::Main,
            "INSERT INTO membros (Ficha, Sistema, nome, fone, rg, cic) VALUES (?, ?, ?, '1111', 'RG-M', 'CIC-M')",
            {ficha, ficha.toLongLong(), nome});
    }
    void addCongregacao(qint64 cod, const QString& nome)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, setor, Tel) VALUES (?, ?, ?, 1, '2222')",
                    {cod, QString::number(cod), nome});
    }
    // The ministers' and suppliers' registers belong to other subsystems; tests make a small one.
    void criarTabela(const QString& sql) { db::execute(DataFile::Main, sql); }
    void addObreiro(const QString& ficha, const QString& nome)
    {
        if (!db::isTable(DataFile::Main, "obreiros"))
            criarTabela("CREATE TABLE obreiros (Sistema INTEGER, nome TEXT, Ficha TEXT, cic TEXT, rg TEXT, fone TEXT)");
        db::execute(
            DataFile::Main,
            "INSERT INTO obreiros (Sistema, nome, Ficha, cic, rg, fone) VALUES (?, ?, ?, 'CIC-O', 'RG-O', '3333')",
            {ficha.toLongLong(), nome, ficha});
    }
    void addFornecedor(const QString& cod, const QString& nome)
    {
        if (!db::isTable(DataFile::Main, "fornecedor"))
            criarTabela(
                "CREATE TABLE fornecedor (nome TEXT, CPF TEXT, ie TEXT, telefone TEXT, COD TEXT, CODTEXTO TEXT)");
        db::execute(DataFile::Main,
                    "INSERT INTO fornecedor (nome, CPF, ie, telefone, COD, CODTEXTO) VALUES (?, 'CPF-F', 'IE-F', "
                    "'4444', ?, ?)",
                    {nome, cod, cod});
    }
    // A line typed as the user does: description, account code confirmed, value, add.
    void linha(const QString& cod, const QString& referente, const QString& valor)
    {
        tela->txtreferente->setText(referente);
        tela->txtcod->setEditText(cod);
        tela->Command6->click();
        tela->txtvalor->setText(valor);
        tela->cmdcaditem->click();
    }
    // A line typed as the user types it: the description, the account code and Enter (which finds the
    // account and goes on to the amount), the amount, then a click on the green arrow.
    void digitarLinha(const QString& referente, const QString& cod, const QString& valor)
    {
        tela->activateWindow();
        tela->txtreferente->setFocus();
        typeText(tela->txtreferente, referente);
        tela->txtcod->setFocus();
        QApplication::processEvents();
        typeText(tela->txtcod, cod);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(tela->txtcod, &enter);
        typeText(QApplication::focusWidget(), valor);
        userClick(tela->cmdcaditem);
    }
    // A click on a line of the grid.
    void clicarLinha(int row)
    {
        QAbstractItemView* g = tela->grdItens;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 3)).center());
    }
    QStringList coluna(int c) const
    {
        QStringList out;
        for (int r = 0; r < tela->grdItens->rowCount(); ++r)
            out << (tela->grdItens->item(r, c) ? tela->grdItens->item(r, c)->text() : QString());
        return out;
    }
    StoredRow recibo(const QString& ficha) { return storedRow(DataFile::Main, "Recibos", "Ficha", ficha); }
    qint64 count(const QString& table) { return rowCount(DataFile::Main, table); }
    // Answers Yes to the save's question.
    void salvar(int resposta = AnswerYes)
    {
        prompter.answers = {resposta};
        tela->Toolbar1->press("Salvar");
    }
    FrmRecibos* tela = nullptr;
};

} // namespace orv::test
