#include "estruturatest.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "structure/frmcongregacao.h"

using namespace orv;
using namespace orv::test;

namespace {
const QString kRecusa = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente "
                        "ou se preferir cancele a operação";

class CongregacaoTest : public EstruturaTest {
protected:
    FrmCongregacao* abrir() { return tela = screenAs<FrmCongregacao>("frmcongregacao"); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    FrmCongregacao* tela = nullptr;
};
} // namespace

TEST_F(CongregacaoTest, NovoNumbersOneOnAnEmptyTableAndLargestPlusOneAfter)
{
    abrir();
    press("Novo");
    EXPECT_EQ(box("txtcod2"), "1");
    EXPECT_EQ(box("txtcod"), "1");
    addCongregacao(41, "SEDE", 1, "7");
    addCongregacao(3, "VILA", 1, "99");
    press("Novo");
    EXPECT_EQ(box("txtcod2"), "42");
}

TEST_F(CongregacaoTest, SalvarStoresADotInEveryEmptyTextAndTheEmptyMaskForTheBirthDate)
{
    addSetor("CENTRO");
    abrir();
    press("Novo");
    setBox("txtnomecomp", "Vila Nova");
    setBox("txtsetor", "1");
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados do Código 1 ?"});
    EXPECT_EQ(prompter.last().title, "Orvela");
    const auto row = congregacao("1");
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row["COD"], "1");
    EXPECT_EQ(row["congregacao"], "Vila Nova");
    EXPECT_EQ(row["setor"], "1");
    for (const char* f : {"End", "bairro", "cidade", "uf", "cep", "Tel", "Ponto", "Salao", "Situacao", "Horario",
                          "SETORNOME", "dirigente", "Ficha", "fichatxt", "direndereco", "dirbairro", "dircidade",
                          "diruf", "dirtel", "dircpf"})
        EXPECT_EQ(row[f], ".") << f;
    EXPECT_EQ(row["dirnascimento"], "__/__/____");
    // The boxes are cleared and no new number is taken.
    EXPECT_EQ(box("txtcod2"), "");
    EXPECT_EQ(box("txtnomecomp"), "");
    EXPECT_EQ(box("txtdirnascimento"), "__/__/____");
}
