// The program's long messages, shown by the real message box on the available areas of small and
// usual displays.
#include "platform/db/database.h"
#include "platform/ui/asstored.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompter.h"
#include "support/fixture.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <sqlite3.h>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A message as the program writes it (%1, %2... where it puts a value in) and the longest values
// it puts in.
struct LongMessage {
    QString text;
    QStringList values = {};
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title = QStringLiteral("ORVELA");

    QString shown() const
    {
        QString t = text;
        for (qsizetype i = values.size() - 1; i >= 0; --i) t.replace("%" + QString::number(i + 1), values[i]);
        return t;
    }
};

// The longest values of their kind: a server named by its full network name, an amount of the
// largest size, a name of 34 letters.
const QString kServer = QStringLiteral("servidor servidor-sede.igrejacentral.org.br");
const QString kAmount = QStringLiteral("-9.999.999,99");
const QString kName = QStringLiteral("MARIA APARECIDA DE JESUS CONCEIÇÃO");

// What the data server's failures read as after "Não foi possível abrir ..." at the start, or after
// their number in the error box.
const QString kNoPermission = QStringLiteral(
    "O usuário do servidor de dados não tem permissão para preparar o banco de dados (%2). Peça ao administrador "
    "do servidor que o crie ou que dê essa permissão.");
const QString kPasswordFileOpen = QStringLiteral(
    "O arquivo de senhas %2 pode ser lido por outros usuários, e por isso não é usado: o arquivo de senhas precisa "
    "da permissão 600 (chmod 600 %2).");

// Why a connection to the data server could not be made, with its longest values: said after its number when
// the program connects, and after "A cópia do servidor falhou: " when the backup screen's copy does.
QList<std::pair<QString, QStringList>> connectionFailures()
{
    return {
        {kPasswordFileOpen, {"", "/home/secretaria.tesouraria/.pgpass"}},
        {"O servidor de dados (%1) recusou a senha. Confira a linha desta estação no arquivo de senhas (.pgpass).",
         {kServer}},
        {"O serviço \"%1\" não está no arquivo pg_service.conf desta estação.", {"orvela-sede-tesouraria-principal"}},
        {"O banco de dados do Orvela não existe no %1. Peça ao administrador que o crie (veja o README).", {kServer}},
        {"O servidor de dados (%1) não aceita conexões desta estação. Peça ao administrador do servidor que a libere "
         "(veja o README).",
         {kServer}},
        {"O servidor de dados (%1) não aceita mais conexões agora. Feche o programa nas estações que não o estão "
         "usando e tente novamente.",
         {kServer}},
        {"O servidor de dados (%1) está sendo ligado ou desligado. Aguarde um minuto e tente novamente.", {kServer}},
        {"O endereço do servidor de dados (%1) não foi encontrado na rede. Confira o nome do servidor nas "
         "configurações desta estação.",
         {kServer}},
        {"O servidor de dados (%1) não respondeu. Verifique se ele está ligado e acessível pela rede.", {kServer}},
        {"Não foi possível conectar ao servidor de dados (%1). Verifique se ele está ligado e acessível pela rede.",
         {kServer}},
    };
}

// Where the backup screen copies to by default, and the copies of a day's twelfth backup.
const QString kBackupFolder = QStringLiteral("/home/secretaria.tesouraria/.local/share/orvela/backup");
const QString kDataFile = QStringLiteral("/home/secretaria.tesouraria/.local/share/orvela/orvela.db");
const QString kServerCopy = QStringLiteral("orvela-2026-12-15 (12).dump - dados principais, usuários, Escola Bíblica, "
                                           "sacados dos boletos, boletos (servidor PostgreSQL)");
const QStringList kFileCopies = {"orvela (12).db - dados principais", "vosk (12).db - usuários",
                                 "base (12).db - Escola Bíblica", "altera (12).db - sacados dos boletos",
                                 "dados (12).db - boletos"};

