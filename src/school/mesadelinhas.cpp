#include "school/mesadelinhas.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/userinput.h"
#include "school/escola.h"
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {
const QString kObrigatorios = QStringLiteral("Campos Obrigatórios em Branco");

// A quantity or a price as the line reads it; ok false when the text is no pt-BR number.
double lerValor(const QString& texto, bool* ok)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        *ok = false;
        return 0;
    }
    return ptbr::parseAmount(t, ok);
}

qint64 retiradaDe(const QString& quantidade) { return qint64(escola::numeroInicial(quantidade)); }

// Where a line keeps whether it shows its record as stored (Qt::UserRole), its mark (the order it was last
// confirmed in), its identity (kept when it is changed) and the stored row it stands for with the package and
// quantity stored there.
constexpr int kOrdem = Qt::UserRole + 1;
constexpr int kIdentidade = Qt::UserRole + 2;
constexpr int kGravadaEm = Qt::UserRole + 3;
constexpr int kPacoteGravado = Qt::UserRole + 4;
constexpr int kQtdeGravada = Qt::UserRole + 5;
} // namespace

QString formatarValorDeLinha(const QString& texto)
{
    bool ok = false;
    const double v = lerValor(texto, &ok);
    return ok ? ptbr::formatAmount(v) : QString();
}

MesaDeLinhas::MesaDeLinhas(QWidget* tela, const ConfiguracaoDaMesa& config) : QObject(tela), m_config(config)
{
    const LookupSource produtos{config.arquivo, "produto", "nome"};
    txtdescricao = tableList(tela, "txtdescricao", produtos, true, [](const Error& e) { TrataErro(e); });
    txtdescricao->setSource(produtos, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtquantidade = named<QLineEdit>("txtquantidade", tela);
    txtpreco = named<QLineEdit>("txtpreco", tela);
    txtestoque1 = named<QLineEdit>("txtestoque1", tela);
    txtestoque = named<QLineEdit>("txtestoque", tela);
    // The package's stock as this desk will leave it: shown, never typed.
    for (QLineEdit* b : {txtestoque1, txtestoque}) b->setReadOnly(true);
    txtcustocupom = named<QLineEdit>("txtcustocupom", tela);
    txtcustocupom->setVisible(config.comCusto);
    txtprodutoID = named<QLineEdit>("txtprodutoID", tela);
    txtprodutoID->hide();
    txtTotal = named<QLineEdit>("txtTotal", tela);
    for (QLineEdit* b : {txtpreco, txtcustocupom, txtTotal}) setContent(b, Content::Amount);
    setContent(txtquantidade, Content::Quantity);
    Label14 = named<ElidedLabel>("Label14", tela);
    cmdCadItem = named<QPushButton>("cmdCadItem", "OK", tela);
    grdItens = named<QTableWidget>("grdItens", tela);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->verticalHeader()->hide();
    // The lines' grid shows once a line is added; its place stays, so nothing moves.
    keepPlaceWhenHidden({grdItens});
    Image3 = named<ClickLabel>("Image3", tela);
    Image3->setText(QStringLiteral("✖"));
    Image3->setToolTip(QStringLiteral("Excluir"));

    connect(txtdescricao, &QComboBox::activated, this, [this](int i) { escolherPacote(txtdescricao->itemText(i)); });
    connect(cmdCadItem, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(grdItens, &QTableWidget::cellClicked, this, [this](int r, int) { escolherLinha(r); });
    loadRowsReachedByKeys(grdItens, [this](int r) { escolherLinha(r); });
    connect(Image3, &ClickLabel::clicked, this, &MesaDeLinhas::excluirPelaImagem);
    txtpreco->installEventFilter(this);
    txtdescricao->installEventFilter(this);
    FormataGrid();
}

bool MesaDeLinhas::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtpreco && e->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, txtpreco, &QLineEdit::selectAll);
    } else if (o == txtpreco && e->type() == QEvent::FocusOut) {
        arredondarPreco();
    } else if (o == txtdescricao && e->type() == QEvent::FocusIn) {
        destacarLista(true);
    }
    return false;
}

