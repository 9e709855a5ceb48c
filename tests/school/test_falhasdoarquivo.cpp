// A save refused for the data file's own trouble says so in Portuguese: on SQLite its disk full, the file only for
// reading, a disk error, the file damaged or not a data file, the file not to be opened, access denied; on the server
// its disk full, the server only for reading, a disk error, damaged data, no permission. The message names the file
// (or the server), says that nothing was stored and what to do; the engine's own words go to the error log only.
// Nothing of the save is stored and nothing typed is lost: the same press stores it once the trouble is gone.
#include "common/trataerro.h"
#include "cupomtest.h"
#include "platform/ui/keytoolbar.h"
#include "structure/frmcongregacao.h"
#include <QFile>
#include <QTest>
#include <sqlite3.h>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kPacote = QStringLiteral("PACOTE ZEB");
const QString kNome = QStringLiteral("Zé D'Ávila");

// A data file's trouble as one engine gives it, and what the user reads then (%1: the data file's path on SQLite,
// the server's name on the server).
struct Problema {
    const char* nome;
    bool servidor;      // a row of the server's (else SQLite's)
    int codigo;         // SQLite's result code, primary or extended
    const char* estado; // the server's SQLSTATE
    const char* disse;
};

// A disk error, whatever its extended code.
constexpr const char* kErroDeDisco = "3000-Houve um erro de leitura ou gravação no disco do arquivo de dados '%1'; "
                                     "nada foi gravado. Confira esse disco e tente novamente.";

const Problema kProblemas[] = {
    {"disco cheio", false, SQLITE_FULL, nullptr,
     "3000-O disco do arquivo de dados '%1' está cheio; nada foi gravado. Libere espaço nesse disco e tente "
     "novamente."},
    {"arquivo só para leitura", false, SQLITE_READONLY, nullptr,
     "3000-O arquivo de dados '%1' está só para leitura; nada foi gravado. Confira se esta estação pode gravar nesse "
     "arquivo e na pasta dele e tente novamente."},
    {"erro de disco", false, SQLITE_IOERR, nullptr, kErroDeDisco},
    {"erro de gravação no disco", false, SQLITE_IOERR_WRITE, nullptr, kErroDeDisco},
    {"arquivo danificado", false, SQLITE_CORRUPT, nullptr,
     "3000-O arquivo de dados '%1' está danificado; nada foi gravado. Restaure a última cópia de segurança dele e "
     "tente novamente."},
    {"não é um arquivo de dados", false, SQLITE_NOTADB, nullptr,
     "3000-O arquivo '%1' não é um arquivo de dados ou está danificado; nada foi gravado. Restaure a última cópia de "
     "segurança dele e tente novamente."},
    {"arquivo que não abre", false, SQLITE_CANTOPEN, nullptr,
     "3000-Não foi possível abrir o arquivo de dados '%1' ou os arquivos que o acompanham na pasta dele; nada foi "
     "gravado. Confira se a pasta existe e se esta estação pode gravar nela e tente novamente."},
    {"acesso negado", false, SQLITE_PERM, nullptr,
     "3000-O sistema não deu acesso ao arquivo de dados '%1'; nada foi gravado. Confira se esta estação tem "
     "permissão de usar esse arquivo e a pasta dele e tente novamente."},
    {"disco do servidor cheio", true, 0, "53100",
     "3000-O disco do servidor de dados (%1) está cheio; nada foi gravado. Avise o responsável pelo servidor."},
    {"servidor só para leitura", true, 0, "25006",
     "3000-O servidor de dados (%1) só permite leitura agora; nada foi gravado. Avise o responsável pelo servidor."},
    {"erro de disco do servidor", true, 0, "58030",
     "3000-Houve um erro de leitura ou gravação no disco do servidor de dados (%1); nada foi gravado. Avise o "
     "responsável pelo servidor."},
    {"dados danificados no servidor", true, 0, "XX001",
     "3000-Há dados danificados no servidor de dados (%1); nada foi gravado. Avise o responsável pelo servidor."},
    {"sem permissão no servidor", true, 0, "42501",
     "3000-O usuário do servidor de dados não tem permissão para esta operação; nada foi gravado. Peça ao "
     "administrador do servidor que dê essa permissão."},
};

// The code a statement of this connection's saves gets from the disk (a trigger of the table calls it).
void falhaDoDisco(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_error_code(ctx, sqlite3_value_int(argv[0]));
}

