#pragma once
#include "ranks/postos.h"
#include <QString>
#include <functional>

class QWidget;

// The ways into the rank registers: the register chooser's rank buttons and the member
// transfer's rank choices.
namespace orv::ranks {

// Reads a box of the member screen (or of a dialog's copy of it) by name.
using LeitorDeMembro = std::function<QString(const QString& caixa)>;
// The boxes of a loaded screen, read by name.
LeitorDeMembro leitorDaTela(const QString& tela);

// The chooser's rank button: the rank's right, read afresh; a refusal is shown and opens nothing;
// otherwise the register is shown modally.
void abrirCadastro(const Posto& p);

// The member's card into the rank register: the right first (a refusal leaves the register
// untouched), then the register cleared, the member's boxes, the rank word in TXTREGISTRO and
// "Salvar" enabled; the register is shown modally. Returns whether it was shown.
bool transferir(const Posto& p, const LeitorDeMembro& membro);

// The chooser's four rank buttons (Command1 "Evangelistas" .. Command4 "Cooperadores",
// 1215 x 495 twips each) in one row, made on the chooser: place the row under its controls.
QWidget* botoesDoEscolha(QWidget* escolha);

// The transfer dialog's four rank choices (Check2 " Evangelista" .. Check5 " Cooperador") in one
// column, made on the dialog. A tick hides the dialog, runs the transfer and then `fechamento`,
// the closing steps of the dialog's own " Obreiro".
QWidget* escolhasDaTransferencia(QWidget* dialogo, LeitorDeMembro membro, std::function<void()> fechamento);

} // namespace orv::ranks
