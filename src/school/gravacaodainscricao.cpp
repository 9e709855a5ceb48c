// The registration desk's save (SALVAR), its change (ALTERA) and what follows them: the boxes a write can store, the
// registration held after a save of unknown outcome, the desk as after a stored registration.
#include "school/blocoinscricao.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/asstored.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/savenotice.h"
#include "school/inscricaocomum.h"
#include "school/parcelas.h"
#include "school/mesadelinhas.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <algorithm>

namespace orv {

using inscricao::CampoCarregado;
using inscricao::kCarregados;
using inscricao::kCupom;
using inscricao::kNomeMantido;
using inscricao::kZeb;
using inscricao::semQuantia;

namespace {

// The named fields of a saved registration in writing order: the box each comes from and what an
// empty box takes (shown on the desk too). The number, its copy and the date are the save's own.
struct CampoGravado {
    const char* campo;
    const char* caixa;
    const char* padrao;
};
constexpr CampoGravado kGravados[] = {
    {"Descricao", "txtdescricao", "."},
    {"cliente", "txtnome", "."},
    {"fone", "txttelefone", "."},
    {"recebido", "txtrecebido", nullptr},
    {"troco", "txttroco", nullptr},
    {"totalcupom", "txtTotal", nullptr},
    {"endereco", "txtendereco", "."},
    {"Sexo", "txtsexo", "MASC"},
    {"nascimento", "txtnascimento", nullptr},
    {"profissao", "TXTPROFISSAO", "."},
    {"cargo", "txtcargo", "."},
    {"cargoid", "txtregnum", nullptr},
    {"CPF", "txtcpf", "."},
    {"rg", "txtrg", "."},
    {"bairro", "txtbairro", "."},
    {"cep", "txtcep", "."},
    {"cidade", "txtcidade", "."},
    {"email", "txtemail", "."},
    {"IGREJA", "txtigreja", "."},
    {"dirige", "txtdirige", "."},
    {"congregacao", "txtcongregacao", "."},
    {"caravana", "txtcaravana", "."},
    {"qual", "txtqual", "."},
    {"pagamento", "txtpagamento", "."},
    {"sinal", "txtsinal", "."},
    {"saldo", "txtsaldo", "."},
    {"avista", "txtavista", "."},
    {"pag1", "txt1pag", nullptr},
    {"pag2", "txt2pag", nullptr},
    {"pag3", "txt3pag", nullptr},
    {"obs", "txtobs", "."},
    {"caravanacod", "txtcaravanacod", "0"},
    {"materialcod", "txtmaterialcod", "0"},
    {"material", "txtmaterial", "Não"},
    {"parcelas", "txtnumeroparcelas", "0"},
    {"datapar", "txtdatacon", nullptr},
    {"uf", "TXTUF", "."},
};

// What "ALTERA" writes, in its order; fields not named here come from the save's table. The birth date
// shown is written too; the number stays the registration's.
constexpr const char* kAlterados[] = {
    "Descricao",   "fone",       "endereco", "Sexo",        "nascimento", "profissao",   "cargo",  "cargoid",
    "CPF",         "rg",         "bairro",   "cep",         "cidade",     "email",       "IGREJA", "dirige",
    "congregacao", "caravana",   "qual",     "pagamento",   "sinal",      "saldo",       "avista", "pag1",
    "pag2",        "pag3",       "obs",      "caravanacod", "material",   "materialcod", "Qtde",   "Descricao",
    "preco",       "totalcupom", "sinal",    "saldo",       "parcelas",   "datapar",     "uf"};
// Of those, the line's own: written to the line shown; the others to every line of the registration.
const QString kDaLinha[] = {QStringLiteral("Descricao"), QStringLiteral("Qtde"), QStringLiteral("preco")};

QString caixaDoCampo(const QString& campo)
{
    static const QHash<QString, QString> proprias{
        {"qtde", "txtquantidade"}, {"preco", "txtpreco"}, {"norcamento", "txtorcamento"}};
    if (proprias.contains(campo.toLower())) return proprias.value(campo.toLower());
    for (const CampoGravado& c : kGravados)
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) return c.caixa;
    return {};
}

} // namespace

bool BlocoInscricao::tocada(QWidget* caixa, bool alteracao) const
{
    return !alteracao || !m_carregadas.contains(caixa) || m_carregadas.value(caixa) != boxText(caixa);
}

