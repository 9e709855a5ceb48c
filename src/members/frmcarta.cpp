#include "members/frmcarta.h"
#include "common/reportrun.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "members/cartadados.h"
#include "members/combolista.h"
#include "members/relatorios.h"
#include "ministers/listas.h"
#include "platform/os/ptbr.h"
#include "platform/report/definition.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QAction>

namespace orv {

ORVELA_SCREEN("frmcarta", FrmCarta);

namespace {
using titulo::kVoved;
using K = BoxKind;
const QString kRelatorio = QStringLiteral("C:\\OrvelaRel\\relcarta.rpt");

std::vector<FieldSpec> campos()
{
    const QString p = ptbr::kEmptyText;
    const QString z = QStringLiteral("0");
    // A letter's boxes: shown when a letter is loaded by its number, stored by its save and its change.
    const unsigned g = Stored;
    return {
        {"registro", "TXTREGISTRO", {}, p, g, "Cargo.................:", 9, K::List},
        {"Ficha", "txtficha", {}, z, g, "Numero de Ficha.....:", 3, K::List},
        {"Sistema", "txtficha", {}, z, Inserted | Updated, {}, 3, K::List},
        {"IGREJA", "txtigreja", {}, p, g, "Congreg.............:", 4, K::List},
        {"IGREJA2", "txtigreja2", {}, p, g, "Congreg.............:", 11, K::List},
        {"nome", "TXTNOME", {}, p, g, "Nome................:", 5, K::List},
        {"endereco", "txtendereco", {}, p, g, "Endereço.:", 13},
        {"n", "txtn", {}, p, g, "Numero :", 13},
        {"fone", "txtfone", {}, p, g, "Fone...:", 15},
        {"bairro", "txtBairro", {}, p, g, "Bairro.......:", 14},
        {"cep", "txtCep", {}, ptbr::kEmptyCep, g, "Cep :", 14},
        {"cidade", "txtCidade", {}, p, g, "Cidade.....:", 15},
        {"uf", "txtUf", {}, p, g, "UF :", 15},
        {"nascido", "txtnascido", {}, {}, g, "Nascido em....... :", 6, K::Date},
        {"codcong", "txtcodcong", {}, p, g, {}, 0, K::Hidden},
        {"setor", "txtsetor", {}, p, g, {}, 0, K::Hidden},
        {"SETORNOME", "txtsetornome", {}, p, g, "Setor........:", 10, K::List},
        {"cidadecong", "txtcidadecong", {}, p, g, "Cidade..............:", 4},
        {"ufcong", "txtufcong", {}, p, g, "UF...........:", 4},
        {"cidadecong2", "txtcidadecong2", {}, p, g, "Cidade..............:", 11},
        {"ufcong2", "txtufcong2", {}, p, g, "UF...........:", 11},
        {"numdepto", "txtnumdepto", {}, z, g, {}, 0, K::Hidden},
        {"dirigente", "txtdirigente", {}, {}, g, "Dirigente :", 10, K::Name},
        {"supervisor", "txtsupervisor", {}, {}, g, "Supervidor.....:", 10, K::Name},
        // The letter's number is the program's: taken by the save, never changed.
        {"numnum", "txtnumnum", {}, {}, Shown | Inserted, "Carta nº :", 1, K::Number},
        {"numnumtxt", "txtnumnum", {}, {}, Inserted, {}, 1},
        {"admitido", "txtadmitido", {}, p, g, "Admitido Por....  :", 2, K::List},
        {"numadmitido", "txtnumadmitido", {}, z, g, {}, 2},
        {"civil", "txtcivil", {}, {}, g, "Estado Civil....... :", 7},
        {"Sexo", "txtsexo", {}, p, g, "Sexo....... :", 7, K::List},
        {"dataadmissao", "txtdataadmissao", {}, {}, g, "Membro Desde....... :", 8, K::Date},
        {"data", "data", {}, {}, g, "Data.................:", 12, K::Date},
        {"nascidade", "txtnascidade", {}, {}, g, "Natural de..........", 6},
        {"uf2", "txtuf2", {}, {}, g, {}, 6},
        {"dia", "txtdia", {}, {}, g, "Batizado em....... :", 8, K::List},
        {"mes", "txtmes", {}, {}, g, {}, 8, K::List},
        {"ano", "txtano", {}, {}, g, {}, 8, K::List},
        // Boxes the letter does not store.
        // Not stored: a saved letter shows these for an empty status.
        {{}, "txtstatus", {}, "-", Inserted, "Status :", 12, K::List},
        {{}, "txtnumstatus", {}, "0", Inserted, {}, 12},
        {{}, "TXTREGNUM", {}, {}, KeptOnClear, {}, 0, K::Hidden},
        {{}, "TXTMEMBRO", {}, {}, 0, "IMPORTAR DADOS DO MEMBRO :", 1, K::List},
        {{}, "TXTOBREIRO", {}, {}, 0, "IMPORTAR DADOS DO OBREIRO :", 1, K::List},
    };
}

QList<ministers::ListaDeCadastro> listas()
{
    return {
        // The congregations, sectors and statuses read in text order; the others in the table's.
        {.caixa = "txtigreja",
         .tabela = "congregacao",
         .campo = "congregacao",
         .copia = {{"COD", "txtcodcong"},
                   {"congregacao", "txtigreja"},
                   {"cidade", "txtcidadecong"},
                   {"uf", "txtufcong"},
                   {"SETORNOME", "txtsetornome"}},
         .ordenada = true},
        {.caixa = "txtsetornome",
         .tabela = "setor",
         .campo = "setor",
         .copia = {{"setor", "txtsetornome"}, {"setor", "txtsetor"}, {"nome", "txtsupervisor"}},
         .ordenada = true},
        ministers::listaDeRegistro(false),
        {.caixa = "txtstatus",
         .tabela = "status",
         .campo = "Descricao",
         .copia = {{"CODTEXTO", "txtnumstatus"}},
         .ordenada = true},
        {.caixa = "txtadmitido",
         .tabela = "admitido2",
         .campo = "Descricao",
         .copia = {{"Descricao", "txtadmitido"}, {"CODTEXTO", "txtnumadmitido"}}},
    };
}

// The person boxes an import empties first.
const QStringList kPessoa = {"txtficha",      "TXTREGISTRO", "txtigreja", "TXTNOME",    "txtendereco", "txtCidade",
                             "txtUf",         "txtCep",      "txtfone",   "txtcodcong", "txtsetor",    "txtsetornome",
                             "txtcidadecong", "txtufcong",   "TXTREGNUM", "txtBairro",  "txtdirigente"};
} // namespace

FrmCarta::FrmCarta()
    : RegisterScreen("frmcarta", " Carta de Recomendação ou Mudança", DataFile::Main, "carta", campos())
{
    const auto nada = [] {};
    setKeys({
        {.key = "Novo", .separatorBefore = true},
        {.key = "Proximo", .tip = "Proxima ", .run = nada, .separatorBefore = true},
        {.key = "Anterior", .run = nada},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Localizar", .run = nada},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Impressão", .run = [this] { impressao(); }},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Fechar", .tip = "Fechar Cadastro", .separatorBefore = true},
    });
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* frame = addFrame(new QWidget(this));
    form().createBoxes(frame);
    // The baptism's day, month and year: checked once the user changes them.
    form().keepsDayMonthYear("txtdia", "txtmes", "txtano");
    form().boxAs<QLineEdit>("txtnumnum")->setReadOnly(true);
    setContent(form().box("txtigreja2"), Content::Name);
    TXTMEMBRO = form().boxAs<SortedCombo>("TXTMEMBRO");
    TXTOBREIRO = form().boxAs<SortedCombo>("TXTOBREIRO");
    txtficha = form().boxAs<SortedCombo>("txtficha");
    TXTNOME = form().boxAs<SortedCombo>("TXTNOME");
    txtsexo = form().boxAs<SortedCombo>("txtsexo");
    txtsexo->setSorted(false);
    txtsexo->addItems({"Masc", "Fem"});
    txtsexo->setCurrentIndex(-1);
    members::listarDaTabela(TXTMEMBRO, "membros", "nome");
    members::listarDaTabela(TXTOBREIRO, "obreiros", "nome");
    // One entry per letter, each naming its own row.
    members::listarDaTabela(txtficha, "carta", "Ficha");
    members::listarDaTabela(TXTNOME, "carta", "nome");
    m_listas = new ministers::ListasDeCadastro(
        form(), listas(), [this](const std::function<void()>& f) { return run(f); }, this);
    // Working boxes: the birth month, the reference and validity dates of the expiry check.
    Text1 = named<QLineEdit>("Text1", frame);
    Text2 = named<QLineEdit>("Text2", frame);
    txtDatacli = named<QDateEdit>("txtDatacli", frame);
    txtvalidade2 = named<QDateEdit>("txtvalidade2", frame);
    for (QDateEdit* d : {txtDatacli, txtvalidade2}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
    }
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2)}) w->hide();

    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    form().layLines(rows, 1, 15);
    rows.wide({{"Data de referência :", txtDatacli}, {"Validade da credencial :", txtvalidade2}});
    rows.finish();
    // Boxes that share a caption, told apart as the letter tells them: the congregation it is addressed to, the
    // person's own, the person's address.
    for (const auto& [caixa, legenda] : {std::pair{"txtigreja", "Congreg (destino)"},
                                         {"txtcidadecong", "Cidade (destino)"},
                                         {"txtufcong", "UF (destino)"},
                                         {"txtigreja2", "Congreg (de origem)"},
                                         {"txtcidadecong2", "Cidade (de origem)"},
                                         {"txtufcong2", "UF (de origem)"},
                                         {"txtCidade", "Cidade (endereço)"},
                                         {"txtUf", "UF (endereço)"},
                                         {"txtuf2", "Natural de (UF)"}})
        form().setCaption(caixa, legenda);
    installEnterAsTab(this);
    form().box("txtnascidade")->installEventFilter(this);
    form().box("txtstatus")->installEventFilter(this);

    connect(TXTMEMBRO, &SortedCombo::droppingDown, this, [this] { limparPessoa("TXTOBREIRO"); });
    connect(TXTOBREIRO, &SortedCombo::droppingDown, this, [this] { limparPessoa("TXTMEMBRO"); });
    connect(form().boxAs<SortedCombo>("txtigreja"), &SortedCombo::droppingDown, this,
            [this] { form().setText("txtsupervisor", {}); });
    connect(form().boxAs<SortedCombo>("txtstatus"), &SortedCombo::droppingDown, this,
            [this] { form().setText("txtnumstatus", {}); });
    connect(form().boxAs<SortedCombo>("txtadmitido"), &SortedCombo::droppingDown, this,
            [this] { form().setText("txtnumadmitido", {}); });
    // The letter is addressed to the congregation chosen: its sector, as choosing that sector gives it
    // (with its supervisor), replaces the person's own. Connected after the list's own choice.
    connect(form().boxAs<SortedCombo>("txtigreja"), &QComboBox::activated, this,
            [this] { m_listas->conferirDigitado("txtsetornome"); });
    connect(TXTMEMBRO, &QComboBox::activated, this, &FrmCarta::escolherMembro);
    connect(TXTOBREIRO, &QComboBox::activated, this, &FrmCarta::escolherObreiro);
    connect(txtficha, &QComboBox::activated, this, &FrmCarta::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmCarta::escolherNome);
}

