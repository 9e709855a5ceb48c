#include "income/frmlancamentosdiariosob.h"
#include "common/extenso.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "income/dizimosob.h"
#include "income/frmlancamentosdiarios.h"
#include "income/lancamentos.h"
#include "platform/os/ptbr.h"
#include "platform/ui/formatada.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/standins.h"
#include "structure/estrutura.h"
#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

// Makes the screen known under "frmlancamentosdiariosob", the kind of name ScreenRegistry's has
// and show are asked with elsewhere in this file.
ORVELA_SCREEN("frmlancamentosdiariosob", FrmLancamentosDiariosOb);

namespace {
using income::kLancamentosOB;

using income::kNomeRecusado;
// The texts verificar shows when a congregation or sector test holds, kept as the user sees them.
const QString kCongregacaoEmBranco = QStringLiteral("O campo CONGREGAÇÃO, NÃO PODEM ESTAR EM BRANCO");
const QString kSetorEmBranco = QStringLiteral("O campo SETOR, NÃO PODEM ESTAR EM BRANCO");

// Builds a named, unsorted drop-down filled from one column of a table in the main data file,
// refilled at the moments refill names (by default when the list opens). A read error goes to
// TrataErro unless the caller replaces the handler afterwards, as the sector list does.
SortedCombo* lista(QWidget* parent, const char* name, const QString& tabela, const QString& campo,
                   int refill = SortedCombo::OnDropDown)
{
    auto* c = named<SortedCombo>(name, parent);
    c->setSorted(false);
    c->setSource({DataFile::Main, tabela, campo}, refill);
    c->setOnError([](const Error& e) { TrataErro(e); });
    return c;
}

// Hides the widget and hands it back, so creating and hiding a box fit in one assignment.
template <class W> W* oculta(W* w)
{
    w->hide();
    return w;
}

} // namespace