bool BlocoInscricao::caixasGravaveis(int parcelas, bool alteracao)
{
    // What the clerk left as a load by name showed it, ALTERA writes back as it is stored.
    const auto quantia = [&](QLineEdit* c) {
        return semQuantia(c->text()) || !tocada(c, alteracao) || holdsAmount(c, true);
    };
    // The total first: the down payment is compared with it.
    if (!quantia(mesa->txtTotal)) return false;
    // A down payment typed and not yet taken into the balance is taken as leaving its box takes it.
    if (tocada(txtsinal, alteracao) && !(m_sinalDigitado ? conferirSinal() : sinalEQuantia())) return false;
    // No instalment is below zero.
    if (!sinalCabeNoTotal()) return false;
    saldoDaTela(alteracao);
    if (tocada(txtsaldo, alteracao) && !saldoGravavel(parcelas)) return false;
    if (!quantia(txtavista)) return false;
    // ALTERA also writes the package's count and unit price from their boxes.
    if (alteracao && (!quantia(mesa->txtquantidade) || !quantia(mesa->txtpreco))) return false;
    for (MaskedBox* d : {txtnascimento, txt1pag, txt2pag})
        if (!d->isEmpty() && tocada(d, alteracao) && !holdsRealDate(d)) return false;
    // The first due date dates the instalments: a real one whenever one is posted.
    const bool semVencimento = txtdatacon->isEmpty() && parcelas < 1;
    if (!semVencimento && tocada(txtdatacon, alteracao) && !holdsRealDate(txtdatacon)) return false;
    return true;
}

bool BlocoInscricao::saldoDigitado() const { return txtsaldo->text() != m_saldoMostrado; }

void BlocoInscricao::saldoDaTela(bool alteracao)
{
    // A balance the clerk typed over stands; ALTERA leaves one as stored while neither figure it follows changed.
    if (saldoDigitado() || (alteracao && !tocada(txtsinal, true) && !tocada(mesa->txtTotal, true))) return;
    mostrarSaldo(escola::lerQuantia(mesa->txtTotal->text()));
}

escola::TermosDasParcelas BlocoInscricao::termosDaTela() const
{
    escola::TermosDasParcelas t;
    t.contagem = int(escola::numeroInicial(txtnumeroparcelas->currentText()));
    t.saldo = amountIn(txtsaldo->text()).value_or(0);
    t.primeiroVencimento = ptbr::parseDate(txtdatacon->maskedText());
    t.nome = txtnome->currentText();
    t.fone = txttelefone->text();
    t.forma = txtpagamento->currentText();
    t.dataDaInscricao = txtdata3->date();
    return t;
}

void BlocoInscricao::mostrarComoGravadas(const QList<QLineEdit*>& caixas, bool alteracao)
{
    for (QLineEdit* c : caixas)
        if (const auto v = amountIn(c->text()); v && tocada(c, alteracao)) c->setText(ptbr::formatAmount(*v));
}

