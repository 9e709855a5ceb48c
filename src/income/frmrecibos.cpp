#include "income/frmrecibos.h"
#include "common/extenso.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "income/tesouraria.h"
#include "platform/os/ptbr.h"
#include "platform/ui/asstored.h"
#include "platform/ui/formatada.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/standins.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmrecibos", FrmRecibos);

namespace {
using income::abrir;
using income::kNomeRecusado;
using income::lista;
using income::oculta;
const QString kCheque = QStringLiteral("Cheque");

// A field of the stored row that a print shows, with the caption a difference is said under and how it
// is read.
struct CampoImpresso {
    const char* campo;
    const char* rotulo;
    Reading leitura = Reading::Text;
};
const CampoImpresso kImpressos[] = {{"Text1", "Total do Recibo", Reading::Amount},
                                    {"nome", "Favorecido"},
                                    {"cic", "CPF"},
                                    {"rg", "R.G."},
                                    {"FORMA", "Forma de Pag."},
                                    {"VENCIMENTO", "São Paulo (data)", Reading::Date},
                                    {"banco", "Banco"},
                                    {"AGENCIA", "Agência"},
                                    {"conta", "Conta"},
                                    {"NcheQue", "Nº do Cheque", Reading::Number}};
// What a print makes from another field: the words from the total, the date written out from the date.
const std::pair<const char*, const char*> kFeitosDe[] = {
    {"Text2", "Text1"}, {"vencimentotexto", "VENCIMENTO"}, {"vencimentodt", "VENCIMENTO"}, {"NCHEQUEnum", "NcheQue"}};
// A print's fields that are the lines'.
const QStringList kDasLinhas = {"COD", "descricao2", "referente", "valor"};

bool mesmasLinhas(const QList<income::LinhaRecibo>& tela, const QList<income::LinhaRecibo>& gravadas)
{
    if (tela.size() != gravadas.size()) return false;
    for (qsizetype i = 0; i < tela.size(); ++i) {
        const income::LinhaRecibo &a = tela[i], &b = gravadas[i];
        if (!readAlike(a.cod, b.cod) || !readAlike(a.descricao2, b.descricao2) ||
            !readAlike(a.referente, b.referente) || !readAlike(a.valor, b.valor, Reading::Amount))
            return false;
    }
    return true;
}

QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = named<QPushButton>(name, parent);
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}
} // namespace

FrmRecibos::FrmRecibos() : FrmRecibos(ConfiguracaoRecibo{}) {}

