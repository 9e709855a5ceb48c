#include "income/vales.h"
#include "platform/os/settings.h"
#include "platform/print/rawprinter.h"
#include "platform/report/source.h"

namespace orv::income {

QStringList linhasDoVale(const ValeImpresso& v)
{
    // The "." an empty box was saved as, or an untouched date, prints as nothing, as on the other slips.
    const auto impresso = [](const QString& t) { return report::formatValue(t, "text"); };
    const QString tracos = RawPrintJob::rule('-');
    const QString vazia(40, ' ');
    QStringList l;
    l << tracos << RawPrintJob::centred(v.igreja);
    l << RawPrintJob::centred(" V A L E ") + "  N.:" + v.numero;
    l << "DATA: " + impresso(v.data) << tracos;
    l << "NOME: " + impresso(v.nome);
    l << "RG: " + impresso(v.rg) + "    CPF: " + impresso(v.cic) + vazia;
    l << "REFERENTE:" << impresso(v.referente) << vazia;
    // Double width (ESC SO) and emphasized (ESC E) for the amount.
    l << QString("VALOR: ") + QChar(27) + QChar(14) + QChar(27) + QChar(69) + v.valor;
    l << tracos << vazia;
    l << RawPrintJob::centred(RawPrintJob::rule('_', 30)) << RawPrintJob::centred("ASS:");
    l << QString(2, QChar(2));
    for (int i = 0; i < 9; ++i) l << vazia;
    return l;
}

void imprimirVale(ValeImpresso v)
{
    v.igreja = Settings::instance().value("church_name");
    RawPrintJob job(kShareVale);
    for (const QString& linha : linhasDoVale(v)) job.line(linha);
    job.send();
}

} // namespace orv::income
