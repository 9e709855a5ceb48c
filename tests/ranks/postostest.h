/*
 * Fixture for the rank register tests. Each test starts logged in as a user with the four rank
 * rights. It opens a FrmCadPosto screen through abrir, which keeps the screen in tela, and then
 * reaches the screen's boxes, combo lists and toolbar keys by object name through small helpers.
 * addCard, card and count work directly on the rank's table in the main data file, so a test can
 * seed rows and check what the screen stored. Every box helper looks up through tela, so abrir
 * must run before any of them.
 */
#pragma once
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "ranks/frmcadpostos.h"
#include "ranks/postos.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>

namespace orv::test {

// A rank register reached as the program reaches it, by a user holding the four rank rights.
class PostosTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"presbiteros", "evangelista", "diacono", "cooperador"});
        loginAs("ANA");
    }
    static const ranks::Posto& posto(const QString& tela) { return *ranks::postoDaTela(tela); }
    // A stored card: number, name and the given fields.
    void addCard(const ranks::Posto& p, qint64 n, const QString& nome, const QMap<QString, QString>& campos = {})
    {
        // Sistema gets n as a number and Ficha gets it as text. Each extra field is then appended
        // in the map's key order, so addCard(p, 3, "JOÃO") binds 3, "3" and "JOÃO" to the first
        // three placeholders.
        QStringList nomes{"Sistema", "Ficha", "nome"};
        QVariantList valores{n, QString::number(n), nome};
        for (auto i = campos.begin(); i != campos.end(); ++i) {
            nomes << i.key();
            valores << i.value();
        }
        QStringList marcas;
        // There is one ? placeholder per column, so the values are bound and never spliced into
        // the SQL text.
        for (qsizetype i = 0; i < nomes.size(); ++i) marcas << "?";
        db::execute(DataFile::Main,
                    QString("INSERT INTO %1 (%2) VALUES (%3)").arg(p.tabela, nomes.join(", "), marcas.join(", ")),
                    valores);
    }
    StoredRow card(const ranks::Posto& p, const QString& ficha)
    {
        return storedRow(DataFile::Main, p.tabela, "Ficha", ficha);
    }
    qint64 count(const ranks::Posto& p) { return rowCount(DataFile::Main, p.tabela); }

    FrmCadPosto* abrir(const QString& nome) { return tela = screenAs<FrmCadPosto>(nome); }
    QWidget* w(const QString& name) { return findBox(tela, name); }
    QString box(const QString& name) { return boxText(w(name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(w(name), text); }
    void digitar(const QString& name, const QString& teclas) { retypeText(w(name), teclas); }
    SortedCombo* combo(const QString& name) { return qobject_cast<SortedCombo*>(w(name)); }
    // A failed gtest fatal assertion returns only from this helper, so the calling test goes on
    // after printing the key name.
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    bool enabled(const QString& key) { return tela->Toolbar1->action(key)->isEnabled(); }
    bool choose(const QString& name, const QString& text)
    {
        // The list is dropped down first, as a user would do, so a list that fills on drop-down
        // has its rows before choose looks for the text.
        combo(name)->dropDown();
        return combo(name)->choose(text);
    }
    QStringList items(const QString& name)
    {
        QStringList out;
        for (int i = 0; i < combo(name)->count(); ++i) out << combo(name)->itemText(i);
        return out;
    }
    // The boxes a writer fills, as a transfer would, and "Salvar" enabled.
    void escrever(const QString& numero, const QString& nome, const QString& palavra)
    {
        setBox("txtficha", numero);
        setBox("TXTNOME", nome);
        setBox("TXTREGISTRO", palavra);
        tela->habilitarSalvar();
    }

    FrmCadPosto* tela = nullptr;
};

} // namespace orv::test
