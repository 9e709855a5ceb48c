/*
 * Holds the main window's table of entries (menu items, toolbar keys, pictures and command
 * buttons), each bound to a screen to open or to one of the shell's own actions, and answers what
 * the window asks of an entry. The table is built once, on the first call to bindings(), through
 * small helpers that fill in a Binding for each kind of place. An entry is enabled when it is both
 * offered and available. Opening one reads the user's right afresh before the screen registry
 * shows the screen in the entry's own mode; every refusal message is shown here.
 */
#include "shell/dispatch.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "platform/error.h"
#include "platform/os/settings.h"
#include "platform/ui/prompter.h"
#include "shell/usersfile.h"

namespace orv::shell {

namespace {

// The default refusal title of every entry; only Cadastro de Usuarios passes its own, "Orvela".
const QString& kTitulo = titulo::kVoved;
const QString kSemDireito =
    QStringLiteral("Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.");

constexpr ShowMode Modal = ShowMode::Modal;
constexpr ShowMode Modeless = ShowMode::Modeless;

// Menu entries leave caption empty: the path itself is the text, with & before the access key and
// " > " between submenu levels.
Binding menu(const QString& path, bool offered, const QString& screen, const QString& right, ShowMode mode,
             const QString& refusalTitle = kTitulo)
{
    return {Place::Menu, path, {}, offered, Action::Open, screen, right, mode, refusalTitle};
}
// Shell actions name no screen and no right; openBinding turns them away before any right is read,
// so their refusal title goes unused there.
Binding menuAction(const QString& path, bool offered, Action action)
{
    return {Place::Menu, path, {}, offered, action, {}, {}, Modeless, kTitulo};
}
// A toolbar key is a name for the program; the caption the user reads carries its accents.
Binding tool(const QString& key, const QString& screen, const QString& right, ShowMode mode,
             const QString& caption = {})
{
    // tool("Dizimo", ..., "Dízimo") keeps "Dizimo" as the key findBinding matches and shows
    // "Dízimo"; tool("Membros", ...) shows its key unchanged.
    return {Place::Toolbar, key, caption.isEmpty() ? key : caption, true, Action::Open, screen, right, mode, kTitulo};
}
Binding picture(const QString& name, const QString& tip, const QString& screen, const QString& right, ShowMode mode)
{
    // Pictures and command buttons are always offered; a picture's caption holds its tooltip text.
    return {Place::Picture, name, tip, true, Action::Open, screen, right, mode, kTitulo};
}
Binding button(const QString& name, const QString& caption, const QString& screen, const QString& right, ShowMode mode)
{
    return {Place::Button, name, caption, true, Action::Open, screen, right, mode, kTitulo};
}

// findBinding returns the first match, so a repeated place-and-entry pair would leave the later
// row unreachable by lookup. One screen may be reached from several places, each with its own
// mode: frmlancamentos is Modal from the menu, the toolbar and CommandButton4, but Modeless from
// Picture7.
std::vector<Binding> buildTable()
{
    return {
        menu("&Cadastro > &Aldevas", false, "frmmedica", "aldeva", Modal),
        menu("&Cadastro > &Setor", false, "frmsetor", "setor", Modal),
        menu("&Cadastro > &Missão", false, "frmmissao", "", Modal),
        menu("&Cadastro > Congregação", false, "frmcongregacao", "congregacao", Modal),
        menu("&Cadastro > Dirigente de Setor", false, "frmdirigentesetor", "dirigentesetor", Modal),
        menu("&Cadastro > &Dirigentes de Congregação", false, "frmdirigentes", "dirigentes", Modal),
        menu("&Cadastro > &Tesoureiros", false, "frmtesoureiro", "tesoureiro", Modal),
        menu("&Cadastro > &Secretarios", false, "frmsecretario", "secretario", Modal),
        menu("&Cadastro > &Dir. Círculo Oração", false, "FRMcirculo", "circulo", Modal),
        menu("&Cadastro > &Líder de Jovens", false, "frmjovem", "jovem", Modal),
        menu("&Cadastro > &Departamentos", false, "frmdepartamento", "", Modeless),
        menu("&Cadastro > Fornecedores", false, "frmfornecedores", "", Modeless),
        menuAction("&Cadastro > -", false, Action::Separator),
        menuAction("&Cadastro > &Sair", false, Action::LeaveWarn),

        menu("&Tesouraria > &Dizimos", false, "frmdizimos", "DIZIMO", Modal),
        menu("&Tesouraria > &Dizimos de Obreiros", false, "frmdizimosOb", "obr", Modal),
        menu("&Tesouraria > &Contas a Pagar", false, "frmpagar", "cpg", Modeless),
        menu("&Tesouraria > &Lançamentos", false, "frmlancamentos", "lancamento", Modal),
        menu("&Tesouraria > &Contas a Receber", false, "frmreceber", "crc", Modeless),
        menu("&Tesouraria > &Plano de Contas > Grupos", false, "frmcontas", "contas", Modal),
        menu("&Tesouraria > &Plano de Contas > Sub Contas", false, "frmcontas1", "", Modal),
        menu("&Tesouraria > Recibos", false, "frmrecibos", "", Modeless),
        menu("&Tesouraria > Subsidios", false, "frmsubsidio", "pastores", Modeless),
        menu("&Tesouraria > &Comissão Fiscal", true, "frmentidade", "fiscal", Modeless),
        menuAction("&Tesouraria > Recibo 40 col", false, Action::Nothing),
        menu("&Tesouraria > Lançamentos Diários", false, "frmlancamentosdiarios", "", Modeless),
        menu("&Tesouraria > Dizimos de Dirigentes", false, "frmlancamentosdiariosob", "DIZ", Modal),
        menu("&Tesouraria > Folha", false, "FRMFOLHA", "folha", Modeless),
        menu("&Tesouraria > &Lançamentos Contábeis Saída", false, "frmcontabil", "", Modeless),
        menu("&Tesouraria > &Lançamentos Contábeis Entrada", false, "frmcontabil2", "", Modeless),
        menu("&Tesouraria > &Caixa", false, "frmcaixageral", "", Modeless),
        menu("&Tesouraria > &Vales", false, "frmvale", "", Modeless),
        menu("&Tesouraria > &Cheques Emitidos", false, "frmchequesemitidos", "cheques", Modeless),

        menu("&Patrimonio > &Imoveis", false, "frmpatrimonio", "patrimonio", Modal),

        menu("&Secretaria > &Membros", false, "Frmmembros", "Insert", Modeless),
        menu("&Secretaria > &Obreiros", false, "frmescolha", "", Modeless),
        menu("&Secretaria > Candidato", false, "frmcandidato", "", Modal),
        menu("&Secretaria > &Obreiras", false, "frmcadobreiras", "", Modeless),
        menu("&Secretaria > &Carta", false, "frmcarta", "", Modeless),

        menu("&Kovel > Seminario", false, "frmseminario", "seminario", Modal),

        menuAction("&Eventos > &Zeb", false, Action::Nothing),
        menu("&Eventos > TORVESAN", false, "frmtorvesan", "", Modeless),

        menuAction("&Cartas > Cartas de Visita", false, Action::Nothing),

        menu("&Sistema > Cadastro de Usuarios", true, "frmCad1", "administracao", Modeless, "Orvela"),
        menuAction("&Sistema > Login", true, Action::Relogin),
        menuAction("&Sistema > Bloquear", true, Action::Lock),
        menu("&Sistema > Configurar Cheque", false, "frmconfig", "", Modeless),

        menuAction("&Backup > &Formatar Disquete 3½ (A:)", false, Action::FormatDiskette),
        menu("&Backup > &Gerar Backup", false, "frmcopia", "", Modeless),

        menu("&Ajuda", false, "frmajuda", "", Modal),
        menu("&Aniversariantes", false, "frmaniversariantes", "", Modeless),

        menu("&Consultas > &Membros", false, "frmmembroscon", "", Modeless),
        menu("&Consultas > &Obreiros", false, "frmobreiroscon", "", Modeless),

        menuAction("&Sair", true, Action::LeaveAsk),

        tool("Membros", "Frmmembros", "Insert", Modal),
        tool("Obreiros", "frmescolha", "", Modal),
        tool("Patrimonio", "frmpatrimonio", "patrimonio", Modal, "Patrimônio"),
        tool("Aldevas", "frmmedica", "aldeva", Modal),
        tool("Setor", "frmsetor", "setor", Modal),
        tool("Congregacao", "frmcongregacao", "congregacao", Modal, "Congregação"),
        tool("Dirigentes", "frmdirigentes", "dirigentes", Modal),
        tool("Dirigentessetor", "frmdirigentesetor", "dirigentesetor", Modal),
        tool("Tesoureiro", "frmtesoureiro", "tesoureiro", Modal),
        tool("Secretario", "frmsecretario", "secretario", Modal, "Secretário"),
        tool("Circulo", "FRMcirculo", "circulo", Modal, "Círculo"),
        tool("Jovem", "frmjovem", "jovem", Modal),
        tool("Dizimo", "frmdizimos", "DIZIMO", Modal, "Dízimo"),
        tool("Lancamentos", "frmlancamentos", "lancamento", Modal, "Lançamentos"),
        tool("Seminario", "frmseminario", "seminario", Modal, "Seminário"),
        {Place::Toolbar, "Sair", "Sair", true, Action::EndNow, {}, {}, Modeless, kTitulo},

        picture("Picture3", " Contas a Receber", "frmreceber", "crc", Modeless),
        picture("Picture4", " Contas a Pagar", "frmpagar", "cpg", Modeless),
        picture("Picture5", "Cadastro de Congregações", "frmcongregacao", "congregacao", Modal),
        picture("Picture6", " Cadastro de Dizimos", "frmdizimos", "DIZIMO", Modal),
        picture("Picture7", " Lançamentos", "frmlancamentos", "lancamento", Modeless),
        picture("Picture8", " EMISSÃO DE RECIBOS", "frmrecibos", "", Modeless),
        picture("Picture9", "Cadastro de Membros", "Frmmembros", "Insert", Modal),
        picture("Picture10", " Cadastro de Obreiros", "frmcadobreiros", "pastores", Modal),
        picture("Picture11", " CADASTRO TORVESAN", "frmtorvesan", "", Modeless),

        button("CommandButton5", "  DIZIMOS", "frmdizimos", "DIZIMO", Modal),
        button("cmdcandidatos", "CANDIDATOS", "frmcandidato", "", Modal),
        button("CMDOBREIROS", "OBREIROS", "frmcadobreiros", "pastores", Modal),
        button("CMDMEMBROS", "    MEMBROS", "Frmmembros", "Insert", Modal),
        button("CommandButton1", "  RECIBOS", "frmrecibos", "", Modeless),
        button("CommandButton2", "CONTAS RECEBER", "frmreceber", "crc", Modeless),
        button("CommandButton3", "CONTAS A PAGAR", "frmpagar", "cpg", Modeless),
        button("CommandButton4", "  LANÇAMENTOS", "frmlancamentos", "lancamento", Modal),
        button("CommandButton6", "   CONGREGAÇÃO", "frmcongregacao", "congregacao", Modal),
    };
}

} // namespace

const std::vector<Binding>& bindings()
{
    // A function-local static, built on the first call and, since C++11, safe to initialise from
    // any thread; the reference returned here and the pointers findBinding returns stay valid for
    // the rest of the run.
    static const std::vector<Binding> table = buildTable();
    return table;
}

// A linear scan with exact comparison, accents and & included; null when no entry of that place
// has that name.
const Binding* findBinding(Place place, const QString& entry)
{
    for (const Binding& b : bindings())
        if (b.place == place && b.entry == entry) return &b;
    return nullptr;
}

// Of the menu entries, only Comissão Fiscal, Cadastro de Usuarios, Login, Bloquear and the
// top-level Sair are offered as delivered, while every toolbar, picture and button entry is; the
// offer_all_entries setting turns the rest on.
bool isOffered(const Binding& b) { return b.offered || Settings::instance().flag("offer_all_entries"); }

// Nothing and Separator are never available, so they stay disabled even when offer_all_entries is
// set; the other shell actions are always available.
bool isAvailable(const Binding& b)
{
    switch (b.action) {
    case Action::Open: return ScreenRegistry::instance().has(b.screen);
    case Action::Nothing:
    case Action::Separator: return false;
    default: return true;
    }
}

bool rightGranted(const Binding& b)
{
    // An empty right, as for frmmissao or frmrecibos, skips the users file altogether, so no read
    // error can arise.
    if (b.right.isEmpty()) return true;
    bool granted = false;
    try {
        // Read on every press rather than kept, so a change to the user's rights takes effect on
        // the next click.
        granted = readRight(UsuarioAtual(), b.right);
    } catch (const Error& e) {
        // The legacy entries had no trap here; the user is told why nothing opened.
        if (e.number() == Error::kNoCurrentRecord)
            MsgBox("Não foi possível verificar seu direito de acesso: o usuário \"" + UsuarioAtual() +
                       "\" não está mais cadastrado.",
                   Buttons::Ok, Icon::Warning, b.refusalTitle);
        else
            MsgBox("Não foi possível ler seus direitos de acesso no arquivo de usuários.\n" + e.description(),
                   Buttons::Ok, Icon::Warning, b.refusalTitle);
        // Any read error counts as a refusal; the message tells a user no longer registered apart
        // from other failures.
        return false;
    }
    // Reached only when the right was read; the error branches above have already shown their own
    // message.
    if (!granted) MsgBox(kSemDireito, Buttons::Ok, Icon::Warning, b.refusalTitle);
    return granted;
}

bool openBinding(const Binding& b)
{
    // It does not test isOffered or isAvailable; non-Open actions return false before any right is
    // read, and the registry's answer is returned as is.
    if (b.action != Action::Open || !rightGranted(b)) return false;
    return ScreenRegistry::instance().show(b.screen, b.mode);
}

} // namespace orv::shell
