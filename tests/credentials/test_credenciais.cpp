#include "credenciaistest.h"
#include <QToolButton>

TEST_F(CredenciaisTest, TheLayoutTablesHoldTheGeneratedFieldsAndASetLeftAsItCameHoldsNoPosition)
{
    // The rows as the tables were made, every value stacked at the corner (the fixture's positions),
    // but for one set someone laid out: the upgrade clears the stand-ins and keeps that set.
    setLayout("configcredencial", "nomey3", 4444);
    // The upgrade runs piece by piece: each non-blank text between semicolons goes to db::execute
    // as one statement.
    const QString upgrade = db::readSchemaFile(db::schemaFolder(DataFile::Main) + "/110_layout_sem_posicoes.sql");
    for (const QString& sql : upgrade.split(';'))
        if (!sql.trimmed().isEmpty()) db::execute(DataFile::Main, sql);
    // Each of the three layout tables is checked the same way; its column order must match
    // camposDoLayout exactly, case aside.
    for (const Posicoes* p : {&posicoesDeMembros(), &posicoesDeObreiros(), &posicoesDeConvencao()}) {
        // The columns as a row of the table gives them (the server adds its rowid).
        db::Query q(DataFile::Main, QString("SELECT * FROM \"%1\"").arg(p->tabela));
        q.exec();
        ASSERT_TRUE(q.next());
        QStringList colunas;
        // Column names come from the query record, lowercased, with any rowid column dropped so
        // only the layout's own fields are compared.
        for (int i = 0; i < q.raw().record().count(); ++i)
            if (q.raw().record().fieldName(i).compare("rowid", Qt::CaseInsensitive) != 0)
                colunas << q.raw().record().fieldName(i).toLower();
        QStringList esperadas;
        for (const QString& c : camposDoLayout(*p)) esperadas << c.toLower();
        EXPECT_EQ(colunas, esperadas) << p->tabela.toStdString();
        // The upgrade leaves exactly one row per table.
        EXPECT_EQ(rowCount(DataFile::Main, p->tabela), 1);
        const int n = int(p->raizes.size());
        // Each of the five slots has a column and a line per value plus one font: ten member
        // values give 5 × 21 = 105 fields, fourteen minister values 5 × 29 = 145, as checked after
        // the loop.
        EXPECT_EQ(colunas.size(), 5 * (2 * n + 1));
        // A field's value, or -1 for none.
        const auto valor = [&](const QString& campo) {
            const QVariant v = db::scalar(DataFile::Main, QString("SELECT \"%1\" FROM \"%2\"").arg(campo, p->tabela));
            return v.isNull() ? -1.0 : v.toDouble();
        };
        for (int k = 1; k <= 5; ++k) {
            // Only slot 3 of the member table differs from the fixture layout, so only it keeps
            // its values.
            const bool mantido = p == &posicoesDeMembros() && k == 3;
            for (int i = 0; i < n; ++i) {
                const QString raiz = p->raizes[i].first;
                SCOPED_TRACE((p->tabela + " " + raiz + QString::number(k)).toStdString());
                EXPECT_EQ(valor(campoColuna(raiz, k)), mantido ? 300 : -1);
                // Kept lines are the fixture's slot 3 stack, 2 × 2880 + 200 × i (the fifth value:
                // 5760 + 800 = 6560), except the name, which keeps the 4444 set above.
                EXPECT_EQ(valor(campoLinha(raiz, k)), !mantido ? -1 : raiz == "nome" ? 4444 : 2 * 2880 + 200 * i);
            }
            // A kept slot keeps its font 8; every cleared slot's font is NULL too.
            EXPECT_EQ(valor(campoFonte(k)), mantido ? 8 : -1);
        }
        // The table itself refuses a text that is not a number.
        EXPECT_THROW(db::execute(DataFile::Main, QString("UPDATE \"%1\" SET \"fonte1\" = 'abc'").arg(p->tabela)),
                     Error);
    }
    EXPECT_EQ(camposDoLayout(posicoesDeMembros()).size(), 105);
    EXPECT_EQ(camposDoLayout(posicoesDeObreiros()).size(), 145);
    EXPECT_EQ(camposDoLayout(posicoesDeConvencao()).size(), 145);
}

TEST_F(CredenciaisTest, OneMemberCardIsTenValuesEachFontColumnLineSizeThenItsTextUnchanged)
{
    addMembroCompleto(7, "ANA");
    auto* f = folha();
    // With no argument folha opens the member sheet, titled Form1.
    EXPECT_EQ(f->windowTitle(), "Form1");
    // Choosing a name fills the slot's boxes from the row, on both faces of the card: txtficha1
    // and txtfichaverso1 both show the ficha.
    escolher(f, 1, "ANA");
    EXPECT_EQ(caixa(f, "txtficha1"), "7");
    EXPECT_EQ(caixa(f, "txtfichaverso1"), "7");
    // The printer starts with another font, so the checks below show that every value sets Arial 8
    // itself instead of using the printer's current font.
    printer.setFontName("Courier New");
    printer.setFontSize(30);
    pressionar(f, "Command1");
    // Ten texts and the closing EndDoc make exactly eleven calls, with nothing else between them.
    ASSERT_EQ(printer.calls.size(), 11u);
    EXPECT_EQ(printer.calls.back().kind, Call::EndDoc);
    const QStringList esperados = {"7", "ANA",        "CASADO ANA", "10/05/2004", "RG ANA",
                                   "7", "31/12/2026", "IGREJA ANA", "PE",         "SETOR ANA"};
    const auto t = textos();
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(kOrdemMembro[n].toStdString());
        EXPECT_EQ(t[n].fontName, "Arial");
        EXPECT_EQ(t[n].x, 300);
        EXPECT_EQ(t[n].y, 200 * n);
        EXPECT_EQ(t[n].fontSize, 8);
        EXPECT_FALSE(t[n].bold);
        EXPECT_EQ(t[n].text, esperados[n]);
    }
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CredenciaisTest, TheMinisterCardPrintsFourteenValuesInItsOwnOrder)
{
    addObreiro(3, "JOSÉ");
    // The minister sheet is opened by its screen name.
    auto* f = folha("FRMIDENTIDADEO");
    EXPECT_EQ(f->windowTitle(), "Credêncial Obreiro");
    escolher(f, 1, "JOSÉ");
    pressionar(f, "Command1");
    QStringList esperados;
    for (const QString& r : kOrdemObreiro)
        esperados << (r == "nome" ? "JOSÉ" : r == "ficha" ? "3" : r.toUpper() + " JOSÉ");
    QStringList impressos;
    for (const Call& c : textos()) impressos << c.text;
    EXPECT_EQ(impressos, esperados);
    EXPECT_EQ(printer.documents(), 1);
    // The fourteenth value sits at 200 × 13 = 2600.
    EXPECT_EQ(textos()[13].y, 200 * 13);
    // frmconfigo is loaded hidden by the print and never shown.
    ASSERT_NE(layoutCarregado("frmconfigo"), nullptr);
    EXPECT_FALSE(layoutCarregado("frmconfigo")->isVisible());
}

