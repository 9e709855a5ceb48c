/*
 * Shared pieces for the income entry screens: payee look-up lists, a grid of receipt lines with a
 * running total, key and default-button rules, and helpers that move an entry between its stored
 * row and the screen's boxes. ListasDeFavorecidos turns a name picked in any of its four lists
 * into a FavorecidoEscolhido, which copiarFavorecido writes to the payee boxes. Loading goes
 * through mostrarLancamento, which records the shown row. Changes go through alterarDaTela, which
 * validates the due date, asks for confirmation, writes only the fields the change touches, and
 * then records the written row as the loaded one.
 */
#include "income/entradarecibo.h"
#include "common/extenso.h"
#include "common/shared.h"
#include "income/lancamentos.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/storeddates.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/userinput.h"
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace orv::income {
namespace {

// This order fixes which of config.nomes names each list and which slot of m_listas holds it;
// lista() searches it to map a kind back to its list.
constexpr Credor kTipos[4] = {Credor::Obreiro, Credor::Congregacao, Credor::Membro, Credor::Fornecedor};

// The fields each kind's row gives the payee boxes; nullptr: the kind leaves that box alone.
struct CamposDoFavorecido {
    Credor tipo;
    const char *nome, *numero, *cic, *rg, *fone;
};
// The congregation row has no cic or rg field, so a chosen congregation carries no value for them
// and copiarFavorecido leaves those boxes alone.
constexpr CamposDoFavorecido kCampos[4] = {
    {Credor::Obreiro, "nome", "Ficha", "cic", "rg", "fone"},
    {Credor::Congregacao, "congregacao", "cod2", nullptr, nullptr, "Tel"},
    {Credor::Membro, "nome", "Ficha", "cic", "rg", "fone"},
    {Credor::Fornecedor, "nome", "COD", "CPF", "ie", "telefone"},
};

// A supplier's number is read from the field the caller names rather than from kCampos. The
// payment code is then derived from the kind and that number, and the whole row is kept alongside.
FavorecidoEscolhido deLinha(Credor tipo, const QSqlRecord& r, const char* numeroDoFornecedor)
{
    FavorecidoEscolhido f{.tipo = tipo};
    // A null field name gives no value, which is different from an empty text.
    const auto opcional = [&r](const char* campo) -> std::optional<QString> {
        if (!campo) return std::nullopt;
        return r.value(campo).toString();
    };
    for (const CamposDoFavorecido& c : kCampos) {
        if (c.tipo != tipo) continue;
        f.nome = r.value(c.nome).toString();
        f.ficha2 = r.value(tipo == Credor::Fornecedor ? numeroDoFornecedor : c.numero).toString();
        f.cic = opcional(c.cic);
        f.rg = opcional(c.rg);
        f.fone = opcional(c.fone);
    }
    f.codpg = codigoCredor(tipo, f.ficha2);
    f.linha = r;
    return f;
}

// Makes one button the window's default, taking the role from every other.
class RegraDoPadrao : public QObject {
public:
    // Parented to the button, so the rule is deleted with it; QPointer lets the filter notice if
    // the button has gone.
    RegraDoPadrao(QPushButton* botao, QWidget* ao, QWidget* deixa)
        : QObject(botao), m_botao(botao), m_ao(ao), m_deixa(deixa)
    {
        ao->installEventFilter(this);
        if (deixa) deixa->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter always returns false, so the focus event still reaches the box.
        if (e->type() != QEvent::FocusIn || !m_botao) return false;
        if (o == m_ao) {
            // Every button in the window loses the role first, so only one stays default.
            for (QPushButton* b : m_botao->window()->findChildren<QPushButton*>()) b->setDefault(false);
            m_botao->setDefault(true);
        } else if (o == m_deixa) {
            m_botao->setDefault(false);
        }
        return false;
    }

private:
    QPointer<QPushButton> m_botao;
    QWidget* m_ao;
    QWidget* m_deixa;
};

// A key the screen sees before its boxes.
class TeclaQueFaz : public QObject {
public:
    // Installed on the whole application so that keys are seen before any box of the screen
    // handles them. It is parented to the screen, so it is deleted with it.
    TeclaQueFaz(QWidget* screen, int key, std::function<void()> acao)
        : QObject(screen), m_screen(screen), m_key(key), m_acao(std::move(acao))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(o);
        // Only key presses inside this screen's window with the chosen key count. A match runs the
        // action and returns true, so the box never receives the key.
        if (!w || w->window() != m_screen || static_cast<QKeyEvent*>(e)->key() != m_key) return false;
        m_acao();
        return true;
    }

private:
    QWidget* m_screen;
    int m_key;
    std::function<void()> m_acao;
};

} // namespace

