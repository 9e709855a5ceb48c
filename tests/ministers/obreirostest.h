/*
 * Fixture for the ministers' register tests: it logs in a user holding the pastores right, writes
 * congregations and minister rows straight into the main data file, and wraps the register
 * screen's boxes, combos and toolbar. abrir stores the screen in tela, which every box helper
 * reads, so it must run first. Rows are compared as field-to-text maps from storedRow.
 */
#pragma once
#include "ministers/frmcadobreiros.h"
#include "ministers/listas.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QFocusEvent>

namespace orv::test {

// The ministers' register with a few congregations, reached as the program reaches it.
class ObreirosTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"pastores"});
        loginAs("ANA");
    }
    void addCongregacao(qint64 cod, const QString& nome, const QString& cidade = "RECIFE")
    {
        // Every congregation gets its code as text in cod2 and the fixed sector 3, NORTE, PE, so
        // tests can check those values copied onto a card.
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME, cidade, uf) "
                    "VALUES (?, ?, ?, 3, 'NORTE', ?, 'PE')",
                    {cod, QString::number(cod), nome, cidade});
    }
    // A stored card: number, name and the given fields; everything else as an insert leaves it.
    void addObreiro(qint64 n, const QString& nome, const QMap<QString, QString>& campos = {})
    {
        // Sistema holds the number and Ficha its text. With campos {filiacaomae: Rosa}, the insert
        // names four columns.
        QStringList nomes{"Sistema", "Ficha", "nome"};
        QVariantList valores{n, QString::number(n), nome};
        for (auto i = campos.begin(); i != campos.end(); ++i) {
            nomes << i.key();
            valores << i.value();
        }
        QStringList marcas;
        // One placeholder per column keeps the column names and the bound values aligned.
        for (qsizetype i = 0; i < nomes.size(); ++i) marcas << "?";
        db::execute(DataFile::Main,
                    QString("INSERT INTO obreiros (%1) VALUES (%2)").arg(nomes.join(", "), marcas.join(", ")), valores);
    }
    QMap<QString, QString> obreiro(const QString& ficha)
    {
        return storedRow(DataFile::Main, "obreiros", "Ficha", ficha);
    }
    qint64 count() { return rowCount(DataFile::Main, "obreiros"); }

    FrmCadObreiros* abrir() { return tela = screenAs<FrmCadObreiros>("frmcadobreiros"); }
    QWidget* w(const QString& name) { return findBox(tela, name); }
    QString box(const QString& name) { return boxText(w(name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(w(name), text); }
    void digitar(const QString& name, const QString& teclas) { retypeText(w(name), teclas); }
    SortedCombo* combo(const QString& name) { return qobject_cast<SortedCombo*>(w(name)); }
    // An ASSERT inside a void helper only returns from the helper, so the calling test goes on
    // after a missing key is reported.
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    // A pick in the open list.
    bool choose(const QString& name, const QString& text)
    {
        combo(name)->dropDown();
        return combo(name)->choose(text);
    }
    // The focus leaves the box, as a Tab does.
    void leave(const QString& name)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w(name), &e);
    }
    // Number, name and a congregation chosen from its list: what a save needs.
    void card(const QString& numero, const QString& nome, const QString& igreja = "SEDE")
    {
        setBox("txtficha", numero);
        setBox("TXTNOME", nome);
        choose("txtigreja", igreja);
    }
    QStringList items(const QString& name)
    {
        QStringList out;
        // combo is looked up again for each call; a box that is not a SortedCombo makes
        // qobject_cast return null.
        for (int i = 0; i < combo(name)->count(); ++i) out << combo(name)->itemText(i);
        return out;
    }

    FrmCadObreiros* tela = nullptr;
};

} // namespace orv::test