// On pre-printed card stock a value left empty on the register prints nothing: not the "." an empty
// box was saved as, nor the mask of an empty date. The sheet still shows them as stored.
TEST_F(CredenciaisTest, AMinistersEmptyValuesPrintNothingOnTheCard)
{
    // The empty boxes are stored as "." and the approval date as the empty date mask.
    inserir("obreiros", {{"Sistema", 4},
                         {"Ficha", "4"},
                         {"nome", "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA"},
                         {"cidade", "."},
                         {"uf", "."},
                         {"rumel", "."},
                         {"aprovado", "__/__/____"},
                         {"nascimento", "05/06/1970"},
                         {"rg", "12.345.678-9"}});
    auto* f = folha("FRMIDENTIDADEO");
    escolher(f, 1, "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    // The sheet's boxes keep the stored text; only the printed value is blanked.
    EXPECT_EQ(caixa(f, "txtcidade1"), ".");
    EXPECT_EQ(caixa(f, "txtaprovado1"), "__/__/____");
    pressionar(f, "Command1");
    QMap<QString, QString> impresso;
    const QList<Call> t = textos();
    ASSERT_EQ(t.size(), kOrdemObreiro.size());
    // Texts are keyed by their card position, which needs exactly one text per value, as asserted
    // above.
    for (int i = 0; i < t.size(); ++i) impresso[kOrdemObreiro[i]] = t[i].text;
    for (const char* vazio : {"cidade", "uf", "rumel", "aprovado"}) EXPECT_EQ(impresso[vazio], "") << vazio;
    EXPECT_EQ(impresso["nascimento"], "05/06/1970");
    EXPECT_EQ(impresso["rg"], "12.345.678-9");
    // A long name with accented letters prints whole.
    EXPECT_EQ(impresso["nome"], QStringLiteral("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA"));
}

TEST_F(CredenciaisTest, TheButtonsCarryTheirCaptionsAndASheetIsOneJobSlotBySlot)
{
    // For each sheet: the captions of its five card buttons and four sheet buttons, character for
    // character including their uneven spacing, and the values one card holds.
    const struct {
        const char* tela;
        QStringList cartao;
        QStringList folhas;
        int valores;
    } casos[] = {
        {"frmcredencial",
         {"Imprimir - 1", "Imprimir - 2", "Imprimir - 3", "Imprimir - 4", "Imprimir - 5"},
         {"Imprimir 1 - 2", "Imprimir 1 - 2 - 3", "Imprimir 1 - 2 -3 - 4", "Imprimir 1 - 2 - 3 - 4 - 5"},
         10},
        {"FRMIDENTIDADEO",
         {"Imprimir - 1", "Imprimir - 2", "Imprimir - 3", "Imprimir - 4", "Imprimir - 5"},
         {"Imprimir - 1 - 2", "Imprimir - 1 - 2 - 3", "Imprimir - 1 - 2 - 3 - 4", "Imprimir- 1 - 2 - 3 - 4 - 5"},
         14},
    };
    addMembroCompleto(1, "ANA");
    addMembroCompleto(2, "BIA");
    // Members and ministers are separate tables, so both sheets get an ANA and a BIA.
    addObreiro(1, "ANA");
    addObreiro(2, "BIA");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        auto* f = folha(c.tela);
        // Captions are read from the buttons named by nomesBotoesCartao and nomesBotoesFolha, in
        // slot order.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(f->botao(nomesBotoesCartao()[i])->text(), c.cartao[i]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f->botao(nomesBotoesFolha()[i])->text(), c.folhas[i]);
        escolher(f, 1, "ANA");
        escolher(f, 2, "BIA");
        // Calls from earlier cases are cleared so the count covers only this press.
        printer.calls.clear();
        // Command3 prints slots 1 and 2 as one job: two cards of values and a single EndDoc.
        pressionar(f, "Command3");
        ASSERT_EQ(int(printer.calls.size()), 2 * c.valores + 1);
        EXPECT_EQ(printer.documents(), 1);
        EXPECT_EQ(printer.calls.back().kind, Call::EndDoc);
        const auto t = textos();
        // Slot k's card starts at 2880 × (k − 1); for a minister card, i = 15 is slot 2's value 1
        // at 2880 + 200 = 3080.
        for (int i = 0; i < 2 * c.valores; ++i) EXPECT_EQ(t[i].y, 2880 * (i / c.valores) + 200 * (i % c.valores)) << i;
        // The name is the member card's second value and the minister card's first.
        const int nome = c.valores == 10 ? 1 : 0;
        EXPECT_EQ(t[nome].text, "ANA");
        EXPECT_EQ(t[c.valores + nome].text, "BIA");
        // Only the member sheet has the preview button.
        EXPECT_EQ(f->botao("cmdvisualiza") != nullptr, c.valores == 10);
        f->close();
    }
}