FrmLancamentosDiariosOb::FrmLancamentosDiariosOb()
    : Screen("frmlancamentosdiariosob", " Lançamentos de Dizimos de Obreiros")
{
    auto* outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    const std::pair<const char*, const char*> chaves[] = {{"Novo", "Novo"},
                                                          {"Proximo", "Proxima "},
                                                          {"Anterior", "Anterior"},
                                                          {"Total", "Total"},
                                                          {"Salvar", "Salvar Cadastro"},
                                                          {"Excluir", "Excluir Cadastro"},
                                                          {"Alterar", "Alterar Cadastro"},
                                                          {"Carteira", "Carteira"},
                                                          {"Historico", "Historico"},
                                                          {"Relatorio", "Relatorio de Pastores"},
                                                          {"Fechar", "Fechar Cadastro"}};
    for (const auto& [k, dica] : chaves) Toolbar1->addKey(k, dica);
    // tecla has no branch for these keys, so they are disabled rather than left doing nothing when
    // pressed.
    for (const char* semAcao : {"Proximo", "Anterior", "Total", "Carteira", "Historico"})
        Toolbar1->action(semAcao)->setEnabled(false);
    // Relatorio opens "frmrelreciboZervo", so the key is enabled only when the registry has that
    // screen.
    Toolbar1->action("Relatorio")->setEnabled(ScreenRegistry::instance().has("frmrelreciboZervo"));
    connect(Toolbar1, &KeyToolbar::buttonClick, this, &FrmLancamentosDiariosOb::tecla);
    outer->addWidget(Toolbar1);

    auto* frame = new QGroupBox(this);
    outer->addWidget(frame);
    // All four payee lists are built, but only the minister list is shown; limpar still empties
    // the hidden ones.
    m_favorecidos = new income::ListasDeFavorecidos(frame, income::ConfiguracaoDasListas{});
    txtnome2 = m_favorecidos->lista(income::Credor::Obreiro);
    txtnomecomp = oculta(m_favorecidos->lista(income::Credor::Congregacao));
    txtmembro = oculta(m_favorecidos->lista(income::Credor::Membro));
    txtforn = oculta(m_favorecidos->lista(income::Credor::Fornecedor));
    txtnome = named<QLineEdit>("txtnome", frame);
    txtrg = named<QLineEdit>("txtrg", frame);
    txtcic = named<QLineEdit>("txtcic", frame);
    txtfone = named<QLineEdit>("txtfone", frame);
    txtigreja = lista(frame, "txtigreja", "congregacao", "congregacao");
    txtsetornome = lista(frame, "txtsetornome", "setor", "setor");
    // Replaces the TrataErro handler lista installed, so a failed read of the sectors shows no
    // message.
    txtsetornome->setOnError([](const Error&) {}); // the sector list fails silently
    TXTCODCONG = named<QLineEdit>("TXTCODCONG", frame);
    TXTSETOR = named<QLineEdit>("TXTSETOR", frame);
    TXTCIDADECONG = named<QLineEdit>("TXTCIDADECONG", frame);
    TXTUFCONG = named<QLineEdit>("TXTUFCONG", frame);
    txtmesreferente2 = named<Formatada<MaskedBox>>("txtmesreferente2", &mesAno, "##/####", frame);
    txtvencimento = named<DataLonga>("txtvencimento", frame);
    txtcod = lista(frame, "txtcod", "PlanoContas", "CODTEXTO");
    txtdescricao2 = named<QLineEdit>("txtdescricao2", frame);
    // Payment forms are reread when the box gets the focus too, not only when its list drops down.
    txtforma = lista(frame, "txtforma", "forma", "FORMA", SortedCombo::OnDropDown | SortedCombo::OnFocus);
    Text3 = named<QLineEdit>("Text3", frame);
    setContent(Text3, Content::Amount);

    // Never shown: salvar writes the new entry's number here, and activating it loads the entry of
    // that number.
    txtficha = oculta(lista(frame, "txtficha", kLancamentosOB, "Ficha"));
    const int focoOuLista = SortedCombo::OnDropDown | SortedCombo::OnFocus;
    // These day, month and year lists stay hidden; the end of the constructor gives them their
    // starting values.
    txtdia = oculta(lista(frame, "txtdia", "dia", "dia", focoOuLista));
    txtmes = oculta(lista(frame, "txtmes", "mes", "mes", focoOuLista));
    txtano = oculta(lista(frame, "txtano", "ano", "ano", focoOuLista));
    const std::pair<QLineEdit**, const char*> ocultas[] = {{&Text1, "Text1"},
                                                           {&Text2, "Text2"},
                                                           {&txtreferente, "txtreferente"},
                                                           {&txttipo, "txttipo"},
                                                           {&txttipoid, "txttipoid"},
                                                           {&txtusuario, "txtusuario"},
                                                           {&txtficha2, "txtficha2"},
                                                           {&txtvencimentotexto, "txtvencimentotexto"},
                                                           {&txtformacod, "txtformacod"},
                                                           {&txtcodpg, "txtcodpg"}};
    // Each pointer in the table is assigned a new hidden line edit, so the ten boxes are made in
    // one loop.
    for (const auto& [b, nome] : ocultas) *b = oculta(named<QLineEdit>(nome, frame));
    // Command1 writes Text1's amount in words into Text2, and Command2 empties both; both stay
    // hidden.
    Command1 = oculta(named<QPushButton>("Command1", "Converte", frame));
    Command2 = oculta(named<QPushButton>("Command2", "Limpa", frame));
    Command3 = oculta(named<QPushButton>("Command3", frame));
    // The hidden save button: typing an amount makes it the default button, so Enter on Text3
    // saves.
    Command4 = oculta(named<QPushButton>("Command4", "SALVAR", frame));
    Command6 = oculta(named<QPushButton>("Command6", frame));
    txtdata3 = oculta(named<QDateTimeEdit>("txtdata3", frame));
    txtdatahora = oculta(named<QDateTimeEdit>("txtdatahora", frame));

    // Names and the account's description are long; the codes beside them short.
    for (QWidget* w : std::initializer_list<QWidget*>{txtnome2, txtnome, txtigreja, txtsetornome, txtdescricao2})
        setContent(w, Content::Name);
    TXTCIDADECONG->setMinimumWidth(280);
    Rows rows(frame);
    rows.pairs({{"Obreiro ...............", txtnome2}})
        .pairs({{"Favorecido a ................", txtnome}})
        .pairs({{"R.G. ...............................", txtrg}, {"CPF ...................", txtcic}})
        .pairs({{"TELEFONE ..................", txtfone}})
        .pairs({{"CONGREGAÇÃO ..................", txtigreja}, {TXTCODCONG}})
        .pairs({{"SETOR ..................", txtsetornome}, {TXTSETOR}})
        .pairs({{"CIDADE ..................", TXTCIDADECONG}, {TXTUFCONG}})
        .pairs({{"REFERENTE...............", txtmesreferente2}})
        .pairs({{"São Paulo...............", txtvencimento}})
        .pairs({{"Conta.................:", txtcod}, {txtdescricao2}})
        .pairs({{"Forma de Pag.....", txtforma}})
        .pairs({{"Valor Entrada", Text3}});
    // Places the label/box pairs added above in the frame's grid.
    rows.finish();
    // Enter goes through the shown fields in this order: a minister picked, Enter passes the
    // congregation, sector and payment-form checks and reaches the amount, where it saves.
    chainTabOrder({txtnome2, txtrg, txtcic, txtfone, txtigreja, txtsetornome, TXTCIDADECONG, txtmesreferente2,
                   txtvencimento, txtforma, Text3, txtcod, txtdescricao2, txtnome, TXTCODCONG, TXTSETOR, TXTUFCONG});
    resize(560, 560);

    connect(m_favorecidos, &income::ListasDeFavorecidos::escolhido, this, &FrmLancamentosDiariosOb::favorecido);
    connect(txtficha, &QComboBox::activated, this, [this] { carregarPorNumero(txtficha->currentText()); });
    connect(txtcod, &QComboBox::activated, this, [this] { contaPorCodigo(); });
    connect(Command6, &QPushButton::clicked, this, [this] { contaPorCodigo(); });
    connect(Command4, &QPushButton::clicked, this, [this] { salvar(); });
    // A congregation name with no stored congregation throws noCurrentRecord inside Guarded, so
    // TXTCODCONG keeps its old code.
    connect(txtigreja, &QComboBox::activated, this, [this] {
        Guarded([this] {
            const auto c = structure::congregacaoMostrada(txtigreja);
            if (!c) throw Error::noCurrentRecord();
            TXTCODCONG->setText(c->cod2);
        });
    });
    // The sector lookup fails silently, like the sector list. A name no sector contains leaves
    // TXTSETOR as it was, and verificarSetor catches that later.
    connect(txtsetornome, &QComboBox::activated, this, [this] {
        try {
            if (const auto cod = income::setorContendo(txtsetornome->currentText())) TXTSETOR->setText(*cod);
        } catch (const Error&) {
        }
    });
    // The code of the chosen payment form goes into the hidden txtformacod. A form with no code
    // throws inside Guarded and leaves the box as it was.
    connect(txtforma, &QComboBox::activated, this, [this] {
        Guarded([this] {
            const auto cod = income::codigoDaForma(txtforma->currentText());
            if (!cod) throw Error::noCurrentRecord();
            txtformacod->setText(*cod);
        });
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Text2->setText(Extenso(Text1->text())); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        Text1->clear();
        Text2->clear();
        Text1->setFocus();
    });
    // Only a non-empty amount promotes Command4. Clearing Text3 does not demote it; limpar and the
    // failed checks do.
    connect(Text3, &QLineEdit::textChanged, this, [this] {
        if (!Text3->text().isEmpty()) income::tornarPadrao(Command4);
    });
    // These boxes get focus-in checks or words refreshed. txtnome, filtered next, gets a click
    // that loads the entry by name.
    for (QWidget* w :
         {static_cast<QWidget*>(txtsetornome), static_cast<QWidget*>(txtmesreferente2), static_cast<QWidget*>(txtforma),
          static_cast<QWidget*>(Text2), static_cast<QWidget*>(txtvencimentotexto)})
        w->installEventFilter(this);
    txtnome->installEventFilter(this);

    installEnterAsTab(this);
    // The "." a payee's row or a stored entry shows for nothing gives way to what the user types.
    for (QLineEdit* b : {txtrg, txtcic, txtfone}) typingReplaces(b, {ptbr::kEmptyText});
    income::botaoPadrao(Command4, Text3, nullptr);
    income::botaoPadrao(Command6, txtcod, txtdescricao2);
    // F4 opens the chart of accounts modally, and only when that screen is registered; otherwise
    // the key does nothing.
    income::teclaFaz(this, Qt::Key_F4, [] {
        if (ScreenRegistry::instance().has("FRMPLANODECONTAS3"))
            ScreenRegistry::instance().show("FRMPLANODECONTAS3", ShowMode::Modal);
    });
    income::teclaFaz(this, Qt::Key_F9, [this] { income::mostrarSemEsperar(this, "frmIMPRESSAO5"); });

    // The preset account stays through every clear.
    txtcod->setEditText("010113");
    txtdescricao2->setText("DIZIMOS OBREIROS");
    // limpar never empties txttipo or txttipoid either, so every entry keeps type "Entrada" with
    // id "1".
    txttipo->setText("Entrada");
    txttipoid->setText("1");
    // What an entry stores: every box the user fills.
    m_duvida.watch([this] { return shownOn(this); });
    m_duvida.watchBoxes(this);
    // Runs after the watch is set up, so the first save starts with the doubt forgotten and the
    // boxes empty.
    limpar();
    // Set after limpar, which empties these lists: "0", "." and "0" are the day, month and year
    // each new screen starts with.
    txtdia->setEditText("0");
    txtmes->setEditText(".");
    txtano->setEditText("0");
}