void BlocoInscricao::Salvar()
{
    // A registration stored without its instalments: this press completes it, storing the desk whole.
    if (m_parcelasPendentes) {
        alterar(false);
        return;
    }
    const SaveInDoubt::Press prensa = m_inscricaoIncerta.press();
    if (!m_inscricaoIncerta.mayStore([this](const QString& gravado) { inscricaoGravada(gravado.toLongLong()); },
                                     inscricaoMudadaDepois()))
        return;
    // A registration held as stored is changed by ALTERA: SALVAR would store it a second time.
    if (m_inscricaoRetida) {
        MsgBox(QString("A inscrição Nº %1 já está gravada. Para gravar nela o que foi mudado na tela, clique em %2; "
                       "para uma nova inscrição, clique em %3.")
                   .arg(*m_inscricaoRetida)
                   .arg(Command4->text(), Command8->text()),
               Buttons::Ok, Icon::Information, kZeb);
        return;
    }
    if (mesa->linhas() == 0) {
        MsgBox("Inscrição sem pacotes: confirme ao menos um pacote.", Buttons::Ok, Icon::None, kZeb);
        return;
    }
    // Nothing is numbered or asked for a box the save cannot store, nor for a balance it cannot post;
    // the balance follows the down payment shown, however the save is reached (F3 in its box too).
    if (!caixasGravaveis(int(escola::numeroInicial(txtnumeroparcelas->currentText())), false)) return;
    qint64 proposto = 0;
    if (!Guarded([&] { proposto = escola::proximaInscricao(); })) return;
    txtorcamento->setText(QString::number(proposto));
    txtnorcamento->setText(QString::number(proposto));
    if (MsgBox("Fechar Cupom Nº " + QString::number(proposto) + " ?", Buttons::YesNo, Icon::None, kZeb) != AnswerYes)
        return;

    escola::NovaInscricao nova;
    mostrarComoGravadas({txtsaldo, txtavista, mesa->txtTotal}, false);
    for (const CampoGravado& c : kGravados) {
        if (c.padrao && boxText(findBox(m_tela, c.caixa)).isEmpty()) setBoxText(findBox(m_tela, c.caixa), c.padrao);
        nova.campos.append({c.campo, lerCaixa(findBox(m_tela, c.caixa))});
    }
    nova.data = txtdata3->date();
    nova.linhas = linhasDaMesa();
    nova.estoque = mesa->retiradas();
    const escola::TermosDasParcelas termos = termosDaTela();

    qint64 numero = 0;
    // What this save stores, should its outcome not be known: the lines in the order of their rows, and its
    // instalments.
    m_gravando = {{}, {}, txtnome->currentText(), {}, nova};
    const QList<int> identidades = mesa->identidades(), marcas = mesa->marcas();
    for (int r = 0; r < mesa->linhas(); ++r)
        if (!mesa->gravada(r)) {
            m_gravando.identidades << identidades.value(r);
            m_gravando.marcas << marcas.value(r);
        }
    const bool salva = Guarded([&] {
        try {
            m_inscricaoIncerta.store([&] {
                numero = escola::salvarInscricao(
                    nova, [&](qint64 n) { return m_gravando.parcelas = escola::LancaParcelas(termos, n); });
            });
        } catch (const escola::InscricaoSemParcelas& e) {
            m_parcelasPendentes = e.pendentes;
            throw;
        }
        sayNumberSaved(QString::number(proposto), QString::number(numero), kCupom, kZeb);
    });
    if (m_parcelasPendentes) {
        // The registration and its stock are stored, its instalments none: the desk holds it as a load of it leaves
        // the form, for SALVAR (or ALTERA) to store what is changed on it meanwhile and post the instalments.
        m_gravando.parcelas.clear();
        mesa->linhasGravadas();
        txtorcamento->setText(QString::number(m_parcelasPendentes->numero));
        txtnorcamento->setText(txtorcamento->text());
        guardarInscricao(m_parcelasPendentes->numero, m_gravando.identidades, m_gravando.marcas);
        return;
    }
    if (salva) inscricaoGravada(numero);
}

escola::LinhaDePacote BlocoInscricao::linhaDaMesa(int r) const
{
    using C = MesaDeLinhas::Coluna;
    return {mesa->celula(r, C::ColCodigo), mesa->celula(r, C::ColQuant),    mesa->celula(r, C::ColDescricao),
            mesa->celula(r, C::ColTotal),  mesa->celula(r, C::ColUnitario), mesa->celula(r, C::ColCusto)};
}

QList<escola::LinhaDePacote> BlocoInscricao::linhasDaMesa() const
{
    QList<escola::LinhaDePacote> linhas;
    for (int r = 0; r < mesa->linhas(); ++r)
        if (!mesa->gravada(r)) linhas.append(linhaDaMesa(r));
    return linhas;
}

void BlocoInscricao::linhasRetidas(escola::AlteracaoDeInscricao& alteracao) const
{
    for (int r = 0; r < mesa->linhas(); ++r) {
        if (mesa->gravada(r)) continue;
        if (const auto guardada = mesa->gravadaComo(r); guardada && guardada->linha)
            alteracao.mudadas.append({*guardada, linhaDaMesa(r)});
        else alteracao.novas.append(linhaDaMesa(r));
    }
    alteracao.removidas = mesa->removidas();
    alteracao.estoque = mesa->retiradas();
}

LaterChanges BlocoInscricao::inscricaoMudadaDepois()
{
    // The name is the registration's key, which ALTERA keeps: typed over since, it goes back first.
    const QString nome = m_gravando.nome;
    const QString antes = txtnome->currentText() == nome
                              ? QString()
                              : QStringLiteral("o nome de uma inscrição não se altera: volte o nome a %1; ").arg(nome);
    return {[this](const QString& numero) { inscricaoRetida(numero.toLongLong()); },
            antes + SaveInDoubt::clickToStore(Command4->text())};
}