void MesaDeLinhas::destacarLista(bool destacar)
{
    // Light green (&H80FF80) while the list has the focus; "OK" is then the default button.
    txtdescricao->setStyleSheet(destacar ? QStringLiteral("QComboBox { background-color: #80FF80; }") : QString());
    cmdCadItem->setDefault(destacar);
}

void MesaDeLinhas::setHabilitado(bool ok) { cmdCadItem->setEnabled(ok); }

bool MesaDeLinhas::enterConfirma(QWidget* foco) const
{
    if (!cmdCadItem->isDefault() || !cmdCadItem->isEnabled()) return false;
    if (m_config.enterConfirmaEmTodoCampo) return true;
    return foco && (foco == txtdescricao || txtdescricao->isAncestorOf(foco));
}

void MesaDeLinhas::FormataGrid()
{
    const bool custo = m_config.comCusto;
    grdItens->clear();
    grdItens->setRowCount(0);
    m_removidas.clear();
    grdItens->setColumnCount(custo ? 7 : 6);
    QStringList titulos{"", "Quant.", "Descrição", "Vr.Unitario", QString(21, ' ') + "Total", "codP"};
    if (custo) titulos << "custo";
    grdItens->setHorizontalHeaderLabels(titulos);
    // The widths in twips, at 15 twips a pixel; the code and cost columns are not shown.
    const int larguras[] = {80, 600, 3300, 1000, 1500, 0, 0};
    for (int c = 0; c < grdItens->columnCount(); ++c) {
        grdItens->setColumnWidth(c, larguras[c] / 15);
        grdItens->setColumnHidden(c, larguras[c] == 0);
    }
    fitHeadings(grdItens);
}

void MesaDeLinhas::limpar()
{
    m_modo = 1;
    m_total = 0;
    m_linhaEscolhida = -1;
}

int MesaDeLinhas::linhas() const { return grdItens->rowCount(); }

QString MesaDeLinhas::celula(int linha, Coluna c) const
{
    const QTableWidgetItem* i = grdItens->item(linha, c);
    return i ? i->text() : QString();
}

void MesaDeLinhas::escolherPacote(const QString& nome)
{
    Guarded([&] {
        const auto p = escola::pacote(m_config.arquivo, nome);
        if (!p) throw Error::noCurrentRecord();
        txtprodutoID->setText(p->produtoID);
        txtdescricao->setEditText(p->nome);
        txtpreco->setText(p->preco);
        txtquantidade->setText("1");
        mostrarEstoque(*p);
        txtcustocupom->setText(p->custo);
        Label14->setText(p->descricao);
        const QString preco = formatarValorDeLinha(p->preco);
        if (!preco.isEmpty()) txtpreco->setText(preco);
    });
}

void MesaDeLinhas::arredondarPreco()
{
    bool ok = false;
    const double v = lerValor(txtpreco->text(), &ok);
    // A price below zero stays as typed, for "OK" to refuse.
    if (!ok || v < 0) return;
    const double inteiro = std::floor(v + 0.5);
    txtpreco->setText(inteiro >= 1 ? QString::number(qint64(inteiro)) : QString());
}

bool MesaDeLinhas::linhaPreenchida()
{
    bool okQ = false, okP = false;
    const double quantidade = lerValor(txtquantidade->text(), &okQ);
    lerValor(txtpreco->text(), &okP);
    // A count or a price typed below zero is said as such: it is no blank.
    if (!holdsNoNegative(txtquantidade) || !holdsNoNegative(txtpreco)) return false;
    if (txtdescricao->currentText().trimmed().isEmpty() || !okQ || quantidade <= 0 || !okP) {
        MsgBox(kObrigatorios);
        return false;
    }
    return true;
}