// The trouble put on a data file for the saves into one of its tables while it is held. On SQLite a disk with no
// room left (the file's size limit reached, each row stored needing room) and a file only for reading are the
// engine's own; the codes of a broken disk or file are given by the row's own statement. On the server the row is
// refused with the SQLSTATE.
class ArquivoComProblema {
public:
    ArquivoComProblema(const Problema& p, DataFile f, const QString& tabela) : m_p(p), m_f(f), m_tabela(tabela)
    {
        if (p.servidor) {
            palavras = motor = QString("falha %1 do teste").arg(p.estado);
            db::execute(f, QString("CREATE OR REPLACE FUNCTION falha_do_disco() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$ BEGIN RAISE EXCEPTION '%1' USING ERRCODE = '%2'; END $$")
                               .arg(motor, p.estado));
            db::execute(f, QString("CREATE TRIGGER falha_do_disco BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                   "falha_do_disco()")
                               .arg(tabela));
            return;
        }
        palavras = QString::fromUtf8(sqlite3_errstr(p.codigo));
        motor = QString::number(p.codigo) + ": " + palavras;
        if (p.codigo == SQLITE_READONLY) {
            db::execute(f, "PRAGMA query_only = 1");
            return;
        }
        QString faz;
        if (p.codigo == SQLITE_FULL) {
            db::execute(f, "CREATE TABLE IF NOT EXISTS lastro (b BLOB)");
            faz = "INSERT INTO lastro VALUES (zeroblob(1048576))";
        } else {
            sqlite3_create_function(db::sqliteHandle(db::open(f)), "falha_do_disco", 1, SQLITE_UTF8, nullptr,
                                    falhaDoDisco, nullptr, nullptr);
            faz = QString("SELECT falha_do_disco(%1)").arg(p.codigo);
        }
        db::execute(f, QString("CREATE TRIGGER falha_do_disco AFTER INSERT ON %1 BEGIN %2; END").arg(tabela, faz));
        if (p.codigo == SQLITE_FULL)
            db::execute(f, "PRAGMA max_page_count = " + db::scalar(f, "PRAGMA page_count").toString());
    }
    ~ArquivoComProblema() { levantar(); }
    void levantar()
    {
        if (std::exchange(m_levantado, true)) return;
        if (!m_p.servidor && m_p.codigo == SQLITE_READONLY) return db::execute(m_f, "PRAGMA query_only = 0");
        if (!m_p.servidor && m_p.codigo == SQLITE_FULL) db::execute(m_f, "PRAGMA max_page_count = 1073741823");
        db::execute(m_f, "DROP TRIGGER falha_do_disco" + (m_p.servidor ? " ON " + m_tabela : QString()));
    }
    QString palavras; // the engine's own words for it
    QString motor;    // and as the log keeps them

private:
    const Problema& m_p;
    DataFile m_f;
    QString m_tabela;
    bool m_levantado = false;
};

// The last entry of the error log, without its key.
QString ultimoRegistro()
{
    QFile f(logFilePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    const QString ultima = linhas.value(linhas.size() - 1);
    return ultima.mid(ultima.indexOf('=') + 1);
}

class FalhasDoArquivo : public CupomTest {
protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        pacote(kPacote, "150,00", 20, "40,00", 1);
        db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES ('CENTRO')");
    }
    // The desk's registration: 4 packages of 150,00 (stock 20), the balance in 2 instalments.
    BlocoInscricao* inscricao()
    {
        BlocoInscricao* b = abrir();
        typeText(b->txtnome, kNome);
        EXPECT_TRUE(linha(kPacote, "4"));
        chooseAsUser(b->txtnumeroparcelas, "2");
        return b;
    }
    static QStringList daInscricao()
    {
        return firstColumn(DataFile::School, "SELECT orcamento || '|' || Qtde FROM itens1") +
               firstColumn(DataFile::Main,
                           "SELECT codcredortexto || '|' || doc || '|' || valor FROM pagar ORDER BY doc") +
               QStringList{"estoque " + QString::number(estoque(kPacote))};
    }
    FrmCongregacao* congregacao()
    {
        auto* c = screenAs<FrmCongregacao>("frmcongregacao");
        c->Toolbar1->press("Novo");
        typeText(c->txtnomecomp, "VILA NOVA");
        setBoxText(c->txtsetor, "1");
        return c;
    }
    static QStringList daCongregacao()
    {
        return firstColumn(DataFile::Main, "SELECT cod2 || '|' || congregacao FROM congregacao");
    }
    static void fecharTudo()
    {
        QApplication::processEvents();
        for (const char* nome : {"frmcupom", "frmimpressao1", "frmcongregacao"})
            if (QWidget* w = ScreenRegistry::instance().loaded(nome)) w->close();
        QApplication::processEvents();
    }
};

} // namespace

