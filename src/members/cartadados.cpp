/*
 * Fills the membership letter's boxes from a member's or a minister's row, names the birth months,
 * and edits the carta and departamentos rows the letter screens use. mapa pairs each table field
 * with the box it fills, so caixasDe copies a row in a fixed order. Each write runs in a
 * transaction of its own, and alterarCarta first checks the row against the one the screen loaded.
 */
#include "members/cartadados.h"
#include "platform/db/database.h"
#include <QSqlRecord>

namespace orv::members {

namespace {
// Field of the person's table -> letter box, for each origin.
const QList<QPair<QString, QString>>& mapa(Origem o)
{
    // comum opens both maps, and fim follows each origin's own fields.
    static const QList<QPair<QString, QString>> comum = {
        {"nome", "TXTNOME"},      {"registro", "TXTREGISTRO"}, {"Ficha", "txtficha"},
        {"IGREJA", "txtigreja2"}, {"endereco", "txtendereco"}, {"bairro", "txtBairro"},
        {"cep", "txtCep"},        {"cidade", "txtCidade"},     {"uf", "txtUf"},
        {"fone", "txtfone"},
    };
    static const QList<QPair<QString, QString>> fim = {
        {"dia", "txtdia"},
        {"mes", "txtmes"},
        {"ano", "txtano"},
        {"codcong", "txtcodcong"},
        {"setor", "txtsetor"},
        {"SETORNOME", "txtsetornome"},
        {"cidadecong", "txtcidadecong2"},
        {"ufcong", "txtufcong2"},
    };
    static const QList<QPair<QString, QString>> membro =
        comum +
        QList<QPair<QString, QString>>{
            {"n", "txtn"},     {"nascido", "txtnascido"}, {"nascidade", "txtnascidade"},
            {"uf2", "txtuf2"}, {"civil", "txtcivil"},     {"dataadmissao", "txtdataadmissao"}} +
        fim;
    // A minister's differently named fields fill the same boxes as a member's (nascimento into
    // txtnascido, aprovado into txtdataadmissao), and only ministers add TXTREGNUM at the end.
    static const QList<QPair<QString, QString>> obreiro =
        comum +
        QList<QPair<QString, QString>>{{"nascimento", "txtnascido"},
                                       {"cidadenascimento", "txtnascidade"},
                                       {"ufnascimento", "txtuf2"},
                                       {"estadocivil", "txtcivil"},
                                       {"aprovado", "txtdataadmissao"}} +
        fim + QList<QPair<QString, QString>>{{"regnum", "TXTREGNUM"}};
    // Any origin other than Membro reads the ministers' map, the same rule importarPessoa uses to
    // choose its table.
    return o == Origem::Membro ? membro : obreiro;
}

Caixas caixasDe(const QSqlRecord& r, const QList<QPair<QString, QString>>& m)
{
    Caixas out;
    for (const auto& [campo, caixa] : m) {
        const int i = r.indexOf(campo);
        // A field missing from the row aborts the whole import with error 3265 naming that field;
        // no partial set of boxes is returned.
        if (i < 0) throw Error(3265, QString("Item não encontrado nesta coleção. (%1)").arg(campo));
        out.push_back({caixa, r.value(i).toString()});
    }
    return out;
}

// The rowid of the first departamentos row of that name; invalid when none.
QVariant primeiroPorNome(const QString& nome)
{
    return db::scalar(DataFile::Main, "SELECT rowid FROM departamentos WHERE nome = ? ORDER BY rowid LIMIT 1", {nome});
}

const QStringList kMeses = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                            "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
} // namespace

Caixas importarPessoa(Origem o, const QVariant& rowid)
{
    const QString tabela = o == Origem::Membro ? "membros" : "obreiros";
    db::Query q(DataFile::Main, "SELECT * FROM " + tabela + " WHERE rowid = ?");
    q.bind(rowid).exec();
    if (!q.next()) throw Error::noCurrentRecord();
    return caixasDe(q.raw().record(), mapa(o));
}

QString nomeDoMes(const QString& numero)
{
    bool ok = false;
    const int m = numero.toInt(&ok);
    // Exactly two characters from 01 to 12: "03" gives "Março", while "3", "00" and "13" give the
    // empty text.
    if (numero.size() != 2 || !ok || m < 1 || m > 12) return {};
    return kMeses[m - 1];
}

MesDeNascimento mesDeNascimento(const QString& nascido)
{
    // Takes the two characters after the first three, the month of a dd/mm/yyyy date: "15/03/1980"
    // gives {"03", "MARÇO"}.
    const QString numero = nascido.mid(3, 2);
    const QString nome = nomeDoMes(numero);
    if (nome.isEmpty()) return {};
    return {numero, nome.toUpper()};
}

bool existeRegistroDaCarta(const QString& nome) { return primeiroPorNome(nome).isValid(); }

void alterarCarta(const QVariant& rowid, const Campos& campos, const QSqlRecord& carregada)
{
    // No fields means no statement and no check.
    if (campos.isEmpty()) return;
    QStringList sets, gravados;
    QVariantList valores;
    for (const auto& [campo, valor] : campos) {
        sets << "\"" + campo + "\" = ?";
        gravados << campo;
        valores << valor;
    }
    // The rowid is bound last, to match the WHERE placeholder that follows the SET list.
    valores << rowid;
    db::Transaction t(DataFile::Main);
    // The check gets the names about to be written, and it runs in the same transaction as the
    // update.
    db::confirmUnchanged(DataFile::Main, "carta", "rowid", rowid, carregada, gravados, false);
    db::execute(DataFile::Main, "UPDATE carta SET " + sets.join(", ") + " WHERE rowid = ?", valores);
    t.commit();
}

bool excluirRegistroDaCarta(const QString& nome)
{
    db::Transaction t(DataFile::Main);
    const QVariant id = primeiroPorNome(nome);
    // Returning before the commit leaves nothing written; only the first row of that name is
    // deleted.
    if (!id.isValid()) return false;
    db::execute(DataFile::Main, "DELETE FROM departamentos WHERE rowid = ?", {id});
    t.commit();
    return true;
}

void marcarVencimento(const QString& ficha, bool vencida)
{
    db::Transaction t(DataFile::Main);
    const QVariant id =
        db::scalar(DataFile::Main, "SELECT rowid FROM departamentos WHERE Ficha = ? ORDER BY rowid LIMIT 1", {ficha});
    if (!id.isValid()) throw Error::noCurrentRecord();
    // The flag and its text are set together: "1" with "VENCIDA", "0" with "NÃO VENCIDA".
    db::execute(DataFile::Main, "UPDATE departamentos SET vencidas = ?, vencidasTEXTO = ? WHERE rowid = ?",
                {vencida ? "1" : "0", vencida ? "VENCIDA" : "NÃO VENCIDA", id});
    t.commit();
}

} // namespace orv::members
