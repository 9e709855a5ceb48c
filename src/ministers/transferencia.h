#pragma once
#include "ministers/copia.h"
#include <functional>

// The member transfer: a member shown on the member screen carried into another register's
// screen, which the user completes and saves there. The transfer itself writes no table.
namespace orv::ministers {

// Member screen to ministers' register: rows 1 to 38, and with the neighbourhood row 39.
TabelaDeCopia membroParaObreiro(bool comBairro);
// Member screen to health-plan screen: the fifteen rows it has.
const TabelaDeCopia& membroParaPlanoDeSaude();
// Member consultation screen to ministers' register: rows 1 to 30 but the mother's name.
const TabelaDeCopia& membroConsultadoParaObreiro();

// One choice of a transfer dialog.
struct Escolha {
    QString alvo;          // the target screen, by name
    QString direito;       // the right tested first; empty: none
    TabelaDeCopia tabela;  // what is carried
    QString registro = {}; // the rank word put into the target's TXTREGISTRO, taken as a choice
    // The target's card is cleared first by its own clearing step (limpaCampos, by name), else as
    // its form clears.
    bool cartaoLimpo = false;
    bool habilitaSalvar = false; // enables the target's toolbar key "Salvar"
    bool mostrar = true;         // the target is shown modally; else it is only filled
    // Run on the filled target before it is shown (the number a new card takes, a card found).
    std::function<void(QWidget* alvo)> depoisDeCopiar = {};
};

// Tests the right; when granted fills the target (TXTREGISTRO, then the rows in order) from
// the member's texts. Then closes the dialog and, when granted, shows the target modally and
// waits for it, also when it was already on view without blocking. A refusal leaves every
// target as it was. Returns whether the target was filled.
bool transferir(const Escolha& escolha, const Valores& membro, const std::function<void()>& fecharDialogo);

} // namespace orv::ministers
