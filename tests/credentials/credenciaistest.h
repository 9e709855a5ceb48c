/*
 * Test fixture for the credential screens: each test logs in a user holding the "Insert" and
 * "pastores" rights and then writes print positions into the member, worker and convention layout
 * tables. Its helpers insert member and worker rows through parameterised statements, set single
 * layout fields, answer authorization dialogs with a password, and drive an FrmCredencial sheet by
 * slot name and button. Printed output is read back from the recording printer's text calls, and
 * stored values from the first row of a table.
 */
#pragma once
#include "common/trataerro.h"
#include "credentials/cartoes.h"
#include "credentials/frmconfig.h"
#include "credentials/frmcredencial.h"
#include "credentials/visualizacao.h"
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/registerscreen.h"
#include "shell/authorization/frmautorizacao.h"
#include "shell/mdiprincipal2.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSqlRecord>

using namespace orv;
using namespace orv::test;
using namespace orv::credenciais;
using Call = RecordingPrinter::Call;

const QStringList kOrdemMembro = {"ficha",      "nome",     "civil",  "dataadmissao", "rg",
                                  "fichaverso", "validade", "igreja", "ufcong",       "setornome"};
const QStringList kOrdemObreiro = {"nome",        "cidade",   "uf",          "aprovado", "ficha",
                                   "rg",          "cic",      "nascimento",  "rumel",    "cidadenascimento",
                                   "estadocivil", "filiacao", "filiacaomae", "torvesan"};

class CredenciaisTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("maria", "senha", {"Insert", "pastores"});
        loginAs("maria");
        posicoesDeTeste();
    }
    // The positions the sheets print at here (a new data file has none): value n of slot k at
    // column 300, line 2880 x (k - 1) + 200 x n, size 8.
    static void posicoesDeTeste()
    {
        for (const Posicoes* p : {&posicoesDeMembros(), &posicoesDeObreiros(), &posicoesDeConvencao()}) {
            QStringList campos;
            for (int k = 1; k <= 5; ++k) {
                for (int n = 0; n < p->raizes.size(); ++n)
                    campos << QString("\"%1\" = 300, \"%2\" = %3")
                                  .arg(campoColuna(p->raizes[n].first, k), campoLinha(p->raizes[n].first, k))
                                  .arg(2880 * (k - 1) + 200 * n);
                campos << QString("\"%1\" = 8").arg(campoFonte(k));
            }
            // One UPDATE per layout table with no WHERE, so every row of that table gets these
            // positions.
            db::execute(DataFile::Main, QString("UPDATE \"%1\" SET %2").arg(p->tabela, campos.join(", ")));
        }
    }
    void addMembro(qint64 n, const QVariant& nome, const QMap<QString, QVariant>& outros = {})
    {
        QMap<QString, QVariant> c = {{"Sistema", n}, {"Ficha", QString::number(n)}, {"nome", nome}};
        // Keys in outros replace the defaults, so a caller can override Ficha or even Sistema.
        c.insert(outros);
        inserir("membros", c);
    }
    // A member with every value of the card filled from the name.
    void addMembroCompleto(qint64 n, const QString& nome)
    {
        addMembro(n, nome,
                  {{"civil", "CASADO " + nome},
                   {"dataadmissao", "10/05/2004"},
                   {"rg", "RG " + nome},
                   {"validade", "31/12/2026"},
                   {"IGREJA", "IGREJA " + nome},
                   {"ufcong", "PE"},
                   {"SETORNOME", "SETOR " + nome}});
    }
    void addObreiro(qint64 n, const QString& nome)
    {
        QMap<QString, QVariant> c = {{"Sistema", n}, {"Ficha", QString::number(n)}, {"nome", nome}};
        // Each other value is the column name in capitals plus the name, e.g. "CIDADE PEDRO"; the
        // two names skipped are the ones set just above.
        for (const QString& r : kOrdemObreiro)
            if (r != "nome" && r != "ficha") c.insert(r, r.toUpper() + " " + nome);
        inserir("obreiros", c);
    }
    void inserir(const QString& tabela, const QMap<QString, QVariant>& c)
    {
        QStringList nomes, marcas;
        QVariantList valores;
        // Names, placeholders and values come from one pass over the map, so they stay paired in
        // key order. The quotes let mixed-case keys such as "IGREJA" and "SETORNOME" be used as
        // column names.
        for (auto it = c.begin(); it != c.end(); ++it) {
            nomes << "\"" + it.key() + "\"";
            marcas << "?";
            valores << it.value();
        }
        db::execute(DataFile::Main,
                    QString("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(", "), marcas.join(", ")),
                    valores);
    }
    void setLayout(const QString& tabela, const QString& campo, double v)
    {
        // No WHERE: the field is set on every row of the table.
        db::execute(DataFile::Main, QString("UPDATE \"%1\" SET \"%2\" = ?").arg(tabela, campo), {v});
    }
    // Every field of the layout a value of its own: slot k, stem n at (k*1000 + n*10, k*1000 + n*10 + 1), size k + 0.5.
    void layoutDistinto(const Posicoes& p)
    {
        for (int k = 1; k <= 5; ++k) {
            for (int n = 0; n < p.raizes.size(); ++n) {
                setLayout(p.tabela, campoColuna(p.raizes[n].first, k), k * 1000 + n * 10);
                setLayout(p.tabela, campoLinha(p.raizes[n].first, k), k * 1000 + n * 10 + 1);
            }
            setLayout(p.tabela, campoFonte(k), k + 0.5);
        }
    }
    // The authorization dialog of that name answered with the right password.
    void senhaCerta(const QString& dialogo)
    {
        // The handler types the password into the dialog and clicks OK; a dialog of another type
        // fails the test.
        modal.on(dialogo, [](QWidget* w) {
            auto* d = qobject_cast<FrmAutorizacao*>(w);
            ASSERT_NE(d, nullptr);
            d->txtSenha->setText("tobilesk");
            d->cmdOK->click();
        });
    }
    FrmCredencial* folha(const QString& nome = "frmcredencial") { return screenAs<FrmCredencial>(nome); }
    void escolher(FrmCredencial* f, int slot, const QString& nome)
    {
        // The list is dropped down before a choice, as a user would open it; a name it lacks fails
        // the test.
        f->nome(slot)->dropDown();
        ASSERT_TRUE(f->nome(slot)->choose(nome)) << nome.toStdString();
    }
    void pressionar(FrmCredencial* f, const QString& botao)
    {
        QPushButton* b = f->botao(botao);
        // A missing button stops only this helper, not the calling test.
        ASSERT_NE(b, nullptr) << botao.toStdString();
        b->click();
    }
    QString caixa(FrmCredencial* f, const QString& nome) { return boxText(f->caixa(nome)); }
    QList<Call> textos() const
    {
        QList<Call> t;
        // Only text calls are kept, in the order the printer recorded them.
        for (const Call& c : printer.calls)
            if (c.kind == Call::Text) t << c;
        return t;
    }
    FrmConfig* layoutCarregado(const QString& tela = "frmconfig")
    {
        // qobject_cast gives null when the loaded screen is not an FrmConfig.
        return qobject_cast<FrmConfig*>(ScreenRegistry::instance().loaded(tela));
    }
    QString naTabela(const QString& tabela, const QString& campo)
    {
        // Only the first row by rowid is read, converted to text.
        return db::scalar(DataFile::Main, QString("SELECT \"%1\" FROM \"%2\" ORDER BY rowid").arg(campo, tabela))
            .toString();
    }
};
