/*
 * Tests that a table can be closed and opened again without its field objects being replaced. The
 * field pointers were set when the module was made and are used here after each table was
 * reopened, so a table that built new fields would leave them stale. Each table is then edited
 * through those old pointers, and the result is read back both from the field and by SQL, which
 * shows that the pointers, masks, events and display formats still work on the real columns.
 */
#include <gtest/gtest.h>

#include "db/kisadata.h"
#include "workdir.h"

namespace {

// Reads the first column of the first row straight from the database, past the table objects. A
// value that only sat in a field's buffer would not be found here.
QVariant storedValue(TKisadata& data, const QString& sql) {
    tbl::Statement select(data.db, sql);
    EXPECT_TRUE(select.step()) << sql.toStdString();
    return select.column(0);
}

// Every table of the data module closed and opened again, as when the program ends its run or a
// command reads a table afresh: the field objects that the data module, its events and the
// windows hold still serve, with the properties the program gave them.
TEST(Reopen, TheDataModulesFieldsServeAfterEveryTableIsClosedAndOpenedAgain) {
    WorkDir dir;
    TKisadata data(dir.path());
    for (tbl::Table* table :
         {&data.Table1, &data.Table2, &data.Table3, &data.Table4, &data.Table5, &data.Table6}) {
        table->close();
        table->open();
    }

    EXPECT_EQ(data.Table1Kisanimi->asString(), "Vakioloki");
    EXPECT_EQ(data.Table3Gmt->asTime(), QTime(2, 0));
    // The full count shows that the reopened table has its rows again and not just its fields.
    EXPECT_EQ(data.Table4.recordCount(), 400);
    EXPECT_EQ(data.Table6Kokoonpano->asString(), "Perus");

    data.Table1.edit();
    data.Table1Kisanimi->setAsString("Kesäkisa");
    data.Table1.post();
    EXPECT_EQ(storedValue(data, "SELECT Kisanimi FROM main.kisa").toString(), "Kesäkisa");

    data.Table2.append();
    // Typed as in a grid, so the text passes through the edit mask, which makes it upper case. A
    // plain setAsString would not show whether the mask survived.
    data.Table2Kutsu->setEditText("oh9qzx");
    data.Table2Rsta->setAsString("59");
    // The report must already be 59 when the mode is set, because it is the mode's change event
    // that turns it into 599.
    data.Table2Mode->setAsString("CW");
    // The number serves two checks: the display format pads it to "091", and the lookup field
    // finds "Helsinki" by it.
    data.Table2Ohc->setAsFloat(91);
    data.Table2Qrb->setAsFloat(250);
    data.Table2.post();
    EXPECT_EQ(data.Table2Kutsu->asString(), "OH9QZX") << "the edit mask";
    EXPECT_FALSE(data.Table2Utc->isNull()) << "the call's change event";
    EXPECT_EQ(data.Table2Rsta->asString(), "599") << "the mode's change event";
    EXPECT_EQ(data.Table2Ohc->displayText(), "091");
    EXPECT_EQ(data.Table2Qrb->displayText(), "250 km");
    EXPECT_EQ(data.Table2kunta->asString(), "Helsinki");
    const int fields = data.Table2.fieldCount();
    // Compares addresses and not names. The data module's own pointer must be the object that the
    // table now holds, and these two fields must still come after the stored columns.
    EXPECT_EQ(&data.Table2.field(fields - 2), data.Table2Pist) << "calculated after the stored";
    EXPECT_EQ(&data.Table2.field(fields - 1), data.Table2kunta) << "looked up after the stored";
    EXPECT_EQ(storedValue(data, "SELECT Kutsu || ' ' || Rsta FROM kisarivi.kisarivi").toString(),
              "OH9QZX 599");

    data.Table3.edit();
    data.Table3Hasl->setAsFloat(1);
    data.Table3.post();
    EXPECT_EQ(storedValue(data, "SELECT Hasl FROM asema.asema").toDouble(), 1);

    data.Table5.append();
    // The number is given at the append, before a name is typed.
    EXPECT_FALSE(data.Table5Kuntanumero->isNull()) << "the new municipality's number";
    data.Table5Kunta->setAsString("Uusikylä");
    data.Table5.post();
    EXPECT_EQ(storedValue(data,
                          "SELECT count(*) FROM kunnat.kunnat WHERE Kunta = 'Uusikylä' "
                          "AND Kuntanumero IS NOT NULL")
                  .toInt(),
              1);

    data.Table6.edit();
    data.Table6Kutsu->setAsString("OH2XX");
    data.Table6.post();
    EXPECT_EQ(storedValue(data, "SELECT Kutsu FROM varustus.varustus").toString(), "OH2XX");
}

}  // namespace