TEST_F(CredenciaisTest, EveryValueTakesItsOwnSlotsSet)
{
    const Posicoes& p = posicoesDeMembros();
    // layoutDistinto gives slot k's value n column k × 1000 + n × 10, a line one more and font k +
    // 0.5, so a value printed from the wrong set shows at once.
    layoutDistinto(p);
    addMembroCompleto(1, "ANA");
    auto* f = folha();
    for (int k = 1; k <= 5; ++k) escolher(f, k, "ANA");
    // Command8 prints all five slots, ten values each.
    pressionar(f, "Command8");
    auto t = textos();
    ASSERT_EQ(t.size(), 50);
    for (int k = 1; k <= 5; ++k)
        for (int n = 0; n < 10; ++n) {
            // Texts are slot-major: slot k, value n is index (k − 1) × 10 + n; slot 3's value 4 is
            // index 24 at column 3040.
            const Call& c = t[(k - 1) * 10 + n];
            SCOPED_TRACE(QString("slot %1 %2").arg(k).arg(kOrdemMembro[n]).toStdString());
            EXPECT_EQ(c.x, k * 1000 + n * 10);
            EXPECT_EQ(c.y, k * 1000 + n * 10 + 1);
            EXPECT_EQ(c.fontSize, k + 0.5);
        }

    // A change to fonte3 changes card 3 only; one to nomey5 moves only card 5's name.
    auto* layout = layoutCarregado();
    ASSERT_NE(layout, nullptr);
    layout->caixa("fonte3")->setText("14");
    layout->caixa("nomey5")->setText("9999");
    printer.calls.clear();
    pressionar(f, "Command8");
    const auto depois = textos();
    ASSERT_EQ(depois.size(), 50);
    for (int i = 0; i < 50; ++i) {
        const int k = i / 10 + 1, n = i % 10;
        EXPECT_EQ(depois[i].fontSize, k == 3 ? 14 : t[i].fontSize) << i;
        EXPECT_EQ(depois[i].y, k == 5 && n == 1 ? 9999 : t[i].y) << i;
        EXPECT_EQ(depois[i].x, t[i].x) << i;
    }
}

TEST_F(CredenciaisTest, WhatTheBoxesHoldIsPrintedTypedEditedOrTwiceAndEmptySlotsPrintEmpty)
{
    addMembroCompleto(1, "ANA");
    auto* f = folha();
    // A name typed without choosing fills nothing but is printed as the name.
    setBoxText(f->nome(1), "NOME DIGITADO");
    EXPECT_EQ(caixa(f, "txtficha1"), "");
    pressionar(f, "Command1");
    // Index 1 is the name in the member order.
    EXPECT_EQ(textos()[1].text, "NOME DIGITADO");

    // A hand edit is printed, and choosing the name again restores the stored value.
    escolher(f, 2, "ANA");
    // An edit after choosing: the sheet prints the box, not the row.
    setBoxText(f->caixa("txtrg2"), "RG À MÃO");
    printer.calls.clear();
    pressionar(f, "Command2");
    EXPECT_EQ(textos()[4].text, "RG À MÃO");
    // rg is value 4 of slot 2: 2880 + 4 × 200 = 3680.
    EXPECT_EQ(textos()[4].y, 2880 + 800);
    escolher(f, 2, "ANA");
    EXPECT_EQ(caixa(f, "txtrg2"), "RG ANA");
    // The edit never reaches the register.
    EXPECT_EQ(storedRow(DataFile::Main, "membros", "Ficha", "1")["rg"], "RG ANA");

    // One member in two slots: printed twice, each at its slot's set.
    escolher(f, 4, "ANA");
    printer.calls.clear();
    // Command6 prints slots 1 to 4, forty texts in one document.
    pressionar(f, "Command6");
    auto t = textos();
    ASSERT_EQ(t.size(), 40);
    EXPECT_EQ(t[11].text, "ANA");
    EXPECT_EQ(t[11].y, 2880 + 200);
    EXPECT_EQ(t[31].text, "ANA");
    EXPECT_EQ(t[31].y, 3 * 2880 + 200);
    // Slot 3, never filled, prints empty texts at its positions.
    for (int i = 20; i < 30; ++i) EXPECT_EQ(t[i].text, "") << i;
    // Empty slot 3 still starts at 2 × 2880 = 5760.
    EXPECT_EQ(t[20].y, 2 * 2880);
    EXPECT_EQ(printer.documents(), 1);
}

TEST_F(CredenciaisTest, ASheetOfThreeWithOnlySlotThreeFilled)
{
    addMembroCompleto(1, "ANA");
    auto* f = folha();
    escolher(f, 3, "ANA");
    // Command4 prints slots 1 to 3; the two empty slots come first as twenty empty texts.
    pressionar(f, "Command4");
    const auto t = textos();
    ASSERT_EQ(t.size(), 30);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t[i].text, "");
    EXPECT_EQ(t[21].text, "ANA");
    // Slot 3's name at 2 × 2880 + 200 = 5960.
    EXPECT_EQ(t[21].y, 2 * 2880 + 200);
    EXPECT_EQ(printer.documents(), 1);
    // All three cards share one page: no NewPage call.
    for (const Call& c : printer.calls) EXPECT_NE(c.kind, Call::NewPage);

    printer.calls.clear();
    // Command5 prints slot 3's card alone: ten texts, its name at index 1.
    pressionar(f, "Command5");
    ASSERT_EQ(textos().size(), 10);
    EXPECT_EQ(textos()[1].text, "ANA");
}

