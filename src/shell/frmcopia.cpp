/*
 * Backup screen that copies the data named by a source path into a destination folder through
 * OperacaoArquivos. load fills both paths with defaults and, for a server copy, makes the source
 * read-only. A label under the source lists the files the copy will take. iniciarBackup builds a
 * PedidoCopia and runs the copy in place, while its progress callback drives a modal dialog and
 * keeps events flowing. It then reports the error, the abort or the copied files, and closes the
 * screen.
 */
#include "shell/frmcopia.h"
#include "common/titulos.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "shell/operacaoarquivos.h"
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmcopia", FrmCopia);

FrmCopia::FrmCopia() : Screen("frmcopia", " Backup do Sistema " + titulo::kVoved)
{
    auto* grid = new QGridLayout(this);
    txtorigem = new QLineEdit(this);
    txtorigem->setObjectName("txtorigem");
    Txtdestino = new QLineEdit(this);
    Txtdestino->setObjectName("Txtdestino");
    Command1 = new QPushButton("Iniciar Backup", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("Fechar", this);
    Command2->setObjectName("Command2");
    grid->addWidget(new QLabel("Origem:", this), 0, 0);
    grid->addWidget(txtorigem, 0, 1, 1, 2);
    lblCopia = new QLabel(this);
    lblCopia->setObjectName("lblCopia");
    grid->addWidget(lblCopia, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Destino:", this), 2, 0);
    grid->addWidget(Txtdestino, 2, 1, 1, 2);
    grid->addWidget(Command1, 3, 1);
    grid->addWidget(Command2, 3, 2);
    setMinimumWidth(480);
    // The source names one file, but a data file brings the others along: the screen says so.
    connect(txtorigem, &QLineEdit::textChanged, this, [this](const QString& origem) {
        // This runs on every edit and on the setText in load. One file shows "Será copiado:" and
        // two or more show "Serão copiados:". An empty list clears and hides the label.
        const QStringList arquivos = copiaDoServidor() ? QStringList() : descricaoDaCopia(origem.trimmed());
        lblCopia->setText(arquivos.isEmpty()
                              ? QString()
                              : (arquivos.size() > 1 ? "Serão copiados:\n" : "Será copiado:\n") + arquivos.join('\n'));
        lblCopia->setVisible(!arquivos.isEmpty());
    });
    connect(Command1, &QPushButton::clicked, this, &FrmCopia::iniciarBackup);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void FrmCopia::load()
{
    txtorigem->setText(origemPadraoCopia());
    // On the server the source is the database itself, not a file to choose.
    txtorigem->setReadOnly(copiaDoServidor());
    Txtdestino->setText(destinoPadraoCopia());
}

void FrmCopia::iniciarBackup()
{
    PedidoCopia pedido;
    pedido.origem = txtorigem->text().trimmed();
    pedido.destino = Txtdestino->text().trimmed();

    // The dialog exists only while the copy runs and is deleted right after, so progresso()
    // returns null at any other time.
    m_progresso = new QProgressDialog(pedido.titulo, "Cancelar", 0, 100, this);
    m_progresso->setObjectName("progresso");
    m_progresso->setWindowTitle(pedido.titulo);
    m_progresso->setWindowModality(Qt::WindowModal);
    m_progresso->setMinimumDuration(0);
    // With auto close and auto reset off, reaching the maximum neither hides nor resets the dialog
    // while the copy may still ask wasCanceled.
    m_progresso->setAutoClose(false);
    m_progresso->setAutoReset(false);
    m_progresso->show();
    // Both buttons are disabled because the processEvents calls below would otherwise let a second
    // backup or a close start mid-copy.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    const int resultado = OperacaoArquivos(pedido, [this](qint64 feito, qint64 total) {
        // With a known total the value is a percentage, so 30 of 120 shows 25. A total of 0 or
        // less sets the maximum to 0, which turns the dialog into a busy indicator.
        if (total > 0) {
            m_progresso->setMaximum(100);
            m_progresso->setValue(int(feito * 100 / total));
        } else {
            m_progresso->setMaximum(0);
        }
        // This repaints the dialog and delivers the Cancel click. Returning false tells the copy
        // to stop.
        QCoreApplication::processEvents();
        return !m_progresso->wasCanceled();
    });
    delete m_progresso;
    m_progresso = nullptr;
    Command1->setEnabled(true);
    Command2->setEnabled(true);

    // A nonzero result shows pedido.erro. Otherwise abortado picks the failure message, and only
    // then the list of copies.
    if (resultado != 0) MsgBox(pedido.erro, Buttons::Ok, Icon::Critical, titulo::kVoved);
    else if (pedido.abortado) MsgBox("Operação falhou !!!", Buttons::Ok, Icon::None, titulo::kVoved);
    else
        MsgBox(" Cópia de Segurança Concluida. \n\nCopiado para " + pedido.destino + ":\n" + pedido.copias.join('\n'),
               Buttons::Ok, Icon::None, titulo::kVoved);
    // The screen closes after every outcome, including an error.
    close();
}

} // namespace orv