std::optional<escola::Pacote> MesaDeLinhas::pacoteDaLinha()
{
    std::optional<escola::Pacote> pacote;
    if (!Guarded([&] {
            pacote = escola::pacote(m_config.arquivo, txtdescricao->currentText());
            if (!pacote) throw Error::noCurrentRecord();
        }))
        return std::nullopt;
    return pacote;
}

bool MesaDeLinhas::confirmar()
{
    bool ok = false;
    const double quantidade = lerValor(txtquantidade->text(), &ok);
    const double preco = lerValor(txtpreco->text(), &ok);
    const bool troca =
        m_modo == 2 && m_config.trocaLinhaEscolhida && m_linhaEscolhida >= 0 && m_linhaEscolhida < linhas();
    if (!linhaPreenchida()) return false;
    // The cost the line keeps for the registration: the package's when left empty, else an amount.
    if (m_config.comCusto && !holdsAmount(txtcustocupom, true)) return false;
    const std::optional<escola::Pacote> pacote = pacoteDaLinha();
    if (!pacote) return false;

    const QString precoTexto = ptbr::formatAmount(preco);
    grdItens->show();
    const auto custoDigitado = amountIn(txtcustocupom->text());
    const QString custo = custoDigitado ? ptbr::formatAmount(*custoDigitado) : pacote->custo;
    const double valorLinha = quantidade * preco;
    int linha = m_linhaEscolhida;
    auto escrever = [&](int c, const QString& t) { grdItens->setItem(linha, c, new QTableWidgetItem(t)); };
    if (troca) {
        escrever(ColDescricao, pacote->nome);
        escrever(ColQuant, txtquantidade->text());
        escrever(ColUnitario, precoTexto);
        escrever(ColTotal, ptbr::formatAmount(valorLinha));
        escrever(ColCodigo, pacote->produtoID);
        // Changed, a stored line shows its record otherwise until the next write stores it.
        grdItens->item(linha, ColNumero)->setData(Qt::UserRole, false);
        // The change done, the desk enters new lines again.
        m_modo = 1;
        m_linhaEscolhida = -1;
    } else {
        linha = grdItens->rowCount();
        grdItens->insertRow(linha);
        escrever(ColNumero, QString::number(linha + 1));
        escrever(ColQuant, txtquantidade->text());
        escrever(ColDescricao, pacote->nome);
        escrever(ColUnitario, precoTexto);
        escrever(ColCodigo, pacote->produtoID);
        escrever(ColTotal, ptbr::formatAmount(valorLinha));
        grdItens->item(linha, ColNumero)->setData(kIdentidade, ++m_criadas);
    }
    grdItens->item(linha, ColNumero)->setData(kOrdem, ++m_confirmadas);
    if (m_config.comCusto) escrever(ColCusto, custo);
    grdItens->setCurrentCell(linha, ColNumero);
    mostrarTotal(somaDasLinhas());
    esvaziarCaixas();
    // The package's stock with the line just confirmed taken.
    mostrarEstoque(*pacote);
    Label14->clear();
    emit linhaConfirmada();
    return true;
}

void MesaDeLinhas::esvaziarCaixas()
{
    txtdescricao->setEditText(QString());
    txtquantidade->clear();
    txtpreco->clear();
    txtcustocupom->clear();
}

double MesaDeLinhas::somaDasLinhas() const
{
    double soma = 0;
    for (int r = 0; r < linhas(); ++r) soma += escola::lerQuantia(celula(r, ColTotal));
    return soma;
}

void MesaDeLinhas::mostrarTotal(double total)
{
    m_total = total;
    txtTotal->setText(ptbr::formatAmount(total));
    emit totalMudou(total);
}

