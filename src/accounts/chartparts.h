#pragma once
#include "platform/ui/registerform.h"
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orv {
class SortedCombo;
}

// What the two screens of the chart (groups and sub-accounts) share.
namespace orv::accounts {

inline const QString kAdvertencia = QStringLiteral("Advertência");
inline const QString kRecusada = QStringLiteral("Conta já cadastrada ou em branco, por gentileza altere o Nome "
                                                "escolhido e tente novamente ou se preferir cancele a operação");
inline const QString kNaoCadastrada = QStringLiteral("Conta não Cadastrada");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma a Exclusão desta Conta !!!");
inline const QString kAbreGrade = QStringLiteral("  Abre Grade");

// The frame "Limite de Conta" with its four boxes; nothing in it is ever loaded or stored.
QGroupBox* frameDeLimite(QWidget* parent, QLineEdit** limite, QLineEdit** aviso, QLineEdit** restante,
                         QLineEdit** utilizado);
// The fields both tables have: code (as number and text), name and type.
std::vector<FieldSpec> camposDaConta();
// The name box txtdescricao: every name of the table in table order, refilled on drop-down and on
// entering; upper-cased on entering and leaving; choosing a name shows its row.
SortedCombo* listaDeNomes(QWidget* parent, const QString& tabela, RegisterForm& form);

// The six buttons of the chart's screens; "Fechar" closes the window.
struct Botoes {
    QPushButton *cmdnovo = nullptr, *cmdsalvar = nullptr, *cmdalterar = nullptr, *cmdexcluir = nullptr,
                *cmdfechar = nullptr, *cmdgrade = nullptr;
};
struct Acoes {
    std::function<void()> novo, salvar, alterar, excluir, abreGrade;
};
// Makes the buttons in `frame`, each running its action, and returns their line.
QHBoxLayout* fazerBotoes(Botoes& b, QWidget* frame, const Acoes& acoes);
template <class Tela> QHBoxLayout* botoesDaConta(Tela* t, QWidget* frame)
{
    return fazerBotoes(*t, frame,
                       {[t] { t->novo(); }, [t] { t->salvar(); }, [t] { t->alterar(); }, [t] { t->excluir(); },
                        [t] { t->abreGrade(); }});
}

// The first two checks of Salvar: the code, then the name; false after the warning.
bool codigoENomeDados(QLineEdit* cod, SortedCombo* nome);

// A limit box's amount as entering it writes it: "5" gives "05,00", "1234,5" gives "1.234,50";
// a text that is not an amount stays as it is.
QString formatoDeLimite(const QString& texto);
// The type list (every tipo of table tipo, refilled on drop-down); choosing or typing a type
// puts its identifier into `id` (a type no row has empties it).
SortedCombo* listaDeTipos(QWidget* parent, QLineEdit* id);
// Shows a warning of the save checks and puts the focus on the box.
void advertir(const QString& texto, QWidget* foco);
// The save's warning for a code the account `dona` already has; the focus goes to the code box.
void codigoTomado(QLineEdit* cod, const QString& dona);

// Salvar after the checks: the question, the insert, the refusal of a code already stored.
Outcome incluir(RegisterForm& form, const QString& nome, const FieldValues& extra = {});
// Alterar: the row with the code in the box, after the question; nothing when there is none.
void alterarPeloCodigo(RegisterForm& form, const QString& codigo, const QString& nome);
// Excluir: the row the screen shows when it bears the name in the box, else the first one of
// that name; a name no row has beeps with "Conta não Cadastrada".
Outcome excluirPeloNome(RegisterForm& form, const QString& nome);

} // namespace orv::accounts
