/*
 * Checks Argon2id password hashing and the rehash that a successful login performs. The free test
 * makes a hash with fast hashing off to read the full parameters, then checks matching and when a
 * rehash is needed. PasswordHashTest overwrites the user's login and authorization passwords with
 * hashes made under older parameters and registers MainStandIn for MDIPrincipal2, so a login that
 * succeeds does not build the main window; stored reads the columns back to see what a login
 * changed.
 */
#include "platform/db/database.h"
#include "platform/os/password.h"
#include "shell/frmlogin.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include "support/standins.h"
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
// Hashes of "SEGREDO" and "CHAVE" made with other parameters than today's (3 passes, 8 KiB).
const QString kOldSenha =
    "$argon2id$v=19$m=8,t=3,p=1$wYrL0lKvjig4Glq3DTvu6w$KCERJCxKK//eGGYvaFlDT65Ey3pXZGTrb+UO5C5OM3k";
const QString kOldChave =
    "$argon2id$v=19$m=8,t=3,p=1$yNhTKByuzYX4XgK8irNigw$PwDQ6iTQkX+j6KUVFjRdQZZD6bCmshpKKupv5lq5Fyw";

// The column name is spliced into the SQL; the row is always the one of ANA.
QString stored(const char* column)
{
    return db::scalar(DataFile::Users, QString("SELECT %1 FROM func WHERE nomefunc = 'ANA'").arg(column)).toString();
}

class PasswordHashTest : public OrvelaTest {
protected:
    // addUser first writes hashes with current parameters; the UPDATE replaces them with the older
    // ones.
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {}, "chave");
        db::execute(DataFile::Users, "UPDATE func SET senha = ?, senhaaut = ? WHERE nomefunc = 'ANA'",
                    {kOldSenha, kOldChave});
        ScreenRegistry::instance().overrideFactory("MDIPrincipal2", [] { return new MainStandIn; });
        login = screenAs<FrmLogin>("frmlogin");
    }
    void press(const QString& password)
    {
        login->TXTNOME->setText("ANA");
        login->txtSenha->setText(password);
        login->cmdOK->click();
    }
    FrmLogin* login = nullptr;
};
} // namespace

// Fast hashing is off only while hashing and checking parameters, and is turned back on before the
// test ends so later tests stay quick.
TEST(PasswordHash, NewHashesUseTheOwaspParametersAndNeedNoRehash)
{
    setFastPasswordHashing(false);
    const QString h = passwordHash("SEGREDO");
    setFastPasswordHashing(true);
    EXPECT_TRUE(h.startsWith("$argon2id$v=19$m=19456,t=2,p=1$")) << h.toStdString();
    EXPECT_TRUE(passwordMatches(h, "SEGREDO"));
    // At this level the comparison keeps case: "segredo" does not match a hash of "SEGREDO".
    EXPECT_FALSE(passwordMatches(h, "segredo"));
    setFastPasswordHashing(false);
    EXPECT_FALSE(passwordNeedsRehash(h));
    EXPECT_TRUE(passwordNeedsRehash(kOldSenha));
    EXPECT_TRUE(passwordNeedsRehash("not a hash"));
    setFastPasswordHashing(true);
}

// The stored hash is of "SEGREDO", yet the login typed in lower case succeeds, and the old hash is
// replaced by one with current parameters.
TEST_F(PasswordHashTest, AnOldHashLogsInAndIsReplacedByOneThatStillMatches)
{
    press("segredo");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(login->isVisible());
    const QString now = stored("senha");
    EXPECT_NE(now, kOldSenha);
    EXPECT_FALSE(passwordNeedsRehash(now));
    EXPECT_TRUE(shell::passwordOk(*shell::findUser("ANA"), "segredo"));
    EXPECT_EQ(stored("senhaaut"), kOldChave); // only the password that was typed
}

// A failed login prompts and rewrites nothing.
TEST_F(PasswordHashTest, AWrongPasswordLeavesTheOldHash)
{
    press("errada");
    EXPECT_FALSE(prompter.calls.empty());
    EXPECT_EQ(stored("senha"), kOldSenha);
}

TEST_F(PasswordHashTest, TheAuthorizationPasswordIsReplacedTooAndAChangedRowIsLeftAlone)
{
    // The row is read once here and reused below after it has gone stale.
    auto row = *shell::findUser("ANA");
    shell::refreshPasswordHash(row, "chave", true);
    EXPECT_NE(stored("senhaaut"), kOldChave);
    EXPECT_TRUE(shell::authPasswordOk(*shell::findUser("ANA"), "CHAVE"));
    // Another workstation changed the password meanwhile: its hash stays.
    shell::setPassword("ANA", "nova");
    const QString changed = stored("senha");
    // The refresh is given the row as read before setPassword, and the newer hash in the table is
    // kept.
    shell::refreshPasswordHash(row, "segredo", false);
    EXPECT_EQ(stored("senha"), changed);
}
