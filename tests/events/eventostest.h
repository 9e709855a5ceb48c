#pragma once
#include "platform/db/database.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "school/frmcupom2.h"
#include "school/cupomtest.h"
#include "school/mesadelinhas.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTableWidget>

namespace orv::test {

// The event receipts desk, shown through the registry, with its products in the main file.
class EventosTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
    }
    // A window the program lacks for now, shown in its place.
    static void standIn(const QString& nome)
    {
        ScreenRegistry::instance().overrideFactory(nome, [] { return new QWidget; });
    }
    FrmCupom2* abrir()
    {
        ScreenRegistry::instance().show("frmcupom2", ShowMode::Modeless);
        tela = screenAs<FrmCupom2>("frmcupom2");
        return tela;
    }
    MesaDeLinhas* mesa() { return tela->mesa; }

    static void produto(const QString& nome, const QString& preco, qint64 estoque, qint64 id)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (?, ?, ?, ?, ?, ?)",
                    {id, nome, preco, estoque, "1,00", "Descrição de " + nome});
    }
    static qint64 estoque(const QString& nome)
    {
        return db::scalar(DataFile::Main, "SELECT estoque FROM produto WHERE nome = ?", {nome}).toLongLong();
    }
    static QString preco(const QString& nome)
    {
        return db::scalar(DataFile::Main, "SELECT preco FROM produto WHERE nome = ?", {nome}).toString();
    }
    // Lines stored as another desk would store them.
    static void linhasGravadas(qint64 numero, const QString& cliente, int quantas = 1,
                               const QString& data = "2009-03-07")
    {
        for (int i = 0; i < quantas; ++i)
            db::execute(DataFile::Main, "INSERT INTO itens2 (norcamento, orcamento, cliente, data) VALUES (?, ?, ?, ?)",
                        {QString::number(numero), numero, cliente, data});
    }
    // What a receipt stores: every field of each of its lines in their order (but the counter that numbers them),
    // its header and each product's price and stock. Two saves of the same desk store these alike.
    static QStringList reciboGuardado(qint64 numero)
    {
        return linhasLidas(DataFile::Main, "SELECT * FROM itens2 WHERE orcamento = ? ORDER BY orcamentoid", {numero}) +
               linhasLidas(DataFile::Main, "SELECT * FROM pedido1 WHERE orcamento = ?", {numero}) +
               linhasLidas(DataFile::Main, "SELECT nome, preco, estoque FROM produto ORDER BY nome");
    }
    // A product chosen from the list, its quantity (and price) typed, and "OK".
    void linha(const QString& nome, const QString& quantidade, const QString& precoTexto = {})
    {
        mesa()->txtdescricao->dropDown();
        EXPECT_TRUE(mesa()->txtdescricao->choose(nome)) << nome.toStdString();
        mesa()->txtquantidade->setText(quantidade);
        if (!precoTexto.isNull()) mesa()->txtpreco->setText(precoTexto);
        mesa()->cmdCadItem->click();
    }
    // The stock the desk shows for a package chosen in its list.
    QString estoqueMostrado(const QString& nome)
    {
        chooseAsUser(mesa()->txtdescricao, nome);
        return mesa()->txtestoque1->text();
    }
    QStringList linhaDaGrade(int r) const
    {
        QStringList l;
        for (int c = 0; c < tela->mesa->grdItens->columnCount(); ++c)
            l << tela->mesa->celula(r, MesaDeLinhas::Coluna(c));
        return l;
    }
    static void tecla(QWidget* w, int key)
    {
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &k);
    }
    static void foco(QWidget* w)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    FrmCupom2* tela = nullptr;
};

} // namespace orv::test