void BlocoInscricao::inscricaoRetida(qint64 numero)
{
    txtorcamento->setText(QString::number(numero));
    txtnorcamento->setText(txtorcamento->text());
    // The lines that save stored are the registration's rows; those changed, removed or added since are the desk's
    // still, for ALTERA to store.
    guardarInscricao(numero, m_gravando.identidades, m_gravando.marcas);
    // ALTERA checks the row against what that save stored in it: what another workstation changed there since is
    // not overwritten unseen.
    QSqlRecord comoGravada = loadedRow(m_tela);
    if (comoGravada.isEmpty()) return;
    const auto por = [&](const QString& campo, const QString& valor) {
        if (const int i = comoGravada.indexOf(campo); i >= 0) comoGravada.setValue(i, valor);
    };
    for (const auto& [campo, valor] : m_gravando.inscricao.campos) por(campo, valor);
    por("data", ptbr::toIso(m_gravando.inscricao.data));
    if (!m_gravando.inscricao.linhas.isEmpty()) {
        const escola::LinhaDePacote& l = m_gravando.inscricao.linhas.first();
        const std::pair<const char*, QString> daLinha[] = {{"produtoid", l.produtoid}, {"Qtde", l.Qtde},
                                                           {"Descricao", l.Descricao}, {"valortotal", l.valortotal},
                                                           {"preco", l.preco},         {"custo", l.custo}};
        for (const auto& [campo, valor] : daLinha) por(campo, valor);
    }
    setLoadedRow(m_tela, comoGravada);
}

bool BlocoInscricao::guardarInscricao(qint64 numero, const QList<int>& identidades, const QList<int>& marcas)
{
    return Guarded([&] {
        const auto linha = escola::inscricaoPorNumero(numero);
        if (!linha) throw Error::noCurrentRecord();
        mesa->guardarLinhas(identidades, marcas, escola::linhasGuardadas(DataFile::School, numero));
        // As a load by name of it, for ALTERA: what the load would show remembered for the comparison.
        m_carregadas.clear();
        for (const CampoCarregado& c : kCarregados)
            if (QWidget* caixa = findBox(m_tela, c.caixa)) m_carregadas.insert(caixa, (*linha)[c.campo]);
        m_linhaCarregada = linha->rowid;
        m_nomeCarregado = (*linha)["cliente"];
        setLoadedRow(m_tela, linha->lida);
        m_inscricaoRetida = numero;
    });
}

void BlocoInscricao::inscricaoGravada(qint64 numero)
{
    // The lines are stored with the stock they took.
    mesa->linhasGravadas();
    txtorcamento->setText(QString::number(numero));
    txtnorcamento->setText(QString::number(numero));
    // The slip screen takes the number and the date, and closes the desk.
    if (!ScreenRegistry::instance().show("frmimpressao1", ShowMode::Modeless)) m_tela->close();
}

void BlocoInscricao::AlteraInscricao() { alterar(true); }

