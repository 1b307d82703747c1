#include "db/emptying.h"

#include "db/kisadata.h"

namespace {

void deleteAll(tbl::Table& table) {
    tbl::ControlsDisabled quiet(table);
    table.first();
    while (!table.isEmpty()) table.deleteRecord();
}

}  // namespace

// All or nothing: a logbook emptied half-way is worse than either whole state.
void emptyDatabase(TKisadata& data) {
    tbl::Transaction emptying = data.transaction();
    deleteAll(data.Table1);
    deleteAll(data.Table6);
    deleteAll(data.Table3);
    data.Table6.append();
    data.Table6Kokoonpano->setAsString(QStringLiteral("Perus"));
    data.Table6.post();
    emptying.commit();
    data.Table3.append();
}
