#include "accounts/frmreceber.h"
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
}

} // namespace orv