TEST_F(CredenciaisTest, TheLayoutScreenPrintsUnsavedEditsStoresOnCloseAndOpensOnTheFirstRow)
{
    addMembroCompleto(1, "ANA");
    // A second row of the table, moved to by the navigator.
    const QString campos = camposDoLayout(posicoesDeMembros()).join(", ");
    db::execute(DataFile::Main,
                QString("INSERT INTO configcredencial (%1) SELECT %1 FROM configcredencial").arg(campos));
    // Only the newer row, the one with the largest rowid, gets slot 1's ficha at 5000, 6000 and
    // font 11.
    db::execute(DataFile::Main, "UPDATE configcredencial SET fichax1 = 5000, fichay1 = 6000, fonte1 = 11 "
                                "WHERE rowid = (SELECT MAX(rowid) FROM configcredencial)");
    auto* f = folha();
    escolher(f, 1, "ANA");

    // The menu shows frmconfig modeless, with no right asked.
    addUser("sem", "senha", {});
    loginAs("sem");
    auto* principal = screenAs<MDIPrincipal2>("MDIPrincipal2");
    QAction* entrada = principal->menuEntry("&Sistema > Configurar Cheque");
    ASSERT_NE(entrada, nullptr);
    EXPECT_TRUE(entrada->isEnabled());
    entrada->trigger();
    auto* layout = layoutCarregado();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->isVisible());
    // Nothing went through modal: the layout is shown modeless.
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_EQ(layout->windowTitle(), "Config");
    // It opens on the first row, showing the fixture's value.
    EXPECT_EQ(layout->caixa("fichax1")->text(), "300");
    // setor is value 9 of slot 5: 4 × 2880 + 9 × 200 = 13320.
    EXPECT_EQ(layout->caixa("setornomey5")->text(), QString::number(4 * 2880 + 9 * 200));

    // An edit prints at once, before it is stored.
    layout->caixa("fichax1")->setText("1.440");
    layout->caixa("fonte1")->setText("12,5");
    pressionar(f, "Command1");
    EXPECT_EQ(textos()[0].x, 1440);
    EXPECT_EQ(textos()[0].fontSize, 12.5);
    // The print leaves the table unchanged.
    EXPECT_EQ(naTabela("configcredencial", "fichax1").toDouble(), 300);

    // Moving to the second row stores the first; the second row is then used.
    ASSERT_TRUE(layout->proximo());
    EXPECT_EQ(naTabela("configcredencial", "fichax1").toDouble(), 1440);
    EXPECT_EQ(naTabela("configcredencial", "fonte1").toDouble(), 12.5);
    EXPECT_EQ(layout->caixa("fichax1")->text(), "5000");
    // The copied row kept the fixture's other values.
    EXPECT_EQ(layout->caixa("nomex1")->text(), "300");
    printer.calls.clear();
    layout->caixa("nomex1")->setText("700");
    layout->caixa("nomey1")->setText("800");
    pressionar(f, "Command1");
    // The print follows the row now shown together with its unsaved edits to the name.
    EXPECT_EQ(textos()[0].x, 5000);
    EXPECT_EQ(textos()[0].y, 6000);
    EXPECT_EQ(textos()[0].fontSize, 11);
    EXPECT_EQ(textos()[1].x, 700);
    EXPECT_EQ(textos()[1].y, 800);

    // Closing stores the shown row; reopening shows the first row again.
    layout->close();
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmconfig"));
    // The second row, found by its fichax1, holds the 700 typed before the close.
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT nomex1 FROM configcredencial WHERE fichax1 = 5000").toDouble(), 700);
    entrada->trigger();
    layout = layoutCarregado();
    ASSERT_NE(layout, nullptr);
    // Reopening starts again on the first row; 12.5 shows as "12,5".
    EXPECT_EQ(layout->caixa("fichax1")->text(), "1440");
    EXPECT_EQ(layout->caixa("fonte1")->text(), "12,5");
    // Neither navigation nor close added or removed rows.
    EXPECT_EQ(rowCount(DataFile::Main, "configcredencial"), 2);
}

TEST_F(CredenciaisTest, ALayoutLoadedHiddenByAPrintIsShownByTheMenuWithItsRowAndValues)
{
    addMembroCompleto(1, "ANA");
    auto* f = folha();
    escolher(f, 1, "ANA");
    pressionar(f, "Command1");
    auto* layout = layoutCarregado();
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->isVisible());
    // The shown row is noted before the menu is used, to check it is not reloaded.
    const qint64 linha = layout->linhaMostrada();
    EXPECT_GT(linha, 0);
    layout->caixa("nomex1")->setText("4321"); // as if typed while it was on view earlier
    screenAs<MDIPrincipal2>("MDIPrincipal2")->menuEntry("&Sistema > Configurar Cheque")->trigger();
    // The menu reuses the loaded screen rather than making a new one, so row and typed text both
    // survive.
    EXPECT_EQ(layoutCarregado(), layout);
    EXPECT_TRUE(layout->isVisible());
    EXPECT_EQ(layout->linhaMostrada(), linha);
    EXPECT_EQ(layout->caixa("nomex1")->text(), "4321");
}

