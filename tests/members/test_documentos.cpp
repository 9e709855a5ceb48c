/*
 * Tests that three reports, the baptism certificate, the recommendation letter and the member's
 * identity card, render as one-page documents. Settings supply the church's name and city, a
 * certificado row and a carta row are inserted, and a member is added through the fixture. Each
 * report is then rendered by its file and selection formula. The expected passages must appear in
 * its text with whitespace collapsed, on one page, without a selection header, page footer or
 * unfilled date mask.
 */
#include "membrostest.h"
#include "platform/os/settings.h"

using namespace orv;
using namespace orv::test;

namespace {

// Inserts a row of the named fields.
void inserir(const QString& tabela, const QList<QPair<QString, QVariant>>& campos)
{
    // Column names are double-quoted so mixed-case names such as IGREJA and SETORNOME are taken as
    // written. Values are bound by position: two fields give ("a", "b") VALUES (?, ?).
    QStringList nomes;
    QVariantList valores;
    for (const auto& c : campos) {
        nomes << "\"" + c.first + "\"";
        valores << c.second;
    }
    db::execute(DataFile::Main,
                QString("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabela, nomes.join(", "), QStringList(nomes.size(), "?").join(", ")),
                valores);
}

} // namespace

// What a secretary hands out reads as a document: its title, the sentence with the person's
// values in it, the place and date written out and the signature lines, on one page.
TEST_F(MembrosTest, TheCertificateTheLetterAndTheIdCardReadAsDocumentsOnOnePage)
{
    // Read by the reports: the church name heads the certificate and the card, and the city opens
    // the card's place line.
    Settings::instance().set("church_name", "IGREJA EVANGÉLICA BETEL");
    Settings::instance().set("church_cidade", "Osasco");
    inserir("certificado", {{"Sistema", 7},
                            {"Ficha", "7"},
                            {"nome", "Bruno Lima"},
                            {"filiacao", "José Lima"},
                            {"nascidade", "Recife"},
                            {"uf2", "PE"},
                            {"dia", "12"},
                            {"mes", "MAIO"},
                            {"ano", "1998"},
                            {"dirigente", "Paulo Souza"},
                            {"dia1", "03"},
                            {"mes1", "JUNHO"},
                            {"ano1", "2026"}});
    // The admission date holds only the empty mask, which the letter must print as a blank line to
    // fill in rather than as the mask.
    inserir("carta", {{"Sistema", 15},
                      {"Ficha", "15"},
                      {"numnum", 4},
                      {"registro", "MEMBRO"},
                      {"nome", "Ana Souza"},
                      {"civil", "CASADA"},
                      {"nascido", "15/08/1970"},
                      {"nascidade", "Osasco"},
                      {"uf2", "SP"},
                      {"dataadmissao", "__/__/____"},
                      {"dia", "02"},
                      {"mes", "MARÇO"},
                      {"ano", "1990"},
                      {"admitido", "BATISMO"},
                      {"IGREJA", "VILA NOVA"},
                      {"cidadecong", "Barueri"},
                      {"ufcong", "SP"},
                      {"SETORNOME", "OESTE"},
                      {"supervisor", "Pr. Davi"},
                      {"dirigente", "Ev. João"},
                      {"IGREJA2", "CENTRAL"},
                      {"cidadecong2", "Osasco"},
                      {"ufcong2", "SP"},
                      {"endereco", "Rua das Flores"},
                      {"n", "120"},
                      {"bairro", "Centro"},
                      {"cep", "06000-000"},
                      {"cidade", "Barueri"},
                      {"uf", "SP"},
                      {"fone", "4444-5555"},
                      {"data", "10/06/2026"}});
    addMembro(5, "CARLA DIAS",
              {{"registro", "MEMBRO"},
               {"civil", "SOLTEIRA"},
               {"dataadmissao", "10/02/2001"},
               {"rg", "12.345.678-9"},
               {"validade", "31/12/2030"},
               {"IGREJA", "JARDIM"},
               {"uf", "SP"}});
    // Builds today's date as the card writes it, day zero-padded and month in lower case: day 5 of
    // month 3 gives "05 de março de" and the year.
    const QStringList meses = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                               "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    const QDate d = QDate::currentDate();
    const QString hoje =
        QString("%1 de %2 de %3").arg(d.day(), 2, 10, QChar('0')).arg(meses[d.month() - 1]).arg(d.year());
    // Each case names a report file, its selection formula and the passages its text must contain.
    const struct {
        const char* arquivo;
        const char* formula;
        QStringList partes;
    } casos[] = {
        {"C:\\OrvelaRel\\Relimprimicertificado.rpt",
         "{certificado.sistema}=7",
         {"IGREJA EVANGÉLICA BETEL Certificado de Batismo Ficha nº 7",
          "Certificamos que Bruno Lima, filho(a) de José Lima, natural de Recife, Estado de PE, de acordo com seu "
          "testemunho público e a sua profissão de fé, foi admitido(a) como membro da Igreja, pelo batismo, que foi "
          "ministrado pelo pastor Paulo Souza, em nome do Pai, do Filho e do Espírito Santo, em 12 de MAIO de 1998.",
          "São Paulo, 03 de JUNHO de 2026.", "Pastor Paulo Souza Secretário(a)"}},
        {"C:\\OrvelaRel\\relcarta.rpt",
         "{carta.sistema}=15",
         {"Carta de Recomendação ou Mudança Carta nº 4", "À Congregação VILA NOVA, Barueri - SP, Setor OESTE",
          "Apresentamos e recomendamos o(a) irmão(ã) Ana Souza, MEMBRO, CASADA, nascido(a) em 15/08/1970, natural de "
          "Osasco - SP, membro desta igreja desde ____________________, batizado(a) em 02 de MARÇO de 1990 e "
          "admitido(a) por BATISMO, até esta data congregado(a) em CENTRAL, Osasco - SP, para que o(a) recebais na "
          "comunhão dos santos.",
          "Osasco, 10 de junho de 2026.", "Pastor Presidente Secretário(a)"}},
        {"C:\\orvelarel\\Relcarteira.rpt",
         "{membros.sistema}=5",
         {"Cédula de Identidade", "CÉDULA DE IDENTIDADE DE MEMBRO DA IGREJA EVANGÉLICA BETEL", "Ficha nº 5",
          "Certificamos que CARLA DIAS, SOLTEIRA, portador(a) do RG 12.345.678-9, é membro desta igreja desde "
          "10/02/2001, congregando em JARDIM - SP.",
          "Validade: 31/12/2030", "Osasco, " + hoje + ".", "Pastor Presidente CARLA DIAS"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString texto = textoDoRelatorio(c.arquivo, c.formula);
        // simplified joins wrapped lines and runs of spaces, so a sentence broken across lines
        // still matches as one string.
        const QString corrido = texto.simplified();
        for (const QString& parte : c.partes)
            EXPECT_TRUE(corrido.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
        // Exactly one form feed means exactly one page.
        EXPECT_EQ(texto.count('\f'), 1) << "one page";
        EXPECT_FALSE(texto.contains("Seleção:") || texto.contains("Página") || texto.contains("__/__/____"));
    }
}
