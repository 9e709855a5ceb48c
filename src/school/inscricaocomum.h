#pragma once
// What the parts of the registration desk share among themselves (blocoinscricao.cpp and the files beside it that
// hold its save, its notices, its certificate and its slips); nothing else includes it.
#include "platform/ui/savenotice.h"
#include <QString>

namespace orv::inscricao {

// What ALTERA says of a name typed over the registration shown.
inline constexpr const char* kNomeMantido =
    "O nome da inscrição não se altera: a alteração é da inscrição mostrada (%1). "
    "Volte o nome a %1, ou escolha na lista a inscrição que quer alterar.";

// Where the load by name puts each field of the registration's row.
struct CampoCarregado {
    const char* campo;
    const char* caixa;
};
inline constexpr CampoCarregado kCarregados[] = {
    {"endereco", "txtendereco"},
    {"Sexo", "txtsexo"},
    {"nascimento", "txtnascimento"},
    {"profissao", "TXTPROFISSAO"},
    {"cargo", "txtcargo"},
    {"cargoid", "txtregnum"},
    {"CPF", "txtcpf"},
    {"rg", "txtrg"},
    {"bairro", "txtbairro"},
    {"cep", "txtcep"},
    {"cidade", "txtcidade"},
    {"email", "txtemail"},
    {"IGREJA", "txtigreja"},
    {"dirige", "txtdirige"},
    {"congregacao", "txtcongregacao"},
    {"caravana", "txtcaravana"},
    {"qual", "txtqual"},
    {"pagamento", "txtpagamento"},
    {"sinal", "txtsinal"},
    {"saldo", "txtsaldo"},
    {"avista", "txtavista"},
    {"pag1", "txt1pag"},
    {"pag2", "txt2pag"},
    {"pag3", "txt3pag"},
    {"obs", "txtobs"},
    {"fone", "txttelefone"},
    {"Qtde", "txtquantidade"},
    {"Descricao", "txtdescricao"},
    {"preco", "txtpreco"},
    {"norcamento", "txtorcamento"},
    {"totalcupom", "txtTotal"},
    {"caravanacod", "txtcaravanacod"},
    {"materialcod", "txtmaterialcod"},
    {"material", "txtmaterial"},
    {"uf", "TXTUF"},
    {"parcelas", "txtnumeroparcelas"},
    {"datapar", "txtdatacon"},
};

inline const QString kZeb = QStringLiteral("Zeb");
inline const QString kBoleto = QStringLiteral("BOLETO ZEB");
// The registration and the slip as the notices of their saves name them.
inline const NumberWords kCupom{.row = "esta inscrição", .noun = "Cupom Nº", .feminine = false, .rowFeminine = true};
inline const NumberWords kNumeroDoBoleto{.row = "o boleto", .noun = "Nº", .feminine = false};

// What the desk stores for no amount: nothing, or the "." a save puts into an empty box.
inline bool semQuantia(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String(".");
}

} // namespace orv::inscricao
