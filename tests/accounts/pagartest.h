#pragma once
#include "accounts/frmpagar.h"
#include "accounts/pagar.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/ui/formatada.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "shell/mdiprincipal2.h"
#include "support/rows.h"
#include <QAction>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <functional>

namespace orv::test {

// A payable of 1.234,56 by cheque, not paid, due on 20/12/2026 under DESPESAS GERAIS, stored with the given cheque
// amount and payee ("Nominal") as a save stores them; its rowid.
inline qint64 contaEmCheque(const QString& valor2, const QString& portador)
{
    accounts::LinhaPagar l;
    l.vencimento = l.vencimentorel = QDate(2026, 12, 20);
    l.pagamento = accounts::kNaoPago;
    l.pago = 0;
    l.pagotexto = "Não";
    l.tipo = "Saida";
    l.tipoID = 0;
    l.conta = "DESPESAS GERAIS";
    l.codtexto = "0001";
    l.descricao = "ALUGUEL";
    l.valor = "-1.234,56";
    l.forma = "Cheque";
    l.valor2 = valor2;
    l.portador = portador;
    return accounts::incluirPagar(l);
}

// A payable of DESPESAS GERAIS (or a receivable of OFERTAS), not paid, written as a save writes it, its due date
// then put back as the text `vencimento` (the form older or imported rows keep it in: "20/12/2026", "20122026";
// "2026-12-20" is the program's own); its rowid.
inline qint64 contaEmAberto(const QString& vencimento, const QString& descricao, const QString& valor,
                            bool saida = true)
{
    accounts::LinhaPagar l;
    l.vencimento = l.vencimentorel = QDate(2026, 1, 1);
    l.descricao = descricao;
    l.credor = l.doc = ".";
    l.valor = valor;
    l.pagamento = accounts::kNaoPago;
    l.pago = 0;
    l.pagotexto = "Não";
    l.conta = saida ? "DESPESAS GERAIS" : "OFERTAS";
    l.codtexto = saida ? "0001" : "0102";
    l.cod = l.codtexto.toLongLong();
    l.tipo = saida ? "Saida" : "Entrada";
    l.tipoID = saida ? 0 : 1;
    const qint64 rowid = accounts::incluirPagar(l);
    db::execute(DataFile::Main, "UPDATE pagar SET vencimento = ?, vencimentorel = ? WHERE rowid = ?",
                {vencimento, vencimento, rowid});
    return rowid;
}

// The payables screen over account groups, sub-accounts and payees written straight into the main file.
class PagarTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"cpg"});
        loginAs("ANA");
    }
    FrmPagar* abrir()
    {
        tela = screenAs<FrmPagar>("frmpagar");
        tela->show();
        return tela;
    }
    void addGrupo(const QString& cod, const QString& nome, const QString& tipo = "Saida", int tipoid = 0,
                  const QVariant& limite = {}, const QVariant& aviso = {}, const QVariant& limitereal = {})
    {
        db::execute(DataFile::Main,
                    "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID, limite, aviso, limitereal) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {cod.toLongLong(), cod, nome, tipo, tipoid, limite, aviso, limitereal});
    }
    void addSubconta(const QString& cod, const QString& nome, const QString& tipo = "Saida", int tipoid = 0)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (?, ?, ?, ?, ?)",
                    {cod.toLongLong(), cod, nome, tipo, tipoid});
    }
    void addObreiro(const QString& ficha, const QString& nome, const QString& subsidio)
    {
        db::execute(DataFile::Main, "INSERT INTO obreiros (Sistema, nome, Ficha, SUBSIDIO) VALUES (?, ?, ?, ?)",
                    {ficha.toLongLong(), nome, ficha, subsidio});
    }
    void addFornecedor(qint64 cod, const QString& codtexto, const QString& nome)
    {
        db::execute(DataFile::Main, "INSERT INTO fornecedor (COD, CODTEXTO, nome) VALUES (?, ?, ?)",
                    {cod, codtexto, nome});
    }
    // A choice from a list, as the user drops it down and clicks an entry.
    static void escolher(SortedCombo* c, const QString& texto)
    {
        c->dropDown();
        QStringList itens;
        for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
        ASSERT_TRUE(c->choose(texto)) << texto.toStdString() << " not in " << itens.join("|").toStdString();
    }
    void salvar(int resposta = AnswerYes)
    {
        prompter.answers = {resposta};
        tela->Toolbar1->press("Salvar");
    }
    // A payable typed on the screen and saved under the group.
    void agendar(const QString& venc, const QString& descricao, const QString& valor,
                 const QString& grupo = "DESPESAS GERAIS")
    {
        tela->txtvencimento->setMaskedText(venc);
        tela->txtdescricao->setText(descricao);
        tela->txtvalor->setText(valor);
        escolher(tela->txtdescricao2, grupo);
        salvar();
    }
    StoredRow pagar(const QString& descricao) { return storedRow(DataFile::Main, "pagar", "descricao", descricao); }
    QStringList listaDescricoes() const
    {
        QStringList out;
        for (int r = 0; r < tela->grade()->rowCount(); ++r) out << tela->grade()->texto(r, "descricao");
        return out;
    }
    // Selects the grid's row with that description.
    void selecionar(const QString& descricao)
    {
        const int r = int(listaDescricoes().indexOf(descricao));
        ASSERT_GE(r, 0) << descricao.toStdString();
        tela->DBGrid1->setCurrentIndex(tela->grade()->index(r, 0));
    }
    // The main window's menu entry, side-panel picture and panel button each refuse the user
    // without the right and open the screen modelessly for the one with it; `conferir` looks at it.
    void entradasAbrem(const QString& menu, const char* picture, const char* button, const QString& nome,
                       const QString& semDireito, const QString& comDireito,
                       const std::function<void(QWidget*)>& conferir)
    {
        const QString kSemDireito =
            "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.";
        auto* principal = screenAs<MDIPrincipal2>("MDIPrincipal2");
        QAction* entrada = principal->menuEntry(menu);
        ASSERT_NE(entrada, nullptr);
        const std::vector<std::function<void()>> entradas = {
            [&] { entrada->trigger(); }, [&] { static_cast<ClickLabel*>(principal->control(picture))->click(); },
            [&] { static_cast<QPushButton*>(principal->control(button))->click(); }};
        for (const auto& entrar : entradas) {
            loginAs(semDireito);
            prompter.clear();
            entrar();
            EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
            EXPECT_FALSE(ScreenRegistry::instance().isLoaded(nome));

            loginAs(comDireito);
            prompter.clear();
            modal.shown.clear();
            entrar();
            EXPECT_TRUE(prompter.calls.empty());
            EXPECT_TRUE(modal.shown.isEmpty());
            auto* w = ScreenRegistry::instance().loaded(nome);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible());
            conferir(w);
            w->close();
        }
    }
    FrmPagar* tela = nullptr;
};

} // namespace orv::test
