#include "platform/os/password.h"
#include <sodium.h>
#include <stdexcept>

namespace orv {
namespace {
bool g_fast = false;
void ensureInit()
{
    static const int ok = sodium_init();
    if (ok < 0) throw std::runtime_error("libsodium could not start");
}
} // namespace

void setFastPasswordHashing(bool fast) { g_fast = fast; }

QString passwordHash(const QString& text)
{
    ensureInit();
    const QByteArray pw = text.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const auto ops = g_fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = g_fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, pw.constData(), pw.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool passwordMatches(const QString& hash, const QString& text)
{
    ensureInit();
    if (!hash.startsWith("$argon2")) return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray pw = text.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}
} // namespace orv
