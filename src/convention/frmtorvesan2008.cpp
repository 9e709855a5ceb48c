/*
 * Builds and checks the dues grid that goes with the convention registration. It has one band per
 * year from 2005 to 2010, and each band holds that year's groups from grupos(): the year's dues, a
 * registration fee, and in 2009 also the convention fee. Each group is a payment date, an amount,
 * a paid state picked from table pago with its number, and the amount in words. The group table
 * ties these box names together, so any box's name leads back to its siblings. Before a write,
 * conferir refuses the first box that cannot be stored, and comoGravado then puts the boxes into
 * their stored form.
 */
#include "convention/frmtorvesan2008.h"
#include "common/extenso.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "convention/convencaodados.h"
#include "convention/torvesan.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <tuple>

namespace orv {

ORVELA_SCREEN("frmtorvesan2008", FrmTorvesan2008);

namespace {

using DataPagamento = Formatada<MaskedBox>;
using Valor = Formatada<QLineEdit>;

// One group of the screen: a year's dues, a registration fee or the convention fee.
struct Grupo {
    // Several groups share a year; the constructor puts every group whose ano matches into that
    // year's band, in table order.
    int ano;
    // Box names, matched case-insensitively by grupoDe, so a widget's objectName finds its group.
    const char* pagamento;
    const char* descricao; // "" for the registration fees
    const char* valor;
    const char* situacao;
    const char* numero;
    const char* extenso;
    const char* rotuloPagamento;
    const char* rotuloDescricao;
    const char* rotuloValor;
    const char* fixa; // the double-clicked description
};

// Built once on first call; grupoDe, conferir and comoGravado all walk it in this order, so the
// first group in the table with a bad box is the one refused.
const QList<Grupo>& grupos()
{
    static const QList<Grupo> g = {
        {2005, "txtvencimento", "txtdescricao", "txtvalor", "txtpagotexto", "txtpago", "txtextenso2005",
         "Pagamento 2005 :", "Descriminação :", "Valor de 2005 :", "Mensalidade de Janeiro a Dezembro de 2005"},
        {2006, "txtpagamento2006", "txtdescricao2006", "txtvalor2006", "txtpagotexto2006", "txtpagonum2006",
         "txtextenso2006",
         "Pagamento 2006 :", "Descriminação :", "Valor de 2006 :", "Mensalidade de Janeiro a Dezembro de 2006"},
        {2007, "txtpagamento2007", "txtdescricao2007", "txtvalor2007", "txtpagotexto2007", "txtpagonum2007",
         "txtextenso2007", "Pagamento 2007 :", "Desc. :", "Valor de 2007 :", "Anuidade de Janeiro a Dezembro de 2007"},
        {2007, "txtmatpagamento2007", "", "txtmatvalor2007", "txtmatpagotexto2007", "txtmatpagonum2007",
         "txtmatextenso2007", "Inscrição 2007 :", "", "Valor de 2007 :", ""},
        {2008, "txtpagamento2008", "txtdescricao2008", "txtvalor2008", "txtpagotexto2008", "txtpagonum2008",
         "txtextenso2008",
         "Pagamento 2008 :", "Desc. :", "Valor de 2008 :", "Mensalidade de Janeiro a Dezembro de 2008"},
        {2008, "txtmatpagamento2008", "", "txtmatvalor2008", "txtmatpagotexto2008", "txtmatpagonum2008",
         "txtmatextenso2008", "Inscrição 2008 :", "", "Valor de 2008:", ""},
        {2009, "txtpagamento2009", "txtdescricao2009", "txtvalor2009", "txtpagotexto2009", "txtpagonum2009",
         "txtextenso2009",
         "Pagamento 2009 :", "Desc. :", "Valor de 2009 :", "Mensalidade de Janeiro a Dezembro de 2009"},
        {2009, "txtmatpagamento2009", "", "txtmatvalor2009", "txtmatpagotexto2009", "txtmatpagonum2009",
         "txtmatextenso2009", "Inscrição 2009 :", "", "Valor de 2009:", ""},
        {2009, "txtpagamento2009c", "txtdescricao2009c", "txtvalor2009c", "txtpagotexto2009c", "txtpagonum2009c",
         "txtextenso2009c", "Convenção 2009 :", "Desc. :", "Valor de 2009 :", ""},
        {2010, "txtpagamento2010", "txtdescricao2010", "txtvalor2010", "txtpagotexto2010", "txtpagonum2010",
         "txtextenso2010",
         "Pagamento 2010 :", "Desc. :", "Valor de 2010 :", "Mensalidade de Janeiro a Dezembro de 2010"},
        {2010, "txtmatpagamento2010", "", "txtmatvalor2010", "txtmatpagotexto2010", "txtmatpagonum2010",
         "txtmatextenso2010", "Inscrição 2010 :", "", "Valor de 2010:", ""},
    };
    return g;
}

// The receipt button of each year's band.
const QList<std::tuple<int, const char*, const char*>>& recibos()
{
    static const QList<std::tuple<int, const char*, const char*>> r = {
        {2005, "Command2", "RECIBO 2005"}, {2006, "Command3", "RECIBO 2006"}, {2007, "Command1", "RECIBO 2007"},
        {2008, "Command4", "RECIBO 2008"}, {2009, "Command5", "RECIBO 2009"}, {2010, "Command6", "RECIBO 2010"},
    };
    return r;
}

// Returns the first group whose field (picked by member pointer, e.g. &Grupo::extenso) equals the
// box name, or null when no group has a box of that name.
const Grupo* grupoDe(const QString& caixa, const char* Grupo::*campo)
{
    for (const Grupo& g : grupos())
        if (caixa.compare(g.*campo, Qt::CaseInsensitive) == 0) return &g;
    return nullptr;
}

// A plain function wrapper, so the lists can take error reporting as a function pointer.
void relatarErro(const Error& e) { TrataErro(e); }

// The stored column for a box, or empty when the box has no column; conferir then never treats
// that box's date as stored.
QString colunaDe(const char* caixa)
{
    for (const convention::Coluna& c : convention::colunas())
        if (QString(caixa).compare(c.caixa, Qt::CaseInsensitive) == 0) return c.coluna;
    return {};
}

// What a paid state holds while none is chosen: nothing, or the "." and "0" the insert and the
// clearings put there.
bool semEscolha(const QString& texto) { return texto.isEmpty() || texto == "." || texto == "0"; }

// The row of `pago` a paid state names; none when it names no choice of the list.
std::optional<QSqlRecord> escolhaDe(const QString& texto)
{
    // Only "no current record" means the text names no choice; any other error is rethrown to the
    // caller.
    try {
        return convention::linhaEscolhida("pago", "opcao", texto);
    } catch (const Error& e) {
        if (e.number() != Error::kNoCurrentRecord) throw;
    }
    return std::nullopt;
}

// A year's dues or fee stays under ten thousand reais: its words box has room for the longest.
constexpr double kMaiorTaxa = 9999.99;
} // namespace

FrmTorvesan2008::FrmTorvesan2008() : Screen(convention::kValores, "GRADE  DA TORVESAN DE 2005 A 2010")
{
    auto* outer = new QVBoxLayout(this);
    // Rows finds its cells' boxes by name through caixa, so each box is created with named before
    // its row is added.
    const auto finder = [this](const QString& n) { return caixa(n); };
    QList<QWidget*> ordem;
    for (int ano = 2005; ano <= 2010; ++ano) {
        auto* banda = new QGroupBox(QString::number(ano), this);
        outer->addWidget(banda);
        Rows rows(banda, finder);
        rows.grid()->setVerticalSpacing(2);
        for (const Grupo& g : grupos()) {
            if (g.ano != ano) continue;
            // Left, the box shows the date as stored, its year whole.
            auto* data = named<DataPagamento>(g.pagamento, &dataInteira, "##/##/####", banda);
            data->setMaxLength(10);
            data->setFixedWidth(fontMetrics().horizontalAdvance("00/00/00000") + 12);
            auto* valor = named<Valor>(g.valor, &valorMostrado, banda);
            valor->setMaxLength(64);
            valor->setAlignment(Qt::AlignRight);
            auto* situacao = tableList(banda, g.situacao, {DataFile::Main, "pago", "opcao"}, false, &relatarErro);
            // Only a user pick fills the number; text written by code does not.
            connect(situacao, &QComboBox::activated, this, [this, situacao] { escolherSituacao(situacao); });
            auto* numero = named<QLineEdit>(g.numero, banda);
            numero->setReadOnly(true);
            numero->setFocusPolicy(Qt::NoFocus);
            numero->setMaximumWidth(40);
            auto* extenso = named<QLineEdit>(g.extenso, banda);
            // The words are made from the amount as it is stored: a typed text would be dropped.
            extenso->setReadOnly(true);
            extenso->installEventFilter(this);
            setContent(extenso, Content::Words, Extenso(kMaiorTaxa));
            QList<Cell> primeira{{g.rotuloPagamento, g.pagamento}};
            // The convention fee's description is a list from CONVENCAO, with its code box beside
            // it; picking an entry fills the code, the amount and the words. The other
            // descriptions are typed boxes that fill on double-click.
            if (QString(g.descricao) == "txtdescricao2009c") {
                txtdescricao2009c =
                    tableList(banda, g.descricao, {DataFile::Main, "CONVENCAO", "Descricao"}, false, &relatarErro);
                connect(txtdescricao2009c, &QComboBox::activated, this, &FrmTorvesan2008::escolherConvencao);
                named<QLineEdit>("txtdescricao2009NUMc", banda)->setMaximumWidth(60);
                primeira += QList<Cell>{{g.rotuloDescricao, g.descricao}, "txtdescricao2009NUMc"};
            } else if (*g.descricao) {
                named<QLineEdit>(g.descricao, banda)->installEventFilter(this);
                primeira += Cell(g.rotuloDescricao, g.descricao);
            }
            QList<Cell> segunda{{g.rotuloValor, g.valor}};
            // A registration fee's words stand on a line of their own, with the year's receipt.
            const bool inscricao = !*g.descricao;
            if (inscricao) {
                // Here the first row takes the amount, the paid state and its number, leaving the
                // second row to the words. For example, 2008's fee puts "Valor de 2008:" next to
                // the payment date.
                primeira +=
                    QList<Cell>{{g.rotuloValor, g.valor}, {QString("Foi Pago %1 :").arg(ano), g.situacao}, g.numero};
                segunda = QList<Cell>{g.extenso};
            } else {
                segunda += QList<Cell>{g.extenso, {QString("Foi Pago %1 :").arg(ano), g.situacao}, g.numero};
            }
            for (const auto& [a, nome, texto] : recibos()) {
                // g.ano always equals ano here, so 2005 and 2006, which have no fee group, put the
                // button under their dues. From 2007 on, it goes only under the registration fee;
                // 2009's dues and convention groups get none.
                const bool aqui = inscricao || (ano <= 2006 && g.ano == ano);
                if (a != ano || !aqui) continue;
                auto* b = named<QPushButton>(nome, texto, banda);
                const QString tela = QString("frmrecibo%1").arg(ano);
                // The screen is looked up by name when the button is clicked; atualizarRecibos
                // keeps the button disabled while no such screen is registered.
                connect(b, &QPushButton::clicked, this,
                        [tela] { ScreenRegistry::instance().show(tela, ShowMode::Modeless); });
                segunda += Cell(b);
            }
            rows.wide(primeira).wide(segunda);
        }
        ordem += rows.order();
    }
    TXTFORM = named<QLineEdit>("TXTFORM", "1", this);
    // While it reads "1" the registration's change stores these values: nobody types it otherwise.
    TXTFORM->setReadOnly(true);
    TXTFORM->setMaximumWidth(24);
    outer->addWidget(TXTFORM);
    // The tab order runs through the bands in year order, each band in the order of its rows.
    for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    atualizarRecibos();
}

void FrmTorvesan2008::atualizarRecibos()
{
    for (const auto& [ano, nome, texto] : recibos())
        if (QWidget* b = caixa(nome)) b->setEnabled(ScreenRegistry::instance().has(QString("frmrecibo%1").arg(ano)));
}

void FrmTorvesan2008::showEvent(QShowEvent* e)
{
    // Refreshed on each show, so a receipt screen registered after construction enables its
    // button.
    atualizarRecibos();
    Screen::showEvent(e);
}

// findBox takes a non-const widget; the lookup itself changes nothing.
QWidget* FrmTorvesan2008::caixa(const QString& nome) const { return findBox(const_cast<FrmTorvesan2008*>(this), nome); }

void FrmTorvesan2008::escolherSituacao(SortedCombo* situacao)
{
    // A list that belongs to no group is ignored.
    const Grupo* g = grupoDe(situacao->objectName(), &Grupo::situacao);
    if (!g) return;
    try {
        // A text that names no row ends in the error report, and the number keeps its old value.
        const QSqlRecord r = convention::linhaEscolhida("pago", "opcao", situacao->currentText());
        setBoxText(caixa(g->numero), r.value("numero").toString());
    } catch (const Error& e) {
        TrataErro(e);
    }
}

void FrmTorvesan2008::escolherConvencao()
{
    try {
        const QSqlRecord r = convention::linhaEscolhida("CONVENCAO", "Descricao", txtdescricao2009c->currentText());
        // The typed text is replaced by the description as the row spells it.
        txtdescricao2009c->setEditText(r.value("Descricao").toString());
        setBoxText(caixa("txtdescricao2009NUMc"), r.value("CODTEXTO").toString());
        setBoxText(caixa("txtvalor2009c"), r.value("Valor").toString());
        // The words are redone at once, since focus does not pass through the words box.
        porExtenso("txtextenso2009c");
    } catch (const Error& e) {
        TrataErro(e);
    }
}

bool FrmTorvesan2008::conferir(const QSqlRecord& gravada)
{
    // Shows the message and brings the grid forward only when it is on screen, so a hidden grid is
    // not raised. Focus goes to the refused box, and false is returned.
    const auto recusa = [this](QWidget* caixa, const QString& texto, Icon icone, const QString& titulo) {
        MsgBox(texto, Buttons::Ok, icone, titulo);
        if (isVisible()) {
            raise();
            activateWindow();
        }
        caixa->setFocus();
        return false;
    };
    for (const Grupo& g : grupos()) {
        auto* data = static_cast<MaskedBox*>(caixa(g.pagamento));
        const QString d = data->maskedText(), coluna = colunaDe(g.pagamento);
        // A date counts as stored only when its column exists in the stored row and holds exactly
        // the masked text.
        const bool comoGravada = gravada.indexOf(coluna) >= 0 && gravada.value(coluna).toString() == d;
        // An unchanged stored date passes even when it is not a real calendar date; only a new or
        // edited date must be real.
        if (!data->isEmpty() && !comoGravada && !isRealDate(d))
            return recusa(data, kValidDate, Icon::Warning, titulo::kAdvertencia);
        const QString valor = amountRefusal(boxText(caixa(g.valor)), true);
        if (!valor.isEmpty()) return recusa(caixa(g.valor), valor, Icon::None, titulo::kORVELA);
        const QString situacao = boxText(caixa(g.situacao)).trimmed();
        // An empty state, "." or "0" passes. Any other text must be an opcao of pago.
        if (!semEscolha(situacao) && !escolhaDe(situacao))
            return recusa(caixa(g.situacao), "Escolha um tipo de Pagamento.", Icon::Warning, titulo::kAdvertencia);
    }
    return true;
}

// Run only after conferir has passed; it turns every group's boxes into what the write stores.
void FrmTorvesan2008::comoGravado(bool insercao)
{
    const auto poe = [this](const char* nome, const QString& texto) {
        // A box is written only when its text differs, so boxes already in stored form are left
        // untouched.
        if (boxText(caixa(nome)) != texto) setBoxText(caixa(nome), texto);
    };
    for (const Grupo& g : grupos()) {
        const QString v = boxText(caixa(g.valor)).trimmed();
        // An empty amount is stored as a formatted 0, never as empty.
        const QString valor = ptbr::formatAmount(v.isEmpty() ? 0 : ptbr::parseAmount(v));
        poe(g.valor, valor);
        const QString palavras = convention::extensoDe(valor, boxText(caixa(g.extenso)));
        // On an insert, words that come out empty are stored as "0"; on a change they stay empty.
        poe(g.extenso, insercao && palavras.isEmpty() ? QStringLiteral("0") : palavras);
        const QString situacao = boxText(caixa(g.situacao)).trimmed();
        // No choice stores number "0". A valid choice puts the row's own opcao text and its
        // numero. A text naming no row changes neither box.
        if (semEscolha(situacao)) {
            poe(g.numero, "0");
        } else if (const auto r = escolhaDe(situacao)) {
            poe(g.situacao, r->value("opcao").toString());
            poe(g.numero, r->value("numero").toString());
        }
    }
}

// Takes a words box's name; any other name, such as a description's, does nothing.
void FrmTorvesan2008::porExtenso(const QString& caixaExtenso)
{
    if (const Grupo* g = grupoDe(caixaExtenso, &Grupo::extenso))
        setBoxText(caixa(g->extenso), Extenso(boxText(caixa(g->valor))));
}

void FrmTorvesan2008::descricaoFixa(const QString& nome)
{
    const Grupo* g = grupoDe(nome, &Grupo::descricao);
    // Groups with an empty fixed text (the fees and the convention) keep their description.
    if (g && *g->fixa) setBoxText(caixa(g->descricao), g->fixa);
}

bool FrmTorvesan2008::eventFilter(QObject* o, QEvent* e)
{
    if (auto* w = qobject_cast<QWidget*>(o)) {
        // Focus-in is seen on both the filtered words boxes and the filtered descriptions. Only a
        // words box matches a group in porExtenso, which rewrites it from the amount.
        if (e->type() == QEvent::FocusIn) porExtenso(w->objectName());
        if (e->type() == QEvent::MouseButtonDblClick && grupoDe(w->objectName(), &Grupo::descricao)) {
            descricaoFixa(w->objectName());
            // A double-click on a filtered description is taken here and goes no further.
            return true;
        }
    }
    return Screen::eventFilter(o, e);
}

} // namespace orv
