#pragma once
#include "platform/error.h"
#include "platform/ui/savenotice.h"
#include <exception>
#include <utility>

namespace orv {

// The shared error reporter: a message chosen by the error's number, then an entry
// in section "ERROS" of the error log.
void TrataErro(const Error& e);
// Only the log entry, for an error a screen has reported in its own words.
void RegistraErro(const Error& e);
// Without a pending error there is nothing to show and nothing to log.
inline void TrataErro() {}
QString logFilePath();

// Runs a database procedure under the reporter: an error abandons it and is reported.
// Returns whether it finished without error. A save in it whose answer the data server lost, and
// that was then confirmed done there, is told at the end (when the procedure has not told it).
template <class F> bool Guarded(F&& body)
{
    bool done = false;
    try {
        std::forward<F>(body)();
        done = true;
    } catch (const Error& e) {
        TrataErro(e);
    } catch (const std::exception& e) {
        TrataErro(Error(-1, QString::fromUtf8(e.what())));
    }
    sayLateSave();
    return done;
}

// As Guarded; `outraEstacao` tells whether the write was refused because another workstation changed or
// deleted its row since the screen showed it (the screen then shows the row as it is now).
template <class F> bool Guarded(F&& body, bool& outraEstacao)
{
    outraEstacao = false;
    return Guarded([&] {
        try {
            std::forward<F>(body)();
        } catch (const Error& e) {
            outraEstacao = e.number() == Error::kChangedElsewhere || e.number() == Error::kDeletedElsewhere;
            throw;
        }
    });
}

} // namespace orv