void MesaDeLinhas::escolherLinha(int linha)
{
    if (linha < 0 || linha >= linhas()) return;
    grdItens->setCurrentCell(linha, ColNumero);
    if (m_config.trocaLinhaEscolhida) m_modo = 2;
    m_linhaEscolhida = linha;
    txtdescricao->setEditText(celula(linha, ColDescricao));
    txtpreco->setText(celula(linha, ColUnitario));
    txtquantidade->setText(celula(linha, ColQuant));
    // MostraEstoqueGrade: the package's current stock.
    Guarded([&] {
        const auto p = escola::pacote(m_config.arquivo, celula(linha, ColDescricao));
        if (!p) throw Error::noCurrentRecord();
        mostrarEstoque(*p);
    });
}

qint64 MesaDeLinhas::estoqueDaMesa(const escola::Pacote& p) const
{
    qint64 naMesa = 0;
    for (const escola::MovimentoDeEstoque& m : retiradas())
        if (m.nome.compare(p.nome, Qt::CaseInsensitive) == 0) naMesa += m.retirada;
    return p.estoque - naMesa;
}

void MesaDeLinhas::mostrarEstoque(const escola::Pacote& p)
{
    txtestoque1->setText(QString::number(estoqueDaMesa(p)));
    txtestoque->setText(txtestoque1->text());
    m_pacoteDoEstoque = p.nome;
}

void MesaDeLinhas::releEstoque()
{
    if (m_pacoteDoEstoque.isEmpty() || txtestoque1->text().isEmpty()) return;
    Guarded([&] {
        // A package gone meanwhile leaves the boxes as they were.
        if (const auto p = escola::pacote(m_config.arquivo, m_pacoteDoEstoque)) mostrarEstoque(*p);
    });
}

bool MesaDeLinhas::gravada(int linha) const
{
    const QTableWidgetItem* i = grdItens->item(linha, ColNumero);
    return i && i->data(Qt::UserRole).toBool();
}

std::optional<escola::LinhaGuardada> MesaDeLinhas::gravadaComo(int linha) const
{
    const QTableWidgetItem* i = grdItens->item(linha, ColNumero);
    if (!i || i->data(kPacoteGravado).isNull()) return std::nullopt;
    return escola::LinhaGuardada{i->data(kGravadaEm).toLongLong(), i->data(kPacoteGravado).toString(),
                                 i->data(kQtdeGravada).toString()};
}

QList<escola::LinhaGuardada> MesaDeLinhas::removidas() const { return m_removidas; }

QList<escola::MovimentoDeEstoque> MesaDeLinhas::retiradas() const
{
    QList<int> naOrdem;
    for (int r = 0; r < linhas(); ++r)
        if (!gravada(r)) naOrdem << r;
    const auto ordem = [this](int r) { return grdItens->item(r, ColNumero)->data(kOrdem).toInt(); };
    std::stable_sort(naOrdem.begin(), naOrdem.end(), [&](int a, int b) { return ordem(a) < ordem(b); });
    QList<escola::MovimentoDeEstoque> l;
    for (int r : naOrdem) {
        // A stored line changed gives back what its record took, and takes what it holds now.
        if (const auto guardada = gravadaComo(r))
            l.append({guardada->pacote, -retiradaDe(guardada->quantidade), std::nullopt});
        l.append({celula(r, ColDescricao), retiradaDe(celula(r, ColQuant)), celula(r, ColUnitario)});
    }
    for (const escola::LinhaGuardada& g : m_removidas) l.append({g.pacote, -retiradaDe(g.quantidade), std::nullopt});
    return l;
}

void MesaDeLinhas::linhasGravadas()
{
    for (int r = 0; r < linhas(); ++r) {
        if (!grdItens->item(r, ColNumero))
            grdItens->setItem(r, ColNumero, new QTableWidgetItem(QString::number(r + 1)));
        QTableWidgetItem* i = grdItens->item(r, ColNumero);
        i->setData(Qt::UserRole, true);
        i->setData(kPacoteGravado, celula(r, ColDescricao));
        i->setData(kQtdeGravada, celula(r, ColQuant));
    }
    m_removidas.clear();
    releEstoque();
}