// Each trouble of its engine at the save of the Bible-school desk (its registration refused in the school file,
// or its instalments in the main file) and of the congregation register: the message in Portuguese, nothing stored
// (nor the stock taken), the engine's words in the log only; then the trouble lifted, the same press stores the
// save once.
TEST_F(FalhasDoArquivo, ASaveRefusedForTheFilesOwnTroubleSaysSoInPortugueseAndTheSamePressStoresItAfter)
{
    const QString servidor = "servidor " + Settings::instance().value("pg_host");
    std::function<void()> gravar;
    struct Tela {
        const char* nome;
        DataFile arquivo;
        const char* tabela;
        std::function<void()> digitar; // opens the screen and types; `gravar` presses its save
        QStringList perguntas;
        std::function<QStringList()> gravado;
        QStringList depois; // what the save stores
    };
    // The desk's SALVAR refused in the file and table given.
    const auto mesa = [&](const char* nome, DataFile arquivo, const char* tabela) {
        return Tela{nome,
                    arquivo,
                    tabela,
                    [&] {
                        BlocoInscricao* b = inscricao();
                        gravar = [b] { QTest::mouseClick(b->Command3, Qt::LeftButton); };
                    },
                    {"Fechar Cupom Nº 1 ?"},
                    daInscricao,
                    QStringList{"1|4", "1|01|300,00", "1|02|300,00", "estoque 16"}};
    };
    const Tela telas[] = {
        mesa("SALVAR da Escola Bíblica, a inscrição recusada", DataFile::School, "itens1"),
        mesa("SALVAR da Escola Bíblica, as parcelas recusadas", DataFile::Main, "pagar"),
        {"Salvar do Cadastro de Congregações",
         DataFile::Main,
         "congregacao",
         [&] {
             FrmCongregacao* c = congregacao();
             gravar = [c] { c->Toolbar1->press("Salvar"); };
         },
         {"Confirma Inclusão dos dados do Código 1 ?"},
         daCongregacao,
         QStringList{"1|VILA NOVA"}},
    };
    for (const auto& t : telas)
        for (const Problema& p : kProblemas) {
            if (p.servidor != onPostgres()) continue;
            SCOPED_TRACE(std::string(t.nome) + ", " + p.nome);
            const QStringList antes = t.gravado();
            t.digitar();
            QString disse = QString::fromUtf8(p.disse);
            if (disse.contains("%1")) disse = disse.arg(p.servidor ? servidor : dataFilePath(t.arquivo));
            {
                ArquivoComProblema problema(p, t.arquivo, t.tabela);
                prompter.clear();
                prompter.answers = {AnswerYes};
                gravar();
                EXPECT_EQ(prompter.texts(), t.perguntas + QStringList{disse});
                EXPECT_EQ(prompter.last().title, "ORVELA");
                EXPECT_EQ(t.gravado(), antes);
                // The engine's words in the log, after the message; not in the message.
                const QString registro = ultimoRegistro();
                EXPECT_TRUE(registro.startsWith(disse.mid(5) + " [")) << registro.toStdString();
                EXPECT_TRUE(registro.contains(problema.motor)) << registro.toStdString();
                EXPECT_FALSE(disse.contains(problema.palavras));
            }
            prompter.clear();
            prompter.answers = {AnswerYes};
            gravar();
            EXPECT_EQ(prompter.texts(), t.perguntas);
            EXPECT_EQ(t.gravado(), t.depois);
            fecharTudo();
            db::execute(DataFile::School, "DELETE FROM itens1");
            db::execute(DataFile::School, "UPDATE produto SET estoque = 20");
            db::execute(DataFile::Main, "DELETE FROM pagar");
            db::execute(DataFile::Main, "DELETE FROM congregacao");
        }
}

