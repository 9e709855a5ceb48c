#include "platform/db/database.h"
#include "platform/ui/pagedquery.h"
#include "support/fixture.h"

using namespace orv;
using namespace orv::test;

// A grid read a page at a time: every row once, in key order across pages, with or without a
// condition.
TEST_F(OrvelaTest, APagedGridReadsEveryRowOnceWithOrWithoutACondition)
{
    db::execute(DataFile::Main, "CREATE TABLE linha (n INTEGER PRIMARY KEY, nome TEXT) STRICT");
    for (int n = 1; n <= 7; ++n)
        db::execute(DataFile::Main, "INSERT INTO linha (n, nome) VALUES (?, ?)", {n, "L" + QString::number(n)});
    const auto ler = [](const QString& condicao, const QVariantList& valores) {
        PagedQuery grade(DataFile::Main, "linha", "n", {{"NOME", "nome"}}, 3);
        grade.query(condicao, valores);
        while (grade.canFetchMore({})) grade.fetchMore({});
        QStringList nomes;
        for (int r = 0; r < grade.rowCount(); ++r) nomes << grade.valueAt(r, 0).toString();
        return nomes;
    };
    EXPECT_EQ(ler({}, {}), (QStringList{"L1", "L2", "L3", "L4", "L5", "L6", "L7"}));
    EXPECT_EQ(ler("n > ?", {4}), (QStringList{"L5", "L6", "L7"}));
}