QList<int> MesaDeLinhas::marcas() const
{
    QList<int> m;
    for (int r = 0; r < linhas(); ++r)
        if (const QTableWidgetItem* i = grdItens->item(r, ColNumero)) m << i->data(kOrdem).toInt();
    return m;
}

QList<int> MesaDeLinhas::identidades() const
{
    QList<int> m;
    for (int r = 0; r < linhas(); ++r)
        if (const QTableWidgetItem* i = grdItens->item(r, ColNumero)) m << i->data(kIdentidade).toInt();
    return m;
}

void MesaDeLinhas::guardarLinhas(const QList<int>& identidades, const QList<int>& marcas,
                                 const QList<escola::LinhaGuardada>& gravadas)
{
    m_removidas.clear();
    // The rows a save stored are the last of its record (a receipt found by name has rows of its own before them).
    const int n = int(std::min({gravadas.size(), identidades.size(), marcas.size()}));
    const QList<escola::LinhaGuardada> suas = gravadas.mid(gravadas.size() - n);
    for (int k = 0; k < n; ++k) {
        QTableWidgetItem* i = nullptr;
        for (int r = 0; r < linhas() && !i; ++r)
            if (QTableWidgetItem* e = grdItens->item(r, ColNumero); e && e->data(kIdentidade).toInt() == identidades[k])
                i = e;
        if (!i) {
            m_removidas.append(suas[k]);
            continue;
        }
        i->setData(kGravadaEm, suas[k].linha);
        i->setData(kPacoteGravado, suas[k].pacote);
        i->setData(kQtdeGravada, suas[k].quantidade);
        i->setData(Qt::UserRole, i->data(kOrdem).toInt() == marcas[k]);
    }
    releEstoque();
}

void MesaDeLinhas::descartarLinhas()
{
    FormataGrid();
    limpar();
    releEstoque();
}

bool MesaDeLinhas::remover(const QString& pergunta)
{
    const int linha = grdItens->currentRow();
    if (linha < 0 || linha >= linhas()) return false;
    if (MsgBox(pergunta, Buttons::YesNo, Icon::Question, QStringLiteral("Atenção")) != AnswerYes) return false;
    const QString nome = celula(linha, ColDescricao);
    // A stored line leaves its record at the next write, which gives its stock back.
    if (const auto guardada = gravadaComo(linha)) m_removidas.append(*guardada);
    grdItens->removeRow(linha);
    // Both stock boxes show the package's stock without the line.
    Guarded([&] {
        if (const auto p = escola::pacote(m_config.arquivo, nome)) mostrarEstoque(*p);
    });
    m_modo = 1;
    m_linhaEscolhida = -1;
    mostrarTotal(somaDasLinhas());
    esvaziarCaixas();
    return true;
}

void MesaDeLinhas::excluir() { remover(QStringLiteral("Exclui este ítem?")); }

void MesaDeLinhas::excluirPelaImagem() { remover(QStringLiteral("Você tem certeza que deseja EXCLUIR este ítem?")); }

