// ALTERA of a stored Bible-school registration, as the clerk makes it: the registration saved at the desk, chosen
// again in NOME, boxes typed over key by key, ALTERA and "Sim"; then what is stored (every row of the registration
// and the stock), the certificate CT.Zeb prints and the registration slip.
#include "cupomtest.h"
#include "platform/os/ptbr.h"
#include "platform/print/rawprinter.h"
#include "school/frmimpressao.h"
#include <QDir>
#include <QPushButton>
#include <QStringDecoder>
#include <QTest>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kNome = QStringLiteral("JOÃO D'ÁVILA");
const QString kPergunta = "Confirma a Alteração da Inscrição  -  " + kNome + "  ?";

using Linhas = QList<std::pair<QString, QString>>; // package, quantity typed

class AlteraTest : public CupomTest {
protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        pacote("PACOTE COMPLETO", "150,00", 20, "40,00", 11);
        pacote("APOSTILA", "75,00", 20, "10,00", 12);
        pacote("CAMISETA", "30,00", 20, "8,00", 13);
    }
    void TearDown() override
    {
        ReportRunner::install(&reports);
        CupomTest::TearDown();
    }
    // A registration made at the desk as the clerk makes it (a Diacono of the CENTRO congregation) and stored by
    // SALVAR and "Sim"; `pagamento` types its payment terms first. The slip window it opens is closed unprinted.
    void inscrever(const Linhas& linhas, const std::function<void(BlocoInscricao*)>& pagamento = {})
    {
        BlocoInscricao* b = abrir();
        b->txtnome->setFocus();
        QTest::keyClicks(b->txtnome, kNome);
        chooseAsUser(b->txtcargo, "Diacono");
        retypeText(b->txtcongregacao, "CENTRO");
        for (const auto& [nome, quantidade] : linhas) digitarLinha(nome, quantidade);
        if (pagamento) pagamento(b);
        salvarSemTalao(b);
    }
    void digitarLinha(const QString& nome, const QString& quantidade)
    {
        chooseAsUser(mesa()->txtdescricao, nome);
        retypeText(mesa()->txtquantidade, quantidade);
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
    }
    // The desk opened again and the registration chosen in NOME.
    BlocoInscricao* escolherInscricao()
    {
        BlocoInscricao* b = abrir();
        chooseAsUser(b->txtnome, kNome);
        return b;
    }
    // Every stored row of the participant, in the order written: the line, its figures, the total and the balance,
    // and what the certificate prints.
    static QStringList linhasGravadas()
    {
        return firstColumn(
            DataFile::School,
            "SELECT orcamento || '|' || Descricao || '|' || Qtde || '|' || preco || '|' || valortotal || "
            "'|' || produtoid || '|' || custo || '|' || totalcupom || '|' || saldo || '|' || cargo || "
            "'|' || cargoid || '|' || congregacao FROM itens1 ORDER BY orcamentoid");
    }
    static QString estoques()
    {
        return firstColumn(DataFile::School, "SELECT nome || ' ' || estoque FROM produto ORDER BY nome").join(", ");
    }
    // CT.Zeb clicked: the certificate's text as printed from its preview, or nothing when it was refused.
    QString certificadoImpresso(BlocoInscricao* b)
    {
        QDir(outputDir()).removeRecursively();
        QTest::mouseClick(b->Command12, Qt::LeftButton);
        const QString pdf = printThePreview();
        if (pdf.isEmpty()) return {};
        prompter.calls.pop_back(); // where the print was written to
        return pdfText(pdf).simplified();
    }
    // The registration slip of the desk's number and date: its package lines and its total.
    QStringList talaoImpresso()
    {
        shares.jobs.clear();
        ScreenRegistry::instance().show("frmimpressao1", ShowMode::Modeless);
        auto* j = qobject_cast<FrmImpressaoTalao*>(ScreenRegistry::instance().loaded("frmimpressao1"));
        EXPECT_NE(j, nullptr);
        if (!j) return {};
        j->cmdImpressao->click();
        assentar();
        if (shares.jobs.size() != 1u) return {};
        QStringList l = QStringDecoder("windows-1252").decode(shares.jobs[0].data).operator QString().split("\r\n");
        const qsizetype inicio = l.indexOf("QUANT.  VR.UNI     TOTAL");
        const qsizetype fim = l.indexOf(QString(2, QChar(2)));
        if (inicio < 0 || fim < inicio || fim + 1 >= l.size()) return l;
        return l.mid(inicio + 1, fim - inicio - 1) << l[fim + 1];
    }
    static QString certificado(const QString& cargo, const QString& congregacao)
    {
        return "Certificamos que " + kNome + ", " + cargo + " da congregação " + congregacao +
               ", participou do Z.E.B., conforme a inscrição nº 1, de " + ptbr::formatDate(QDate::currentDate()) + ".";
    }
};