// Two SQLite files cannot commit as one: the registration stored and its instalments refused at the main file's
// COMMIT, SALVAR posts them alone. The main file's disk full then, the desk says what is stored, what is not, and
// why, with what to do before SALVAR again; once there is room, SALVAR posts them, once.
TEST_F(FalhasDoArquivo, TheInstalmentsLeftByAPartialStoreRefusedForAFullDiskSayWhy)
{
    if (onPostgres()) GTEST_SKIP() << "two SQLite files";
    BlocoInscricao* b = inscricao();
    refuseCommits(DataFile::Main, "pagar");
    prompter.answers = {AnswerYes};
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    acceptCommits(DataFile::Main, "pagar");
    EXPECT_EQ(daInscricao(), (QStringList{"1|4", "estoque 16"}));
    ArquivoComProblema problema(kProblemas[0], DataFile::Main, "pagar");
    prompter.clear();
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    EXPECT_EQ(prompter.texts(),
              QStringList{"A inscrição Nº 1 e o estoque dos seus pacotes estão gravados, mas as parcelas dela ainda "
                          "não foram lançadas em Contas a Receber. Clique em SALVAR de novo para lançá-las; a "
                          "inscrição não será gravada outra vez. O disco do arquivo de dados '" +
                          dataFilePath(DataFile::Main) +
                          "' está cheio; libere espaço nesse disco antes de gravar de novo."});
    EXPECT_TRUE(ultimoRegistro().endsWith("[" + problema.motor + "]")) << ultimoRegistro().toStdString();
    EXPECT_EQ(daInscricao(), (QStringList{"1|4", "estoque 16"}));
    problema.levantar();
    prompter.clear();
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    EXPECT_EQ(prompter.texts(), QStringList{"As 2 parcelas da inscrição Nº 1 foram lançadas em Contas a Receber; a "
                                            "inscrição e o estoque dos seus pacotes já estavam gravados."});
    EXPECT_EQ(daInscricao(), (QStringList{"1|4", "1|01|300,00", "1|02|300,00", "estoque 16"}));
}

// A data file that is not one (another file put in its place) is said so when the program opens it, and the
// file is left as it was.
TEST_F(FalhasDoArquivo, AFileThatIsNotADataFileIsSaidSoAtOpening)
{
    if (onPostgres()) GTEST_SKIP() << "SQLite's files";
    const QString caminho = dataFilePath(DataFile::Dados);
    QFile outro(caminho);
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    const QByteArray texto(8192, 'x');
    outro.write(texto);
    outro.close();
    try {
        db::open(DataFile::Dados);
        ADD_FAILURE() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), "O arquivo '" + caminho +
                                       "' não é um arquivo de dados ou está danificado; nada foi gravado. Restaure a "
                                       "última cópia de segurança dele e tente novamente.");
        EXPECT_EQ(e.detail(), "26: file is not a database");
    }
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    EXPECT_EQ(outro.readAll(), texto);
}

// A data file damaged past its first page (its tables' pages written over) opens its first page alone: the desk that
// reads it says once that the file is damaged, that its data could not be read (a read stores nothing to speak of) and
// what to do, and the file stays as it was.
TEST_F(FalhasDoArquivo, AFileDamagedPastItsFirstPageIsSaidOnceWhenTheDeskOpens)
{
    if (onPostgres()) GTEST_SKIP() << "SQLite's files";
    for (int i = 1; i <= 200; ++i)
        db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (?, ?)", {i, QString(300, 'x')});
    db::closeAll();
    const QString caminho = dataFilePath(DataFile::School);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    ASSERT_GT(arquivo.size(), 8192);
    arquivo.seek(4096);
    arquivo.write(QByteArray(arquivo.size() - 4096, 'Z'));
    arquivo.seek(0);
    const QByteArray danificado = arquivo.readAll();
    arquivo.close();
    prompter.clear();
    abrir();
    EXPECT_EQ(prompter.texts(), QStringList{"3000-O arquivo de dados '" + caminho +
                                            "' está danificado; os dados não puderam ser lidos. Restaure a última "
                                            "cópia de segurança dele e tente novamente."});
    EXPECT_TRUE(ultimoRegistro().endsWith("[11: database disk image is malformed]")) << ultimoRegistro().toStdString();
    ScreenRegistry::instance().reset();
    db::closeAll();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), danificado);
}