TEST_F(CredenciaisTest, ALayoutValueTheTableRefusesIsReportedAndTheTypedTextStays)
{
    screenAs<MDIPrincipal2>("MDIPrincipal2")->menuEntry("&Sistema > Configurar Cheque")->trigger();
    auto* layout = layoutCarregado();
    ASSERT_NE(layout, nullptr);
    // Typed as the user types it, and the next row asked for: the box is named as the screen shows it.
    layout->activateWindow();
    QApplication::setActiveWindow(layout);
    const QString mostrado = layout->caixa("ufcongx1")->text();
    userClick(layout->caixa("ufcongx1"));
    layout->caixa("ufcongx1")->selectAll();
    userTypes(layout, "abc");
    prompter.clear();
    // Asking for the next row stores the shown one, which refuses the text.
    userClick(layout->findChild<QToolButton*>("cmdproximo"));
    // The message names the box by the screen's captions: Config, the slot as two digits, the
    // value, then Coluna for a column or Linha for a line.
    EXPECT_EQ(prompter.texts(), QStringList{"O valor \"abc\" de Config, 01, UF Cong, Coluna não é um número; a "
                                            "posição não foi gravada."});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "Orvela");
    // Focus goes back to the refused box.
    EXPECT_TRUE(layout->caixa("ufcongx1")->hasFocus());
    layout->caixa("ufcongx1")->setText(mostrado);

    layout->caixa("nomey3")->setText("abc");
    // gravar returns false on a refused value and leaves the text as typed.
    EXPECT_FALSE(layout->gravar());
    EXPECT_EQ(prompter.lastText(),
              "O valor \"abc\" de Config, 03, Nome, Linha não é um número; a posição não foi gravada.");
    EXPECT_EQ(layout->caixa("nomey3")->text(), "abc");
    // Neither a move nor a close goes on: the screen stays with the typed text.
    EXPECT_FALSE(layout->proximo());
    layout->close();
    EXPECT_TRUE(ScreenRegistry::instance().isLoaded("frmconfig"));
    EXPECT_TRUE(layout->isVisible());
    // The table keeps slot 3's name line from the fixture, 2 × 2880 + 200 = 5960.
    EXPECT_EQ(naTabela("configcredencial", "nomey3").toDouble(), 2 * 2880 + 200);
    // An emptied box stores no value.
    layout->caixa("nomey3")->setText("");
    // With nothing refused, the close goes through and unloads the screen.
    layout->close();
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmconfig"));
    EXPECT_TRUE(db::scalar(DataFile::Main, "SELECT nomey3 FROM configcredencial").isNull());
}

// The shown layout row is stored only over what it showed: a row another workstation changed or deleted since
// is not overwritten; that is said, the screen stays and shows the row as it is now, and can then be closed or
// the edit typed over it and stored.
TEST_F(CredenciaisTest, ALayoutRowAnotherWorkstationChangedIsNotOverwrittenAndShowsAsItIsNow)
{
    // Messages for a row changed, and for one deleted, on another workstation after it was shown
    // here.
    const QString kAlterado = "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo "
                              "para ver a alteração antes de alterar.";
    const QString kExcluido = "Este registro foi excluído em outra estação depois que foi aberto aqui; ele não existe "
                              "mais.";
    QAction* entrada = screenAs<MDIPrincipal2>("MDIPrincipal2")->menuEntry("&Sistema > Configurar Cheque");
    entrada->trigger();
    auto* layout = layoutCarregado();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->caixa("fichax1")->text(), "300");
    // The other workstation changes the row after it was shown; fichax1 is not among the fields it
    // changes.
    otherWorkstationExec(DataFile::Main, "UPDATE configcredencial SET nomex1 = 777, fonte2 = 12.5");
    // Two rounds with the same edit: the first close is refused with kAlterado, and the second,
    // over the reloaded row, goes through with no message.
    for (const QStringList& textos : {QStringList{kAlterado}, QStringList{}}) {
        layout->caixa("fichax1")->setText("1.440");
        prompter.clear();
        layout->close();
        EXPECT_EQ(prompter.texts(), textos);
        if (!textos.isEmpty()) {
            // Refused: the other workstation's positions show, and only they are stored.
            EXPECT_TRUE(layout->isVisible());
            // The refusal reloads the row as stored now, dropping the typed 1440 and showing the
            // other workstation's 777 and 12.5.
            EXPECT_EQ(layout->caixa("fichax1")->text(), "300");
            EXPECT_EQ(layout->caixa("nomex1")->text(), "777");
            EXPECT_EQ(layout->caixa("fonte2")->text(), "12,5");
            // The refused close stored nothing.
            EXPECT_EQ(naTabela("configcredencial", "fichax1").toDouble(), 300);
        }
    }
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmconfig"));
    // After the second close the table holds this screen's 1440 beside the other workstation's
    // values.
    EXPECT_EQ(naTabela("configcredencial", "fichax1").toDouble(), 1440);
    EXPECT_EQ(naTabela("configcredencial", "nomex1").toDouble(), 777);
    EXPECT_EQ(naTabela("configcredencial", "fonte2").toDouble(), 12.5);

    // A row deleted meanwhile: said, and the screen, with no row left to show, closes.
    entrada->trigger();
    layout = layoutCarregado();
    ASSERT_NE(layout, nullptr);
    // The row vanishes while shown.
    otherWorkstationExec(DataFile::Main, "DELETE FROM configcredencial");
    layout->caixa("fichax1")->setText("2000");
    prompter.clear();
    layout->close();
    EXPECT_EQ(prompter.texts(), QStringList{kExcluido});
    // With the row gone the boxes are emptied.
    EXPECT_EQ(layout->caixa("fichax1")->text(), "");
    prompter.clear();
    // A second close, with no row to store, gives no message and unloads the screen.
    layout->close();
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmconfig"));
    EXPECT_EQ(rowCount(DataFile::Main, "configcredencial"), 0);
}