// Every message of the program that may pass 120 characters, with its longest values.
QList<LongMessage> longMessages()
{
    const QString refusal =
        QStringLiteral("%1 já cadastrado ou em branco, por gentileza altere o %2 escolhido e tente novamente ou se "
                       "preferir cancele a operação");
    QList<LongMessage> all = {
        {"O nome da inscrição não se altera: a alteração é da inscrição mostrada (%1). Volte o nome a %1, ou escolha "
         "na lista a inscrição que quer alterar.",
         {kName},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"O código da ficha não se altera: a alteração é da ficha mostrada (%1). Volte o código a %1, ou escolha na "
         "lista a ficha que quer alterar.",
         {"999999"},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"O código da conta não se altera: a alteração é da conta mostrada (%1). Volte o código a %1, ou escolha na "
         "lista a conta que quer alterar.",
         {"999999"},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"O número da ficha não se altera: a alteração é da ficha mostrada (%1). Volte o número a %1, ou escolha na "
         "lista a ficha que quer alterar.",
         {"999999"},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"O número da ficha não se altera: a alteração é da ficha mostrada, que não tem número. Deixe o número em "
         "branco, ou escolha na lista a ficha que quer alterar.",
         {},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"Há uma linha digitada que não está %1: inclua-a com a seta verde (o Total passa a contá-la) ou apague o "
         "valor e a conta antes de alterar.",
         {"no recibo"},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"O lançamento %1 não foi alterado: a sua conta em %3 (Doc %1, %2) foi alterada ou excluída depois de "
         "lançada. Altere-a em %3 e este lançamento aqui, ou exclua-o e lance-o de novo.",
         {"99999", kAmount, "Contas a Receber"}},
        {"Confirma a Exclusão do Registro !!!\n\nNenhuma conta %2 em %1 é mais a deste lançamento (%3): foi "
         "excluída ou mudada lá. Se ainda existir, exclua-a em %1.",
         {"Contas a Receber", "\"Lançamentos\" de " + kName + ", 31/12/2026,", kAmount},
         Buttons::YesNo,
         Icon::Question,
         "VovedOzarev"},
        {"Confirma a Exclusão do Registro !!!\n\nHá %1 contas %2 em %3 que podem ser a deste lançamento "
         "(%4), e não se sabe qual é: o lançamento é excluído sem elas; exclua lá a que for dele.",
         {"99", "\"Lançamentos\" de " + kName + ", 31/12/2026,", "Contas a Receber", kAmount},
         Buttons::YesNo,
         Icon::Question,
         "VovedOzarev"},
        {"Confirma a Exclusão do Registro !!!\n\nA conta deste lançamento foi alterada em %1 depois de lançada: "
         "%2. Sim exclui o lançamento e essa conta; Não, só o lançamento.",
         {"Contas a Receber",
          "Doc 99999, 31/12/2026, DESCRIÇÃO DE CONTA A PAGAR COM QUARENTA LETRAS, " + kName + ", " + kAmount},
         Buttons::YesNoCancel,
         Icon::Question,
         "VovedOzarev"},
        {"A conta %1 em %2 (%3) foi %4 em outra estação depois que ele foi aberto aqui. Abra-o de novo para ver a "
         "alteração antes de excluir.",
         {"de um lançamento", "Contas a Receber", "Doc 99999, " + kAmount, "alterada"},
         Buttons::Ok,
         Icon::Warning,
         "Orvela"},
        {"A baixa paga o valor programado desta conta (%1), não o valor digitado na Saída. Para baixá-la, volte a "
         "Saída a %1; para pagar outro valor, altere antes a conta a pagar.",
         {kAmount},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"3151-O servidor de dados (%1) não respondeu a tempo, e não foi possível saber se a gravação foi concluída. "
         "Quando ele voltar a responder, confira se ela foi gravada antes de gravar de novo.",
         {kServer}},
        {"3022-As alterações solicitadas na tabela não foram bem-sucedidas, pois criariam valores duplicados no "
         "índice, chave primária ou relacionamento. (%1)",
         {"duplicate key value violates unique constraint \"reciboslancamentosob_sistema\""}},
        {"3044-" + kNoPermission, {"", "058_reciboslancamentosob.sql"}},
        {"Não foi possível abrir os dados principais no servidor de dados (%1). O sistema será encerrado.\n" +
             kNoPermission,
         {kServer, "058_reciboslancamentosob.sql"},
         Buttons::Ok,
         Icon::Critical,
         "VovedOzarev"},
        {"Não foi possível abrir os dados de usuários no servidor de dados (%1):\n" + kPasswordFileOpen,
         {kServer, "/home/secretaria.tesouraria/.pgpass"},
         Buttons::Ok,
         Icon::Critical,
         "Sistema"},
        {"3151-A conexão com o servidor de dados (%1) foi perdida. Verifique se ele está ligado e acessível pela rede "
         "e tente de novo.",
         {kServer}},
        {"3151-A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo não foi gravado. "
         "Tente novamente."},
        {"3151-O servidor de dados (%1) não respondeu a tempo. Verifique se ele está ligado e acessível pela rede e "
         "tente de novo quando ele voltar a responder.",
         {kServer}},
        {"3151-O servidor de dados (%1) não respondeu a tempo. Verifique se ele está ligado e acessível pela rede; o "
         "que não foi confirmado como salvo não foi gravado.",
         {kServer}},
        {"3000-O disco do servidor de dados (%1) está cheio; nada foi gravado. Avise o responsável pelo servidor.",
         {kServer}},
        {"3000-O servidor de dados (%1) está sobrecarregado; nada foi gravado. Tente novamente em alguns instantes.",
         {kServer}},
        {"3000-O usuário do servidor de dados não tem permissão para esta operação; nada foi gravado. Peça ao "
         "administrador do servidor que dê essa permissão."},
        {"3000-O servidor de dados (%1) só permite leitura agora; nada foi gravado. Avise o responsável pelo "
         "servidor.",
         {kServer}},
        {"3000-O servidor de dados (%1) não pôde concluir a operação; o que não foi confirmado como salvo não foi "
         "gravado. Tente novamente e, se o problema continuar, avise o responsável pelo servidor (código %2).",
         {kServer, "desconhecido"}},
        {"3000-Houve um erro de leitura ou gravação no disco do servidor de dados (%1); nada foi gravado. Avise o "
         "responsável pelo servidor.",
         {kServer}},
        {"3000-Há dados danificados no servidor de dados (%1); nada foi gravado. Avise o responsável pelo servidor.",
         {kServer}},
        {"3000-Não foi possível ler o arquivo de atualização %1 (%2); os dados ficaram como estavam.",
         {"058_reciboslancamentosob.sql", "Permissão negada"}},
        {"O %1 ainda não respondeu se a gravação anterior foi concluída; nada foi gravado de novo. Tente outra vez "
         "quando ele voltar a responder.",
         {"servidor de dados (" + kServer + ")"},
         Buttons::Ok,
         Icon::Warning,
         "VovedOzarev"},
        // A save of unknown outcome found stored while the screen shows what was changed since.
        {"A gravação anterior foi concluída: o boleto foi salvo como Nº %1, sem o que foi mudado na tela depois. O que "
         "foi mudado continua na tela: esta tela não altera um boleto gravado; para gravar outro boleto com o que "
         "está na tela, clique de novo em \"%2\".",
         {"99999", "2ª Parc. Boleto"},
         Buttons::Ok,
         Icon::Information,
         "BOLETO ZEB"},
        {"A gravação anterior foi concluída, sem o que foi mudado na tela depois. O que foi mudado continua na tela: "
         "esta tela não altera o nome, o login nem a senha de um usuário gravado; para gravar o que está na tela "
         "como outro usuário, clique em Incluir com outro login.",
         {},
         Buttons::Ok,
         Icon::Information,
         "Sistema"},
        {"A gravação anterior foi concluída: este lançamento foi salvo como Lançamento Nº %1, sem o que foi mudado na "
         "tela depois. O que foi mudado continua na tela: esta tela não altera um lançamento gravado; para gravar o "
         "que está na tela no lugar dele, exclua-o (Excluir) e clique em Salvar.",
         {"1234567"},
         Buttons::Ok,
         Icon::Information,
         "Orvela"},
        {"A gravação anterior foi concluída: esta inscrição foi salva como Cupom Nº %1, sem o que foi mudado na tela "
         "depois. O que foi mudado continua na tela: o nome de uma inscrição não se altera: volte o nome a %2; para "
         "gravá-lo, clique em ALTERA.",
         {"1234567", kName},
         Buttons::Ok,
         Icon::Information,
         "Zeb"},
        // ... naming what the advised step cannot store, and the save pressed again on the record held.
        {"A gravação anterior foi concluída: este membro foi salvo como Ficha %1, sem o que foi mudado na tela depois. "
         "O que foi mudado continua na tela: para gravá-lo, clique em Alterar. Só não é possível gravar assim o que "
         "foi "
         "mudado em %2: ali a tela volta a mostrar o que foi salvo.",
         {"1234567", "Nome, Numero de Ficha e Batismo nas Aguas (mês)"},
         Buttons::Ok,
         Icon::Information,
         "VovedOzarev"},
        {"A gravação anterior foi concluída: este membro foi salvo como Ficha %1, sem o que foi mudado na tela depois. "
         "Não é possível gravar assim o que foi mudado em %2: a tela volta a mostrar ali o que foi salvo.",
         {"1234567", "Nome, Numero de Ficha e Batismo nas Aguas (mês)"},
         Buttons::Ok,
         Icon::Information,
         "VovedOzarev"},
        {"Nada foi gravado de novo: este lançamento já foi salvo como Lançamento Nº %1, e é ele que a tela mostra. O "
         "que foi mudado continua na tela: para gravá-lo, clique em Alterar.",
         {"1234567"},
         Buttons::Ok,
         Icon::Information,
         "VovedOzarev"},
        {"O %1 demorou a responder, mas a gravação foi confirmada. A Ficha 1234567 foi ocupada por outra estação; "
         "este cadastro foi salvo como Ficha 1234568.",
         {"servidor de dados (" + kServer + ")"},
         Buttons::Ok,
         Icon::Information,
         "VovedOzarev"},
        {"Vale %1 gravado, mas não impresso: %2. Imprimir de novo?",
         {"1234567", "a impressora não respondeu; confira se está ligada e conectada"},
         Buttons::YesNo,
         Icon::Question,
         "VovedOzarev"},
        {"20504-Definição do relatório %1 inválida: o total de %2 pede uma coluna %2.",
         {"RelreciboZERVOcopiaINF", "contacreditodesc"}},
        {"20504-Relatório %1: a tabela ou consulta %2 não existe no arquivo de dados.",
         {"RelreciboZERVOcopiaINF", "ReciboslancamentosOBConsulta"}},
        {"As posições de impressão do cartão %1 ainda não foram configuradas.\nDeseja abrir a configuração (%2) agora?",
         {"2", "Credêncial Obreiro"},
         Buttons::YesNo,
         Icon::Question,
         "Orvela"},
        {"A inscrição Nº %1 já está gravada. Para gravar nela o que foi mudado na tela, clique em %2; para uma nova "
         "inscrição, clique em %3.",
         {"1234567", "ALTERA", "NOVO"},
         Buttons::Ok,
         Icon::Information,
         "Zeb"},
        {"A inscrição mostrada (%1) não tem número: o certificado sai só de uma inscrição numerada.",
         {kName},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"O sinal de entrada (%1) não pode ser maior que o total da inscrição (%2).",
         {"9.999.999,99", "9.999.999,99"},
         Buttons::Ok,
         Icon::None,
         "Zeb"},
        // A change of everything a registration's instalments follow from, its three instalments as posted (one
        // received) and its slip as recorded.
        {"A inscrição %1 foi alterada: %2. As parcelas já lançadas continuam como foram lançadas: %3. O boleto já "
         "gravado continua como foi gravado: %4. Se for preciso, ajuste as parcelas em Contas a Receber e o boleto "
         "no programa de boletos.",
         {"1234567",
          "o total passou de 9.999.999,99 para 9.999.999,98, o sinal de entrada passou de 0,00 para 1.000,00, o "
          "saldo a receber passou de 9.999.999,99 para 9.998.999,98, o número de parcelas passou de 2 para 3 e a "
          "data de vencimento passou de 31/12/2026 para 31/01/2027",
          "01 Parcela 31/12/2026 3.333.333,33 (já recebida em 30/12/2026); 02 Parcela 31/01/2027 3.333.333,33; 03 "
          "Parcela 28/02/2027 3.333.333,32",
          "Nº 00001 de 10/03/2007 4.999.999,99"},
         Buttons::Ok,
         Icon::Information,
         "VovedOzarev"},
        // A desk left while it owes a registration's instalments and a payer's slip, and what it says once let go.
        {"As %1 parcelas da inscrição Nº %2 ainda não foram lançadas em Contas a Receber; a inscrição e o estoque "
         "dos seus pacotes estão gravados. Para lançá-las agora, clique em Não e depois em SALVAR. Sair sem "
         "lançá-las?",
         {"3", "1234567"},
         Buttons::YesNo,
         Icon::Question,
         "Zeb"},
        {"%1 ainda não foi gravado; o sacado dele está gravado. Para gravá-lo agora, clique em Não e depois em 1ª "
         "Parc. Boleto. Sair sem gravá-lo?",
         {"O boleto de 10/03/2007 de " + kName + " (inscrição Nº 1234567)"},
         Buttons::YesNo,
         Icon::Question,
         "BOLETO ZEB"},
        {"%1 %2 Para completar o que falta agora, clique em Não e depois em SALVAR e 1ª Parc. Boleto. Sair sem "
         "completar o que falta?",
         {"As 3 parcelas da inscrição Nº 1234567 ainda não foram lançadas em Contas a Receber; a inscrição e o "
          "estoque dos seus pacotes estão gravados.",
          "O boleto de 10/03/2007 de " + kName +
              " (inscrição Nº 1234567) ainda não foi gravado; o sacado dele está "
              "gravado."},
         Buttons::YesNo,
         Icon::Question,
         "Zeb"},
        {"As parcelas da inscrição Nº %1 não foram lançadas. Lance-as em Contas a Receber, na conta %2 (%3), em nome "
         "de %4: %5. %6, de %7, não foi gravado; só o sacado ficou gravado. Para gravá-lo, volte %9 com os dados do "
         "sacado, escolha Boleto em Forma de Pagamento e clique em %8; o sacado será gravado outra vez.",
         {"1234567", "010506", "Taxa de Inscrição - EBD – Obreiros", kName,
          "01 Parcela, vencimento 31/12/2026, 3.333.333,33; 02 Parcela, vencimento 31/01/2027, 3.333.333,33; 03 "
          "Parcela, vencimento 28/02/2027, 3.333.333,32",
          "O boleto de 10/03/2007 de " + kName + " (inscrição Nº 1234567)", "4.999.999,99", "1ª Parc. Boleto",
          "a esta tela"},
         Buttons::Ok,
         Icon::Information,
         "Zeb"},
        // A screen holding a change it said it keeps, before it goes; and the program's end with no way back naming
        // what the screens on view could not store: the desk's instalments and slip, the layout's positions that are
        // no number, the change kept.
        {"O que foi mudado na tela depois que %1 ainda não foi gravado. Para gravá-lo agora, %2 Sair sem gravá-lo?",
         {"este lançamento foi salvo como Lançamento Nº 1234567",
          "clique em Não; depois, o nome de uma inscrição não se altera: volte o nome a " + kName +
              "; para gravá-lo, clique em ALTERA."},
         Buttons::YesNo,
         Icon::Question,
         "VovedOzarev"},
        {"O sistema será encerrado sem gravar tudo o que estava nas telas abertas. %1 Os valores %2 não são números "
         "e não foram gravados%3. Ao abrir o sistema de novo, digite ali números. O que foi mudado em %4 depois que %5 "
         "não foi gravado; ao abrir o sistema de novo, faça essa mudança outra vez.",
         {"As parcelas da inscrição Nº 1234567 não foram lançadas. Lance-as em Contas a Receber, na conta 010506 (Taxa "
          "de Inscrição - EBD – Obreiros), em nome de " +
              kName +
              ": 01 Parcela, vencimento 31/12/2026, 3.333.333,33; 02 Parcela, vencimento 31/01/2027, 3.333.333,33; 03 "
              "Parcela, vencimento 28/02/2027, 3.333.333,32. O boleto de 10/03/2007 de " +
              kName +
              " (inscrição Nº 1234567), de 4.999.999,99, não foi gravado; só o sacado ficou gravado. Para gravá-lo, "
              "volte à tela Zeb com os dados do sacado, escolha Boleto em Forma de Pagamento e clique em 1ª Parc. "
              "Boleto; o sacado será gravado outra vez.",
          "\"abc\" de CONFIG DE OBREIROS, 05, Filiação Mãe, Coluna e \"12,,5\" de CONFIG DE OBREIROS, 05, Cid. "
          "Nasc., Linha",
          "; as outras posições mudadas foram gravadas", "Lançamentos de Dizimos de Obreiros",
          "este lançamento foi salvo como Lançamento Nº 1234567"},
         Buttons::Ok,
         Icon::Warning,
         "Sistema"},
        {"O sistema será encerrado sem gravar tudo o que estava nas telas abertas. O valor %1 não é um número e não "
         "foi gravado%2. Ao abrir o sistema de novo, digite ali um número. As posições mudadas em %3 não foram "
         "gravadas; ao abrir o sistema de novo, digite-as outra vez. O que foi mudado em %4 depois que %5 não foi "
         "gravado; ao abrir o sistema de novo, faça essa mudança outra vez.",
         {"\"abc\" de CONFIG DE OBREIROS, 05, Filiação Mãe, Coluna", "; as outras posições mudadas foram gravadas",
          "Config Torvesan", "Lançamentos de Dizimos de Obreiros",
          "este lançamento foi salvo como Lançamento Nº 1234567"},
         Buttons::Ok,
         Icon::Warning,
         "Sistema"},
        {"A inscrição Nº %1 e o estoque dos seus pacotes %2 gravados, mas as parcelas dela %3 foram lançadas em "
         "Contas a Receber. Clique em SALVAR de novo para lançá-las; a inscrição não será gravada outra vez.",
         {"1234567", "estão", "ainda não"},
         Buttons::Ok,
         Icon::Warning,
         "Orvela"},
        {"%1 em Contas a Receber; a inscrição e o estoque dos seus pacotes já estavam gravados.",
         {"As 3 parcelas da inscrição Nº 1234567 foram lançadas"},
         Buttons::Ok,
         Icon::Information,
         "Zeb"},
        // The press that completed it after the desk changed: what it stored and what it posted, or why it did not.
        {"O que foi mudado na tela foi gravado na inscrição Nº %1 (total %2, sinal de entrada %3, saldo a receber "
         "%4)%5",
         {"1234567", "9.999.999,99", "9.999.999,99", "9.999.999,99",
          "; as parcelas dela não foram lançadas, pois Contas a Receber já tem parcelas dela: confira-as lá."},
         Buttons::Ok,
         Icon::Information,
         "Zeb"},
        {"O sacado %1%2 %3 gravado, mas o boleto de %4 %5 foi gravado. Clique de novo no mesmo botão para gravar só o "
         "boleto; o sacado não será gravado outra vez.",
         {kName, " (inscrição Nº 1234567)", "está", "10/03/2007", "ainda não"},
         Buttons::Ok,
         Icon::Warning,
         "Orvela"},
        {"A gravação foi feita só em parte: o que ia para %1 foi gravado, mas o que ia para %2 não foi.",
         {"o arquivo dos sacados dos boletos", "o arquivo de dados da Escola Bíblica"},
         Buttons::Ok,
         Icon::Warning,
         "Orvela"},
        {"Não foi possível verificar seu direito de acesso: o usuário \"%1\" não está mais cadastrado.",
         {"SECRETARIA.TESOURARIA"},
         Buttons::Ok,
         Icon::Critical,
         "Sistema"},
        {"A formatação de discos não está disponível nesta versão; formate o disco %1: pelo sistema operacional.",
         {"A"},
         Buttons::Ok,
         Icon::Information,
         "Formatar Disquete"},
        {" Tempo de Dirigente : \n ============================== \n Em dias : %1 dias \n Em meses : %2 meses \n Em "
         "anos : %3 anos \n",
         {"36524", "1200", "100"},
         Buttons::Ok,
         Icon::Information,
         "Orvela"},
        {"Total de Registros Exportados : %1 VERIFIQUE SUA CONEXÃO COM A INTERNT ANTES DE ENVIAR OS DADOS ",
         {"1234567"}},
        {"A Conta - %1 esta com R$ %2 Reais de seu Limite de R$ %3 - Solicite um novo Limite!",
         {"DESPESAS COM MANUTENÇÃO DE VEÍCULOS", "9.999.999,99", "9.999.999,99"},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"},
        {"Conta já cadastrada ou em branco, por gentileza altere o Nome escolhido e tente novamente ou se preferir "
         "cancele a operação",
         {},
         Buttons::Ok,
         Icon::Information,
         "Advertência"},
        {"Código inválido ou em branco, por gentileza altere o Código escolhido e tente novamente ou se preferir "
         "cancele a operação",
         {},
         Buttons::Ok,
         Icon::Information,
         "Orvela"},
    };
    for (const auto& [text, values] : connectionFailures()) all.push_back({"3044-" + text, values});
    // An SQLite data file's own trouble, naming the file (%1), for a save and for a read, and after what a save
    // stored in part.
    const QString named = " '" + kDataFile + "'";
    for (const int code :
         {SQLITE_FULL, SQLITE_READONLY, SQLITE_IOERR, SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CANTOPEN, SQLITE_PERM}) {
        for (const bool reading : {false, true})
            all.push_back(
                {"3000-" +
                     QString(db::fileTroubleError(code, kDataFile, {}, reading)->description()).replace(named, "%1"),
                 {named}});
        all.push_back({"A inscrição Nº %1 e o estoque dos seus pacotes %2 gravados, mas as parcelas dela %3 foram "
                       "lançadas em Contas a Receber. Clique em SALVAR de novo para lançá-las; a inscrição não será "
                       "gravada outra vez. %4",
                       {"1234567", "estão", "ainda não", db::fileTroubleError(code, kDataFile, {})->fileTrouble()},
                       Buttons::Ok,
                       Icon::Warning,
                       "Orvela"});
    }
    // A change or a delete of a row another workstation changed after this screen read it.
    for (const QString& what : {"alterar.", "excluir."})
        all.push_back({"Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo para "
                       "ver a alteração antes de %1",
                       {what},
                       Buttons::Ok,
                       Icon::Warning,
                       "Orvela"});
    // The same, where the change (or the delete) was saved on another screen of this workstation.
    for (const QString& what : {"alterar.", "excluir."})
        all.push_back({"Este registro foi alterado em outra tela desta estação depois que foi aberto aqui. Abra-o de "
                       "novo para ver a alteração antes de %1",
                       {what},
                       Buttons::Ok,
                       Icon::Warning,
                       "Orvela"});
    all.push_back({"Este registro foi excluído em outra tela desta estação depois que foi aberto aqui; ele não existe "
                   "mais.",
                   {},
                   Buttons::Ok,
                   Icon::Warning,
                   "Orvela"});
    // A convention registration whose rank or status has no code: the list that gives it is named.
    for (const auto& [legenda, como] :
         {std::pair<QString, QString>{"Cargo", "está em branco"}, {"STATUS", "não é um número"}})
        all.push_back({"O código do %1 (ao lado de %2) %3. Escolha o %4 na lista de %5: o código vem com a escolha.",
                       {legenda.toLower(), legenda, como, legenda.toLower(), legenda},
                       Buttons::Ok,
                       Icon::Warning,
                       "Advertência"});
    // The backup screen: why pg_dump could not copy the server, and what it copied.
    QList<std::pair<QString, QStringList>> dumpFailures = connectionFailures();
    dumpFailures +=
        {{"O pg_dump desta estação é mais antigo que o servidor de dados; instale nela o pg_dump da versão "
          "do servidor.",
          {}},
         {"O usuário do servidor de dados não pode ler todas as tabelas; peça ao administrador do servidor "
          "essa permissão.",
          {}},
         {"O pg_dump não conseguiu copiar os dados do servidor; o motivo foi anotado no registro de erros.", {}}};
    for (const auto& [text, values] : dumpFailures)
        all.push_back({"A cópia do servidor falhou: " + text, values, Buttons::Ok, Icon::Critical, "VovedOzarev"});
    for (const QString& copies : {kServerCopy, kFileCopies.join('\n')})
        all.push_back({" Cópia de Segurança Concluida. \n\nCopiado para %1:\n%2",
                       {kBackupFolder, copies},
                       Buttons::Ok,
                       Icon::None,
                       "VovedOzarev"});
    // A data file of the program chosen in a file dialog.
    all.push_back({"O arquivo %1 é um arquivo de dados do programa, em uso, e não pode ser usado aqui. Escolha outro "
                   "arquivo.",
                   {"/home/secretaria.tesouraria/.local/share/orvela/orvela.db-journal"},
                   Buttons::Ok,
                   Icon::Warning,
                   "Abrir Arquivo de Foto"});
    // A bank statement refused names its first twenty wrong lines, and how many more.
    QStringList wrongLines;
    for (int i = 0; i < 20; ++i) wrongLines << QString("Linha %1: menos de quatro campos.").arg(12340 + i);
    wrongLines << "... e mais 1234 linhas.";
    all.push_back({"Extrato não importado. Corrija as linhas:\n%1",
                   {wrongLines.join('\n')},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    // Several ledger reports deleted together, with postings changed in Contas a Receber, deleted there or not told
    // apart: five named, the others counted.
    const auto relatorio = [](int i) {
        return QString("Nº %1, %2, 15/12/2026, saldo %3").arg(123450 + i).arg(kName, kAmount);
    };
    QStringList mais;
    for (int i = 3; i < 5; ++i)
        mais << relatorio(i) + ": a sua conta foi alterada em Contas a Receber (Doc 99999, " + kAmount + ").";
    mais << "... e mais 1234.";
    all.push_back(
        {"Confirma a Exclusão do Registro !!!\n\n%1: nenhuma conta em %2 é mais a sua (%3); se ainda existir, "
         "exclua-a lá.\n%4: há %5 contas em %2 que podem ser a sua (%3); exclua lá a que for dele.\n%6: a sua "
         "conta foi alterada em %2 (Doc %7, %3).\n%8\n\nSim exclui os lançamentos e as contas alteradas; Não, "
         "só os lançamentos.",
         {relatorio(0), "Contas a Receber", kAmount, relatorio(1), "99", relatorio(2), "99999", mais.join('\n')},
         Buttons::YesNoCancel,
         Icon::Question,
         "VovedOzarev"});
    // The subsidy report names the first ten figures it reads as 0, and how many more.
    QStringList figures;
    for (int i = 0; i < 10; ++i)
        figures << QString("Ficha %1 - %2: %3 \"%4\"").arg(QString::number(1234560 + i), kName, "Dezembro", "1.2OO,OO");
    figures << "... e mais 1234.";
    all.push_back({"Estes valores guardados não são números: o relatório os conta como 0 nos saldos e nos totais.\n\n%1"
                   "\n\nCorrija-os no Cadastro de Subsídio.",
                   {figures.join('\n')},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    // A print refused because the record shown is not the stored one: every field it prints differing, and what
    // "Alterar" would refuse first.
    QStringList diferencas;
    for (const char* campo : {"Favorecido", "Endereço", "Congregação", "Referente a"})
        diferencas << differenceSaid(campo, kName, QString(kName).toLower());
    diferencas << differenceSaid("Total do Recibo", kAmount, "9.999.999,98", Reading::Amount)
               << differenceSaid("São Paulo (data)", "31/12/2026", "01/01/2026") << "as linhas";
    all.push_back(
        {notAsStored({"o recibo 1234567", false, "escolha o recibo 1234567 em RECIBO Nº"}, diferencas,
                     "O Total do Recibo não é a soma das linhas (" + kAmount + "): corrija o total ou as linhas."),
         {},
         Buttons::Ok,
         Icon::Warning,
         "Advertência"});
    all.push_back({notAsStored({"a inscrição 1234567", true, "escolha-a de novo em NOME", "ALTERA"},
                               {differenceSaid("NOME", kName, QString(kName).toLower()),
                                differenceSaid("CARGO", "PRESBÍTERO", "DIÁCONO"),
                                differenceSaid("CONGREGAÇÃO", kName, QString(kName).toLower())},
                               "O nome da inscrição não se altera: a alteração é da inscrição mostrada (" +
                                   QString(kName).toLower() + "). Volte o nome a " + QString(kName).toLower() +
                                   ", ou escolha na lista a inscrição que quer alterar."),
                   {},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    // A print refused because its number box names another record than the one shown, as notTheRecordShown puts it
    // together; and the same of a number no record has.
    all.push_back({"%1: a impressão sairia d%2, que não é %3 da tela. %4 para %5 antes de imprimir, ou %6",
                   {"A tela mostra o recibo 7654321, mas RECIBO Nº tem 1234567", "o recibo 1234567", "o",
                    "Escolha o recibo 1234567 em RECIBO Nº", "vê-lo",
                    "ponha 7654321 de volta em RECIBO Nº para imprimir o recibo 7654321."},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    all.push_back({notTheRecordShown({"o recibo 1234567", false, "escolha o recibo 1234567 em RECIBO Nº"},
                                     {"o recibo 7654321", false, "escolha o recibo 7654321 em RECIBO Nº"}, "RECIBO Nº",
                                     "1234567", "7654321", false),
                   {},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    // Once an upgrade kept dates that name no day as they were stored: how many, and the file listing them.
    const QString notas = QStringLiteral("/home/secretaria.tesouraria/.local/share/orvela/ATUALIZACAO.TXT");
    all.push_back({"A atualização d%1 terminou. 1 data gravada não indica um dia e ficou como estava; ela está, com a "
                   "tabela e a linha, no arquivo %2.",
                   {"o arquivo de dados da Escola Bíblica", notas},
                   Buttons::Ok,
                   Icon::Information,
                   "Orvela"});
    all.push_back({"A atualização d%1 terminou. %2 datas gravadas não indicam um dia e ficaram como estavam; a lista, "
                   "com a tabela e a linha de cada uma, está no arquivo %3.",
                   {"os dados dos sacados dos boletos", "1.050.000", notas},
                   Buttons::Ok,
                   Icon::Information,
                   "Orvela"});
    // A certificate print of a member with no certificate stored.
    all.push_back({"A ficha %1 não tem certificado gravado: clique em Salvar para gravá-lo antes de imprimir.",
                   {"999999999"},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    // A change of a member with no certificate stored.
    all.push_back({"A ficha %1 não tem certificado gravado: nada foi alterado. Clique em Salvar para gravá-lo.",
                   {"999999999"},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    // A change of a card that finds none by its number box, the card shown named with the way back to it.
    all.push_back({"A ficha 999999999 não está gravada: nada foi alterado. Ponha 123456789 de volta em Numero de "
                   "Ficha para alterar a ficha 123456789.",
                   {},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    all.push_back({"A ficha 999999999 não está gravada: nada foi alterado. Deixe Numero de Ficha em branco para "
                   "alterar a ficha de " +
                       kName + ".",
                   {},
                   Buttons::Ok,
                   Icon::Warning,
                   "Advertência"});
    // A print refused because the record changed since the screen loaded it, on another screen of this
    // workstation or on another workstation: every field it prints differing, and the record to choose again.
    QStringList mudadas;
    for (const char* campo : {"Nome", "Endereço", "Congrega em", "Nome do PAI", "Nome da MÃE"})
        mudadas << differenceSaid(campo, kName, QString(kName).toLower());
    mudadas << differenceSaid("Dt. Nasc.", "31/12/2026", "2026-01-01", Reading::Date)
            << differenceSaid("Cep", "50000-100", "01310200", Reading::Digits);
    for (const ChangedSince onde : {ChangedSince::ThisStation, ChangedSince::OtherStation})
        all.push_back(
            {notAsStored({"a ficha 1234567", true, "escolha a ficha 1234567 em Numero de Ficha"}, mudadas, {}, onde),
             {},
             Buttons::Ok,
             Icon::Warning,
             "Advertência"});
    // A register's refusal of a row it cannot store, by what the row is named by.
    for (const auto& [row, box] : {std::pair<QString, QString>{"Código", "Código"},
                                   {"Fornecedor", "Fornecedor"},
                                   {"Setor", "Setor"},
                                   {"NOME", "NOME"},
                                   {"MEMBRO", "NOME"},
                                   {"DEPARTAMENTO", "NOME"},
                                   {"Login", "login"}})
        all.push_back({refusal.arg(row, box), {}, Buttons::Ok, Icon::Information, "VovedOzarev"});
    return all;
}

// Where the program puts a value into a text, in a message and in the sources alike.
const QChar kValue(0x1);

QString withValuesMarked(QString text)
{
    static const QRegularExpression placeholder("%\\d");
    return text.replace(placeholder, QString(kValue));
}

// A text the sources put together from literals and values ("..." + value + "..." or "...%1..."),
// as the user reads it.
struct SourceText {
    QString where;
    QString text;      // values marked
    int lists = 0;     // of its values, lists of lines joined into it (as long as the list)
    bool part = false; // returned by a function: the words a caller puts after its own
};

QString unescaped(const QString& literal)
{
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const QChar c = literal[++i];
        out += c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c;
    }
    return out;
}

// The texts of a source file: adjacent literals joined, literals joined by "+" with the values between
// them marked.
QList<SourceText> textsOf(const QString& file, const QString& code)
{
    static const QRegularExpression token(
        R"re((?:u8|[uUL])?R"(?<d>[^(\s]*)\((?<raw>.*?)\)\k<d>"|(?:u8|[uUL])?"(?<lit>(?:[^"\\\n]|\\.)*)"|//[^\n]*|/\*.*?\*/|'(?:[^'\\\n]|\\.)*'|->|::|[A-Za-z_]\w*|\d[\w.]*|\S)re",
        QRegularExpression::DotMatchesEverythingOption);
    struct Token {
        bool literal;
        QString text;
        int line;
    };
    QList<Token> tokens;
    int line = 1;
    qsizetype counted = 0;
    for (auto it = token.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const QString t = m.captured();
        if (t.startsWith("//") || t.startsWith("/*")) continue;
        const bool raw = m.capturedStart("raw") >= 0, lit = m.capturedStart("lit") >= 0;
        if (!raw && !lit) {
            tokens.push_back({false, t, 0});
            continue;
        }
        line += int(QStringView(code).mid(counted, m.capturedStart() - counted).count('\n'));
        counted = m.capturedStart();
        const QString text = raw ? m.captured("raw") : unescaped(m.captured("lit"));
        if (!tokens.isEmpty() && tokens.last().literal) tokens.last().text += text;
        else tokens.push_back({true, text, line});
    }
    // A literal made a string (QStringLiteral("..."), QString("...")) is the literal itself: what is added
    // to it after the parenthesis is added to its words.
    static const QStringList makers = {"QStringLiteral", "QString", "QLatin1String", "QLatin1StringView"};
    for (qsizetype i = 0; i + 3 < tokens.size(); ++i) {
        if (!tokens[i].literal && makers.contains(tokens[i].text) && tokens[i + 1].text == "(" &&
            tokens[i + 2].literal && !tokens[i + 3].literal && tokens[i + 3].text == ")") {
            tokens[i + 2].literal = true;
            tokens[i] = tokens[i + 2];
            tokens.remove(i + 1, 3);
        }
    }
    // The end of a value added to a text: the next "+" or whatever ends the expression.
    static const QStringList ends = {"+", ",", ";", ")", "]", "}", "?", ":", "<", ">", "=", "!", "&", "|"};
    auto valueEnd = [&](qsizetype i) {
        for (int depth = 0; i < tokens.size(); ++i) {
            const QString& t = tokens[i].text;
            if (tokens[i].literal) continue;
            if (t == "(" || t == "[" || t == "{") ++depth;
            else if (depth > 0 && (t == ")" || t == "]" || t == "}")) --depth;
            else if (depth == 0 && ends.contains(t)) break;
        }
        return i;
    };
    QList<SourceText> out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].literal) continue;
        SourceText s{QString("%1:%2").arg(file).arg(tokens[i].line), tokens[i].text};
        if (i > 0 && tokens[i - 1].text == "+") s.text.prepend(kValue);
        // Returned on its own, it is a part of a message another function says.
        s.part = i > 0 && tokens[i - 1].text == "return";
        qsizetype j = i + 1;
        while (j < tokens.size() && !tokens[j].literal && tokens[j].text == "+") {
            if (j + 1 < tokens.size() && tokens[j + 1].literal) {
                s.text += tokens[j + 1].text;
                j += 2;
            } else {
                s.text += kValue;
                const qsizetype end = valueEnd(j + 1);
                // Lines joined into it (list.join('\n')).
                for (qsizetype k = j + 1; k + 2 < end; ++k)
                    if (tokens[k].text == "join" && tokens[k + 1].text == "(" &&
                        (tokens[k + 2].text == "'\\n'" || (tokens[k + 2].literal && tokens[k + 2].text == "\n"))) {
                        ++s.lists;
                        break;
                    }
                j = end;
            }
        }
        s.text = withValuesMarked(s.text);
        out.push_back(s);
        i = j - 1;
    }
    return out;
}

// A text that reads as a message: words, not a statement, a formula or a pattern.
bool isMessage(const QString& text)
{
    static const QRegularExpression word(R"(\b\p{L}{2,}\b)", QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression statement(
        R"(\b(SELECT|INSERT|UPDATE|DELETE|CREATE|WHERE|PRAGMA|ALTER|DROP|SET|CASE WHEN|LIKE|CAST|COLLATE)\b)");
    return !text.contains('{') && !statement.match(text).hasMatch() && text.count(word) >= 6;
}

// A message whose own words are long enough that, with a value of about 40 characters for each value
// put in (and for the words of the message it is returned to), it may pass 120 characters; a message a
// list of lines is joined into is as long as the list.
bool mayBeLong(const SourceText& s)
{
    const qsizetype values = s.text.count(kValue), own = s.text.size() - values;
    return s.lists > 0 || (own >= 60 && own + 40 * (values + (s.part ? 1 : 0)) > 120);
}

// Every long message of the sources: in the table or not.
QStringList longMessagesOutsideTheTable()
{
    QStringList table;
    for (const LongMessage& m : longMessages()) table << withValuesMarked(m.text);
    const QString root = qEnvironmentVariable("ORVELA_SOURCE_DIR");
    QStringList missing;
    for (QDirIterator it(root + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString file = f.fileName().mid(root.size() + 1);
        for (const SourceText& s : textsOf(file, QString::fromUtf8(f.readAll()))) {
            if (!isMessage(s.text) || !mayBeLong(s)) continue;
            const bool listed =
                std::any_of(table.begin(), table.end(), [&](const QString& t) { return t.contains(s.text); });
            if (!listed) missing << s.where + " " + QString(s.text).replace(kValue, "%");
        }
    }
    return missing;
}

// What the message box on view shows wrong, laid out on the area over its opener.
QStringList faultsOf(QMessageBox* box, const QWidget* opener, const QRect& area, const LongMessage& m)
{
    QStringList faults;
    const QMargins frame = windowFrame(box);
    const QRect outer = box->geometry().marginsAdded(frame);
    if (!area.contains(outer))
        faults << QString("passes the area: %1,%2 %3x%4")
                      .arg(outer.x())
                      .arg(outer.y())
                      .arg(outer.width())
                      .arg(outer.height());
    // Centred on the opener as far as the area allows.
    QRect centred(QPoint(), outer.size());
    centred.moveCenter(opener->frameGeometry().center());
    centred.moveRight(qMin(centred.right(), area.right()));
    centred.moveBottom(qMin(centred.bottom(), area.bottom()));
    centred.moveLeft(qMax(centred.left(), area.left()));
    centred.moveTop(qMax(centred.top(), area.top()));
    if ((outer.topLeft() - centred.topLeft()).manhattanLength() > 2)
        faults << QString("at %1,%2 and not centred on its opener (%3,%4)")
                      .arg(outer.x())
                      .arg(outer.y())
                      .arg(centred.x())
                      .arg(centred.y());
    if (!box->findChildren<QScrollArea*>().isEmpty()) faults << "scrolls";
    for (QScrollBar* bar : box->findChildren<QScrollBar*>())
        if (bar->isVisible()) faults << "shows a scroll bar";
    if (box->windowTitle() != m.title) faults << "title " + box->windowTitle();
    const QRect inside = box->rect();
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (!label || label->text() != m.shown()) {
        faults << "shows another text";
    } else {
        const QRect place(label->mapTo(box, QPoint()), label->size());
        const bool whole = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                             : label->sizeHint().width() <= label->width();
        if (!label->isVisible() || !inside.contains(place) || !whole) faults << "text cut";
    }
    const QList<QAbstractButton*> buttons = box->buttons();
    if (buttons.size() != (m.buttons == Buttons::Ok ? 1 : m.buttons == Buttons::YesNoCancel ? 3 : 2))
        faults << QString("%1 buttons").arg(buttons.size());
    for (QAbstractButton* b : buttons)
        if (!b->isVisible() || !inside.contains(QRect(b->mapTo(box, QPoint()), b->size())))
            faults << "button " + b->text() + " out of sight";
    return faults;
}

// The faults of each message shown over an opener on the area, by the real message box.
QStringList faultsShown(const QRect& area, const QList<LongMessage>& messages)
{
    setAvailableArea(area);
    // An opener standing left of the area's centre: the box centres on it, not on the screen.
    QWidget opener;
    opener.setWindowTitle("Lançamentos Diários");
    opener.setGeometry(area.x() + 40, area.y() + 60, qMin(600, area.width() - 80), 400);
    opener.show();
    QStringList faults;
    for (const LongMessage& m : messages) {
        // Back in the opener, as the window system leaves the user after the last box.
        QApplication::setActiveWindow(&opener);
        QStringList found;
        // The box on view is read once it is laid out, and closed.
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            reader.stop();
            QApplication::processEvents();
            found = faultsOf(box, &opener, area, m);
            box->done(0);
        });
        reader.start(10);
        MsgBox(m.shown(), m.buttons, m.icon, m.title);
        if (!found.isEmpty())
            faults << QString("%1x%2 \"%3…\": %4")
                          .arg(area.width())
                          .arg(area.height())
                          .arg(m.shown().left(40), found.join("; "));
    }
    return faults;
}

class LongMessagesTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        Prompter::install(nullptr); // the real message box
    }
    void TearDown() override
    {
        Prompter::install(&prompter);
        setAvailableArea({});
        OrvelaTest::TearDown();
    }
};

} // namespace

// A message box lays its text out when it is shown: placed before that, a text past about 155
// characters was fitted into a 1024-pixel display as a window that scrolled (no button in sight, the
// title cut to "..."), and a shorter one stood off its opener's centre.
TEST_F(LongMessagesTest, EveryLongMessageIsShownWholeCentredOnItsOpenerOnSmallAndUsualDisplays)
{
    QStringList faults;
    for (const QRect& area : {QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 600), QRect(0, 32, 1024, 568)})
        faults << faultsShown(area, longMessages());
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The window system writes a message's title in the box's title bar, beside the window's icon and its three
// buttons, and cuts in the middle a title the bar has no room for ("Vove… zarev"): each box is as wide as its
// title in bold and the bar's icon and buttons, each as wide as the bar is high, with the frame's sides.
TEST_F(LongMessagesTest, EveryMessageBoxIsWideEnoughForItsWholeTitle)
{
    const LongMessage casos[] = {
        {"Inclusão cancelada", {}, Buttons::Ok, Icon::Information, "VovedOzarev"},
        {"Fechar Recibo Nº 12 ?", {}, Buttons::YesNo, Icon::None, "VOVEDOZAREV"},
        {"OK", {}, Buttons::Ok, Icon::None, "Mensagem ao usuário"},
        {"Confirma esta Alteração?",
         {},
         Buttons::YesNo,
         Icon::Question,
         "Lançamentos Contábeis Entrada - Confirmação da Alteração do Lançamento"},
    };
    QFont negrito = QApplication::font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    for (const QRect& area : {QRect(0, 0, 1024, 600), QRect(0, 0, 1366, 768)}) {
        setAvailableArea(area);
        for (const LongMessage& m : casos) {
            int largura = 0, precisa = 0;
            QString titulo;
            QTimer leitor;
            QObject::connect(&leitor, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible()) return;
                leitor.stop();
                QApplication::processEvents();
                const QMargins f = windowFrame(box);
                titulo = box->windowTitle();
                largura = box->width();
                precisa = fm.horizontalAdvance(titulo) + 4 * f.top() + f.left() + f.right();
                box->done(0);
            });
            leitor.start(10);
            MsgBox(m.text, m.buttons, m.icon, m.title);
            SCOPED_TRACE(QString("%1x%2 %3").arg(area.width()).arg(area.height()).arg(m.title).toStdString());
            EXPECT_EQ(titulo, m.title);
            EXPECT_GE(largura, precisa);
        }
    }
}

// A long message added to the program is added to the table above, so that it is shown here too.
TEST(LongMessages, EveryLongMessageOfTheProgramIsInTheTable)
{
    const QStringList missing = longMessagesOutsideTheTable();
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    // The scan reads the sources: a message known to be long is found there.
    const QString root = qEnvironmentVariable("ORVELA_SOURCE_DIR");
    QFile f(root + "/src/income/frmlancamentosdiarios.cpp");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<SourceText> texts = textsOf("frmlancamentosdiarios.cpp", QString::fromUtf8(f.readAll()));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const SourceText& s) {
        return s.text.startsWith("A baixa paga o valor programado desta conta (" + QString(kValue) + "), não o valor");
    }));
    // So are one made a string and then added to, one a function returns for another to say after its own words,
    // and one a list is joined into.
    const auto found = [&](const QString& file, const std::function<bool(const SourceText&)>& is) {
        QFile f(root + "/" + file);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QList<SourceText> all = textsOf(file, QString::fromUtf8(f.readAll()));
        return std::any_of(all.begin(), all.end(), [&](const SourceText& s) { return is(s) && mayBeLong(s); });
    };
    EXPECT_TRUE(found("src/platform/error.h", [](const SourceText& s) {
        return s.text.startsWith("Este registro foi alterado em outra estação") && s.text.endsWith(kValue);
    }));
    EXPECT_TRUE(found("src/platform/db/backup.cpp",
                      [](const SourceText& s) { return s.part && s.text.startsWith("O pg_dump desta estação"); }));
    EXPECT_TRUE(found("src/shell/frmcopia.cpp",
                      [](const SourceText& s) { return s.lists == 1 && s.text.contains("Cópia de Segurança"); }));
}