void FrmCarta::load()
{
    RegisterScreen::load();
    txtDatacli->setDate(QDate::currentDate());
    txtvalidade2->setDate(QDate::currentDate());
    PintaFundo(this);
    Toolbar1->action("Salvar")->setEnabled(false);
    // Where Novo starts a letter.
    form().focus("txtsetornome");
}

bool FrmCarta::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == form().box("txtnascidade")) calcularMes(false);
        else if (o == form().box("txtstatus")) form().setText("txtnumstatus", {});
    }
    return RegisterScreen::eventFilter(o, e);
}

void FrmCarta::calcularMes(bool maiusculas)
{
    const members::MesDeNascimento m = members::mesDeNascimento(form().text("txtnascido"));
    Text1->setText(form().text("txtnascido").mid(3, 2));
    // Without a birth month the letter stores no month name, never the previous letter's.
    Text2->setText(m.nome.isEmpty() ? QString() : maiusculas ? m.nome : members::nomeDoMes(m.numero));
}

void FrmCarta::limparPessoa(const QString& outraImportacao)
{
    for (const QString& b : kPessoa) form().setText(b, {});
    form().setText("txtnascido", ptbr::kEmptyDate);
    form().setText(outraImportacao, {});
}

void FrmCarta::novo()
{
    form().clear();
    setLoadedRow(this, QSqlRecord());
    run([this] { form().setText("txtnumnum", QString::number(form().nextNumber("numnum"))); });
    form().focus("txtsetornome");
    Toolbar1->action("Salvar")->setEnabled(true);
}

