#include "income/frmlancamentosdiarios.h"
#include "common/extenso.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "income/entradarecibo.h"
#include "platform/os/ptbr.h"
#include "platform/ui/formatada.h"
#include "platform/ui/room.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/standins.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace orv {

ORVELA_SCREEN("frmlancamentosdiarios", FrmLancamentosDiarios);
ORVELA_SCREEN("FRMPERIODO", FrmPeriodo);

namespace {
using income::abrir;
using income::kNomeRecusado;
using income::lista;
using income::oculta;
// The lowest amount text a movement is posted for; amounts are compared with it as text.
const QString kMinimo = QStringLiteral("0,01");

} // namespace

FrmLancamentosDiarios::FrmLancamentosDiarios() : Screen("frmlancamentosdiarios", " Lançamentos Diarios")
{
    auto* outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    const std::pair<const char*, const char*> chaves[] = {{"Novo", "Novo"},
                                                          {"Salvar", "Salvar Cadastro"},
                                                          {"Alterar", "Alterar Cadastro"},
                                                          {"Excluir", "Excluir Cadastro"},
                                                          {"Baixa", "Baixa de Programação"},
                                                          {"Relatorio", "Relatorio de Pastores"},
                                                          {"Proximo", "Proxima "},
                                                          {"Anterior", "Anterior"},
                                                          {"Fechar", "Fechar Cadastro"}};
    for (const auto& [k, dica] : chaves) Toolbar1->addKey(k, dica);
    Toolbar1->action("Relatorio")->setEnabled(ScreenRegistry::instance().has("frmrelreciboZervo"));
    connect(Toolbar1, &KeyToolbar::buttonClick, this, &FrmLancamentosDiarios::tecla);
    outer->addWidget(Toolbar1);

    auto* frame = new QGroupBox(this);
    outer->addWidget(frame);
    income::ConfiguracaoDasListas config;
    m_favorecidos = new income::ListasDeFavorecidos(frame, config);
    txtnome2 = m_favorecidos->lista(income::Credor::Obreiro);
    txtnomecomp = m_favorecidos->lista(income::Credor::Congregacao);
    txtmembro = m_favorecidos->lista(income::Credor::Membro);
    txtforn = m_favorecidos->lista(income::Credor::Fornecedor);
    txtficha = lista(frame, "txtficha", "Reciboslancamentos", "Ficha");
    txtnome = lista(frame, "txtnome", "Reciboslancamentos", "nome");
    Option4 = named<QRadioButton>("Option4", "PROGRAMADO", frame);
    Option2 = named<QRadioButton>("Option2", "CONTA DE ENTRADA", frame);
    Option3 = named<QRadioButton>("Option3", "CONTA DE SAIDA", frame);
    Option1 = named<QRadioButton>("Option1", frame);
    Option1->hide();
    txtcod = lista(frame, "txtcod", "PlanoContas", "CODTEXTO");
    txtdescricao2 = named<QLineEdit>("txtdescricao2", frame);
    txtvencimento = named<DataLonga>("txtvencimento", frame);
    txtpagotexto = lista(frame, "txtpagotexto", "pago", "opcao", false, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtforma = lista(frame, "txtforma", "forma", "FORMA");
    txtreferente = named<QLineEdit>("txtreferente", frame);
    Text3 = named<QLineEdit>("Text3", frame);
    Text1 = named<QLineEdit>("Text1", frame);
    Text2 = named<QLineEdit>("Text2", frame);
    Command1 = named<QPushButton>("Command1", "Converte", frame);
    Command2 = named<QPushButton>("Command2", "Limpa", frame);
    txtdia = income::listaDeData(frame, "dia");
    txtmes = income::listaDeData(frame, "mes");
    txtano = income::listaDeData(frame, "ano");
    DBGrid1 = named<QTableView>("DBGrid1", frame);
    m_programados = new income::GradeProgramados(this);
    DBGrid1->setModel(m_programados);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    txtrg = oculta(frame, "txtrg");
    txtcic = oculta(frame, "txtcic");
    txtfone = oculta(frame, "txtfone");
    txtficha2 = oculta(frame, "txtficha2");
    txtcodpg = oculta(frame, "txtcodpg");
    txttipo = oculta(frame, "txttipo");
    txttipoid = oculta(frame, "txttipoid");
    txtvencimentotexto = oculta(frame, "txtvencimentotexto");
    txtpago = oculta(frame, "txtpago");
    txtformacod = oculta(frame, "txtformacod");
    txtusuario = oculta(frame, "txtusuario");
    txtdatahora = named<QDateTimeEdit>("txtdatahora", frame);
    txtdatahora->hide();
    Command6 = named<QPushButton>("Command6", frame);
    Command6->hide();

    // Room for the payee's and the account's names.
    for (QWidget* w : std::initializer_list<QWidget*>{txtnome, txtdescricao2}) setContent(w, Content::Name);
    Rows rows(frame);
    rows.pairs({{"Obreiro ...............", txtnome2}, {"Congregação......", txtnomecomp}})
        .pairs({{"Membro..............", txtmembro}, {"Fornecedor..............", txtforn}})
        .pairs({{"Lancamento Nº", txtficha}, {"Favorecido a .....", txtnome}})
        .pairs({{Option4}, {Option2}, {Option3}})
        .pairs({{"Conta.................:", txtcod}, {txtdescricao2}})
        .pairs({{"Data Pagto........", txtvencimento}, {txtpagotexto}, {"Forma de Pag....", txtforma}})
        .wide({{"Referente..........", txtreferente}})
        .pairs({{"Entrada:", Text3}, {"Saida:", Text1}});
    rows.wide({{DBGrid1}});
    rows.wide({{"Valor por Extenso:", Text2}});
    // The date lists share the last pair of columns, so the names keep the width of the form.
    rows.place(rows.widget(Command1), 1).place(rows.widget(Command2), 3);
    Rows datas(rows);
    datas.pairs({{"DIA :", txtdia}, {"MES :", txtmes}, {"ANO :", txtano}});
    rows.place(datas, 4, 2).next();
    rows.finish();
    // The scheduled entries' grid shows on a listing; its place stays, so the boxes do not move.
    keepPlaceWhenHidden({DBGrid1});
    resize(900, 520);

    connect(m_favorecidos, &income::ListasDeFavorecidos::escolhido, this, &FrmLancamentosDiarios::favorecido);
    connect(txtficha, &QComboBox::activated, this, [this] { carregarPorNumero(txtficha->currentText()); });
    connect(txtnome, &QComboBox::activated, this, [this] { carregarPorNome(txtnome->currentText()); });
    connect(txtcod, &QComboBox::activated, this, [this] { contaPorCodigo(); });
    connect(txtforma, &QComboBox::activated, this, [this] {
        Guarded([this] {
            const auto cod = income::codigoDaForma(txtforma->currentText());
            if (!cod) throw Error::noCurrentRecord();
            txtformacod->setText(*cod);
        });
    });
    connect(txtpagotexto, &QComboBox::activated, this, [this] {
        Guarded([this] {
            const auto n = accounts::numeroDoPago(txtpagotexto->currentText());
            if (!n) throw Error::noCurrentRecord();
            txtpago->setText(*n);
        });
    });
    connect(Command6, &QPushButton::clicked, this, [this] { contaPorCodigo(); });
    income::botoesDoExtenso(Command1, Command2, Text1, Text2);
    // The pickers give the selection back to the hidden option, so the same one can be clicked again.
    connect(Option2, &QRadioButton::clicked, this, [this] {
        abrir("FRMGRADEENTRADA", ShowMode::Modeless);
        Option1->setChecked(true);
    });
    connect(Option3, &QRadioButton::clicked, this, [this] {
        abrir("FRMGRADESAIDA", ShowMode::Modeless);
        Option1->setChecked(true);
    });
    connect(Option4, &QRadioButton::clicked, this, [] { abrir("FRMPERIODO", ShowMode::Modeless); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { copiarLinha(i.row()); });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { copiarLinha(i.row()); });
    income::aceitaSoValor(Text1);
    income::aceitaSoValor(Text3);
    // The words are the outflow's, made from it ("Converte", or entering the box).
    Text2->setReadOnly(true);
    Text2->installEventFilter(this);

    installEnterAsTab(this);
    income::botaoPadrao(Command6, txtcod, txtdescricao2);
    income::teclaAbre(this, Qt::Key_F4, "frmplanodecontas2");
    income::teclaAbre(this, Qt::Key_F9, "frmIMPRESSAO5");

    // What an entry stores: every box the user fills.
    m_duvida.watch([this] { return shownOn(this); });
    m_duvida.watchBoxes(this);
    limpar(true);
    income::datasIniciais(txtdia, txtmes, txtano);
}

bool FrmLancamentosDiarios::eventFilter(QObject* o, QEvent* e)
{
    if (o == Text2 && e->type() == QEvent::FocusIn) Text2->setText(Extenso(Text1->text()));
    return Screen::eventFilter(o, e);
}

void FrmLancamentosDiarios::tecla(const QString& key)
{
    if (key == "Novo") novo();
    else if (key == "Salvar") salvar();
    else if (key == "Alterar") alterar();
    else if (key == "Excluir") excluir();
    else if (key == "Baixa") baixa();
    else if (key == "Relatorio") abrir("frmrelreciboZervo", ShowMode::Modeless);
    else if (key == "Fechar") close();
}

bool FrmLancamentosDiarios::gradeVisivel() const { return !DBGrid1->isHidden(); }

void FrmLancamentosDiarios::limpar(bool esconderGrade)
{
    m_duvida.forget();
    for (QLineEdit* b : {txtcic, txtrg, Text1, Text2, Text3, txtreferente, txttipo, txttipoid, txtdescricao2,
                         txtformacod, txtvencimentotexto, txtficha2, txtfone, txtcodpg})
        b->clear();
    // The payee lists are emptied too, so that the next choice is always one.
    for (SortedCombo* c :
         {txtficha, txtnome, txtdia, txtmes, txtano, txtcod, txtforma, txtnome2, txtnomecomp, txtmembro})
        setBoxText(c, {});
    txtvencimento->setMaskedText(ptbr::formatDate(QDate::currentDate()));
    txtusuario->setText(UsuarioLogado::atual().nome());
    txtdatahora->setDateTime(QDateTime::currentDateTime());
    Option1->setChecked(true);
    setLoadedRow(this, QSqlRecord());
    if (esconderGrade) DBGrid1->hide();
}

void FrmLancamentosDiarios::novo() { limpar(true); }

void FrmLancamentosDiarios::favorecido(const income::FavorecidoEscolhido& f) { income::copiarFavorecido(this, f); }

void FrmLancamentosDiarios::contaPorCodigo() { income::contaNaTela(this); }

income::Campos FrmLancamentosDiarios::campos(bool inclusao) const
{
    return income::camposDoLancamento(this, "txtreferente", inclusao);
}

void FrmLancamentosDiarios::salvar()
{
    const SaveInDoubt::Press prensa = m_duvida.press();
    // An entry whose outcome was not known is asked about first. Stored, its direction counts as posted under
    // its number, and an entry of the other direction is posted as usual; stored while the screen shows
    // something changed since, the screen holds it for Alterar, and only an income the press still owes (its
    // outflow the one stored) is posted.
    m_postadoAntes.reset();
    std::optional<QString> gravadoAntes;
    bool retido = false;
    if (!m_duvida.mayStore([&](const QString& gravado) { gravadoAntes = gravado; },
                           {[&](const QString& gravado) {
                                gravadoAntes = gravado;
                                retido = true;
                            },
                            SaveInDoubt::clickToStore("Alterar")})) {
        if (!gravadoAntes) return;
        m_postadoAntes = {m_duvidaSaida, *gravadoAntes};
    }
    // The entry held as a load of it shows it, what was changed since on top. An income the press posts besides
    // the outflow held is not that entry's: posted, it leaves the screen; not posted, it stays as typed.
    const bool comEntrada = retido && m_duvidaSaida && Text1->text() >= kMinimo && Text3->text() >= kMinimo;
    const QString saida = Text1->text(), entrada = Text3->text();
    bool entradaPostada = false;
    const auto segurar = [&] {
        if (!retido) return;
        income::segurarLancamento(this, m_duvida, income::kLancamentos, *gravadoAntes);
        if (comEntrada) Text3->setText(entradaPostada ? loadedRow(this).value("Text3").toString() : entrada);
    };
    if (retido && !comEntrada) return segurar();
    // An amount no one can read is refused before anything is posted.
    if (!income::valoresValidos({Text1, Text3})) return;
    const bool postaSaida = saida >= kMinimo, postaEntrada = entrada >= kMinimo;
    if (!postaSaida && !postaEntrada) return;
    if (!income::vencimentoValido(txtvencimento) || !holdsDayMonthYear(txtdia, txtmes, txtano)) return;
    // A refused entry leaves the boxes as the user typed them (the blanks rule's stand-ins taken
    // back), less an outflow already stored.
    StandIns vazios;
    bool saidaPostada = false;
    const auto recusado = [&] {
        vazios.takeBack();
        Text1->setText(saidaPostada && !retido ? QString() : saida);
        Text3->setText(entrada);
        segurar();
    };
    // Each direction is its own entry, holding its own amount and "0" in the other one.
    if (postaSaida) {
        Text1->setText(saida);
        Text3->setText({});
        const int r = postar(true, vazios);
        if (r < 0) return recusado();
        saidaPostada = r > 0;
    }
    if (postaEntrada) {
        Text1->setText({});
        Text3->setText(entrada);
        const int r = postar(false, vazios);
        if (r < 0) return recusado();
        entradaPostada = r > 0;
    }
    if (saidaPostada || entradaPostada) {
        vazios.keep();
        // The outflow stored before stays held for Alterar; its income, now posted, leaves the screen.
        if (retido) return segurar();
        limpar(false);
    } else {
        Text1->setText(saida);
        Text3->setText(entrada);
    }
}

void FrmLancamentosDiarios::recusarNome()
{
    MsgBox(kNomeRecusado, Buttons::Ok, Icon::Information, titulo::kVoved);
    txtnome->setEditText({});
    txtnome->setFocus();
}

int FrmLancamentosDiarios::postar(bool saida, StandIns& vazios)
{
    // The entry of this direction found stored at the press's start counts as posted under its number.
    if (m_postadoAntes && m_postadoAntes->first == saida) {
        txtficha->setEditText(m_postadoAntes->second);
        m_postadoAntes.reset();
        return 1;
    }
    qint64 numero = 0;
    if (!Guarded([&] { numero = income::proximoLancamento(); })) return -1;
    const QString perguntado = income::fichaLancamento(numero);
    txtficha->setEditText(perguntado);
    txtvencimentotexto->setText(income::dataPorExtenso(ptbr::parseDate(txtvencimento->maskedText())));
    if (MsgBox("Confirma Inclusão dos dados da Ficha " + perguntado.toUpper() + " ?", Buttons::YesNo, Icon::None,
               titulo::kVoved) != AnswerYes) {
        MsgBox("Inclusão cancelada", Buttons::Ok, Icon::Information, titulo::kVoved);
        return 0;
    }
    // An entry without a payee would reach the balance sheets under "." and no payee code: it is
    // refused as the data file refuses a blank name.
    if (QString nome = txtnome->currentText().trimmed(); nome.isEmpty() || nome == ptbr::kEmptyText) {
        recusarNome();
        return -1;
    }
    // The outflow's words, made from it; a refused entry gives the box back as it was.
    const QString palavras = Text2->text();
    Text2->setText(Extenso(Text1->text()));
    vazios.fill({txtcic, txtrg, Text2, txtreferente, txtfone, txtnome, txtdia, txtmes, txtano}, ptbr::kEmptyText);
    vazios.fill({Text1, Text3}, "0");

    const accounts::LinhaPagar p = income::espelhoDeLancamento(income::espelhoDaTela(this, saida));
    try {
        m_duvidaSaida = saida;
        m_duvida.store([&] { numero = income::salvarLancamento(campos(true), p); });
    } catch (const Error& e) {
        vazios.takeBack();
        Text2->setText(palavras);
        if (e.isRefusedWrite()) {
            recusarNome();
        } else {
            TrataErro(e);
        }
        return -1;
    }
    txtficha->setEditText(income::fichaLancamento(numero));
    sayNumberSaved(perguntado, txtficha->currentText(), {.row = "este lançamento"}, titulo::kVoved);
    return 1;
}

void FrmLancamentosDiarios::mostrar(const QSqlRecord& r, bool completo)
{
    income::mostrarLancamento(this, r, completo);
}

void FrmLancamentosDiarios::carregarPorNumero(const QString& numero)
{
    Guarded([&] {
        const auto r = income::lancamentoPorFicha(numero);
        if (!r) throw Error::noCurrentRecord();
        mostrar(*r, true);
    });
}

void FrmLancamentosDiarios::carregarPorNome(const QString& nome)
{
    Guarded([&] {
        const auto r = income::lancamentoPorNome(nome);
        if (!r) throw Error::noCurrentRecord();
        mostrar(*r, false);
    });
}

void FrmLancamentosDiarios::alterar()
{
    if (!income::valoresValidos({Text1, Text3}) || !holdsDayMonthYear(txtdia, txtmes, txtano)) return;
    // An entry is one movement, posted in or out: its change cannot make it both.
    bool saida = false, entrada = false;
    if (ptbr::parseAmount(Text1->text(), &saida) > 0 && saida && ptbr::parseAmount(Text3->text(), &entrada) > 0 &&
        entrada) {
        MsgBox("Um lançamento é de Entrada ou de Saída: deixe em branco um dos dois valores.", Buttons::Ok,
               Icon::Warning, titulo::kAdvertencia);
        Text3->setFocus();
        return;
    }
    // A posting changed on the payables is said before the question.
    if (!income::vencimentoValido(txtvencimento, true) ||
        !income::alteracaoCabeNaPostagem(this, income::kLancamentos, campos(false)))
        return;
    income::alterarDaTela(this, income::kLancamentos, [this](const QString& ficha, const QSqlRecord& carregado) {
        income::alterarLancamento(income::kLancamentos, ficha, campos(false), carregado);
    });
}

void FrmLancamentosDiarios::excluir()
{
    if (income::excluirLancamentoDaTela(this, income::kLancamentos, "OBREIRO NÃO CADASTRADO")) novo();
}

bool income::excluirLancamentoDaTela(QWidget* tela, const QString& tabela, const QString& naoCadastrado)
{
    bool excluido = false;
    Guarded([&] {
        const QString ficha = boxText(findBox(tela, "txtficha"));
        const auto postagem = postagemDoLancamento(tabela, ficha);
        if (!postagem) {
            QApplication::beep();
            MsgBox(naoCadastrado);
            return;
        }
        const auto comAlterada = accounts::perguntarExclusao({{QString(), *postagem}});
        if (!comAlterada) return;
        excluirLancamento(tabela, ficha, loadedRow(tela), postagem, *comAlterada);
        excluido = true;
    });
    return excluido;
}

bool income::alteracaoCabeNaPostagem(QWidget* tela, const QString& tabela, const Campos& campos)
{
    const QString ficha = boxText(findBox(tela, "txtficha"));
    // Another number than the one shown is refused by the change itself.
    if (const QVariant mostrada = loadedRow(tela).value("Ficha"); mostrada.isValid() && mostrada.toString() != ficha)
        return true;
    return Guarded([&] { conferirAlteracao(tabela, ficha, campos); });
}

void FrmLancamentosDiarios::listarProgramados(const QDate& de, const QDate& ate)
{
    const QSignalBlocker bloqueio(DBGrid1->selectionModel());
    m_programados->listar(de, ate);
    DBGrid1->setCurrentIndex({});
    DBGrid1->show();
}

void FrmLancamentosDiarios::copiarLinha(int row)
{
    if (row < 0 || row >= m_programados->rowCount() || m_programados->requeryPending()) return;
    // The row as it is now; gone since it was listed, it is said and leaves the list (once the click or key
    // that reached it is over), and the boxes keep nothing of the payable copied before.
    std::optional<accounts::LinhaPagar> agora;
    const bool lida = Guarded([&] { agora = m_programados->lerDeNovo(row, nullptr); });
    if (!agora) {
        esquecerProgramado();
        // Not read (the server busy or away, said once for the step): the boxes copy no row, none is highlighted.
        if (!lida) return DBGrid1->clearSelection();
        m_programados->requeryLater();
        TrataErro(Error::goneFromList());
        return;
    }
    // The row copied is the one highlighted, however it became current.
    if (!DBGrid1->selectionModel()->isRowSelected(row, {})) DBGrid1->selectRow(row);
    const auto t = [&](const char* campo) { return m_programados->texto(row, campo); };
    txtreferente->setText(t("descricao"));
    txtnome->setEditText(t("credor"));
    Text1->setText(t("valor"));
    txtdescricao2->setText(t("conta"));
    txtcod->setEditText(t("codtexto"));
    txttipoid->setText(t("tipoID"));
    txtforma->setEditText(t("forma"));
    txtformacod->setText(t("formacod"));
    txtcodpg->setText(t("codcredorpg"));
    txttipo->setText("saida");
}

void FrmLancamentosDiarios::esquecerProgramado()
{
    for (QLineEdit* b : {txtreferente, Text1, txtdescricao2, txttipoid, txtformacod, txtcodpg, txttipo}) b->clear();
    for (SortedCombo* c : {txtnome, txtcod, txtforma}) setBoxText(c, {});
}

void FrmLancamentosDiarios::baixa()
{
    // Only a payable picked in the list is written off.
    const int row = DBGrid1->currentIndex().row();
    if (DBGrid1->isHidden() || row < 0 || row >= m_programados->rowCount()) return;
    if (txtpago->text().isEmpty()) {
        MsgBox("Escolha a opção de pagamento.", Buttons::Ok, Icon::Warning, "Advertência");
        txtpagotexto->setFocus();
        return;
    }
    // A payable paid on no date would reach no balance sheet.
    if (!income::vencimentoValido(txtvencimento)) return;
    // The write-off pays the amount the payable holds: another one typed into "Saida" would be
    // dropped unseen.
    const QString programado = m_programados->texto(row, "valor");
    bool lido = false, lidoProgramado = false;
    const double saida = ptbr::parseAmount(Text1->text(), &lido);
    const double valor = ptbr::parseAmount(programado, &lidoProgramado);
    if (lido && lidoProgramado ? std::llround(saida * 100) != std::llround(valor * 100)
                               : Text1->text().trimmed() != programado.trimmed()) {
        MsgBox("A baixa paga o valor programado desta conta (" + programado +
                   "), não o valor digitado na Saída. Para baixá-la, volte a Saída a " + programado +
                   "; para pagar outro valor, altere antes a conta a pagar.",
               Buttons::Ok, Icon::Warning, "Advertência");
        Text1->setFocus();
        return;
    }
    if (MsgBox("Confirma esta Alteração?", Buttons::YesNo, Icon::Question, titulo::kVoved) != AnswerYes) return;
    const qint64 rowid = m_programados->rowidAt(row);
    // Compared at the write with the row as listed: one paid or changed on another workstation meanwhile
    // is not paid again over it, and its line then shows what the other workstation wrote.
    bool outraEstacao = false;
    if (!Guarded(
            [&] {
                income::baixarProgramado(rowid, ptbr::parseDate(txtvencimento->maskedText()), txtpago->text(),
                                         txtpagotexto->currentText(), txtusuario->text(),
                                         txtdatahora->dateTime().date(), m_programados->listedRow(row));
            },
            outraEstacao)) {
        if (!outraEstacao) return;
        // Paid or changed there, its line shows it as it is now; deleted there, it leaves the list.
        std::optional<accounts::LinhaPagar> ainda;
        if (Guarded([&] { ainda = m_programados->lerDeNovo(row, nullptr); }) && !ainda) {
            esquecerProgramado();
            const QSignalBlocker bloqueio(DBGrid1->selectionModel());
            m_programados->requery();
            DBGrid1->setCurrentIndex({});
        }
        return;
    }
    // The row stays listed, showing what was written to it.
    m_programados->reread(row);
    limpar(false);
}

FrmPeriodo::FrmPeriodo() : Screen("FRMPERIODO", " DIGITE O PERIODO DESEJADO")
{
    // The period shows "dd/mm/yy" while the focus is elsewhere.
    dtinicial = named<Formatada<MaskedBox>>("dtinicial", &dataCurta, "##/##/####", this);
    dtfinal = named<Formatada<MaskedBox>>("dtfinal", &dataCurta, "##/##/####", this);
    Command3 = named<QPushButton>("Command3", "OK", this);
    Rows rows(this);
    rows.pairs({{"DE:", dtinicial}, {"ATE:", dtfinal}}).pairs({{Command3}});
    rows.finish();
    connect(Command3, &QPushButton::clicked, this, &FrmPeriodo::ok);
    // It lists into the daily cash screen: it goes when that screen closes, or on Esc.
    setClosesWithOpener(true);
    installEscCloses(this);
}

void FrmPeriodo::ok()
{
    // No query is built from a box that does not hold a date.
    const std::pair<MaskedBox*, const char*> caixas[] = {{dtinicial, "Digite a data inicial."},
                                                         {dtfinal, "Digite a data final."}};
    for (const auto& [caixa, aviso] : caixas) {
        if (ptbr::isValidDate(caixa->maskedText())) continue;
        MsgBox(aviso, Buttons::Ok, Icon::Warning, "Advertência");
        caixa->setFocus();
        return;
    }
    if (auto* tela = qobject_cast<FrmLancamentosDiarios*>(ScreenRegistry::instance().screen("frmlancamentosdiarios")))
        tela->listarProgramados(ptbr::parseDate(dtinicial->maskedText()), ptbr::parseDate(dtfinal->maskedText()));
    // The next opening starts with empty boxes.
    dtinicial->setMaskedText({});
    dtfinal->setMaskedText({});
    close();
}

} // namespace orv
