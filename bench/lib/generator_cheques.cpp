/*
 * Writes `n` issued cheques through income::gravarCheque in one Main transaction. They are
 * numbered 1 to `n`, with due dates within three years of 2024-01-01. Rows with i % 10 == 9 are
 * payroll cheques and the rest are panel cheques.
 */
#include "generator.h"
#include "income/cheques.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::bench {

void Generator::cheques(int n)
{
    const QDate inicio(2024, 1, 1);
    db::Transaction t(DataFile::Main);
    for (int i = 0; i < n; ++i) {
        const bool folha = i % 10 == 9;
        const QString valor = ptbrAmount(number(100, 500000));
        income::Cheque c;
        c.numero = QString::number(i + 1);
        c.vencimento = ptbr::formatDate(inicio.addDays(number(0, 3 * 365)));
        // Panel cheques store their amount in parentheses, for example "(1.234,56)". Payroll
        // cheques store it bare.
        c.valor = folha ? valor : "(" + valor + ")";
        c.extenso = "VALOR POR EXTENSO " + QString::number(i);
        c.nominal = personName();
        c.texto1 = "X-X-X-X-X";
        c.cidade = "SAO PAULO";
        c.dataExtenso = c.vencimento;
        c.recibo = QString::number(number(1, 100000));
        c.usuario = "TESOUREIRO";
        income::gravarCheque(c, folha ? income::FormaCheque::Folha : income::FormaCheque::Painel);
    }
    t.commit();
}

} // namespace orv::bench