bool FrmLancamentosDiariosOb::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // The focus handed back by a message box runs no check again.
        const auto motivo = static_cast<QFocusEvent*>(e)->reason();
        // Text2 is refreshed with Text1's words on every focus-in, whatever its reason; only the
        // checks skip window and popup focus.
        if (o == Text2) Text2->setText(Extenso(Text1->text()));
        else if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            aoEntrar(static_cast<QWidget*>(o));
    } else if (e->type() == QEvent::MouseButtonRelease) {
        // An empty payee box names no entry to look up.
        if (o == txtnome) {
            if (!txtnome->text().trimmed().isEmpty()) carregarPorNome(txtnome->text());
        } else if (o == txtvencimentotexto)
            txtvencimentotexto->setText(income::dataPorExtenso(ptbr::parseDate(txtvencimento->maskedText())));
    }
    // Every event still reaches Screen::eventFilter, so nothing handled here is swallowed.
    return Screen::eventFilter(o, e);
}

void FrmLancamentosDiariosOb::aoEntrar(QWidget* caixa)
{
    // A check's setFocus moves the focus into a filtered box, for example verificarSetor focusing
    // txtsetornome. That FocusIn would run verificarCongregacao again inside this call; the flag
    // drops such nested runs.
    if (m_verificando) return;
    m_verificando = true;
    // Entering a box checks what the user has just passed: the sector box checks the congregation,
    // the reference month checks the sector, and the payment form checks both, since clicks can
    // skip boxes.
    if (caixa == txtsetornome) verificarCongregacao();
    else if (caixa == txtmesreferente2) verificarSetor();
    else if (caixa == txtforma) {
        verificarCongregacao();
        verificarSetor();
    }
    m_verificando = false;
}

