#include "accounts/frmreceber.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"

namespace orv {

ORVELA_SCREEN("frmreceber", FrmReceber);

FrmReceber::FrmReceber()
    : FrmPagar(Config{.nome = "frmreceber",
                      .titulo = " Contas a Receber",
                      .tipo = "Entrada",
                      .relatorio = "frmrelatorioreceber",
                      .rotuloPago = "Recebido :",
                      .rotuloPagamento = "Dt. Recebimento :",
                      .rotuloForma = "Forma de Recebimento :",
                      .destino = "Obreiro",
                      .colunas = 14,
                      .pagar = false,
                      .formaDoValor = &valorMostrado,
                      .dataInvalida = "Digite uma data de recebimento válida."})
{
    // Three whole names across the form's columns (the account, the minister, the congregation) made
    // it wider than a 1024-pixel display: the payer's lists stand on lines of their own.
    layRowAcross(txtobreiro);
    layRowAcross(txtcredor);
}

} // namespace orv