void FrmCarta::salvar()
{
    calcularMes(true);
    if (TXTNOME->currentText().isEmpty()) {
        close();
        return;
    }
    // A save the letter refused (a date, the congregation, a value the database refused) leaves
    // "Salvar" for the corrected letter; a stored, cancelled or failed one needs "Novo".
    bool recusada = false;
    run([&] {
        const members::MesDeNascimento m = members::mesDeNascimento(form().text("txtnascido"));
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados de " + TXTNOME->currentText().toUpper() + " ?",
             .title = kVoved,
             .refused = "MEMBRO já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente "
                        "ou se preferir cancele a operação",
             .refusedBox = "TXTNOME",
             .beforeWrite = [this] { form().setText("txtnumnum", QString::number(form().nextNumber("numnum"))); },
             .extra = {{"niver", m.numero}, {"niverrel", m.numero}, {"mesniver", Text2->text()}},
             .check =
                 [&] {
                     const QString cidade = form().text("txtcidadecong");
                     if (!cidade.isEmpty() && cidade != ptbr::kEmptyText) return true;
                     MsgBox(" O Campo IGREJA NÃO pode estar em BRANCO. Você deve SELECIONAR uma Congregação! ");
                     form().focus("txtigreja");
                     return false;
                 }});
        recusada = r == Outcome::Stopped || r == Outcome::Refused;
        if (r != Outcome::Done) return;
        // The letter stored stays on view, for a change of it and its print.
        mostrarCarta(form().insertedRowId());
        impressao();
    });
    if (!recusada) Toolbar1->action("Salvar")->setEnabled(false);
}