namespace {
// Each test that holds shows its message, empties and focuses its list and takes the default
// role from "SALVAR"; the next test still runs.
void verificar(const QList<std::pair<QString, QStringList>>& testes, const QString& mensagem, SortedCombo* lista,
               QPushButton* salvar)
{
    // A test holds when its text is one of its "missing" values. For example, a congregation name
    // "." and an empty TXTCODCONG both hold, so the message shows twice.
    for (const auto& [texto, faltando] : testes) {
        if (!faltando.contains(texto)) continue;
        MsgBox(mensagem);
        lista->setEditText({});
        lista->setFocus();
        // Taking the default from Command4 keeps the next Enter from saving the entry just
        // refused.
        salvar->setDefault(false);
    }
}
} // namespace

void FrmLancamentosDiariosOb::verificarCongregacao()
{
    // A congregation counts as missing when its name or its code is empty, "." or "0".
    const QStringList faltando = {"", ".", "0"};
    verificar({{txtigreja->currentText(), faltando}, {TXTCODCONG->text(), faltando}}, kCongregacaoEmBranco, txtigreja,
              Command4);
}

void FrmLancamentosDiariosOb::verificarSetor()
{
    // No sector chosen: no name, or no code. Code 1 names a sector like any other: every installation's first.
    verificar({{txtsetornome->currentText(), {"", ".", "0"}}, {TXTSETOR->text(), {"", "0"}}}, kSetorEmBranco,
              txtsetornome, Command4);
}

