/*
 * Fills the school file with packages and registrations, and two slip files with payers and their
 * slips. school() writes the packages first, numbered from 1. It then writes registrations
 * numbered on from the largest one already there, each spread over one to four item lines for
 * random packages, all committed at once. slips() writes one payer and one slip per step, tied by
 * the payer's code, with each file under its own transaction.
 */
#include "generator.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::bench {

void Generator::school(int packages, int registrations)
{
    db::Transaction t(DataFile::School);
    for (int p = 1; p <= packages; ++p)
        db::execute(DataFile::School,
                    "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (?, ?, ?, ?, ?, ?)",
                    {p, QString("Pacote %1").arg(p, 3, 10, QChar('0')), ptbrAmount(number(5000, 50000)),
                     number(0, 5000), ptbrAmount(number(1000, 5000)), "Hospedagem, refeições e material"});
    // A null maximum reads as 0 here, so an empty table numbers its registrations from 1.
    const qint64 inicio = db::scalar(DataFile::School, "SELECT MAX(orcamento) FROM itens1").toLongLong();
    const QString insert =
        "INSERT INTO itens1 (norcamento, orcamento, cliente, produtoid, data, Qtde, Descricao, valortotal, preco, "
        "fone, recebido, troco, totalcupom, custo, endereco, Sexo, nascimento, profissao, cargo, cargoid, CPF, rg, "
        "bairro, cep, cidade, email, IGREJA, dirige, congregacao, caravana, qual, pagamento, sinal, saldo, avista, "
        "pag1, pag2, pag3, obs, caravanacod, materialcod, material, parcelas, datapar, uf) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?)";
    // cargo indexes this list from 0 to 5 and is stored again as cargoid, from 1 to 6.
    const QStringList cargos{"Pastor", "Evangelista", "Presbitero", "Diacono", "Cooperador", "Membro"};
    for (int r = 1; r <= registrations; ++r) {
        // The same number goes in as text (norcamento) and as a number (orcamento) on every line
        // of the registration.
        const qint64 n = inicio + r;
        const QString nome = personName();
        const int linhas = number(1, 4);
        const int cargo = number(0, 5);
        // A day from 2024-01-01 up to 700 days on (2025-12-01), shared by all lines of the
        // registration.
        const QString data = ptbr::toIso(QDate(2024, 1, 1).addDays(number(0, 700)));
        for (int l = 0; l < linhas; ++l) {
            // Packages are numbered 1 to packages above, so each line points at one that was
            // written, and its description is built the same way: 7 gives Pacote 007.
            const int pacote = number(1, packages);
            db::execute(DataFile::School, insert,
                        {QString::number(n),
                         n,
                         nome,
                         QString::number(pacote),
                         data,
                         "1",
                         QString("Pacote %1").arg(pacote, 3, 10, QChar('0')),
                         "250,00",
                         "250,00",
                         phone(),
                         "0,00",
                         "0,00",
                         "1.000,00",
                         "90,00",
                         street(),
                         "MASC",
                         date(1950, 2000),
                         "Pastor",
                         cargos[cargo],
                         QString::number(cargo + 1),
                         cpf(),
                         "12.345.678-9",
                         district(),
                         "01310100",
                         city(),
                         "email@exemplo.org",
                         "Igreja Sede",
                         "NÃO",
                         district(),
                         "SIM",
                         ".",
                         "Boleto",
                         "0,00",
                         "1.000,00",
                         ".",
                         "10/03/2024",
                         "10/04/2024",
                         "__/__/____",
                         ".",
                         "1",
                         "1",
                         "SIM",
                         "3",
                         date(2024, 2025),
                         "SP"});
        }
    }
    t.commit();
}

void Generator::slips(int n)
{
    db::Transaction pagadores(DataFile::Altera);
    db::Transaction boletos(DataFile::Dados);
    // Slips are numbered on from MAX(numero). The payer's code is drawn from 1 to 20000 and
    // repeated in NUMDOC and CODSAC of the slip, so two slips may share a code.
    const qint64 inicio = db::scalar(DataFile::Dados, "SELECT MAX(numero) FROM tbdados").toLongLong();
    for (int i = 1; i <= n; ++i) {
        const QString nome = personName();
        const QString codigo = QString::number(number(1, 20000));
        db::execute(DataFile::Altera,
                    "INSERT INTO TBSAC (CODSAC, NOMESAC, ENDSAC, CGCCPFSAC, BAIRROSAC, CEPSAC, cidadeSAC, ESTADOSAC, "
                    "TIPOSAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'F')",
                    {codigo, nome, street(), "00012345678901", district(), "01310100", city(), "SP"});
        // numeroreg is padded to five digits, so 42 gives 00042; a wider number keeps all its
        // digits.
        db::execute(
            DataFile::Dados,
            "INSERT INTO tbdados (numeroreg, datavenc, datadoc, nomeced, AGENCIA, conta, DAC, Carteira, "
            "NUMDOC, VALORDOC, CODSAC, NOMESAC, TIPOSAC) VALUES (?, '10032024', '05032024', 'IGREJA', "
            "'1234', '12345', '6', '109', ?, ?, ?, ?, 'F')",
            {QString("%1").arg(inicio + i, 5, 10, QChar('0')), codigo, ptbrAmount(number(1000, 50000)), codigo, nome});
    }
    // Both transactions stay open across the whole loop, and payers commit before slips.
    pagadores.commit();
    boletos.commit();
}

} // namespace orv::bench