void FrmCarta::impressao()
{
    // The letter on view prints alone, by its own number: a person's number is shared by each of that person's
    // letters, and by every letter written without one.
    const QString numero = form().loadedKey("numnum");
    if (numero.isEmpty()) {
        // No letter on view: the letters of the number typed. Without a number the run would print every letter
        // ever written; a text that is no number names no letter.
        const auto formula = comparacaoNumero("{carta.sistema}", txtficha->currentText());
        if (!formula) {
            MsgBox("Selecione um NOME.", Buttons::Ok, Icon::Warning, "Advertência");
            TXTNOME->setFocus();
            return;
        }
        members::executarRelatorio(kRelatorio, formula, {});
        return;
    }
    // The letter prints as stored: one the screen shows otherwise is refused, said. A number typed over the
    // person's number names other letters, and "Alterar" would store it: it differs too. Emptied, the box still
    // leaves the letter on view, but "Alterar" would store no person's number: it is put back first.
    const QString caixa = form().caption("txtficha");
    const QString ficha = txtficha->currentText().trimmed();
    QStringList diferencas;
    QString antes;
    ChangedSince desde = ChangedSince::Nothing;
    if (!run([&] {
            QStringList impressos = report::Definition::load(kRelatorio).selectedFields();
            if (!ficha.isEmpty()) impressos << "Ficha";
            diferencas = form().differencesFromStored(impressos, "numnum", numero);
            if (diferencas.isEmpty()) return;
            antes = form().changeRefusal();
            if (ficha.isEmpty()) {
                const QString deVolta = keyPutBack(caixa, form().loadedKey("Ficha"));
                antes = antes.isEmpty() ? deVolta : deVolta + ". " + antes;
            }
            desde = form().shownRowChanged();
        }))
        return;
    if (!diferencas.isEmpty()) {
        const StoredRecord carta{"a carta nº " + numero, true, "escolha-a de novo em " + caixa};
        sayOverTypedKey(txtficha, notAsStored(carta, diferencas, antes, desde));
        return;
    }
    members::executarRelatorio(kRelatorio, "{carta.numnum}=" + numero, {});
}

