#pragma once
#include "income/frmcupom.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "school/blocoinscricao.h"
#include "school/mesadelinhas.h"
#include "school/parcelas.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace orv::test {

// A registration's payer paid by slip, typed into the desk: registration 42, the payer's address in São Paulo,
// a slip of 250,00 due 10/03/2007.
inline void digitarBoleto(BlocoInscricao* b, const QString& nome)
{
    retypeText(b->txtorcamento, "42");
    typeText(b->txtnome, nome);
    QTest::keyClicks(b->txtendereco, "Rua A, 1");
    QTest::keyClicks(b->txtcpf, "12345678901");
    QTest::keyClicks(b->txtbairro, "Centro");
    QTest::keyClicks(b->txtcep, "01310100");
    typeText(b->txtcidade, "São Paulo");
    QTest::keyClicks(b->TXTUF, "SP");
    chooseAsUser(b->txtpagamento, "Boleto");
    retypeText(b->txt1pag, "10032007");
    retypeText(b->txtvrbo1, "250,00");
}

// Every row a statement reads, each field (but the given ones) as "field=text", NULL said so.
inline QStringList linhasLidas(DataFile f, const QString& sql, const QVariantList& valores = {},
                               const QStringList& fora = {"orcamentoid", "rowid"})
{
    db::Query q(f, sql);
    for (const QVariant& v : valores) q.bind(v);
    q.exec();
    QStringList linhas;
    while (q.next()) {
        const QSqlRecord r = q.raw().record();
        QStringList campos;
        for (int i = 0; i < r.count(); ++i)
            if (!fora.contains(r.fieldName(i).toLower()))
                campos << r.fieldName(i).toLower() + "=" + (r.isNull(i) ? QString("NULL") : r.value(i).toString());
        linhas << campos.join(" | ");
    }
    return linhas;
}

// The registration desk on the cheque panel, opened as the receipt screen's "Cheque" opens it.
class CupomTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
    }
    BlocoInscricao* abrir()
    {
        ScreenRegistry::instance().show("frmcupom", ShowMode::Modeless);
        tela = screenAs<FrmCupom>("frmcupom");
        return tela->inscricao;
    }
    MesaDeLinhas* mesa() { return tela->inscricao->mesa; }
    // What a close left to the event loop is done, the windows it deletes deleted.
    static void assentar()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // SALVAR and "Sim": the registration stored; the slip window it opens is closed unprinted, and what was said is
    // forgotten.
    void salvarSemTalao(BlocoInscricao* b)
    {
        prompter.answers = {AnswerYes};
        QTest::mouseClick(b->Command3, Qt::LeftButton);
        assentar();
        if (QWidget* talao = ScreenRegistry::instance().loaded("frmimpressao1")) talao->close();
        assentar();
        prompter.clear();
    }
    // The bank slips' issuer as an installation configures it.
    static void cedenteConfigurado()
    {
        Settings::instance().set("boleto_agencia", "1234");
        Settings::instance().set("boleto_conta", "12345");
        Settings::instance().set("boleto_dac", "6");
    }

    static void pacote(const QString& nome, const QString& preco, qint64 estoque, const QString& custo = "4,00",
                       qint64 id = 0)
    {
        static qint64 proximo = 100;
        db::execute(DataFile::School,
                    "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (?, ?, ?, ?, ?, ?)",
                    {id ? id : ++proximo, nome, preco, estoque, custo, "Descrição de " + nome});
    }
    static qint64 estoque(const QString& nome)
    {
        return db::scalar(DataFile::School, "SELECT estoque FROM produto WHERE nome = ?", {nome}).toLongLong();
    }
    static QString preco(const QString& nome)
    {
        return db::scalar(DataFile::School, "SELECT preco FROM produto WHERE nome = ?", {nome}).toString();
    }
    // What a registration stores: every field of each of its rows in their order (but the counter that numbers
    // them), every instalment posted for it and each package's price and stock. Two saves of the same desk store
    // these alike.
    static QStringList inscricaoGuardada(qint64 numero)
    {
        return linhasLidas(DataFile::School, "SELECT * FROM itens1 WHERE orcamento = ? ORDER BY orcamentoid",
                           {numero}) +
               linhasLidas(DataFile::Main, "SELECT * FROM pagar WHERE codcredorpg = ? ORDER BY vencimento",
                           {escola::credorDaInscricao(numero)}) +
               linhasLidas(DataFile::School, "SELECT nome, preco, estoque FROM produto ORDER BY nome");
    }
    // A package chosen from the list, its quantity and price typed, and "OK".
    bool linha(const QString& nome, const QString& quantidade, const QString& precoTexto = {})
    {
        mesa()->txtdescricao->dropDown();
        EXPECT_TRUE(mesa()->txtdescricao->choose(nome)) << nome.toStdString();
        mesa()->txtquantidade->setText(quantidade);
        if (!precoTexto.isNull()) mesa()->txtpreco->setText(precoTexto);
        const int antes = mesa()->linhas();
        mesa()->cmdCadItem->click();
        return mesa()->linhas() != antes || mesa()->modo() == 1;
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
        for (int c = 0; c < tela->inscricao->mesa->grdItens->columnCount(); ++c)
            l << tela->inscricao->mesa->celula(r, MesaDeLinhas::Coluna(c));
        return l;
    }
    void tecla(QWidget* w, int key)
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
    // A user's pick of an entry of a fixed list.
    static bool escolher(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        if (i < 0) return false;
        c->setCurrentIndex(i);
        emit c->activated(i);
        return true;
    }
    FrmCupom* tela = nullptr;
};

} // namespace orv::test
