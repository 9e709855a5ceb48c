#pragma once
#include <QString>

namespace orv {
// argon2id hashes (libsodium). Callers upper-case what the user typed first.
QString passwordHash(const QString& text);
bool passwordMatches(const QString& hash, const QString& text);
// Tests hash many passwords; the cheapest parameters keep them fast.
void setFastPasswordHashing(bool fast);
} // namespace orv