QComboBox* caixaDeLista(const QString& nome, const QStringList& itens, QWidget* pai)
{
    auto* c = named<QComboBox>(nome, pai);
    c->setEditable(true);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

namespace {
// A date typed over the one a date box shows replaces it digit by digit from its first position,
// with or without its slashes ("12/05/1980", "12051980", "1/5/1980"): a click into the box selects
// the whole date, and typing from its first position (after the click, Tab or Home) starts at the
// day. Each digit takes the place of the shown one; a slash ends the day or the
// month ("1/" is day 01), and a slash right after a complete day or month is the move already made.
// The box shows each step that makes a real date; a step that makes none (day 31 over a date in
// February) waits for the next digits. Typing elsewhere is the toolkit's own.
class DataDigitada : public QObject {
public:
    explicit DataDigitada(QDateEdit* d) : QObject(d), m_data(d) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
            m_porClique = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
            m_digitando = false;
            break;
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress: m_digitando = false; break;
        case QEvent::MouseButtonRelease:
            if (m_porClique) m_data->selectAll();
            m_porClique = false;
            break;
        case QEvent::KeyPress: return tecla(static_cast<QKeyEvent*>(e)->text());
        default: break;
        }
        return false;
    }

private:
    static constexpr int kTamanho[3] = {2, 2, 4}; // day, month, year
    static constexpr int kInicio[3] = {0, 3, 6};

    QLineEdit* texto() const { return m_data->findChild<QLineEdit*>(); }

    // The cursor before the first digit, or a selection from there (the whole date after a click,
    // the day after Tab).
    bool doInicio() const
    {
        const QLineEdit* t = texto();
        if (!t) return false;
        return t->hasSelectedText() ? t->selectionStart() == 0 : t->cursorPosition() == 0;
    }

    bool tecla(const QString& t)
    {
        const bool digito = t.size() == 1 && t[0].isDigit();
        if (!m_digitando) {
            if (!digito || !doInicio()) return false;
            m_digitando = true;
            m_mostrada = texto()->text().split('/');
            m_partes = {QString(), QString(), QString()};
            m_parte = 0;
            m_avancou = false;
        }
        if (digito) {
            m_partes[m_parte] += t;
            m_avancou = m_parte < 2 && m_partes[m_parte].size() == kTamanho[m_parte];
            if (m_avancou) ++m_parte;
        } else if (t == "/") {
            if (!m_avancou && m_parte < 2 && !m_partes[m_parte].isEmpty()) ++m_parte;
            m_avancou = false;
        } else {
            m_digitando = false;
            return false;
        }
        compor();
        if (m_parte == 2 && m_partes[2].size() == kTamanho[2]) m_digitando = false;
        return true;
    }

    // The date as typed so far over the one shown when typing began.
    void compor()
    {
        if (m_mostrada.size() != 3) return;
        QString p[3];
        for (int i = 0; i < 3; ++i) {
            if (i < m_parte) p[i] = m_partes[i].rightJustified(kTamanho[i], '0');
            else if (i == m_parte) p[i] = m_partes[i] + m_mostrada[i].mid(m_partes[i].size());
            else p[i] = m_mostrada[i];
        }
        const QDate d(p[2].toInt(), p[1].toInt(), p[0].toInt());
        if (d.isValid() && d >= m_data->minimumDate() && d <= m_data->maximumDate()) m_data->setDate(d);
        if (QLineEdit* t = texto()) t->setCursorPosition(kInicio[m_parte] + int(m_partes[m_parte].size()));
    }

    QDateEdit* m_data;
    bool m_porClique = false;
    bool m_digitando = false;
    QStringList m_mostrada; // day, month and year shown when typing began
    QStringList m_partes;   // what was typed of each
    int m_parte = 0;
    bool m_avancou = false; // a day or month just completed: a slash now is that move
};
} // namespace

QDateEdit* caixaDeData(const QString& nome, QWidget* pai)
{
    auto* d = named<QDateEdit>(nome, pai);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    auto* digitada = new DataDigitada(d);
    d->installEventFilter(digitada);
    // The click lands on the box's text.
    if (auto* texto = d->findChild<QLineEdit*>()) texto->installEventFilter(digitada);
    return d;
}

QString lerCaixa(QWidget* caixa)
{
    if (auto* d = qobject_cast<QDateEdit*>(caixa)) return ptbr::formatDate(d->date());
    return boxText(caixa);
}

void escreverCaixa(QWidget* caixa, const QString& valor)
{
    if (auto* d = qobject_cast<QDateEdit*>(caixa)) {
        const QDate data = ptbr::storedDate(valor);
        if (data.isValid()) d->setDate(data);
    } else {
        setBoxText(caixa, valor);
    }
}

} // namespace orv
