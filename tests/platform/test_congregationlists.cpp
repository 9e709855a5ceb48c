// The congregation lists of every screen, in the order their drop-down shows the names.
#include "platform/db/database.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include <QApplication>

using namespace orv;
using namespace orv::test;

namespace {

// Stored out of text order, as congregations are registered over the years.
const QStringList kGuardadas = {"VILA NOVA", "JARDIM DAS OLIVEIRAS", "CENTRAL", "BELA VISTA"};
const QStringList kEmOrdem = {"BELA VISTA", "CENTRAL", "JARDIM DAS OLIVEIRAS", "VILA NOVA"};

// The lists that keep the table's order, as their screens were made to show it.
const QStringList kNaOrdemDaTabela = {"frmcadobreiros.txtigreja", "frmcadobreiras.txtigreja",
                                      "frmobreiroscon.txtigreja", "frmlancamentosdiariosob.txtigreja",
                                      "frmbalanco.txtnomecomp",   "frmcandidato.txtigreja",
                                      "frmfiscal.txtnomecomp",    "frmlancamentos.txtnomecomp",
                                      "frmrellanc.txtcong"};

class ListasDeCongregacoes : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
        for (int i = 0; i < kGuardadas.size(); ++i)
            db::execute(DataFile::Main,
                        "INSERT INTO congregacao (COD, cod2, congregacao, cidade, uf, setor, SETORNOME) "
                        "VALUES (?, ?, ?, 'CAMPINAS', 'SP', 1, 'SUL')",
                        {i + 1, QString::number(i + 1), kGuardadas[i]});
    }
};

} // namespace

// A congregation is found by its name: the list drops down in text order (JARDIM DAS OLIVEIRAS before VILA
// NOVA) on every screen that lists them so; the few made to keep the table's order keep it.
TEST_F(ListasDeCongregacoes, EveryCongregationListDropsDownInTextOrder)
{
    QStringList faltas, vistas;
    auto& registry = ScreenRegistry::instance();
    for (const QString& nome : registry.names()) {
        registry.show(nome, ShowMode::Modeless);
        QApplication::processEvents();
        QWidget* tela = registry.loaded(nome);
        if (tela)
            for (SortedCombo* lista : tela->findChildren<SortedCombo*>()) {
                const LookupSource& fonte = lista->source();
                if (fonte.table.compare("congregacao", Qt::CaseInsensitive) != 0 ||
                    fonte.field.compare("congregacao", Qt::CaseInsensitive) != 0)
                    continue;
                const QString qual = nome + "." + lista->objectName();
                vistas << qual;
                lista->dropDown();
                QStringList itens;
                for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
                const QStringList esperado =
                    kNaOrdemDaTabela.contains(qual, Qt::CaseInsensitive) ? kGuardadas : kEmOrdem;
                if (itens != esperado) faltas << qual + ": " + itens.join(", ");
            }
        registry.reset();
        QApplication::processEvents();
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
    // The letter's list is among those looked at, and so is every list made to keep the table's order.
    for (const QString& qual : kNaOrdemDaTabela + QStringList{"frmcarta.txtigreja"})
        EXPECT_TRUE(vistas.contains(qual, Qt::CaseInsensitive)) << qual.toStdString();
}
