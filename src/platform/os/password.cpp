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

// OWASP password-storage parameters for argon2id: 19 MiB of memory, two passes (libsodium always
// uses one lane). About 20-30 ms here, which keeps a login quick.
constexpr unsigned long long kOps = 2;
constexpr size_t kMem = 19u * 1024 * 1024;
unsigned long long opsLimit() { return g_fast ? crypto_pwhash_OPSLIMIT_MIN : kOps; }
size_t memLimit() { return g_fast ? crypto_pwhash_MEMLIMIT_MIN : kMem; }
} // namespace

void setFastPasswordHashing(bool fast) { g_fast = fast; }

QString passwordHash(const QString& text)
{
    ensureInit();
    const QByteArray pw = text.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), pw.size(), opsLimit(), memLimit(), crypto_pwhash_ALG_ARGON2ID13) !=
        0)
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

bool passwordNeedsRehash(const QString& hash)
{
    ensureInit();
    const QByteArray h = hash.toLatin1();
    // Non-zero for other parameters, another algorithm, or a string that is no hash at all.
    return crypto_pwhash_str_needs_rehash(h.constData(), opsLimit(), memLimit()) != 0;
}
} // namespace orv