void BlocoInscricao::alterar(bool perguntar)
{
    // The registration shown is changed: a name typed over its own would find another person's.
    if (m_linhaCarregada != 0 && !chaveMantida(m_nomeCarregado, txtnome->currentText(), txtnome, kNomeMantido)) return;
    // A registration stored without its instalments is held as stored, for the press that completes its save.
    const std::optional<escola::ParcelasPendentes> pendentes = m_parcelasPendentes;
    if (pendentes && !m_inscricaoRetida &&
        !guardarInscricao(pendentes->numero, m_gravando.identidades, m_gravando.marcas))
        return;
    // A registration held as stored takes the desk whole: its lines as the grid shows them, and its instalments
    // posted afresh from a balance they can follow. Another takes the line its boxes show.
    const std::optional<qint64> retida = m_inscricaoRetida;
    if (!caixasGravaveis(retida ? termosDaTela().contagem : 0, true)) return;
    // A line changed is a whole line, as "OK" takes it; another package, one there is.
    if (!retida && linhaTocada() && !mesa->linhaPreenchida()) return;
    if (!retida && tocada(mesa->txtdescricao, true) && !mesa->pacoteDaLinha()) return;
    if (txtnumeroparcelas->currentText().isEmpty()) txtnumeroparcelas->setEditText("0");
    const QString nome = txtnome->currentText();
    std::optional<escola::InscricaoAlterada> feita;
    Guarded([&] {
        std::optional<qint64> linha;
        if (m_linhaCarregada && nome == m_nomeCarregado && escola::linhaEDe(m_linhaCarregada, nome))
            linha = m_linhaCarregada;
        else if (retida) throw Error::deletedElsewhere(); // never another registration of the same name
        else linha = escola::primeiraLinhaDe(nome);
        if (!linha) return;
        if (perguntar && MsgBox("Confirma a Alteração da Inscrição  -  " + nome + "  ?", Buttons::YesNo, Icon::Question,
                                titulo::kVoved) != AnswerYes)
            return;
        mostrarComoGravadas({txtsaldo, txtavista, mesa->txtTotal, mesa->txtpreco}, true);
        escola::AlteracaoDeInscricao alteracao;
        for (const char* c : kAlterados) {
            const bool daLinha = std::find(std::begin(kDaLinha), std::end(kDaLinha), QString(c)) != std::end(kDaLinha);
            if (daLinha && retida) continue;
            (daLinha ? alteracao.linha : alteracao.inscricao).append({c, lerCaixa(findBox(m_tela, caixaDoCampo(c)))});
        }
        alteracao.saldoSegueOTotal = !saldoDigitado();
        const escola::TermosDasParcelas termos = termosDaTela();
        if (retida) {
            alteracao.linhasDe = retida;
            linhasRetidas(alteracao);
            alteracao.parcelas = escola::AlteracaoDeInscricao::Parcelas{m_gravando.parcelas, termos};
        }
        try {
            feita = escola::alterarInscricao(*linha, alteracao, loadedRow(m_tela));
        } catch (const escola::InscricaoSemParcelas& e) {
            // Stored as the desk shows it, the instalments still owed.
            m_parcelasPendentes = e.pendentes;
            retidaComoGravada(*retida);
            throw;
        } catch (const Error& e) {
            const int n = e.number();
            if (!pendentes || n == Error::kConnectionLost || n == Error::kChangedElsewhere ||
                n == Error::kDeletedElsewhere || n == Error::kNoCurrentRecord)
                throw;
            // Nothing of this press is stored: the registration stays as its save stored it, its instalments owed.
            throw escola::InscricaoSemParcelas(*pendentes, e, true);
        }
        if (retida && feita->numero == retida) {
            // The desk shows what is stored now, its lines each standing for its row, and a further change
            // compares with it.
            if (feita->parcelasSeguem) {
                escola::TermosDasParcelas postas = termos;
                postas.saldo = escola::lerQuantia(feita->saldo);
                m_gravando.parcelas = escola::LancaParcelas(postas, *retida);
            }
            retidaComoGravada(*retida);
        } else if (const auto agora = escola::inscricaoGravada(*linha)) {
            // The desk shows what is stored now, and a further change compares with it.
            for (const char* c : {"Descricao", "Qtde", "preco", "totalcupom", "saldo"})
                setBoxText(findBox(m_tela, caixaDoCampo(c)), (*agora)[c]);
            m_saldoMostrado = txtsaldo->text();
            if (agora->rowid == m_linhaCarregada) {
                setLoadedRow(m_tela, agora->lida);
                lembrarCarregadas();
            }
        }
    });
    // The stock boxes show what the change left.
    mesa->releEstoque();
    if (!feita || !feita->numero) return;
    // The save completed: said so, and the desk goes as after a save stored whole.
    const bool completada = pendentes && feita->numero == retida;
    if (completada) {
        m_parcelasPendentes.reset();
        avisarConclusao(*feita);
    }
    avisarParcelas(*feita);
    if (completada) inscricaoGravada(*retida);
}

void BlocoInscricao::retidaComoGravada(qint64 numero)
{
    mesa->linhasGravadas();
    if (!guardarInscricao(numero, mesa->identidades(), mesa->marcas())) return;
    // Its total (the sum of its stored lines) and balance as stored.
    for (QLineEdit* c : {mesa->txtTotal, txtsaldo}) c->setText(m_carregadas.value(c));
    m_saldoMostrado = txtsaldo->text();
}

bool BlocoInscricao::linhaTocada() const
{
    return tocada(mesa->txtdescricao, true) || tocada(mesa->txtquantidade, true) || tocada(mesa->txtpreco, true);
}

void BlocoInscricao::lembrarCarregadas()
{
    m_carregadas.clear();
    for (QWidget* c :
         std::initializer_list<QWidget*>{txtnascimento, txtsinal, txtsaldo, txtavista, txt1pag, txt2pag, txtdatacon,
                                         mesa->txtTotal, mesa->txtpreco, mesa->txtdescricao, mesa->txtquantidade})
        m_carregadas.insert(c, boxText(c));
}

} // namespace orv