ListasDeFavorecidos::ListasDeFavorecidos(QWidget* parent) : ListasDeFavorecidos(parent, ConfiguracaoDasListas{}) {}

ListasDeFavorecidos::ListasDeFavorecidos(QWidget* parent, const ConfiguracaoDasListas& config)
    : QObject(parent), m_config(config)
{
    // An error while checking for the table leaves existe false, so that list is just disabled and
    // gets no source.
    for (int i = 0; i < 4; ++i) {
        const Credor tipo = kTipos[i];
        auto* l = new SortedCombo(parent, false);
        l->setObjectName(config.nomes[i]);
        setContent(l, Content::Name);
        const auto [tabela, nomeCampo] = listaDeFavorecidos(tipo);
        bool existe = false;
        Guarded([&] { existe = existeTabela(tabela); });
        l->setEnabled(existe);
        if (existe) l->setSource({DataFile::Main, tabela, nomeCampo}, SortedCombo::OnDropDown);
        l->setOnError([](const Error& e) { TrataErro(e); });
        // With esvaziaAsOutras, opening one list's drop-down sets aside the items of the other
        // three.
        if (config.esvaziaAsOutras) connect(l, &SortedCombo::droppingDown, this, [this, l] { esvaziarOutras(l); });
        // The picked index is turned back into its text, and the payee is looked up by that name.
        connect(l, &QComboBox::activated, this, [this, l, tipo](int i) { escolher(tipo, l->itemText(i)); });
        m_listas[i] = l;
    }
    // The minister list is also refilled on the focus, after emptying the congregation and member lists.
    auto* obreiros = m_listas[0];
    // Only when its table exists does the minister list get its source replaced, to refill on
    // focus too. The focus handler passes false, so the supplier list keeps its items.
    if (obreiros->isEnabled()) {
        obreiros->setSource({DataFile::Main, "obreiros", "nome"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
        if (config.esvaziaAsOutras)
            connect(obreiros, &SortedCombo::focusGained, this, [this, obreiros] { esvaziarOutras(obreiros, false); });
    }
}

// Returns nullptr for a kind not in kTipos.
SortedCombo* ListasDeFavorecidos::lista(Credor tipo) const
{
    for (int i = 0; i < 4; ++i)
        if (kTipos[i] == tipo) return m_listas[i];
    return nullptr;
}

void ListasDeFavorecidos::esvaziarOutras(SortedCombo* exceto, bool tambemFornecedor)
{
    for (int i = 0; i < 4; ++i) {
        SortedCombo* l = m_listas[i];
        if (l == exceto || (!tambemFornecedor && kTipos[i] == Credor::Fornecedor)) continue;
        // Lists with no items are skipped.
        if (l->count() > 0) l->setAside();
    }
}

void ListasDeFavorecidos::escolher(Credor tipo, const QString& nome)
{
    // Sent before the look-up, so listeners hear it even when the name then turns out to have no
    // row.
    emit antesDeEscolher();
    Guarded([&] {
        const auto r = favorecido(tipo, nome);
        // No row means escolhido is not sent; Guarded handles the error.
        if (!r) throw Error::noCurrentRecord();
        emit escolhido(deLinha(tipo, *r, m_config.numeroDoFornecedor));
    });
}

GradeDeLinhas::GradeDeLinhas(QWidget* parent) : QObject(parent), m_grade(new QTableWidget(parent))
{
    m_grade->setObjectName("grdItens");
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    // Choosing a row selects it and sends columns 1 to 4 (account, name, description, amount),
    // leaving out the number column.
    const auto escolher = [this](int row) {
        m_grade->setCurrentCell(row, 0);
        const auto t = [&](int c) { return m_grade->item(row, c) ? m_grade->item(row, c)->text() : QString(); };
        emit linhaEscolhida({t(1), t(2), t(3), t(4)});
    };
    connect(m_grade, &QTableWidget::cellClicked, this, [escolher](int row, int) { escolher(row); });
    // Rows reached by the keyboard are chosen the same way as clicked ones.
    loadRowsReachedByKeys(m_grade, escolher);
    FormataGrid();
}

void GradeDeLinhas::FormataGrid()
{
    m_grade->clear();
    m_grade->setRowCount(0);
    m_grade->setColumnCount(5);
    m_grade->setHorizontalHeaderLabels({"", "Conta", "Nome Conta", "Descrição", "Valor"});
    // Integer division: 2500 twips gives 166 pixels and 100 gives 6.
    const int larguras[5] = {100, 800, 2500, 3000, 900}; // twips, 15 to the pixel
    for (int c = 0; c < 5; ++c) m_grade->setColumnWidth(c, larguras[c] / 15);
    // The amount column reads a whole amount on one line.
    const int valor = m_grade->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")) + 12;
    // The amount column never becomes narrower than its 60-pixel base (900/15).
    m_grade->setColumnWidth(4, qMax(m_grade->columnWidth(4), valor));
}

void GradeDeLinhas::poeLinha(const QString& numero, const LinhaRecibo& l)
{
    const int row = m_grade->rowCount();
    m_grade->insertRow(row);
    const QString textos[5] = {numero, l.cod, l.descricao2, l.referente, l.valor};
    for (int c = 0; c < 5; ++c) m_grade->setItem(row, c, new QTableWidgetItem(textos[c]));
    m_grade->item(row, 4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The amount is reformatted before display, and the row is numbered one past the current count, so
// the first row added shows 1.
void GradeDeLinhas::adicionar(const LinhaRecibo& linha)
{
    const double v = ptbr::parseAmount(linha.valor);
    LinhaRecibo l = linha;
    l.valor = ptbr::formatAmount(v);
    poeLinha(QString::number(m_grade->rowCount() + 1), l);
    m_total += v;
}

// With no current row, the last row is removed. The new total is the shown total minus the removed
// amount, not m_total: shown 150,00 with a 50,00 row removed gives 100. An empty grid returns
// false and changes nothing.
bool GradeDeLinhas::removerAtual(double totalMostrado)
{
    if (m_grade->rowCount() == 0) return false;
    int row = m_grade->currentRow();
    if (row < 0) row = m_grade->rowCount() - 1;
    const double v = m_grade->item(row, 4) ? ptbr::parseAmount(m_grade->item(row, 4)->text()) : 0;
    m_grade->removeRow(row);
    m_total = totalMostrado - v;
    return true;
}

// Rows shown here carry no number. An amount that does not parse is kept as typed and left out of
// the total.
void GradeDeLinhas::mostrar(const QList<LinhaRecibo>& linhas)
{
    FormataGrid();
    m_total = 0;
    for (const LinhaRecibo& l : linhas) {
        bool ok = false;
        const double v = ptbr::parseAmount(l.valor, &ok);
        LinhaRecibo s = l;
        if (ok) s.valor = ptbr::formatAmount(v);
        if (ok) m_total += v;
        poeLinha({}, s);
    }
    if (m_grade->rowCount() > 0) m_grade->setCurrentCell(0, 0);
}

// Missing cells read as empty text.
QList<LinhaRecibo> GradeDeLinhas::linhas() const
{
    QList<LinhaRecibo> out;
    const auto t = [this](int r, int c) { return m_grade->item(r, c) ? m_grade->item(r, c)->text() : QString(); };
    for (int r = 0; r < m_grade->rowCount(); ++r) out.append({t(r, 1), t(r, 2), t(r, 3), t(r, 4)});
    return out;
}

// Returns no value if any row's amount fails to parse, even when the others do. m_total instead
// skips such rows, so the two can differ.
std::optional<double> GradeDeLinhas::soma() const
{
    double total = 0;
    for (const LinhaRecibo& l : linhas()) {
        bool ok = false;
        total += ptbr::parseAmount(l.valor, &ok);
        if (!ok) return std::nullopt;
    }
    return total;
}

// Any text that cannot grow into an amount brings up the message, and the box is cleared.
void aceitaSoValor(QLineEdit* box)
{
    setContent(box, Content::Amount);
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& t) {
        // An amount is typed a key at a time: "1." is on its way to "1.234,56".
        if (ptbr::isAmountPrefix(t)) return;
        MsgBox(QStringLiteral("Este Campo só aceita NUMEROS"));
        box->clear();
    });
}

void botaoPadrao(QPushButton* botao, QWidget* ao, QWidget* deixa) { new RegraDoPadrao(botao, ao, deixa); }

void teclaAbre(QWidget* screen, int key, const QString& tela)
{
    // The opener is set only when the registry already holds the screen; it is then shown
    // modeless.
    teclaFaz(screen, key, [screen, tela] {
        // The screen opened learns who opened it (a picker writes back there).
        if (QWidget* aberta = ScreenRegistry::instance().screen(tela))
            aberta->setProperty("opener", QVariant::fromValue<QWidget*>(screen));
        ScreenRegistry::instance().show(tela, ShowMode::Modeless);
    });
}

// Day and year are zero-padded to 2 and 4 digits, and the month indexes the table from zero: day 5
// of month 3 gives "05 de março de" followed by the year. An invalid date gives empty text.
QString dataPorExtenso(const QDate& d)
{
    static const char* const meses[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                          "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    if (!d.isValid()) return {};
    return QString("%1 de %2 de %3")
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(QString::fromUtf8(meses[d.month() - 1]))
        .arg(d.year(), 4, 10, QChar('0'));
}

void teclaFaz(QWidget* screen, int key, std::function<void()> acao) { new TeclaQueFaz(screen, key, std::move(acao)); }

SortedCombo* lista(QWidget* parent, const char* name, const QString& tabela, const QString& campo, bool ordenada,
                   int refill)
{
    auto* c = new SortedCombo(parent);
    c->setObjectName(name);
    c->setSorted(ordenada);
    c->setSource({DataFile::Main, tabela, campo}, refill);
    c->setOnError([](const Error& e) { TrataErro(e); });
    return c;
}

SortedCombo* listaDeData(QWidget* parent, const char* campo)
{
    // The box is named "txt" plus the field, and the field names both its table and its column:
    // "mes" gives txtmes reading column mes of table mes.
    SortedCombo* l = lista(parent, (QByteArray("txt") + campo).constData(), campo, campo, false,
                           SortedCombo::OnDropDown | SortedCombo::OnFocus);
    if (QByteArray(campo) == "mes") setContent(l, Content::Month);
    return l;
}

void datasIniciais(SortedCombo* dia, SortedCombo* mes, SortedCombo* ano)
{
    dia->setEditText("0");
    mes->setEditText(".");
    ano->setEditText("0");
    // Stand-ins: what the user types takes their place.
    for (SortedCombo* c : {dia, mes, ano}) typingReplaces(c, {"0", ptbr::kEmptyText});
}

QLineEdit* oculta(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->hide();
    return b;
}

void abrir(const QString& tela, ShowMode modo)
{
    // A screen that is not registered is silently not opened.
    if (ScreenRegistry::instance().has(tela)) ScreenRegistry::instance().show(tela, modo);
}

// Returns false only when the look-up itself fails. An unknown code reports a no-current-record
// error but returns true and leaves the three boxes as they were.
bool mostrarConta(const QString& codigo, QLineEdit* descricao, QLineEdit* tipo, QLineEdit* tipoid)
{
    std::optional<Conta> c;
    if (!Guarded([&] { c = contaPorCodigo(codigo); })) return false;
    if (!c) {
        TrataErro(Error::noCurrentRecord());
        return true;
    }
    descricao->setText(c->descricao);
    tipo->setText(c->tipo);
    tipoid->setText(c->tipoid);
    return true;
}

void botoesDoExtenso(QPushButton* converte, QPushButton* limpa, QLineEdit* total, QLineEdit* extenso)
{
    setContent(total, Content::Amount);
    setContent(extenso, Content::Words, Extenso(kLargestAmount));
    QObject::connect(converte, &QPushButton::clicked, extenso,
                     [total, extenso] { extenso->setText(Extenso(total->text())); });
    QObject::connect(limpa, &QPushButton::clicked, total, [total, extenso] {
        total->clear();
        extenso->clear();
        total->setFocus();
    });
}

QList<ShownField> mostrarCampos(QWidget* tela, const QSqlRecord& r, const QList<CampoDaCaixa>& campos)
{
    QList<ShownField> mostrados;
    for (const CampoDaCaixa& c : campos) {
        QWidget* caixa = findBox(tela, c.caixa);
        if (!caixa) continue;
        setBoxText(caixa, r.value(c.campo).toString());
        mostrados.append(ShownField{c.campo, c.caixa});
    }
    return mostrados;
}

Campos camposDasCaixas(QWidget* tela, const QList<CampoDaCaixa>& campos, bool alteracao)
{
    // A change of the row the screen loaded writes what its load showed and what changed since; boxes
    // the load left as they were keep their fields as stored, whichever way the row was found.
    const bool daCarga = alteracao && changesLoadedRow(tela, "txtficha");
    // A date that names no day, left as loaded, stays as stored, and so does what is made from it.
    const QString dataGuardada =
        daCarga && vencimentoComoGravado(qobject_cast<MaskedBox*>(findBox(tela, "txtvencimento")))
            ? QStringLiteral("txtvencimento")
            : QString();
    Campos c;
    for (const CampoDaCaixa& campo : campos) {
        // A field with no origin box compares against its own box.
        const QString origem = QLatin1String(campo.origem ? campo.origem : campo.caixa);
        // The comparison ignores case, so an origin spelled with other capitals is still skipped.
        if (!dataGuardada.isEmpty() && origem.compare(dataGuardada, Qt::CaseInsensitive) == 0) continue;
        // Outside a change of the loaded row, every field is written; inside one, only those
        // changeWrites accepts.
        if (!daCarga || changeWrites(tela, campo.campo, origem))
            c.append({campo.campo, boxText(findBox(tela, campo.caixa))});
    }
    return c;
}

void esvaziarCaixas(QWidget* tela, const QList<CampoDaCaixa>& campos)
{
    for (const CampoDaCaixa& c : campos)
        if (QWidget* caixa = findBox(tela, c.caixa)) setBoxText(caixa, {});
}

void mostrarLancamento(QWidget* tela, const QSqlRecord& r, bool completo)
{
    // The inflow shows whichever way the entry was found: its change writes the amount the screen shows.
    QList<ShownField> mostrados = mostrarCampos(tela, r, kCabecalho + QList<CampoDaCaixa>{{"Text3", "Text3"}});
    // A partial show clears the date and phone boxes instead of leaving values from an earlier
    // entry.
    if (completo) mostrados += mostrarCampos(tela, r, kDataEFone);
    else esvaziarCaixas(tela, kDataEFone);
    // Records the row and the fields shown, which later changes compare against.
    setLoadedRow(tela, r, mostrados);
}

void segurarLancamento(QWidget* tela, SaveInDoubt& duvida, const QString& tabela, const QString& ficha)
{
    // The row kept by the pending save is preferred; only if there is none is the row looked up by
    // its number.
    const bool mostrado = Guarded([&] {
        auto r = duvida.storedRow(tabela);
        if (!r) r = registroPorFicha(tabela, ficha);
        if (!r) throw Error::noCurrentRecord();
        mostrarLancamento(tela, *r, true);
    });
    // If it cannot be shown, only the entry number is put back in its box, and the row is not
    // marked as held.
    if (!mostrado) return setBoxText(findBox(tela, "txtficha"), ficha);
    duvida.heldAsLoaded();
}

void mostrarSemEsperar(QWidget* tela, const QString& nome)
{
    auto& reg = ScreenRegistry::instance();
    if (!reg.has(nome)) return;
    QWidget* w = reg.screen(nome);
    if (!w) return;
    // A modal caller blocks windows outside it, so the opened screen becomes its child window to
    // stay usable.
    if (tela->windowModality() != Qt::NonModal && w->parentWidget() != tela) w->setParent(tela, Qt::Window);
    w->setProperty("opener", QVariant::fromValue<QWidget*>(tela));
    reg.show(nome, ShowMode::Modeless);
}

Campos camposDoLancamento(const QWidget* tela, const char* caixaDoReferente, bool inclusao)
{
    auto* t = const_cast<QWidget*>(tela);
    QList<CampoDaCaixa> lista =
        kGravados +
        QList<CampoDaCaixa>{{"referente", caixaDoReferente}, {"tipo", "txttipo"},     {"TIPOID", "txttipoid"},
                            {"tipoidtexto", "txttipoid"},    {"COD", "txtcod"},       {"CODTEXTO", "txtcod"},
                            {"descricao2", "txtdescricao2"}, {"ficha2", "txtficha2"}, {"Text3", "Text3"},
                            {"codcredorpg", "txtcodpg"}};
    // The outflow's words are made from the outflow, never typed: a change writes them with the amount.
    if (!inclusao) lista.removeIf([](const CampoDaCaixa& c) { return QLatin1String(c.campo) == "Text2"; });
    // Inside a change, the Text2 entry is removed from the list before reading, so the typed words
    // are never written.
    Campos c = camposDasCaixas(t, lista, !inclusao);
    // The loop runs over a copy because it appends to c. New words go in only when Text1 differs
    // from the loaded row.
    if (!inclusao)
        for (const auto& [campo, valor] : Campos(c))
            if (campo == "Text1" && valor != loadedRow(t).value("Text1").toString())
                c.append({"Text2", Extenso(valor)});
    return c;
}

bool valoresValidos(std::initializer_list<QLineEdit*> caixas, bool semNegativos)
{
    // Stops at the first box that fails.
    for (QLineEdit* b : caixas)
        if (!holdsAmount(b, semNegativos)) return false;
    return true;
}

void tornarPadrao(QPushButton* botao)
{
    for (QPushButton* b : botao->window()->findChildren<QPushButton*>()) b->setDefault(false);
    botao->setDefault(true);
}

void copiarFavorecido(QWidget* tela, const FavorecidoEscolhido& f)
{
    const auto poe = [tela](const char* caixa, const QString& texto) { setBoxText(findBox(tela, caixa), texto); };
    poe("txtnome", f.nome);
    poe("txtficha2", f.ficha2);
    poe("txtcodpg", f.codpg);
    // A value the payee kind does not carry leaves its box untouched rather than emptying it.
    if (f.cic) poe("txtcic", *f.cic);
    if (f.rg) poe("txtrg", *f.rg);
    if (f.fone) poe("txtfone", *f.fone);
}

void contaNaTela(QWidget* tela)
{
    mostrarConta(boxText(findBox(tela, "txtcod")), tela->findChild<QLineEdit*>("txtdescricao2"),
                 tela->findChild<QLineEdit*>("txttipo"), tela->findChild<QLineEdit*>("txttipoid"));
}

Espelho espelhoDaTela(const QWidget* tela, bool saida)
{
    // Each part from the box that holds its entry field.
    static const QHash<QString, QString> caixas{{"VENCIMENTO", "txtvencimento"},
                                                {"referente", "txtreferente"},
                                                {"nome", "txtnome"},
                                                {"descricao2", "txtdescricao2"},
                                                {"CODTEXTO", "txtcod"},
                                                {"tipo", "txttipo"},
                                                {"TIPOID", "txttipoid"},
                                                {"FORMA", "txtforma"},
                                                {"formacod", "txtformacod"},
                                                {"ficha2", "txtficha2"},
                                                {"codcredorpg", "txtcodpg"},
                                                {"Text1", "Text1"},
                                                {"Text3", "Text3"}};
    auto* t = const_cast<QWidget*>(tela);
    // Each field's text is read from the box mapped to it in the table above.
    Espelho e = espelhoDosCampos([t](const QString& campo) { return boxText(findBox(t, caixas.value(campo))); }, saida);
    auto* hora = findBox(t, "txtdatahora");
    e.usuario = boxText(findBox(t, "txtusuario"));
    // Only the date part of the box's dateTime property is kept. Without the box, the date is
    // invalid.
    e.datahora = hora ? hora->property("dateTime").toDateTime().date() : QDate();
    return e;
}

void alterarComPergunta(QWidget* tela, const QString& tabela, const QString& ficha, const Alteracao& gravar)
{
    // The check order is: the entry number must not have changed, the row must still exist, then
    // the user confirms before anything is written.
    if (!chaveMantida(loadedRow(tela).value("Ficha").toString(), ficha, findBox(tela, "txtficha"),
                      kNumeroDaFichaNaoSeAltera))
        return;
    if (!registroPorFicha(tabela, ficha)) {
        // The row this screen shows went away on another workstation: said, as on every register.
        if (loadedRow(tela).value("Ficha").toString() == ficha) throw Error::deletedElsewhere();
        return;
    }
    if (MsgBox("Confirma a Alteração da Ficha  -  " + ficha + "  ?", Buttons::YesNo, Icon::Question, titulo::kVoved) !=
        AnswerYes)
        return;
    gravar(ficha, loadedRow(tela));
    // The next change on this screen compares with what it has just written.
    if (const auto agora = registroPorFicha(tabela, ficha)) setLoadedRow(tela, *agora);
}

bool confirmaExclusao(const QString& tabela, const QString& ficha, const QString& naoCadastrado)
{
    // Beeps and shows the caller's message when no row has that number.
    if (!registroPorFicha(tabela, ficha)) {
        QApplication::beep();
        MsgBox(naoCadastrado);
        return false;
    }
    return MsgBox("Confirma a Exclusão do Registro !!!", Buttons::YesNo, Icon::Question, titulo::kVoved) == AnswerYes;
}

bool vencimentoComoGravado(const MaskedBox* caixa)
{
    // A null box, or a screen not changing its loaded row, counts as not kept.
    QWidget* tela = caixa ? caixa->window() : nullptr;
    return tela && changesLoadedRow(tela, "txtficha") &&
           keepsStoredDate(caixa, loadedRow(tela).value("VENCIMENTO").toString());
}

bool vencimentoValido(MaskedBox* caixa, bool alteracao)
{
    // During a change, a due date left as stored passes even if it names no real day.
    return (alteracao && vencimentoComoGravado(caixa)) || holdsRealDate(caixa);
}

void alterarDaTela(QWidget* tela, const QString& tabela, const std::function<Campos()>& campos)
{
    // campos() runs inside the write, so the boxes are read only after the user has confirmed.
    alterarDaTela(tela, tabela, [&](const QString& ficha, const QSqlRecord& carregado) {
        alterarPorFicha(tabela, ficha, campos(), carregado);
    });
}

void alterarDaTela(QWidget* tela, const QString& tabela, const Alteracao& gravar)
{
    auto* vencimento = qobject_cast<MaskedBox*>(findBox(tela, "txtvencimento"));
    if (!vencimentoValido(vencimento, true)) return;
    // The written-out date is refreshed only when the due date was actually changed. It is set
    // before the confirmation question, so it stays even if the user answers no.
    if (!vencimentoComoGravado(vencimento))
        setBoxText(findBox(tela, "txtvencimentotexto"), dataPorExtenso(ptbr::parseDate(vencimento->maskedText())));
    Guarded([&] { alterarComPergunta(tela, tabela, boxText(findBox(tela, "txtficha")), gravar); });
}

} // namespace orv::income
