/*
 * Offers seven report buttons over the ministers; each has a report file, the choices it requires
 * and a selection formula built from hidden code boxes. A RegisterForm on obreiros holds four
 * visible lists and five hidden code boxes, and each lookup list copies the picked entry's code
 * into its code box. executar finds the button's entry in opcoes, checks the required choices,
 * builds the formula and runs the report. The constructor lays out three frames, then widens them
 * to fit their lists and grows the window.
 */
#include "ministers/frmrelpastor.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "ministers/listas.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/registerform.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmrelpastor", FrmRelPastor);

namespace {

// A choice an option needs: the list's text and the code its choice gave.
struct Escolha {
    // Object name of the list box the user picks from.
    QString lista;
    // Object name of the hidden box that holds the picked entry's code.
    QString codigo;
    // Warning shown when this choice is missing.
    QString falta;
};

// cmdareceber needs both kCargo and kCongregacao; the others need at most one.
const Escolha kCargo{"TXTREGISTRO", "TXTREGNUM", "Escolha Um Cargo."};
const Escolha kCongregacao{"txtigreja", "txtcodcong", "Escolha Uma Congregação."};
const Escolha kSetor{"txtsetor", "txtcodsetor", "Escolha Um Setor."};
const Escolha kStatus{"TXTSTATUS", "TXTNUMSTATUS", "Escolha Um STATUS."};

struct Opcao {
    // Object name of the owning button, matched by executar.
    QString botao;
    QString arquivo;
    // Checked in order before the formula; the first missing choice stops the run.
    QList<Escolha> exige;
    // The selection formula from the code boxes; none when a code is no number.
    std::optional<QString> (*formula)(const RegisterForm&);
};

// Compares {obreiros.<campo>} with the text of box caixa; there is no result when that text is no
// number.
std::optional<QString> codigo(const RegisterForm& f, const QString& campo, const QString& caixa)
{
    return comparacaoNumero("{obreiros." + campo + "}", f.text(caixa));
}

const QList<Opcao>& opcoes()
{
    // Built once, on the first call. Command1 requires no choice and uses formulaDoCodigo on
    // txtcodcong as it stands. Command2 always gives an empty formula, and Command6 reads
    // TXTDIRSETOR.
    static const QList<Opcao> o = {
        {"Command1",
         "RelobreirosCONG",
         {},
         [](const RegisterForm& f) { return formulaDoCodigo("{obreiros.codcong}", f.text("txtcodcong")); }},
        {"Command2", "Relobreirosgeral", {}, [](const RegisterForm&) -> std::optional<QString> { return QString(); }},
        {"Command3",
         "RelobreirosCARGO",
         {kCargo},
         [](const RegisterForm& f) { return codigo(f, "regnum", "TXTREGNUM"); }},
        {"Command4", "Relsetorobr", {kSetor}, [](const RegisterForm& f) { return codigo(f, "setor", "txtcodsetor"); }},
        {"Command5",
         "RelSTATUS2",
         {kStatus},
         [](const RegisterForm& f) { return codigo(f, "NUMSTATUS", "TXTNUMSTATUS"); }},
        {"Command6",
         "RelDIRSETOR",
         {},
         [](const RegisterForm& f) { return codigo(f, "dirigentesetornum", "TXTDIRSETOR"); }},
        {"cmdareceber",
         "Relobreiros",
         {kCargo, kCongregacao},
         [](const RegisterForm& f) -> std::optional<QString> {
             const auto cargo = codigo(f, "regnum", "TXTREGNUM");
             const auto congregacao = codigo(f, "codcong", "txtcodcong");
             // Both codes must be numbers. For example, TXTREGNUM "3" and txtcodcong "12" give the
             // regnum comparison for 3, then " and ", then the codcong comparison for 12.
             if (!cargo || !congregacao) return std::nullopt;
             return *cargo + " and " + *congregacao;
         }},
    };
    return o;
}

std::vector<FieldSpec> caixas()
{
    // Every box has an empty field. The four lists are what the user sees; the five code boxes are
    // hidden and only carry codes.
    std::vector<FieldSpec> f;
    for (const char* lista : {"TXTREGISTRO", "txtigreja", "txtsetor", "TXTSTATUS"})
        f.push_back({.field = {}, .box = lista, .use = 0, .kind = BoxKind::List});
    for (const char* codigo : {"TXTREGNUM", "txtcodcong", "txtcodsetor", "TXTNUMSTATUS", "TXTDIRSETOR"})
        f.push_back({.field = {}, .box = codigo, .use = 0, .kind = BoxKind::Hidden});
    return f;
}

QList<ministers::ListaDeCadastro> listasDoRelatorio()
{
    // The first list comes from listaDeRegistro(false). The others read congregacao, setor and
    // statusOBR and copy the picked row's code into its hidden box. The congregation and sector
    // lists also copy the name back into their own list, and the status list copies only the code.
    return {
        ministers::listaDeRegistro(false),
        {.caixa = "txtigreja",
         .tabela = "congregacao",
         .campo = "congregacao",
         .copia = {{"COD", "txtcodcong"}, {"congregacao", "txtigreja"}},
         .ordenada = true},
        {.caixa = "txtsetor",
         .tabela = "setor",
         .campo = "setor",
         .refazNoFoco = true,
         .copia = {{"codset", "txtcodsetor"}, {"setor", "txtsetor"}},
         .ordenada = true},
        {.caixa = "TXTSTATUS",
         .tabela = "statusOBR",
         .campo = "Descricao",
         .refazNoFoco = true,
         .copia = {{"CODTEXTO", "TXTNUMSTATUS"}},
         .ordenada = true},
    };
}

QRect twips(int x, int y, int w, int h) { return {x / 15, y / 15, w / 15, h / 15}; }

} // namespace