TEST_F(CredenciaisTest, ABadLayoutValueStopsThePressBeforeAnythingIsPrinted)
{
    addMembroCompleto(1, "ANA");
    // Each case gives a layout field, the text typed into it, the button pressed, whether the
    // press prints, the value then expected on the first printed name, and the box the refusal
    // names. Empty, non-numeric and negative values and a zero font are refused; a zero line is
    // accepted.
    const struct {
        const char* campo;
        const char* texto;
        const char* botao;
        bool imprime;
        double lido;
        const char* caixa; // the refused box as the layout screen shows it
    } casos[] = {
        {"nomey3", "", "Command8", false, 0, "03, Nome, Linha"},
        {"nomey3", "abc", "Command4", false, 0, "03, Nome, Linha"},
        {"nomex3", "-5", "Command5", false, 0, "03, Nome, Coluna"},
        {"fonte3", "0", "Command5", false, 0, "03, Fonte"},
        {"fonte3", "-1", "Command8", false, 0, "03, Fonte"},
        {"setornomey5", "x", "Command9", false, 0, "05, Setor, Linha"},
        {"nomex3", "1.440", "Command5", true, 1440, ""},
        {"fonte3", "12,5", "Command5", true, 12.5, ""},
        {"nomey3", "0", "Command5", true, 0, ""},
        {"nomey3", "abc", "Command3", true, 200, ""},
    };
    auto* f = folha();
    escolher(f, 3, "ANA");
    pressionar(f, "Command1"); // loads the layout hidden
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1 = \"%2\" on %3").arg(c.campo, c.texto, c.botao).toStdString());
        // Unloading drops the previous case's unsaved edit; after events are processed, Command1
        // loads the layout hidden again from the table, so each case starts from the stored
        // values.
        ScreenRegistry::instance().unload("frmconfig");
        QApplication::processEvents();
        pressionar(f, "Command1");
        layoutCarregado()->caixa(c.campo)->setText(c.texto);
        printer.calls.clear();
        prompter.clear();
        pressionar(f, c.botao);
        if (!c.imprime) {
            // A refused value stops the whole press: no printer call at all, even for slots with
            // good values, and one warning naming the box.
            EXPECT_TRUE(printer.calls.empty());
            ASSERT_EQ(prompter.calls.size(), 1u);
            EXPECT_EQ(prompter.last().text, "Configuração de impressão inválida: Config, " + QString(c.caixa));
            EXPECT_EQ(prompter.last().icon, Icon::Warning);
            EXPECT_EQ(prompter.last().title, "Orvela");
            continue;
        }
        EXPECT_TRUE(prompter.calls.empty());
        ASSERT_FALSE(textos().isEmpty());
        const QString campo = c.campo;
        const Call& nome = textos()[1]; // the name of the first slot printed
        if (campo == "nomex3") EXPECT_EQ(nome.x, c.lido);
        if (campo == "nomey3") EXPECT_EQ(nome.y, c.lido);
        if (campo == "fonte3") EXPECT_EQ(nome.fontSize, c.lido);
    }
}

TEST_F(CredenciaisTest, ChoosingANameThatIsGoneQuotedOrWithEmptyFields)
{
    addMembroCompleto(1, "ANA");
    // A name holding an apostrophe and double quotes, with only civil set.
    addMembro(2, "D'ÁVILA \"DUDU\"", {{"civil", "SOLTEIRO"}});
    addMembro(3, QString(2000, QChar(u'Ç')), {{"rg", "123"}});
    auto* f = folha();

    // An apostrophe is only a character of the name; a field without a value is an empty text.
    escolher(f, 1, "ANA");
    // Choosing again in a filled slot replaces all its boxes: fields the new row lacks become
    // empty instead of keeping ANA's.
    escolher(f, 1, "D'ÁVILA \"DUDU\"");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(caixa(f, "txtficha1"), "2");
    EXPECT_EQ(caixa(f, "txtcivil1"), "SOLTEIRO");
    EXPECT_EQ(caixa(f, "txtrg1"), "");
    EXPECT_EQ(caixa(f, "txtigreja1"), "");

    // A name of 2,000 characters is printed as stored.
    escolher(f, 2, QString(2000, QChar(u'Ç')));
    EXPECT_EQ(caixa(f, "txtrg2"), "123");
    pressionar(f, "Command2");
    EXPECT_EQ(textos()[1].text, QString(2000, QChar(u'Ç')));

    // A name no row has any more: the message, and the whole slot emptied, name included.
    escolher(f, 3, "ANA");
    // The list is opened while ANA exists, then the row is deleted, so the choice names a row that
    // is gone.
    f->nome(3)->dropDown();
    db::execute(DataFile::Main, "DELETE FROM membros WHERE nome = 'ANA'");
    ASSERT_TRUE(f->nome(3)->choose("ANA"));
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Registro não existe !!!");
    EXPECT_EQ(prompter.last().title, "Orvela");
    for (const QString& r : kOrdemMembro) EXPECT_EQ(caixa(f, "txt" + r + "3"), "") << r.toStdString();
    EXPECT_EQ(caixa(f, "txtficha1"), "2"); // other slots untouched
}

TEST_F(CredenciaisTest, TheExactNameIsPreferredThenTheFirstEqualUnderTheTextRules)
{
    addMembro(1, "JOAO SILVA", {{"rg", "sem acento"}});
    addMembro(2, "JOÃO SILVA", {{"rg", "com acento"}});
    addMembro(3, "JOÃO SILVA", {{"rg", "homônimo"}});
    auto* f = folha();
    // Two rows match exactly; the first, ficha 2, is taken.
    f->escolher(1, "JOÃO SILVA");
    EXPECT_EQ(caixa(f, "txtrg1"), "com acento");
    // The unaccented spelling has its own exact row.
    f->escolher(1, "JOAO SILVA");
    EXPECT_EQ(caixa(f, "txtrg1"), "sem acento");
    // No row matches exactly; with case and the tilde ignored the first equal row, ficha 1, is
    // taken, and its stored name replaces the typed one.
    f->escolher(1, "joão silva");
    EXPECT_EQ(caixa(f, "txtrg1"), "sem acento");
    EXPECT_EQ(caixa(f, "txtnome1"), "JOAO SILVA");
}

