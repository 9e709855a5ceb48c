/*
 * Checks that the settings loader returns each value of an ini file as written: outer quotes and
 * spaces dropped, commas, backslashes and query strings kept, remark lines setting nothing, and an
 * absent key giving its default. A key under [General] is read by its bare name, one under
 * [shares] as shares/generico. The fixture writes the file into the data root and loads it before
 * the values are read.
 */
#include "platform/os/settings.h"
#include "support/fixture.h"
#include <QDir>
#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

class SettingsFileTest : public OrvelaTest {
protected:
    // The settings file as an installer writes it, read as the program reads it at start.
    void write(const QByteArray& text)
    {
        const QString path = QDir(dataRoot()).filePath("orvela.ini");
        QFile f(path);
        // ASSERT_TRUE only leaves this helper, so a file that cannot be opened is never loaded and
        // the test body goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        Settings::instance().load(path);
    }
};

} // namespace

TEST_F(SettingsFileTest, EveryValueIsReadExactlyAsWritten)
{
    // CRLF and LF endings are mixed so that both are shown to be read alike.
    write("church_address=Rua das Flores, 123 - Centro\r\n"
          "church_name = \"IGREJA EVANGÉLICA, SEDE\"\r\n"
          "church_bairro=\"Vila Nova, Jardim\"\n"
          "church_cidade=São Paulo,SP\n"
          "slip_endereco=  AV. BRASIL, 1.500 , SALA 2  \n"
          "slip_rodape1=a,b,,c\n"
          "extrato_bancario=T:\\maio.txt\n"
          "church_site=http://igreja.org.br/?a=1&b=2\n"
          "; church_uf=XX\n"
          "# church_cep=00000-000\n"
          "church_cnpj=\n"
          "[General]\n"
          "cupom_fone=(11) 5555-1234, ramal 2\n"
          "[shares]\n"
          "GENERICO=file:/tmp/vale, copia.txt\n");
    const auto& s = Settings::instance();
    const std::pair<const char*, const char*> casos[] = {
        {"church_address", "Rua das Flores, 123 - Centro"},
        {"church_name", "IGREJA EVANGÉLICA, SEDE"},
        {"church_bairro", "Vila Nova, Jardim"},
        {"church_cidade", "São Paulo,SP"},
        {"slip_endereco", "AV. BRASIL, 1.500 , SALA 2"},
        {"slip_rodape1", "a,b,,c"},
        {"extrato_bancario", "T:\\maio.txt"},
        {"church_site", "http://igreja.org.br/?a=1&b=2"},
        {"church_uf", ""}, // a remark sets nothing
        {"church_cep", ""},
        {"church_cnpj", ""}, // written empty
        {"cupom_fone", "(11) 5555-1234, ramal 2"},
        {"shares/generico", "file:/tmp/vale, copia.txt"},
        {"slip_rodape2", "LOGO ESQUECERA O QUE SABE - PV:19.27"}, // not in the file: the default
    };
    // The key is streamed on failure to tell which case differed.
    for (const auto& [chave, valor] : casos) EXPECT_EQ(s.value(chave), QString::fromUtf8(valor)) << chave;
}