FrmRecibos::FrmRecibos(const ConfiguracaoRecibo& config)
    : Screen(config.nome, config.titulo), m_config(config), m_duvida(config.numero, titulo::kVoved)
{
    auto* outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    for (const char* k : {"Novo", "Salvar", "Excluir", "Alterar", "Relatorio", "Localizar", "Cheque", "Proximo",
                          "Anterior", "Total", "Carteira", "Historico", "Fechar"})
        Toolbar1->addKey(k, k);
    // Keys whose screens the program does not have yet stay disabled.
    const std::pair<const char*, const char*> telas[] = {
        {"Relatorio", "frmrelreciboZervo"}, {"Localizar", "frmGradeRecibos"}, {"Cheque", "frmcupom"}};
    for (const auto& [k, tela] : telas) Toolbar1->action(k)->setEnabled(ScreenRegistry::instance().has(tela));
    connect(Toolbar1, &KeyToolbar::buttonClick, this, &FrmRecibos::tecla);
    outer->addWidget(Toolbar1);

    auto* frame = new QGroupBox(this);
    outer->addWidget(frame);
    m_favorecidos = new income::ListasDeFavorecidos(frame);
    txtnome2 = m_favorecidos->lista(income::Credor::Obreiro);
    txtnomecomp = m_favorecidos->lista(income::Credor::Congregacao);
    txtmembro = m_favorecidos->lista(income::Credor::Membro);
    txtforn = m_favorecidos->lista(income::Credor::Fornecedor);
    txtficha = lista(frame, "txtficha", config.tabela, "Ficha");
    TXTNOME = lista(frame, "TXTNOME", config.tabela, "nome");
    txtrg = named<QLineEdit>("txtrg", frame);
    txtcic = named<QLineEdit>("txtcic", frame);
    txtfone = named<QLineEdit>("txtfone", frame);
    txtvencimento = named<DataLonga>("txtvencimento", frame);
    txtreferente = named<QLineEdit>("txtreferente", frame);
    txtcod = lista(frame, "txtcod", "PlanoContas", "CODTEXTO");
    txtdescricao2 = named<QLineEdit>("txtdescricao2", frame);
    txtvalor = named<QLineEdit>("txtvalor", frame);
    cmdcaditem = pictureButton(frame, "cmdcaditem", QStyle::SP_ArrowDown);
    Command4 = pictureButton(frame, "Command4", QStyle::SP_TrashIcon);
    m_linhas = new income::GradeDeLinhas(frame);
    grdItens = m_linhas->grade();
    // What a save stores: every box the user fills and the lines.
    m_duvida.watch([this] { return shownOn(this, {grdItens}); });
    m_duvida.watchBoxes(this);
    Text1 = named<QLineEdit>("Text1", frame);
    Text2 = named<QLineEdit>("Text2", frame);
    Command1 = named<QPushButton>("Command1", "Converte", frame);
    Command2 = named<QPushButton>("Command2", "Limpa", frame);
    txtforma = lista(frame, "txtforma", "forma", "FORMA");
    txtbanco = lista(frame, "txtbanco", "banco", "banco");
    txtagencia = named<QLineEdit>("txtagencia", frame);
    txtconta = named<QLineEdit>("txtconta", frame);
    txtncheque = named<QLineEdit>("txtncheque", frame);
    lblncheque = named<QLabel>("lblncheque", "Nº do Cheque", frame);
    txtdia = income::listaDeData(frame, "dia");
    txtmes = income::listaDeData(frame, "mes");
    txtano = income::listaDeData(frame, "ano");
    txtficha2 = oculta(frame, "txtficha2");
    txtcodpg = oculta(frame, "txtcodpg");
    txttipo = oculta(frame, "txttipo");
    txttipoid = oculta(frame, "txttipoid");
    txtformacod = oculta(frame, "txtformacod");
    txtvencimentotexto = oculta(frame, "txtvencimentotexto");
    txtusuario = oculta(frame, "txtusuario");
    Text3 = oculta(frame, "Text3");
    txtdata3 = named<QDateTimeEdit>("txtdata3", frame);
    txtdatahora = named<QDateTimeEdit>("txtdatahora", frame);
    txtdata3->hide();
    txtdatahora->hide();
    Command6 = named<QPushButton>("Command6", frame);
    Command6->hide();

    // Room for the payee's and the account's names.
    for (QWidget* w : std::initializer_list<QWidget*>{TXTNOME, txtdescricao2}) setContent(w, Content::Name);
    keepRoomFor(txtrg, QStringLiteral("00.000.000-00"));
    keepRoomFor(txtcic, QStringLiteral("000.000.000-00"));
    // What a line is for reads whole, as long as an account's name.
    keepRoomFor(txtreferente, QStringLiteral("OFERTA PARA A CONSTRUÇÃO DO TEMPLO"));
    // The bank list shows the longest bank name of its table. Should the names not be read (the data
    // server away), it keeps its usual width; its drop-down says what failed.
    try {
        QStringList bancos;
        for (const LookupEntry& e : readLookup(txtbanco->source())) bancos << e.text;
        keepRoomFor(txtbanco, bancos);
    } catch (const Error&) {
    }
    Rows rows(frame);
    // The payees' names stand in columns of their own, so the boxes below keep their widths.
    Rows nomes(rows);
    nomes.pairs({{"Obreiro ...............", txtnome2}, {"Congregação......", txtnomecomp}})
        .pairs({{"Membro..............", txtmembro}, {"Fornecedor..............", txtforn}})
        .pairs({{config.rotuloNumero, txtficha}, {"Favorecido a .....", TXTNOME}});
    for (int c : {1, 3}) nomes.grid()->setColumnStretch(c, 1);
    rows.place(nomes, 0, 12).next();
    rows.pairs({{"R.G. ..................", txtrg}, {"CPF ..........", txtcic}, {"TEL......", txtfone}})
        .pairs({{"São Paulo..........", txtvencimento}, {"DIA :", txtdia}, {"MES :", txtmes}, {"ANO :", txtano}})
        .pairs({{"Referente..........", txtreferente},
                {config.rotuloConta, txtcod},
                {txtdescricao2},
                {"R$", txtvalor},
                {cmdcaditem},
                {Command4}});
    rows.wide({{grdItens}});
    rows.pairs({{"Total do Recibo:", Text1}, {Command1}, {Command2}})
        .wide({{"Valor por Extenso:", Text2}})
        .pairs({{"Forma de Pag.....", txtforma},
                {"Banco : ", txtbanco},
                {"Agência : ", txtagencia},
                {"Conta : ", txtconta},
                {lblncheque},
                {txtncheque}});
    rows.finish();
    // The cheque number shows for a cheque only; its place stays, so nothing moves.
    keepPlaceWhenHidden({txtncheque, lblncheque});
    resize(900, 640);

    // Lists and lines.
    if (config.valesPendentes)
        connect(m_favorecidos, &income::ListasDeFavorecidos::antesDeEscolher, this, [] {
            if (QWidget* w = ScreenRegistry::instance().loaded("FRMVALESPENDENTES")) w->close();
        });
    connect(m_favorecidos, &income::ListasDeFavorecidos::escolhido, this, &FrmRecibos::favorecido);
    connect(m_linhas, &income::GradeDeLinhas::linhaEscolhida, this, [this](const income::LinhaRecibo& l) {
        txtdescricao2->setText(l.descricao2);
        txtreferente->setText(l.referente);
        txtcod->setEditText(l.cod);
        txtvalor->setText(l.valor);
    });
    connect(txtficha, &QComboBox::activated, this, [this] { carregarPorNumero(txtficha->currentText()); });
    connect(TXTNOME, &QComboBox::activated, this, [this] { carregarPorNome(TXTNOME->currentText()); });
    connect(txtcod, &QComboBox::activated, this, [this] { contaPorCodigo(); });
    connect(txtforma, &QComboBox::activated, this, [this] { escolherForma(txtforma->currentText()); });
    connect(txtbanco, &QComboBox::activated, this, [this] {
        Text3->setText("1");
        txtagencia->setFocus();
    });
    if (config.valesPendentes) connect(TXTNOME, &SortedCombo::focusGained, this, [this] { nomeRecebeFoco(); });
    connect(cmdcaditem, &QPushButton::clicked, this, &FrmRecibos::adicionarLinha);
    connect(Command4, &QPushButton::clicked, this, &FrmRecibos::removerLinha);
    connect(Command6, &QPushButton::clicked, this, [this] {
        contaPorCodigo();
        txtvalor->setFocus();
    });
    income::botoesDoExtenso(Command1, Command2, Text1, Text2);
    income::aceitaSoValor(txtvalor);
    income::aceitaSoValor(Text1);
    // The words are the total's, made from it ("Converte", or entering the box).
    Text2->setReadOnly(true);
    Text2->installEventFilter(this);

    // Keys: Enter as Tab or the default button; F4 the account picker, F9 the cheque printer.
    installEnterAsTab(this);
    income::botaoPadrao(cmdcaditem, txtvalor,
                        config.valesPendentes ? static_cast<QWidget*>(TXTNOME) : static_cast<QWidget*>(txtreferente));
    income::botaoPadrao(Command6, txtcod, txtdescricao2);
    income::teclaAbre(this, Qt::Key_F4, "frmplanodecontas");
    income::teclaAbre(this, Qt::Key_F9, "frmIMPRESSAO5");

    limpar(true);
    income::datasIniciais(txtdia, txtmes, txtano);
}

