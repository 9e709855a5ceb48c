#pragma once
#include <QString>

namespace orv {
// argon2id hashes (libsodium) at the OWASP password-storage parameters (19 MiB, 2 passes, 1 lane).
// Callers upper-case what the user typed first.
QString passwordHash(const QString& text);
bool passwordMatches(const QString& hash, const QString& text);
// Whether a stored hash was made with other parameters than passwordHash uses now, so that it
// is made again the next time its password is known to be right.
bool passwordNeedsRehash(const QString& hash);
// Tests hash many passwords; the cheapest parameters keep them fast.
void setFastPasswordHashing(bool fast);
} // namespace orv