FrmRelPastor::FrmRelPastor() : Screen("frmrelpastor", "Relatório de Obreiros")
{
    // 7830 x 4935 twips give 522 x 329 pixels; the end of the constructor may widen this.
    setFixedSize(7830 / 15, 4935 / 15);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    m_form = std::make_unique<RegisterForm>(this, DataFile::Main, "obreiros", caixas());

    auto* cargo = new QGroupBox(this);
    cargo->setGeometry(twips(120, 120, 3855, 1935));
    auto* porSetor = new QGroupBox("Por Setor", this);
    porSetor->setGeometry(twips(4095, 120, 3615, 1335));
    auto* porStatus = new QGroupBox("Por STATUS", this);
    porStatus->setGeometry(twips(4095, 1575, 3615, 2175));
    // Every box starts as a child of the screen. place moves each visible list into its frame, and
    // the hidden code boxes stay where they were made.
    m_form->createBoxes(this);
    // Made before the boxes are placed: each list keeps room for its longest entry.
    m_listas = new ministers::ListasDeCadastro(
        *m_form, listasDoRelatorio(), [](const std::function<void()>& f) { return Guarded(f); }, this);
    const auto place = [this](QWidget* parent, const QString& caixa, const QString& legenda, int y) {
        auto* l = new QLabel(legenda, parent);
        l->setGeometry(twips(120, y, 1500, 315));
        // A caption wider than its place pushes its box right; the box keeps its right edge.
        widenToCaption(l);
        QWidget* w = m_form->box(caixa);
        w->setParent(parent);
        const QRect box = twips(1620, y, 1995, 315);
        // With the box at pixels 108 to 240, a caption widened to end at pixel 130 moves the box's
        // left edge by 130 + 1 - 108 = 23, to 131; a caption ending before 108 moves nothing.
        w->setGeometry(box.adjusted(qMax(0, l->geometry().right() + 1 - box.left()), 0, 0, 0));
    };
    place(cargo, "TXTREGISTRO", "Cargo........:", 360);
    place(cargo, "txtigreja", "Congregação........:", 840);
    place(porSetor, "txtsetor", "Setor........:", 360);
    place(porStatus, "TXTSTATUS", "STATUS........:", 360);
    // No list writes TXTDIRSETOR, so Command6 always compares dirigentesetornum with 1.
    m_form->setText("TXTDIRSETOR", "1");

    struct Botao {
        const char* nome;
        const char* legenda;
        QWidget* pai;
        QRect onde;
    };
    const Botao botoes[] = {
        {"cmdareceber", "Visualizar", cargo, twips(1620, 1320, 1995, 435)},
        {"Command1", "Todos os Obreiros da Congregação", this, twips(120, 2175, 3855, 495)},
        {"Command2", "Geral do Ministerio", this, twips(120, 2775, 3855, 495)},
        {"Command3", "Por CARGO Geral do Ministerio", this, twips(120, 3375, 3855, 495)},
        {"Command4", "Visualizar", porSetor, twips(1620, 780, 1995, 435)},
        {"Command5", "Visualizar", porStatus, twips(1620, 780, 1995, 435)},
        {"Command6", "DIRIGENTES DE SETOR", porStatus, twips(120, 1380, 3495, 555)},
    };
    for (const Botao& b : botoes) {
        auto* p = named<QPushButton>(b.nome, b.legenda, b.pai);
        p->setGeometry(b.onde);
        const QString nome = b.nome;
        // The click passes the button's object name, and executar acts only if an Opcao.botao
        // matches it.
        connect(p, &QPushButton::clicked, this, [this, nome] { executar(nome); });
    }
    // A congregation's or a sector's name shows whole: the frames grow to hold their lists, the
    // frames on the right move over, and the window grows with them.
    for (QGroupBox* g : {cargo, porSetor, porStatus})
        g->resize(qMax(g->width(), g->childrenRect().right() + 8), g->height());
    // Both right-hand frames take the wider of their two widths, so their edges line up, and they
    // sit 8 pixels right of the cargo frame.
    const int direita = qMax(porSetor->width(), porStatus->width());
    for (QGroupBox* g : {porSetor, porStatus})
        g->setGeometry(cargo->geometry().right() + 8, g->y(), direita, g->height());
    // These three buttons are direct children of the screen, under the cargo frame, and they
    // follow its new width.
    for (const char* b : {"Command1", "Command2", "Command3"})
        if (auto* p = findChild<QPushButton*>(b, Qt::FindDirectChildrenOnly)) p->resize(cargo->width(), p->height());
    // The window only grows, and only when the right-hand frames now end past it.
    setFixedSize(qMax(width(), porSetor->geometry().right() + 8), height());
}

// Defined here, where RegisterForm is a complete type, so the unique_ptr can destroy the form.
FrmRelPastor::~FrmRelPastor() = default;

void FrmRelPastor::executar(const QString& botao)
{
    // A button name that matches no option does nothing.
    for (const Opcao& o : opcoes()) {
        if (o.botao != botao) continue;
        // A choice counts only with its code: a typed text that named nothing left the code empty,
        // and a code that is no number names nothing.
        for (const Escolha& e : o.exige) {
            // Calling comparacaoNumero with an empty field only tests whether the code is a
            // number.
            if (m_form->text(e.lista).isEmpty() || !comparacaoNumero({}, m_form->text(e.codigo))) {
                MsgBox(e.falta, Buttons::Ok, Icon::Warning, "Advertência");
                // Focus goes to the visible list, not to its hidden code box.
                m_form->focus(e.lista);
                return;
            }
        }
        const auto formula = o.formula(*m_form);
        // No report runs when the formula cannot be built.
        if (!formula) return;
        // A failed run is reported; the screen stays usable.
        Guarded([&] { RunReport({"C:\\orvelarel\\" + o.arquivo + ".rpt", *formula, windowTitle(), 0}); });
        return;
    }
}

} // namespace orv