TEST_F(CredenciaisTest, TheNameListIsSortedIgnoringCaseWithDuplicatesAndWithoutUnnamedRows)
{
    addMembro(1, "carla");
    addMembro(2, "Ana");
    addMembro(3, QVariant()); // no name
    addMembro(4, "BRUNO");
    addMembro(5, "");
    addMembro(6, "ana");
    addMembro(7, "Zélia");
    auto* f = folha();
    // Lists a slot's name items in order.
    auto itens = [&](int slot) {
        QStringList l;
        for (int i = 0; i < f->nome(slot)->count(); ++i) l << f->nome(slot)->itemText(i);
        return l;
    };
    // Only named rows are listed: the NULL and empty names are left out, while Ana and ana, equal
    // ignoring case, both stay.
    f->nome(2)->dropDown();
    EXPECT_EQ(itens(2), (QStringList{"Ana", "ana", "BRUNO", "carla", "Zélia"}));
    // Opening the list again reloads it instead of appending: still five.
    f->nome(2)->dropDown();
    EXPECT_EQ(itens(2).size(), 5);
    // A row added after the first opening appears in its sorted place on the next.
    addMembro(8, "Beto");
    f->nome(2)->dropDown();
    EXPECT_EQ(itens(2), (QStringList{"Ana", "ana", "Beto", "BRUNO", "carla", "Zélia"}));
    EXPECT_TRUE(prompter.calls.empty());

    addObreiro(1, "zeca");
    addObreiro(2, "Abel");
    // The minister sheet lists obreiros, not members.
    auto* o = folha("FRMIDENTIDADEO");
    o->nome(5)->dropDown();
    EXPECT_EQ(o->nome(5)->itemText(0), "Abel");
    EXPECT_EQ(o->nome(5)->count(), 2);
}