// The registration's two lines and the participant's second registration, as stored before a change.
const QString kPacote = "1|PACOTE COMPLETO|2|150,00|300,00|11|40,00|375,00|375,00|Diacono|4|";
const QString kApostila = "1|APOSTILA|1|75,00|75,00|12|10,00|375,00|375,00|Diacono|4|";
const QString kOutraInscricao = "2|APOSTILA|1|75,00|75,00|12|10,00|75,00|75,00|Diacono|4|CENTRO";
const QString kSlipTotal = "Total Geral:" + QString(11, ' ');

TEST_F(AlteraTest, ARegistrationIsChangedWholeAndPrintsAsStored)
{
    ReportRunner::install(nullptr); // the certificate as the report engine prints it
    const struct Caso {
        const char* mudanca;
        Linhas linhas; // the registration's lines, as confirmed at the desk
        std::function<void(BlocoInscricao*)> digitar;
        QStringList mensagens; // what ALTERA says, "Sim" answered to its question
        QStringList gravadas;  // the registration's rows, then the other registration's
        QString estoque;
        QString certificado; // printed by CT.Zeb after ALTERA; empty when refused
        QStringList talao;
    } casos[] = {
        {"the quantity of the first line, 2 -> 3",
         {{"PACOTE COMPLETO", "2"}, {"APOSTILA", "1"}},
         [](BlocoInscricao* b) { retypeText(b->mesa->txtquantidade, "3"); },
         {kPergunta},
         {"1|PACOTE COMPLETO|3|150,00|450,00|11|40,00|525,00|525,00|Diacono|4|CENTRO",
          "1|APOSTILA|1|75,00|75,00|12|10,00|525,00|525,00|Diacono|4|CENTRO", kOutraInscricao},
         "APOSTILA 18, CAMISETA 20, PACOTE COMPLETO 17",
         certificado("Diacono", "CENTRO"),
         {"PACOTE COMPLETO", "0003  X  150,00  =  450,00", "APOSTILA", "0001  X  75,00  =  75,00",
          kSlipTotal + "525,00"}},
        {"the quantity of a shirt, 1 -> 3",
         {{"CAMISETA", "1"}, {"APOSTILA", "1"}},
         [](BlocoInscricao* b) { retypeText(b->mesa->txtquantidade, "3"); },
         {kPergunta},
         {"1|CAMISETA|3|30,00|90,00|13|8,00|165,00|165,00|Diacono|4|CENTRO",
          "1|APOSTILA|1|75,00|75,00|12|10,00|165,00|165,00|Diacono|4|CENTRO", kOutraInscricao},
         "APOSTILA 18, CAMISETA 17, PACOTE COMPLETO 20",
         certificado("Diacono", "CENTRO"),
         {"CAMISETA", "0003  X  30,00  =  90,00", "APOSTILA", "0001  X  75,00  =  75,00", kSlipTotal + "165,00"}},
        {"the package, PACOTE COMPLETO x2 -> CAMISETA x2",
         {{"PACOTE COMPLETO", "2"}, {"APOSTILA", "1"}},
         [](BlocoInscricao* b) {
             chooseAsUser(b->mesa->txtdescricao, "CAMISETA");
             retypeText(b->mesa->txtquantidade, "2");
         },
         {kPergunta},
         {"1|CAMISETA|2|30,00|60,00|13|8,00|135,00|135,00|Diacono|4|CENTRO",
          "1|APOSTILA|1|75,00|75,00|12|10,00|135,00|135,00|Diacono|4|CENTRO", kOutraInscricao},
         "APOSTILA 18, CAMISETA 18, PACOTE COMPLETO 20",
         certificado("Diacono", "CENTRO"),
         {"CAMISETA", "0002  X  30,00  =  60,00", "APOSTILA", "0001  X  75,00  =  75,00", kSlipTotal + "135,00"}},
        {"the congregation, CENTRO -> VILA NOVA",
         {{"PACOTE COMPLETO", "2"}, {"APOSTILA", "1"}},
         [](BlocoInscricao* b) { retypeText(b->txtcongregacao, "VILA NOVA"); },
         {kPergunta},
         {kPacote + "VILA NOVA", kApostila + "VILA NOVA", kOutraInscricao},
         "APOSTILA 18, CAMISETA 20, PACOTE COMPLETO 18",
         certificado("Diacono", "VILA NOVA"),
         {"PACOTE COMPLETO", "0002  X  150,00  =  300,00", "APOSTILA", "0001  X  75,00  =  75,00",
          kSlipTotal + "375,00"}},
        {"the office, Diacono -> Presbitero",
         {{"PACOTE COMPLETO", "2"}, {"APOSTILA", "1"}},
         [](BlocoInscricao* b) { chooseAsUser(b->txtcargo, "Presbitero"); },
         {kPergunta},
         {"1|PACOTE COMPLETO|2|150,00|300,00|11|40,00|375,00|375,00|Presbitero|3|CENTRO",
          "1|APOSTILA|1|75,00|75,00|12|10,00|375,00|375,00|Presbitero|3|CENTRO", kOutraInscricao},
         "APOSTILA 18, CAMISETA 20, PACOTE COMPLETO 18",
         certificado("Presbitero", "CENTRO"),
         {"PACOTE COMPLETO", "0002  X  150,00  =  300,00", "APOSTILA", "0001  X  75,00  =  75,00",
          kSlipTotal + "375,00"}},
        {"the name typed over",
         {{"PACOTE COMPLETO", "2"}, {"APOSTILA", "1"}},
         [](BlocoInscricao* b) { retypeText(b->txtnome->lineEdit(), "ZACARIAS"); },
         {"O nome da inscrição não se altera: a alteração é da inscrição mostrada (" + kNome + "). Volte o nome a " +
          kNome + ", ou escolha na lista a inscrição que quer alterar."},
         {kPacote + "CENTRO", kApostila + "CENTRO", kOutraInscricao},
         "APOSTILA 18, CAMISETA 20, PACOTE COMPLETO 18",
         {},
         {"PACOTE COMPLETO", "0002  X  150,00  =  300,00", "APOSTILA", "0001  X  75,00  =  75,00",
          kSlipTotal + "375,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        db::execute(DataFile::School, "DELETE FROM itens1");
        db::execute(DataFile::School, "UPDATE produto SET estoque = 20");
        inscrever(c.linhas);
        inscrever({{"APOSTILA", "1"}});
        BlocoInscricao* b = escolherInscricao();
        ASSERT_EQ(b->txtorcamento->text(), "1");
        c.digitar(b);
        prompter.clear();
        prompter.answers = {AnswerYes};
        QTest::mouseClick(b->Command4, Qt::LeftButton);
        EXPECT_EQ(prompter.texts(), c.mensagens);
        EXPECT_EQ(linhasGravadas(), c.gravadas);
        EXPECT_EQ(estoques(), c.estoque);
        // The desk shows what is stored: the line's figures and the registration's total.
        EXPECT_EQ(mesa()->txtTotal->text(), c.gravadas[0].section('|', 7, 7));
        EXPECT_EQ(b->txtsaldo->text(), c.gravadas[0].section('|', 8, 8));
        prompter.clear();
        const QString impresso = certificadoImpresso(b);
        if (c.certificado.isEmpty()) {
            EXPECT_TRUE(impresso.isEmpty());
            ASSERT_EQ(prompter.texts().size(), 1);
            EXPECT_TRUE(prompter.texts()[0].startsWith(
                "A inscrição 1 na tela não é a gravada: NOME ZACARIAS (gravado: " + kNome + ")."))
                << prompter.texts()[0].toStdString();
        } else {
            EXPECT_TRUE(impresso.contains(c.certificado)) << impresso.toStdString();
        }
        EXPECT_EQ(talaoImpresso(), c.talao);
        assentar();
    }
}

// The certificate's refusal names the desk's own button, ALTERA, and either advice works when followed: choosing the
// registration again prints what is stored; ALTERA stores what the desk shows, on every line, and the certificate then
// prints it, also from a desk opened afresh.
TEST_F(AlteraTest, TheCertificatesAdviceWorksWhenFollowed)
{
    ReportRunner::install(nullptr);
    inscrever({{"PACOTE COMPLETO", "2"}, {"APOSTILA", "1"}});
    BlocoInscricao* b = escolherInscricao();
    const QString recusa = "A inscrição 1 na tela não é a gravada: CONGREGAÇÃO VILA NOVA (gravado: CENTRO). Clique em "
                           "ALTERA para gravá-la antes de imprimir, ou escolha-a de novo em NOME para imprimir a "
                           "gravada.";
    ASSERT_EQ(b->Command4->text(), "ALTERA");
    retypeText(b->txtcongregacao, "VILA NOVA");
    prompter.clear();
    EXPECT_TRUE(certificadoImpresso(b).isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{recusa});

    // Chosen again in NOME: the stored registration is shown and printed.
    chooseAsUser(b->txtnome, kNome);
    EXPECT_EQ(b->txtcongregacao->text(), "CENTRO");
    prompter.clear();
    EXPECT_TRUE(certificadoImpresso(b).contains(certificado("Diacono", "CENTRO")));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(" | ").toStdString();

    // Typed again and stored by ALTERA: every line holds it, and the certificate prints it.
    retypeText(b->txtcongregacao, "VILA NOVA");
    prompter.answers = {AnswerYes};
    QTest::mouseClick(b->Command4, Qt::LeftButton);
    EXPECT_EQ(firstColumn(DataFile::School, "SELECT congregacao FROM itens1 ORDER BY orcamentoid"),
              (QStringList{"VILA NOVA", "VILA NOVA"}));
    prompter.clear();
    EXPECT_TRUE(certificadoImpresso(b).contains(certificado("Diacono", "VILA NOVA")));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(" | ").toStdString();

    tela->close();
    assentar();
    b = escolherInscricao();
    EXPECT_EQ(b->txtcongregacao->text(), "VILA NOVA");
    EXPECT_TRUE(certificadoImpresso(b).contains(certificado("Diacono", "VILA NOVA")));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(" | ").toStdString();
}

// ALTERA posts no instalment: a change of the total of a registration whose instalments were posted says that they
// stay as posted, naming them, for the user to adjust them in Contas a Receber. A change that keeps the total says
// nothing more.
TEST_F(AlteraTest, AChangedTotalNamesTheInstalmentsThatStayAsPosted)
{
    inscrever({{"PACOTE COMPLETO", "2"}, {"APOSTILA", "1"}}, [](BlocoInscricao* b) {
        retypeText(b->txtsinal, "125");
        chooseAsUser(b->txtnumeroparcelas, "2");
        retypeText(b->txtdatacon, "15012027");
    });
    const auto parcelas = [] {
        return firstColumn(DataFile::Main, "SELECT descricao || ' ' || vencimento || ' ' || valor FROM pagar ORDER BY "
                                           "vencimento");
    };
    const QStringList lancadas{"01 Parcela 2027-01-15 125,00", "02 Parcela 2027-02-15 125,00"};
    ASSERT_EQ(parcelas(), lancadas);

    // The congregation: the total stays, nothing more is said.
    BlocoInscricao* b = escolherInscricao();
    retypeText(b->txtcongregacao, "VILA NOVA");
    prompter.answers = {AnswerYes};
    QTest::mouseClick(b->Command4, Qt::LeftButton);
    EXPECT_EQ(prompter.texts(), QStringList{kPergunta});

    // The quantity 2 -> 1: the total and the balance follow the line; the instalments are named and left as posted.
    prompter.clear();
    retypeText(mesa()->txtquantidade, "1");
    prompter.answers = {AnswerYes};
    QTest::mouseClick(b->Command4, Qt::LeftButton);
    EXPECT_EQ(
        prompter.texts(),
        (QStringList{kPergunta,
                     "A inscrição 1 foi alterada: o total passou de 375,00 para 225,00 e o saldo a "
                     "receber passou de 250,00 para 100,00. As parcelas já lançadas continuam como foram lançadas: 01 "
                     "Parcela 15/01/2027 125,00; 02 Parcela 15/02/2027 125,00. Se for preciso, "
                     "ajuste-as em Contas a Receber."}));
    EXPECT_EQ(firstColumn(DataFile::School, "SELECT totalcupom || '|' || sinal || '|' || saldo FROM itens1"),
              (QStringList{"225,00|125,00|100,00", "225,00|125,00|100,00"}));
    EXPECT_EQ(parcelas(), lancadas);
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 2);
}

// A registration whose lines an earlier change left apart (only its first line changed): the desk loads and compares
// its first line, and the certificate prints that line, whatever the other line holds or how the values sort.
TEST_F(AlteraTest, TheCertificatePrintsTheLineTheDeskShows)
{
    ReportRunner::install(nullptr);
    const QString hoje = ptbr::toIso(QDate::currentDate());
    for (const auto& [cargo, congregacao] : {std::pair{"Presbitero", "VILA NOVA"}, std::pair{"Diacono", "CENTRO"}})
        db::execute(DataFile::School,
                    "INSERT INTO itens1 (orcamento, norcamento, cliente, cargo, congregacao, data, Qtde, Descricao) "
                    "VALUES (1, '1', ?, ?, ?, ?, '1', 'APOSTILA')",
                    {kNome, cargo, congregacao, hoje});
    BlocoInscricao* b = escolherInscricao();
    EXPECT_EQ(b->txtcongregacao->text(), "VILA NOVA");
    prompter.clear();
    EXPECT_TRUE(certificadoImpresso(b).contains(certificado("Presbitero", "VILA NOVA")));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(" | ").toStdString();
}

} // namespace