void FrmCarta::alterar()
{
    calcularMes(true);
    run([this] {
        // The letter on view, loaded by its number or its name, or just stored; with none, there is nothing to
        // change.
        const QSqlRecord carregada = loadedRow(this);
        const QVariant id = carregada.value(BrowseCursor::kRowId);
        if (!id.isValid() || !form().datesAreValid(Updated)) return;
        const QString ficha = txtficha->currentText().trimmed();
        bool numero = ficha.isEmpty();
        if (!numero) ficha.toLongLong(&numero);
        if (!numero) {
            MsgBox("Este Campo só aceita NUMEROS");
            txtficha->setFocus();
            return;
        }
        if (MsgBox("Confirma a Alteração do Membro  -  " + TXTNOME->currentText() + "  ?", Buttons::YesNo,
                   Icon::Question, kVoved) != AnswerYes)
            return;
        // Every box of the letter as the screen shows it: each route shows the whole letter.
        members::Campos campos;
        for (const FieldSpec& f : form().fields()) {
            if (!(f.use & Updated) || f.field.isEmpty()) continue;
            const QString t = form().text(f.box);
            campos.append({f.field, f.box == QLatin1String("txtficha") && t.trimmed().isEmpty() ? f.insertDefault : t});
        }
        // The birth month goes with a birth date changed; one left as stored keeps its month as stored.
        if (!form().readsAsStored("txtnascido", carregada.value("nascido").toString())) {
            const QString mes = members::mesDeNascimento(form().text("txtnascido")).numero;
            campos += members::Campos{{"niver", mes}, {"niverrel", mes}, {"mesniver", Text2->text()}};
        }
        members::alterarCarta(id, campos, carregada);
        setLoadedRow(this, QSqlRecord()); // what was shown is no longer the letter
        novo();
    });
}

void FrmCarta::excluir()
{
    run([this] {
        const QString nome = TXTNOME->currentText();
        if (!members::existeRegistroDaCarta(nome)) {
            QApplication::beep();
            MsgBox("MEMBRO NÃO CADASTRADO(A)");
            return;
        }
        if (MsgBox("Confirma a Exclusão do Membro !!!", Buttons::YesNo, Icon::Question, kVoved) != AnswerYes) return;
        if (members::excluirRegistroDaCarta(nome)) novo();
    });
}

void FrmCarta::importar(bool membro, const QVariant& rowid)
{
    run([&] {
        const members::Caixas c =
            members::importarPessoa(membro ? members::Origem::Membro : members::Origem::Obreiro, rowid);
        for (const auto& [caixa, texto] : c) form().setText(caixa, texto);
        // The baptism as the person's register keeps it.
        form().dayMonthYearGiven();
    });
}

void FrmCarta::escolherMembro(int index) { importar(true, TXTMEMBRO->keyAt(index)); }

void FrmCarta::escolherObreiro(int index) { importar(false, TXTOBREIRO->keyAt(index)); }

void FrmCarta::escolherFicha(int index)
{
    if (!run([&] { mostrarCarta(txtficha->keyAt(index)); })) return;
    conferirVencimento();
}

void FrmCarta::mostrarCarta(const QVariant& rowid)
{
    const auto carta = form().rowAt(rowid);
    if (!carta) throw Error::noCurrentRecord();
    // Whole, over whatever the boxes held: what was typed and not stored gives way to the letter chosen.
    form().showRow(*carta);
    setLoadedRow(this, *carta);
}

void FrmCarta::conferirVencimento()
{
    const QDate validade = txtvalidade2->date();
    const QDate referencia = txtDatacli->date();
    if (validade == referencia) return;
    const bool vencida = validade < referencia;
    if (vencida) MsgBox("Credencial Vencida! - Favor Renovar na Secretaria.", Buttons::Ok, Icon::Warning, kVoved);
    run([&] { members::marcarVencimento(txtficha->currentText(), vencida); });
}

void FrmCarta::escolherNome(int index)
{
    run([&] { mostrarCarta(TXTNOME->keyAt(index)); });
}

} // namespace orv