TEST_F(CredenciaisTest, ThePrinterFailureIsReportedAndWithoutPrinterTheSheetIsAPdf)
{
    addMembroCompleto(1, "ANA");
    auto* f = folha();
    escolher(f, 1, "ANA");

    // A printer whose every text raises Error 482, so the press must report the failure.
    class Quebrada : public RecordingPrinter {
    protected:
        void drawText(double, double, const QFont&, const QString&) override
        {
            throw Error(482, "Não foi possível imprimir na impressora padrão: parada");
        }
    } quebrada;
    Printer::install(&quebrada);
    pressionar(f, "Command1");
    Printer::install(&printer);
    // The error shows as its number, a dash and its text.
    EXPECT_EQ(prompter.lastText(), "482-Não foi possível imprimir na impressora padrão: parada");

    // With no printer installed the sheet is written as a PDF into outputDir, emptied first so
    // exactly one file is expected.
    Printer::install(nullptr);
    QDir(outputDir()).removeRecursively();
    pressionar(f, "Command3");
    Printer::install(&printer);
    const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString caminho = QDir(outputDir()).filePath(pdfs[0]);
    // The message gives the path with native separators.
    EXPECT_EQ(prompter.lastText(), "Impressão gravada em " + QDir::toNativeSeparators(caminho));
    // The PDF's text holds the card's values.
    const QString texto = pdfText(caminho);
    EXPECT_TRUE(texto.contains("IGREJA ANA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("10/05/2004"));
}

TEST_F(CredenciaisTest, TelaShowsTheFiveCardsAsTheSheetOfFivePrintsThem)
{
    addMembroCompleto(1, "ANA");
    addMembroCompleto(2, "BIA");
    auto* f = folha();
    escolher(f, 1, "ANA");
    escolher(f, 4, "BIA");
    // The preview draws the cards without printing.
    pressionar(f, "cmdvisualiza");
    EXPECT_TRUE(printer.calls.empty());
    auto* v = qobject_cast<VisualizacaoCartoes*>(f->visualizacao());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    // Command8 prints the same five slots, so each preview item must equal the printed text at its
    // index.
    pressionar(f, "Command8");
    const auto t = textos();
    ASSERT_EQ(v->itens().size(), t.size());
    for (int i = 0; i < t.size(); ++i) {
        EXPECT_EQ(v->itens()[i].x, t[i].x);
        EXPECT_EQ(v->itens()[i].y, t[i].y);
        EXPECT_EQ(v->itens()[i].tamanho, t[i].fontSize);
        EXPECT_EQ(v->itens()[i].texto, t[i].text);
    }
    // Something is drawn where card 4's name goes, and nothing below the last card.
    const QImage img = v->pagina(96);
    // Converts a rectangle in layout units to pixels at 96 per 1440 and reports whether any pixel
    // in it is not white.
    auto tinta = [&](double xTw, double yTw, double wTw, double hTw) {
        const QRect r(qRound(xTw * 96 / 1440), qRound(yTw * 96 / 1440), qRound(wTw * 96 / 1440),
                      qRound(hTw * 96 / 1440));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    EXPECT_TRUE(tinta(300, 3 * 2880 + 200, 600, 200));
    EXPECT_FALSE(tinta(0, 5 * 2880 + 200, 5000, 2000));
}

TEST_F(CredenciaisTest, ClosingASheetUnloadsItAndTheNextOpeningStartsEmpty)
{
    addMembroCompleto(1, "ANA");
    auto* f = folha();
    escolher(f, 1, "ANA");
    // Closing unloads the sheet.
    f->close();
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcredencial"));
    QApplication::processEvents();
    f = folha();
    EXPECT_EQ(caixa(f, "txtnome1"), "");
    EXPECT_EQ(caixa(f, "txtficha1"), "");
    // Closing touched no register row.
    EXPECT_EQ(rowCount(DataFile::Main, "membros"), 1);
}

TEST_F(CredenciaisTest, Carteira2OnTheRegistersOpensTheSheetsAfterTheAuthorizationPassword)
{
    addMembroCompleto(1, "ANA");
    addObreiro(1, "JOSÉ");
    // Each case gives a register screen, the password dialog its button shows first, the sheet
    // that follows, the name to choose and the values one card prints.
    const struct {
        const char* registro;
        const char* dialogo;
        const char* folha;
        const char* nome;
        int valores;
    } casos[] = {{"Frmmembros", "frmlogin5", "frmcredencial", "ANA", 10},
                 {"frmcadobreiros", "frmloginobreiros2", "FRMIDENTIDADEO", "JOSÉ", 14}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        printer.calls.clear();
        modal.shown.clear();
        // senhaCerta makes the authorization dialog accept the password.
        senhaCerta(c.dialogo);
        // The handler runs while the sheet is modal: it checks the sheet opens empty, chooses slot
        // 1, prints card 1 and closes it so the press returns.
        modal.on(c.folha, [this, c](QWidget* w) {
            auto* f = qobject_cast<FrmCredencial*>(w);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(caixa(f, "txtnome1"), "");
            escolher(f, 1, c.nome);
            pressionar(f, "Command1");
            f->close();
        });
        auto* registro = screenAs<RegisterScreen>(c.registro);
        ASSERT_TRUE(registro->Toolbar1->press("Carteira2"));
        // Dialog, then sheet, each shown modally in that order.
        EXPECT_EQ(modal.shown, (QStringList{c.dialogo, c.folha}));
        EXPECT_EQ(int(textos().size()), c.valores);
        EXPECT_EQ(printer.documents(), 1);
        registro->close();
    }
}

TEST_F(CredenciaisTest, TheMinisterSheetsCShowsItsLayoutScreenModally)
{
    // The member sheet has no Command10.
    EXPECT_EQ(folha("frmcredencial")->botao("Command10"), nullptr);
    auto* f = folha("FRMIDENTIDADEO");
    QPushButton* c = f->botao("Command10");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text(), "C");
    // The button sits inside Frame1.
    EXPECT_TRUE(f->findChild<QWidget*>("Frame1")->isAncestorOf(c));
    // The handler closes the layout at once so the click returns.
    modal.on("frmconfigo", [](QWidget* t) { t->close(); });
    c->click();
    EXPECT_EQ(modal.shown, QStringList{"frmconfigo"});
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CredenciaisTest, ASheetWhoseLayoutHasNoPositionsSaysSoAndOffersTheLayoutInsteadOfPrinting)
{
    // A new data file: no set of the layout holds a position.
    QStringList vazios;
    // Every layout field is set to NULL, as on a new data file.
    for (const QString& c : camposDoLayout(posicoesDeMembros())) vazios << "\"" + c + "\" = NULL";
    db::execute(DataFile::Main, "UPDATE configcredencial SET " + vazios.join(", "));
    addMembroCompleto(7, "ANA");
    auto* f = folha();
    escolher(f, 1, "ANA");
    const QString pergunta = "As posições de impressão do cartão 1 ainda não foram configuradas.\n"
                             "Deseja abrir a configuração (Config) agora?";
    // Answering No prints nothing and opens nothing.
    prompter.answers = {AnswerNo};
    pressionar(f, "Command1");
    EXPECT_EQ(prompter.lastText(), pergunta);
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_TRUE(printer.calls.empty());
    EXPECT_TRUE(modal.shown.isEmpty());

    // Yes: the layout screen, where the user sets the card's positions; the next press prints there.
    modal.on("frmconfig", [this](QWidget*) {
        FrmConfig* layout = layoutCarregado();
        ASSERT_NE(layout, nullptr);
        for (int n = 0; n < kOrdemMembro.size(); ++n) {
            typeText(layout->caixa(campoColuna(kOrdemMembro[n], 1)), "1.440");
            typeText(layout->caixa(campoLinha(kOrdemMembro[n], 1)), QString::number(720 + 300 * n));
        }
        typeText(layout->caixa("fonte1"), "9");
    });
    prompter.answers = {AnswerYes};
    // Yes asks the same question, then shows the layout modally instead of printing.
    pressionar(f, "Command1");
    EXPECT_EQ(prompter.lastText(), pergunta);
    EXPECT_EQ(modal.shown, QStringList{"frmconfig"});
    EXPECT_TRUE(printer.calls.empty());
    prompter.clear();
    // The next press asks nothing and prints with what was typed: the name, n = 1, at 1440 and 720
    // + 300 = 1020.
    pressionar(f, "Command1");
    EXPECT_TRUE(prompter.calls.empty());
    ASSERT_EQ(textos().size(), 10);
    EXPECT_EQ(textos()[1].text, "ANA");
    EXPECT_EQ(textos()[1].x, 1440);
    EXPECT_EQ(textos()[1].y, 1020);
    EXPECT_EQ(textos()[1].fontSize, 9);
    // Slot 2 was never laid out: a sheet of two says so for it.
    printer.calls.clear();
    prompter.answers = {AnswerNo};
    pressionar(f, "Command3");
    // With slot 1 now set, a sheet of two stops at slot 2 with the same question naming card 2.
    EXPECT_EQ(prompter.lastText(), QString(pergunta).replace("cartão 1", "cartão 2"));
    EXPECT_TRUE(printer.calls.empty());
}
