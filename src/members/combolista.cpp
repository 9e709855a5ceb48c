/*
 * Builds the combos the members screens use to choose from a table. One combo is made over a small
 * lookup table, taken from fonte(l). The other call points an existing SortedCombo at any table's
 * field. Both send failed reads to TrataErro.
 */
#include "members/combolista.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/room.h"

namespace orv::members {

SortedCombo* comboDaLista(QWidget* parent, const char* name, Lista l)
{
    const FonteDeLista f = fonte(l);
    SortedCombo* c =
        tableList(parent, name, {DataFile::Main, f.tabela, f.campo}, false, [](const Error& e) { TrataErro(e); });
    if (l == Lista::Mes) setContent(c, Content::Month);
    // A choice from the list is replaced in the edit box by what valorDaLista gives for that text.
    QObject::connect(c, &QComboBox::activated, c,
                     [c, l] { Guarded([&] { c->setEditText(valorDaLista(l, c->currentText())); }); });
    return c;
}

void listarDaTabela(SortedCombo* c, const QString& tabela, const QString& campo, int refazer)
{
    c->setSource({DataFile::Main, tabela, campo}, refazer);
    c->setOnError([](const Error& e) { TrataErro(e); });
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Only a field called "nome", in any letter case, gets name content.
    if (campo.compare("nome", Qt::CaseInsensitive) == 0) setContent(c, Content::Name);
}

} // namespace orv::members
