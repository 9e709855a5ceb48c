/*
 * Keeps a list of sector names beside one name box. load fills the list in sorted order, and
 * choosing a row puts its stored name in the box. Salvar inserts the typed name as a new sector
 * through RegisterForm, and excluirr deletes the chosen row after a confirmation. List items are
 * looked up and deleted by the key they hold in Qt::UserRole, not by their text. Saving and
 * deleting update the list in place rather than reloading it.
 */
#include "structure/frmsetor.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/registerform.h"
#include "platform/ui/screenregistry.h"
#include "structure/estrutura.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace orv {

ORVELA_SCREEN("frmsetor", FrmSetor);

namespace {
const QString& kTitulo = titulo::kVoved;

// An icon-only button with a 32-pixel standard icon from the parent's style and no text.
QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = named<QPushButton>(name, parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(32, 32));
    return b;
}
} // namespace

FrmSetor::FrmSetor()
    : Screen("frmsetor", " Cadastro de Setor"),
      m_form(this, DataFile::Main, "setor", {{"setor", "txtsetor", {}, {}, Inserted}})
{
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    auto* label = named<QLabel>("Label1", "Setor:", frame);
    txtsetor = named<QLineEdit>("txtsetor", frame);
    txtsetor->setStyleSheet("background-color: #C0C0C0;");
    lstsetor = named<QListWidget>("lstsetor", frame);
    lstsetor->setStyleSheet("background-color: #FFFFC0;");
    excluirr = pictureButton(frame, "excluirr", QStyle::SP_TrashIcon);
    Salvar = pictureButton(frame, "Salvar", QStyle::SP_DialogSaveButton);
    cmdfechar = pictureButton(frame, "cmdfechar", QStyle::SP_DialogCloseButton);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtsetor, 0, 1);
    grid->addWidget(lstsetor, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(excluirr);
    buttons->addWidget(Salvar);
    buttons->addStretch();
    buttons->addWidget(cmdfechar);
    grid->addLayout(buttons, 2, 0, 1, 2);
    resize(360, 420);

    // Any change of the name makes Salvar the default button, so Enter presses it.
    connect(txtsetor, &QLineEdit::textChanged, this, [this] { Salvar->setDefault(true); });
    // row is -1 when the selection is cleared or the list is emptied; only a real row loads a
    // name.
    connect(lstsetor, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) escolher();
    });
    connect(Salvar, &QPushButton::clicked, this, &FrmSetor::salvar);
    connect(excluirr, &QPushButton::clicked, this, &FrmSetor::excluir);
    connect(cmdfechar, &QPushButton::clicked, this, &QWidget::close);
    installDefaultButtonOnEnter(this);
}

void FrmSetor::load()
{
    try {
        fillSorted(lstsetor, structure::setores());
    } catch (const Error& e) {
        TrataErro(e);
    }
}

void FrmSetor::escolher()
{
    QListWidgetItem* item = lstsetor->currentItem();
    if (!item) return;
    try {
        // The name is read from the stored row by the item's key, not taken from the item's text,
        // so a row deleted elsewhere is noticed here.
        const auto nome = structure::nomeDoSetor(item->data(Qt::UserRole));
        // There is no stored row for the key: the user hears a beep, gets a message, and the box
        // is left unchanged.
        if (!nome) {
            QApplication::beep();
            MsgBox("SETOR EXCLUÍDO");
            return;
        }
        txtsetor->setText(*nome);
    } catch (const Error&) {
    }
}

void FrmSetor::salvar()
{
    const QString nome = txtsetor->text();
    // An empty name closes the screen instead of saving.
    if (nome.isEmpty()) {
        close();
        return;
    }
    Guarded([&] {
        // insertRow is given the texts for its confirmation, refusal and later-found cases. Only
        // the Done and Held outcomes change the list below.
        const Outcome r = m_form.insertRow(
            {.question = "Confirma Inclusão do Setor " + nome.toUpper() + " ?",
             .title = kTitulo,
             .refused = "Setor já cadastrado ou em branco, por gentileza altere o Setor escolhido e tente novamente "
                        "ou se preferir cancele a operação",
             .refusedBox = "txtsetor",
             .later = "o setor gravado já está na lista; para gravar o nome da tela como outro setor, clique no "
                      "botão de salvar.",
             .laterSavesAgain = true});
        // Found stored after a save of unknown outcome, with another name typed since: that name stays.
        if (r == Outcome::Held) {
            // The stored name, not the typed one, goes into the list, and the box keeps what the
            // user typed.
            if (const auto gravado = m_form.rowAt(m_form.insertedRowId()))
                insertSorted(lstsetor, gravado->value("setor").toString(), m_form.insertedRowId());
            return;
        }
        // Any other outcome leaves both the box and the list untouched.
        if (r != Outcome::Done) return;
        txtsetor->clear();
        txtsetor->setFocus();
        // On Done the typed name is added at its sorted place with the new rowid, and the box is
        // emptied for the next entry.
        insertSorted(lstsetor, nome, m_form.insertedRowId());
    });
}

void FrmSetor::excluir()
{
    // The item pointer is taken before the confirmation dialog, and it is the same item deleted
    // below.
    QListWidgetItem* item = lstsetor->currentItem();
    Guarded([&] {
        const QVariant codset = item ? item->data(Qt::UserRole) : QVariant();
        // With no selection an invalid QVariant is checked; a false result ends the action with
        // the not-registered message.
        if (!structure::setorExiste(codset)) {
            QApplication::beep();
            MsgBox(structure::kSetorNaoCadastrado);
            return;
        }
        if (MsgBox("Confirma a Exclusão do Setor !!!", Buttons::YesNo, Icon::Question, kTitulo) != AnswerYes) return;
        structure::excluirSetor(codset);
        txtsetor->clear();
        txtsetor->setFocus();
        // Signals are blocked while the item is deleted and the selection cleared. Otherwise
        // currentRowChanged would run escolher on a neighbouring row and refill the box just
        // emptied.
        const bool was = lstsetor->blockSignals(true);
        delete item;
        lstsetor->setCurrentRow(-1);
        lstsetor->blockSignals(was);
    });
}

} // namespace orv