void FrmLancamentosDiariosOb::tecla(const QString& key)
{
    if (key == "Novo") novo();
    else if (key == "Salvar") salvar();
    else if (key == "Alterar") alterar();
    else if (key == "Excluir") excluir();
    else if (key == "Relatorio") income::mostrarSemEsperar(this, "frmrelreciboZervo");
    else if (key == "Fechar") close();
}

void FrmLancamentosDiariosOb::limpar()
{
    m_duvida.forget();
    // txtcod, txtdescricao2, txttipo and txttipoid are left out of these lists, which keeps the
    // preset account.
    for (QLineEdit* b : {txtnome, txtcic, txtrg, Text1, Text2, Text3, txtreferente, txtformacod, txtvencimentotexto,
                         txtficha2, txtfone, txtcodpg, TXTCODCONG, TXTSETOR, TXTCIDADECONG, TXTUFCONG})
        b->clear();
    for (SortedCombo* c : {txtficha, txtdia, txtmes, txtano, txtforma, txtnome2, txtnomecomp, txtmembro, txtforn,
                           txtsetornome, txtigreja})
        setBoxText(c, {});
    txtmesreferente2->clearMask();
    // The due date starts as today, and both hidden timestamps as now, for each new entry.
    txtvencimento->setMaskedText(ptbr::formatDate(QDate::currentDate()));
    txtdata3->setDateTime(QDateTime::currentDateTime());
    txtdatahora->setDateTime(QDateTime::currentDateTime());
    txtusuario->setText(UsuarioLogado::atual().nome());
    Command4->setDefault(false);
    // An empty loaded row means the screen holds no stored entry until one is loaded again.
    setLoadedRow(this, QSqlRecord());
    txtnome2->setFocus();
}

void FrmLancamentosDiariosOb::novo() { limpar(); }

void FrmLancamentosDiariosOb::favorecido(const income::FavorecidoEscolhido& f)
{
    income::copiarFavorecido(this, f);
    if (f.tipo != income::Credor::Obreiro) return;
    // Only a minister brings his congregation, sector, city and state.
    const auto v = [&f](const char* campo) { return f.linha.value(campo).toString(); };
    TXTCODCONG->setText(v("codcong"));
    TXTSETOR->setText(v("setor"));
    txtsetornome->setEditText(v("SETORNOME"));
    TXTCIDADECONG->setText(v("cidadecong"));
    TXTUFCONG->setText(v("ufcong"));
    txtigreja->setEditText(v("IGREJA"));
}

void FrmLancamentosDiariosOb::contaPorCodigo() { income::contaNaTela(this); }

// Inclusion writes all six minister fields; a change passes !inclusao, so only those changed are
// written.
income::Campos FrmLancamentosDiariosOb::campos(bool inclusao) const
{
    // The minister's congregation, sector, city and state: a change writes those the user changed.
    return income::camposDoLancamento(this, "txtmesreferente2", inclusao) +
           income::camposDasCaixas(const_cast<FrmLancamentosDiariosOb*>(this),
                                   {{"setor", "TXTSETOR"},
                                    {"SETORNOME", "txtsetornome"},
                                    {"IGREJA", "txtigreja"},
                                    {"codcong", "TXTCODCONG"},
                                    {"cidadecong", "TXTCIDADECONG"},
                                    {"ufcong", "TXTUFCONG"}},
                                   !inclusao);
}

