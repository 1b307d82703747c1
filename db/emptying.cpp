#include "db/emptying.h"

#include "db/kisadata.h"

namespace {

void deleteAll(tbl::Table& table) {
    tbl::ControlsDisabled quiet(table);
    table.first();
    while (!table.isEmpty()) table.deleteRecord();
}

}  // namespace

void emptyDatabase(TKisadata& data) {
    {
        tbl::Batch batch(data.db);
        deleteAll(data.Table1);
        deleteAll(data.Table6);
        deleteAll(data.Table3);
        data.Table6.append();
        data.Table6Kokoonpano->setAsString(QStringLiteral("Perus"));
        data.Table6.post();
    }
    data.Table3.append();
}
