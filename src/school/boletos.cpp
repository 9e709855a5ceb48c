/*
 * Stores the bank slips of the school desk: a payer row in TBSAC of the Altera file and a slip row
 * in tbdados of the Dados file, in one transaction over both files. Where the commit reports the
 * files stored only in part, the payer stands stored and BoletoPendente carries the slip, so
 * gravarSoOBoleto can write just the slip on the next press. Beside these are the postal-code and
 * CPF forms a payer takes, the payee read from the settings, and the slips a registration already
 * has.
 */
#include "school/boletos.h"
#include "common/linhas.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include <QRegularExpression>

namespace orv::escola {

namespace {
bool soDigitos(const QString& t)
{
    // Anchored at both ends, so the whole text must be digits; an empty text fails, since "+"
    // needs at least one.
    static const QRegularExpression digitos("^[0-9]+$");
    return digitos.match(t).hasMatch();
}
} // namespace

// Only bare digits pass: "01234-567" is refused for its hyphen.
bool cepAceito(const QString& cep) { return soDigitos(cep); }

// Zeros on the left up to 8: "1234567" becomes "01234567"; a longer code is not cut.
QString cepDoSacado(const QString& cep) { return cep.rightJustified(8, '0'); }

// Digits only are padded to 14: "12345678901" becomes "00012345678901"; a number with dots or
// dashes goes unchanged.
QString cgcCpfDoSacado(const QString& numero) { return soDigitos(numero) ? numero.rightJustified(14, '0') : numero; }

bool Cedente::completo() const
{
    // All three must be digits of exactly these lengths: 4 for the agency, 5 for the account, 1
    // for the DAC.
    return agencia.size() == 4 && soDigitos(agencia) && conta.size() == 5 && soDigitos(conta) && dac.size() == 1 &&
           soDigitos(dac);
}

Cedente cedente()
{
    const Settings& s = Settings::instance();
    QString nome = s.value("boleto_cedente");
    // With no payee name set, the church's name in capitals stands in.
    if (nome.isEmpty()) nome = s.value("church_name").toUpper();
    return {nome, s.value("boleto_agencia").trimmed(), s.value("boleto_conta").trimmed(),
            s.value("boleto_dac").trimmed(), s.value("boleto_instrucao2")};
}

namespace {
QStringList sacadoDe(const Boleto& b)
{
    // The order matches both kSacado and the TBSAC column list; the payer type is always "F".
    return {b.registro, b.nome,   b.endereco, cgcCpfDoSacado(b.cpf), b.bairro, cepDoSacado(b.cep),
            b.cidade,   b.estado, "F"};
}

// The slip row under the next free number, taken inside the write; its number.
QString incluirBoleto(const Boleto& b)
{
    const Cedente c = cedente();
    const QStringList sacado = sacadoDe(b);
    // The next free number, five digits with leading zeros: 42 becomes "00042".
    const QString numero = QString("%1").arg(db::nextNumber(DataFile::Dados, "tbdados", "numero"), 5, 10, QChar('0'));
    db::noteSaving(numero);
    QList<QPair<QString, QString>> campos{
        {"numeroreg", numero},
        {"datavenc", b.vencimento.toString("ddMMyyyy")},
        {"datadoc", b.documento.toString("ddMMyyyy")},
        {"nomeced", c.nome},
        {"AGENCIA", c.agencia},
        {"conta", c.conta},
        {"DAC", c.dac},
        {"Carteira", "109"},
        {"NUMDOC", b.registro},
        {"NOSNUM", "00000000"},
        {"DACNOSNUM", "0"},
        {"ESPECIE", "05"},
        {"SIGLA", "RC"},
        {"VALORDOC", b.valor},
        {"INSTRUCAO2", c.instrucao2},
    };
    const auto por = [&](const QString& campo, const QString& valor) { campos.append({campo, valor}); };
    static const char* const kSacado[] = {"CODSAC", "NOMESAC",   "ENDSAC",    "CGCCPFSAC", "BAIRROSAC",
                                          "CEPSAC", "cidadeSAC", "ESTADOSAC", "TIPOSAC"};
    // The nine payer values fill the nine payer columns in the same order.
    for (int i = 0; i < 9; ++i) por(kSacado[i], sacado[i]);
    por("Layout", "0");
    por("DATAMORA", "00000000");
    for (const char* f : {"VALORIOF", "VALORDESC", "VALORABAT", "VALORMORA", "MORAMES", "MULTA", "DESCDIA", "DESCFIXO"})
        por(f, "0");
    for (const char* f : {"PRAZO", "parcela", "PLANO"}) por(f, ".");
    for (int i = 1; i <= 9; ++i) por(QString("CODINSTR%1").arg(i), ".");
    por("INSTRUCAO1", ".");
    for (int i = 3; i <= 9; ++i) por(QString("INSTRUCAO%1").arg(i), ".");
    por("AVALISTASAC", ".");
    por("TIPOAVALSAC", ".");
    por("CGCCPFAVALSAC", "00000000000000");
    por("GRUPOSAC", ".");
    por("VALORMULTA", "0");
    incluirLinha(DataFile::Dados, "tbdados", {}, {}, campos);
    return numero;
}
} // namespace

QString gravarBoleto(const Boleto& b)
{
    const QStringList sacado = sacadoDe(b);
    // The payer's file first: where the two cannot commit as one, it is the part stored first.
    db::Transaction t({DataFile::Altera, DataFile::Dados});
    db::execute(DataFile::Altera,
                "INSERT INTO TBSAC (CODSAC, NOMESAC, ENDSAC, CGCCPFSAC, BAIRROSAC, CEPSAC, cidadeSAC, ESTADOSAC, "
                "TIPOSAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                QVariantList(sacado.cbegin(), sacado.cend()));
    const QString numero = incluirBoleto(b);
    try {
        // A partial commit turns into BoletoPendente holding the slip, for the caller to keep for
        // the next press.
        t.commit();
    } catch (const db::PartlyStored& e) {
        throw BoletoPendente(b, e);
    }
    return numero;
}

// With `deNovo` the message reads "está ... ainda não", for a slip that failed again; the
// registration part appears only when the slip has one.
BoletoPendente::BoletoPendente(const Boleto& b, const Error& causa, bool deNovo)
    : Error(kPartlyStored,
            QString("O sacado %1%2 %3 gravado, mas o boleto de %4 %5 foi gravado. Clique de novo no mesmo botão para "
                    "gravar só o boleto; o sacado não será gravado outra vez.")
                    .arg(b.nome, b.registro.isEmpty() ? QString() : " (inscrição Nº " + b.registro + ")",
                         deNovo ? "está" : "foi", b.vencimento.toString("dd/MM/yyyy"), deNovo ? "ainda não" : "não") +
                (causa.fileTrouble().isEmpty() ? QString() : " " + causa.fileTrouble())),
      boleto(b)
{
    // The cause's detail, or its description when it has none.
    withDetail(causa.detail().isEmpty() ? causa.description() : causa.detail());
}

QString gravarSoOBoleto(const Boleto& b)
{
    try {
        db::Transaction t(DataFile::Dados);
        const QString numero = incluirBoleto(b);
        t.commit();
        return numero;
    } catch (const Error& e) {
        // A server that did not tell what became of it is said so as it is.
        if (e.number() == Error::kConnectionLost) throw;
        throw BoletoPendente(b, e, true);
    }
}

QList<BoletoGravado> boletosDaInscricao(qint64 numero, const QString& nome)
{
    // A slip belongs to the registration by its number in NUMDOC, or, lacking any NUMDOC, by the
    // payer's name.
    db::Query q(DataFile::Dados, "SELECT numeroreg, datavenc, VALORDOC FROM tbdados WHERE NUMDOC = ? OR (COALESCE("
                                 "NUMDOC, '') = '' AND NOMESAC = ?) ORDER BY numero");
    q.bind(QString::number(numero)).bind(nome).exec();
    QList<BoletoGravado> l;
    while (q.next()) {
        const QString data = q.value(1).toString();
        // The due date is parsed from "ddMMyyyy" and its text is kept too; text that does not
        // parse gives an invalid QDate.
        l.append({q.value(0).toString(), QDate::fromString(data, "ddMMyyyy"), data, q.value(2).toString()});
    }
    return l;
}

} // namespace orv::escola