bool FrmRecibos::eventFilter(QObject* o, QEvent* e)
{
    if (o == Text2 && e->type() == QEvent::FocusIn) Text2->setText(Extenso(Text1->text()));
    return Screen::eventFilter(o, e);
}

void FrmRecibos::tecla(const QString& key)
{
    if (key == "Novo") novo();
    else if (key == "Salvar") salvar();
    else if (key == "Excluir") excluir();
    else if (key == "Alterar") alterar();
    else if (key == "Relatorio") abrir("frmrelreciboZervo", ShowMode::Modeless);
    else if (key == "Localizar") abrir("frmGradeRecibos", ShowMode::Modeless);
    else if (key == "Cheque") abrir("frmcupom", ShowMode::Modeless);
    else if (key == "Fechar") close();
}

void FrmRecibos::FormataGrid() { m_linhas->FormataGrid(); }

void FrmRecibos::limpar(bool esconderCheque)
{
    m_duvida.forget();
    const auto conta = [this](const QWidget* b) {
        return m_config.mantemConta && (b == txtcod || b == txtdescricao2 || b == txttipo || b == txttipoid);
    };
    for (QLineEdit* b : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(b->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(b->parentWidget()) &&
            !conta(b))
            b->clear();
    for (SortedCombo* c : findChildren<SortedCombo*>())
        if (!conta(c)) c->isEditable() ? c->setEditText({}) : c->setCurrentIndex(-1);
    txtvencimento->setMaskedText(ptbr::formatDate(QDate::currentDate()));
    txtdata3->setDateTime(QDateTime::currentDateTime());
    txtdatahora->setDateTime(QDateTime::currentDateTime());
    txtusuario->setText(UsuarioLogado::atual().nome());
    m_linhas->setTotal(0);
    m_linhas->FormataGrid();
    setLoadedRow(this, QSqlRecord());
    if (esconderCheque) {
        txtncheque->hide();
        lblncheque->hide();
    }
}

void FrmRecibos::novo() { limpar(true); }

bool FrmRecibos::chequeVisivel() const { return !txtncheque->isHidden(); }

void FrmRecibos::mostrarTotal()
{
    Text1->setText(ptbr::formatAmount(m_linhas->total()));
    Text2->setText(Extenso(Text1->text()));
}

void FrmRecibos::adicionarLinha()
{
    if (txtreferente->text().isEmpty() || txtcod->currentText().isEmpty() || txtdescricao2->text().isEmpty() ||
        txtvalor->text().isEmpty()) {
        // The account could not be read just before (the data server is away): that was said already.
        if (!m_contaIlegivel || !txtdescricao2->text().isEmpty()) MsgBox("Campos Obrigatórios em Branco");
        return;
    }
    if (!income::valoresValidos({txtvalor})) return;
    m_linhas->adicionar({txtcod->currentText(), txtdescricao2->text(), txtreferente->text(), txtvalor->text()});
    Text1->setText(ptbr::formatAmount(m_linhas->total()));
    limparLinha();
    txtreferente->setFocus();
    Text2->setText(Extenso(Text1->text()));
}

void FrmRecibos::limparLinha()
{
    // A screen whose account is its own (the vouchers) keeps it for the next line.
    if (!m_config.mantemConta) {
        txtdescricao2->clear();
        txtcod->setEditText({});
    }
    txtvalor->clear();
    txtreferente->clear();
}

void FrmRecibos::removerLinha()
{
    if (grdItens->rowCount() == 0) return;
    if (MsgBox("Você tem certeza que deseja EXCLUIR este ítem?", Buttons::YesNo, Icon::Question, "Atenção") !=
        AnswerYes)
        return;
    m_linhas->removerAtual(ptbr::parseAmount(Text1->text()));
    Text1->setText(ptbr::formatAmount(m_linhas->total()));
    limparLinha();
    Text2->setText(Extenso(Text1->text()));
    txtreferente->setFocus();
}

void FrmRecibos::contaPorCodigo()
{
    m_contaIlegivel = !income::mostrarConta(txtcod->currentText(), txtdescricao2, txttipo, txttipoid);
}

void FrmRecibos::escolherForma(const QString& forma)
{
    // A cheque number is taken for a cheque with an amount and a payee only: otherwise the choice is
    // undone, said, and made again once they are typed.
    if (forma == kCheque && !chequeConferido()) {
        txtforma->isEditable() ? txtforma->setEditText({}) : txtforma->setCurrentIndex(-1);
        txtformacod->clear();
        return;
    }
    Guarded([&] {
        const auto cod = income::codigoDaForma(forma);
        if (!cod) throw Error::noCurrentRecord();
        txtformacod->setText(*cod);
        if (forma != kCheque) return;
        txtncheque->show();
        lblncheque->show();
        txtncheque->setText(QString::number(income::proximoCheque()));
    });
}

bool FrmRecibos::chequeConferido()
{
    QLineEdit* valor = caixaDoCheque();
    return valoresValidos(true) && totalDasLinhas() &&
           conferirCheque({valor->text(), TXTNOME->currentText(), valor, TXTNOME});
}

void FrmRecibos::favorecido(const income::FavorecidoEscolhido& f)
{
    TXTNOME->setEditText(f.nome);
    txtficha2->setText(f.ficha2);
    txtcodpg->setText(f.codpg);
    if (f.cic) txtcic->setText(*f.cic);
    if (f.rg) txtrg->setText(*f.rg);
    if (f.fone) txtfone->setText(*f.fone);
    if (m_config.valesPendentes) TXTNOME->setFocus();
}

bool FrmRecibos::nomeRecebeFoco()
{
    // The pending vouchers of the payee; without that window the name box keeps the focus.
    if (!ScreenRegistry::instance().has("FRMVALESPENDENTES")) return false;
    ScreenRegistry::instance().show("FRMVALESPENDENTES", ShowMode::Modeless);
    txtreferente->setFocus();
    return true;
}

void FrmRecibos::carregarPorNumero(const QString& numero)
{
    Guarded([&] {
        const auto r = income::registroPorFicha(m_config.tabela, numero);
        if (!r) throw Error::noCurrentRecord();
        mostrarRecibo(*r, Rota::Numero);
    });
}

void FrmRecibos::carregarPorNome(const QString& nome)
{
    Guarded([&] {
        const auto r = income::registroPorNome(m_config.tabela, nome);
        if (!r) throw Error::noCurrentRecord();
        mostrarRecibo(*r, Rota::Nome);
    });
}

void FrmRecibos::mostrarRecibo(const QSqlRecord& r, Rota rota)
{
    // A receipt shows its own lines, whichever way it was found: a change stores the lines shown, and
    // lines left from another receipt would replace its own. Both are read before anything is shown.
    QList<income::LinhaRecibo> linhas;
    if (m_config.comLinhas) linhas = income::linhasDoRecibo(r.value("Ficha").toString());
    // The line boxes hold nothing of a line clicked on the receipt shown before: what the header does not
    // fill there (the line's amount) is emptied, or a change would refuse a line nobody typed.
    limparLinha();
    QList<ShownField> mostrados = income::mostrarCampos(this, r, income::kCabecalho);
    // Found by name, the day, month, year and phone boxes show nothing of the receipt shown before, and a change
    // leaves those fields as stored. The bank boxes show the receipt's own bank whichever way it was found: a
    // print of its stored bank never goes out beside other boxes.
    const QList<income::CampoDaCaixa> banco = {
        {"NcheQue", "txtncheque"}, {"banco", "txtbanco"}, {"AGENCIA", "txtagencia"}, {"conta", "txtconta"}};
    if (rota != Rota::Nome) mostrados += income::mostrarCampos(this, r, income::kDataEFone);
    else income::esvaziarCaixas(this, income::kDataEFone);
    if (r.value("FORMA").toString() == kCheque) {
        txtncheque->show();
        lblncheque->show();
    }
    mostrados += income::mostrarCampos(this, r, banco);
    if (m_config.comLinhas) {
        m_linhas->mostrar(linhas);
        m_linhasLidas = linhas;
    }
    setLoadedRow(this, r, mostrados);
}

QList<income::CampoDaCaixa> FrmRecibos::caixasDoCabecalho() const
{
    QList<income::CampoDaCaixa> lista =
        income::kGravados + QList<income::CampoDaCaixa>{{"banco", "txtbanco"},         {"AGENCIA", "txtagencia"},
                                                        {"conta", "txtconta"},         {"NcheQue", "txtncheque"},
                                                        {"referente", "txtreferente"}, {"ficha2", "txtficha2"},
                                                        {"codcredorpg", "txtcodpg"}};
    // A receipt's account boxes are its lines'; a voucher's account is its own.
    if (m_config.comLinhas) lista.append(income::CampoDaCaixa{"NCHEQUEnum", "txtncheque"});
    else
        lista += {{"tipo", "txttipo"}, {"TIPOID", "txttipoid"}, {"tipoidtexto", "txttipoid"},
                  {"COD", "txtcod"},   {"CODTEXTO", "txtcod"},  {"descricao2", "txtdescricao2"}};
    return lista;
}

income::Campos FrmRecibos::cabecalho(bool inclusao) const
{
    auto* tela = const_cast<FrmRecibos*>(this);
    income::Campos c = income::camposDasCaixas(tela, caixasDoCabecalho(), !inclusao);
    if (inclusao && m_config.comLinhas) c.append({"usuario", UsuarioLogado::atual().nome()});
    // A voucher entered in lines is for what its lines say.
    if (!m_config.comLinhas && !linhasDaGrade().isEmpty()) {
        QStringList descricoes;
        for (const income::LinhaRecibo& l : linhasDaGrade()) descricoes << l.referente;
        c.removeIf([](const auto& campo) { return campo.first == "referente"; });
        c.append({"referente", descricoes.join("; ")});
    }
    return c;
}

void FrmRecibos::salvar()
{
    // A save whose outcome was not known is asked about first: stored, the screen goes on as after it; with
    // something changed since, it holds the stored one for Alterar to store the rest.
    const SaveInDoubt::Press prensa = m_duvida.press();
    if (!m_duvida.mayStore(
            [this](const QString& gravado) {
                txtficha->setEditText(gravado);
                concluir(gravado.toLongLong());
            },
            {[this](const QString& gravado) { mostrarGravado(gravado); }, SaveInDoubt::clickToStore("Alterar")}))
        return;
    if (!valoresValidos(true) || !totalDasLinhas()) return;
    if (!m_config.semValor.isEmpty() && caixaDoValor(true)->text().trimmed().isEmpty()) {
        MsgBox(m_config.semValor, Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        txtvalor->setFocus();
        return;
    }
    if (!income::vencimentoValido(txtvencimento)) return;
    if (!holdsDayMonthYear(txtdia, txtmes, txtano)) return;
    qint64 numero = 0;
    if (!Guarded([&] { numero = income::proximoNumero(m_config.tabela); })) return;
    const QString perguntado = QString::number(numero);
    txtficha->setEditText(perguntado);
    txtvencimentotexto->setText(income::dataPorExtenso(ptbr::parseDate(txtvencimento->maskedText())));
    if (MsgBox(m_config.perguntaInclusao + QString::number(numero) + " ?", Buttons::YesNo, Icon::None,
               titulo::kVoved) != AnswerYes) {
        MsgBox("Inclusão cancelada", Buttons::Ok, Icon::Information, titulo::kVoved);
        return;
    }
    naFormaGravada(caixaDoValor(true));
    // The stand-ins of empty boxes go into the row; a save that stores nothing takes them back.
    StandIns vazios;
    vazios.fill(
        {txtcic, txtrg, Text2, txtreferente, txtfone, txtagencia, txtconta, TXTNOME, txtdia, txtmes, txtano, txtbanco},
        ptbr::kEmptyText);
    vazios.fill({Text1, txtncheque}, "0");
    try {
        m_duvida.store([&] { numero = gravar(); });
    } catch (const Error& e) {
        vazios.takeBack();
        if (e.isRefusedWrite()) {
            MsgBox(kNomeRecusado, Buttons::Ok, Icon::Information, titulo::kVoved);
            TXTNOME->setEditText({});
            TXTNOME->setFocus();
        } else {
            TrataErro(e);
        }
        return;
    }
    vazios.keep();
    // Another workstation may have taken the shown number meanwhile: show the one stored, and say so.
    txtficha->setEditText(QString::number(numero));
    sayNumberSaved(perguntado, txtficha->currentText(), m_config.numero, titulo::kVoved);
    concluir(numero);
}

void FrmRecibos::mostrarGravado(const QString& numero)
{
    // The lines stay as the user left them: those the save stored, or those changed since.
    const QList<income::LinhaRecibo> linhas = m_linhas->linhas();
    // The receipt as the save stored it (another workstation's change since is not in it, so a change refuses to
    // overwrite that unseen), shown as a load by its number shows it, what was changed since on top.
    const auto gravado = m_duvida.storedRow(m_config.tabela);
    if (!Guarded([&] {
            const auto r = gravado ? gravado : income::registroPorFicha(m_config.tabela, numero);
            if (!r) throw Error::noCurrentRecord();
            mostrarRecibo(*r, Rota::Numero);
        }))
        return txtficha->setEditText(numero);
    if (m_config.comLinhas) {
        if (gravado) m_linhasLidas = income::linhasLidas(m_duvida.storedRows(income::kLinhasGravadas));
        m_linhas->mostrar(linhas);
    }
    m_duvida.heldAsLoaded();
    // A voucher typed without lines shows its amount where a loaded voucher does, in its total, for its change.
    if (!m_config.comLinhas && linhasDaGrade().isEmpty() && !txtvalor->text().trimmed().isEmpty()) {
        Text1->setText(txtvalor->text());
        Text2->setText(Extenso(Text1->text()));
        txtvalor->clear();
    }
}

void FrmRecibos::concluir(qint64 numero)
{
    // The boxes show the receipt just stored, not one loaded before it.
    setLoadedRow(this, QSqlRecord());
    depoisDeGravar(numero);
    limpar(false);
}

qint64 FrmRecibos::gravar() { return income::salvarRecibo(cabecalho(true), m_linhas->linhas()); }

QList<income::LinhaRecibo> FrmRecibos::linhasDaGrade() const { return m_linhas->linhas(); }

void FrmRecibos::depoisDeGravar(qint64)
{
    abrir("frmrelreciboZervo", ShowMode::Modal);
    if (txtforma->currentText() == kCheque) abrir("frmcupom", ShowMode::Modal);
}

QLineEdit* FrmRecibos::caixaDoCheque() const
{
    // A voucher loaded shows its amount in its total, the value box then empty.
    QLineEdit* valor = caixaDoValor(true);
    return valor->text().trimmed().isEmpty() ? Text1 : valor;
}

QLineEdit* FrmRecibos::caixaDoValor(bool inclusao) const
{
    return inclusao && !m_config.comLinhas && linhasDaGrade().isEmpty() ? txtvalor : Text1;
}

std::optional<BoxRefusal> FrmRecibos::recusaDosValores(bool inclusao) const
{
    for (QLineEdit* b : {caixaDoValor(inclusao), txtvalor, Text1})
        if (const QString r = amountRefusal(b->text(), true); !r.isEmpty()) return BoxRefusal{b, r};
    return std::nullopt;
}

bool FrmRecibos::valoresValidos(bool inclusao) { return saidRefusal(recusaDosValores(inclusao)); }

std::optional<BoxRefusal> FrmRecibos::recusaDoTotal() const
{
    if (!m_config.comLinhas || grdItens->rowCount() == 0) return std::nullopt;
    const auto soma = m_linhas->soma();
    bool ok = false;
    const double total = ptbr::parseAmount(Text1->text(), &ok);
    if (soma && ok && qRound64(total * 100) == qRound64(*soma * 100)) return std::nullopt;
    return BoxRefusal{Text1,
                      soma ? "O Total do Recibo não é a soma das linhas (" + ptbr::formatAmount(*soma) +
                                 "): corrija o total ou as linhas."
                           : QStringLiteral("Uma linha do recibo não tem valor: remova-a e inclua-a de novo."),
                      Icon::Warning, titulo::kAdvertencia};
}

bool FrmRecibos::totalDasLinhas() { return saidRefusal(recusaDoTotal()); }

void FrmRecibos::naFormaGravada(QLineEdit* valor)
{
    if (!valor->text().isEmpty()) valor->setText(ptbr::formatAmount(ptbr::parseAmount(valor->text())));
    if (valor == Text1) Text2->setText(Extenso(Text1->text()));
}

std::optional<BoxRefusal> FrmRecibos::recusaDaLinhaPorIncluir() const
{
    // The change stores the total and the lines: a line typed and not added would be left out unseen.
    const QSqlRecord carregado = loadedRow(this);
    const bool contaDaLinha = m_config.comLinhas && (txtcod->currentText() != carregado.value("CODTEXTO").toString() ||
                                                     txtdescricao2->text() != carregado.value("descricao2").toString());
    if (txtvalor->text().trimmed().isEmpty() && !contaDaLinha) return std::nullopt;
    return BoxRefusal{
        txtvalor->text().trimmed().isEmpty() ? static_cast<QWidget*>(txtcod) : txtvalor,
        "Há uma linha digitada que não está " + QString(m_config.comLinhas ? "no recibo" : "no vale") +
            ": inclua-a com a seta verde (o Total passa a contá-la) ou apague o valor e a conta antes de alterar.",
        Icon::Warning, titulo::kAdvertencia};
}

std::optional<BoxRefusal> FrmRecibos::recusaDaAlteracao() const
{
    if (auto r = recusaDosValores(false)) return r;
    if (auto r = recusaDoTotal()) return r;
    if (!isRealDate(txtvencimento->maskedText()) && !income::vencimentoComoGravado(txtvencimento))
        return BoxRefusal{txtvencimento, kValidDate, Icon::Warning, titulo::kAdvertencia};
    if (auto r = dayMonthYearRefusal(txtdia, txtmes, txtano)) return r;
    return recusaDaLinhaPorIncluir();
}

void FrmRecibos::alterar()
{
    if (!saidRefusal(recusaDaAlteracao())) return;
    if (!m_config.comLinhas) {
        income::alterarDaTela(this, m_config.tabela, [this] {
            naFormaGravada(Text1);
            return cabecalho(false);
        });
        return;
    }
    // The receipt as the screen shows it: its header with the lines of the grid in place of its stored ones.
    income::alterarDaTela(this, m_config.tabela, [this](const QString& ficha, const QSqlRecord& carregado) {
        naFormaGravada(Text1);
        const QList<income::LinhaRecibo> linhas = m_linhas->linhas();
        income::alterarRecibo(ficha, cabecalho(false), linhas, carregado, m_linhasLidas);
        m_linhasLidas = linhas;
    });
}

QStringList FrmRecibos::diferencasDoGravado(const QStringList& campos) const
{
    const QString ficha = numeroCarregado();
    if (!impressoNaTela()) return {};
    const auto gravado = income::registroPorFicha(m_config.tabela, ficha);
    if (!gravado) return {};
    QStringList pedidos;
    bool linhas = false;
    for (QString campo : campos) {
        for (const auto& [feito, de] : kFeitosDe)
            if (campo.compare(QLatin1String(feito), Qt::CaseInsensitive) == 0) campo = QLatin1String(de);
        if (kDasLinhas.contains(campo, Qt::CaseInsensitive)) linhas = true;
        else pedidos << campo;
    }
    QStringList diferencas;
    const income::Campos tela = cabecalho(false);
    const QList<income::CampoDaCaixa> caixas = caixasDoCabecalho();
    for (const CampoImpresso& c : kImpressos) {
        if (!pedidos.contains(QLatin1String(c.campo), Qt::CaseInsensitive)) continue;
        const auto escrito = std::find_if(tela.begin(), tela.end(), [&](const auto& f) { return f.first == c.campo; });
        if (escrito == tela.end()) continue;
        // Its box: a list's own spelling of an entry is that entry.
        const auto caixa = std::find_if(caixas.begin(), caixas.end(),
                                        [&](const auto& f) { return QLatin1String(f.campo) == c.campo; });
        if (const QString d = differenceSaid(
                QString::fromUtf8(c.rotulo), escrito->second, gravado->value(c.campo).toString(), c.leitura,
                caixa == caixas.end() ? nullptr : findBox(const_cast<FrmRecibos*>(this), caixa->caixa));
            !d.isEmpty())
            diferencas << d;
    }
    if (linhas && m_config.comLinhas && !mesmasLinhas(m_linhas->linhas(), income::linhasDoRecibo(ficha)))
        diferencas << QStringLiteral("as linhas");
    return diferencas;
}

QString FrmRecibos::numeroCarregado() const { return loadedRow(this).value("Ficha").toString().trimmed(); }

bool FrmRecibos::impressoNaTela() const
{
    // The receipt shown, also while its number box is emptied; not while the box names another.
    const QString caixa = txtficha->currentText().trimmed();
    return !numeroCarregado().isEmpty() && (caixa.isEmpty() || caixa == numeroCarregado());
}

ChangedSince FrmRecibos::gravadoMudou() const
{
    const QString ficha = numeroCarregado();
    if (!impressoNaTela()) return ChangedSince::Nothing;
    return changedSinceLoaded(DataFile::Main, m_config.tabela, loadedRow(this),
                              income::registroPorFicha(m_config.tabela, ficha));
}

void FrmRecibos::excluir()
{
    Guarded([this] {
        const QString ficha = txtficha->currentText();
        if (!income::confirmaExclusao(m_config.tabela, ficha, m_config.naoCadastrado)) return;
        if (m_config.comLinhas) income::excluirRecibo(ficha, loadedRow(this), m_linhasLidas);
        else income::excluirPorFicha(m_config.tabela, ficha, loadedRow(this));
        novo();
    });
}

void FrmRecibos::carregarLocalizado(const QSqlRecord& r)
{
    Guarded([&] { mostrarRecibo(r, Rota::Busca); });
}

} // namespace orv