void FrmLancamentosDiariosOb::salvar()
{
    // An entry whose outcome was not known is asked about first: stored, the screen goes on as after it; with
    // something changed since, it holds the stored entry for Alterar to store the rest.
    const SaveInDoubt::Press prensa = m_duvida.press();
    const LaterChanges depois{
        [this](const QString& ficha) { income::segurarLancamento(this, m_duvida, kLancamentosOB, ficha); },
        SaveInDoubt::clickToStore("Alterar")};
    // When the doubted entry turns out stored, the screen is cleared as after a save; a false
    // return ends this press.
    if (!m_duvida.mayStore([this](const QString&) { limpar(); }, depois)) return;
    // An amount no one can read is refused before anything is numbered or stored.
    if (!income::valoresValidos({Text3})) return;
    // An entry on no date would be in no period report and no balance sheet.
    if (!income::vencimentoValido(txtvencimento)) return;
    qint64 numero = 0;
    // The number is read before the question. A failed read stops here, with nothing shown or
    // stored.
    if (!Guarded([&] { numero = income::proximoLancamento(kLancamentosOB); })) return;
    // Kept to compare with the number actually stored, which can differ when another save took
    // this one first.
    const QString perguntado = income::fichaLancamento(numero);
    txtficha->setEditText(perguntado);
    // The date in words goes into its hidden box before the question, so the stored row carries
    // it.
    txtvencimentotexto->setText(income::dataPorExtenso(ptbr::parseDate(txtvencimento->maskedText())));
    // Anything but Yes ends the save after a notice; nothing has been stored, and txtficha still
    // shows the number read.
    if (MsgBox("Confirma Inclusão dos dados da Ficha " + txtficha->currentText() + " ?", Buttons::YesNo, Icon::None,
               titulo::kVoved) != AnswerYes) {
        MsgBox("Inclusão cancelada", Buttons::Ok, Icon::Information, titulo::kVoved);
        return;
    }
    // The stand-ins of empty boxes are stored; a save that stores nothing takes them back.
    StandIns vazios;
    vazios.fill({txtnome, txtcic, txtrg, Text2, txtreferente, txtfone, txtdia, txtmes, txtano}, ptbr::kEmptyText);
    vazios.fill({Text1, Text3}, "0");

    const accounts::LinhaPagar p = income::espelhoDeLancamento(income::espelhoDaTela(this, false));
    try {
        // Storing through m_duvida keeps an outcome the server did not report for the next press;
        // numero becomes the number actually stored.
        m_duvida.store([&] { numero = income::salvarLancamento(kLancamentosOB, campos(true), p); });
    } catch (const Error& e) {
        vazios.takeBack();
        // A refused write is answered as a refused payee name: the name box is emptied and focused
        // for another.
        if (e.isRefusedWrite()) {
            MsgBox(kNomeRecusado, Buttons::Ok, Icon::Information, titulo::kVoved);
            txtnome->clear();
            txtnome->setFocus();
        } else {
            TrataErro(e);
        }
        return;
    }
    vazios.keep();
    // When the stored number differs from the one asked about, the notice says so.
    sayNumberSaved(perguntado, income::fichaLancamento(numero), {.row = "este lançamento"}, titulo::kVoved);
    limpar();
}

void FrmLancamentosDiariosOb::carregarPorNumero(const QString& numero)
{
    Guarded([&] {
        const auto r = income::lancamentoPorFicha(kLancamentosOB, numero);
        if (!r) throw Error::noCurrentRecord();
        // true shows the whole stored entry; a load by name passes false.
        income::mostrarLancamento(this, *r, true);
    });
}

// Differs from carregarPorNumero only in looking up by name and in the false passed to
// mostrarLancamento.
void FrmLancamentosDiariosOb::carregarPorNome(const QString& nome)
{
    Guarded([&] {
        const auto r = income::lancamentoPorNome(kLancamentosOB, nome);
        if (!r) throw Error::noCurrentRecord();
        income::mostrarLancamento(this, *r, false);
    });
}

void FrmLancamentosDiariosOb::alterar()
{
    // Each check that fails has already said why, so alterar just returns. campos(false) is built
    // here for the check and again in the callback.
    if (!income::valoresValidos({Text3})) return;
    // A posting changed on the payables is said before the question.
    if (!income::vencimentoValido(txtvencimento, true) ||
        !income::alteracaoCabeNaPostagem(this, kLancamentosOB, campos(false)))
        return;
    // alterarDaTela supplies the entry's number and the row loaded, and the callback writes only
    // the fields that changed against it.
    income::alterarDaTela(this, kLancamentosOB, [this](const QString& ficha, const QSqlRecord& carregado) {
        income::alterarLancamento(kLancamentosOB, ficha, campos(false), carregado);
    });
}

void FrmLancamentosDiariosOb::excluir()
{
    // After a deletion the screen is emptied as for a new entry; a number not found keeps its
    // boxes as they are.
    if (income::excluirLancamentoDaTela(this, kLancamentosOB, "OBREIRO NÃO CADASTRADO")) novo();
}

} // namespace orv
