/*
 * Checks how controls bound to a table field pass what the user enters to the field, and how they
 * show the field in return. A test puts one control between two plain line edits and works it with
 * keys. It then compares three places: the control's text, the table's field and edit state, and
 * the value in the file. An entry reaches the field first and the file only when the record is
 * posted, so the checks of the file come after a post or a move to another record.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "controls_fixture.h"
#include "platform/controls/db_check_box.h"
#include "platform/controls/db_combo_box.h"
#include "platform/controls/db_edit.h"
#include "platform/controls/db_label.h"
#include "platform/controls/db_lookup_combo_box.h"

namespace {

// A window with a plain line edit first, so that Tab leads into the bound control and on out
// of it, as the user moves between the controls of a form.
class FormTest : public ControlsTest {
  protected:
    // The base goes first: it makes the file, opens qso and kisa and starts collecting the error
    // messages.
    void SetUp() override {
        ControlsTest::SetUp();
        before = new QLineEdit(&window);
        layout->addWidget(before);
    }
    // Puts the control into the form and shows the window. The second line edit is created after
    // the control has joined the window, because Tab follows the order in which widgets joined it.
    // The window owns the control from then on.
    template <class Control>
    Control* add(Control* control) {
        layout->addWidget(control);
        after = new QLineEdit(&window);
        layout->addWidget(after);
        showActive(window);
        return control;
    }
    // Tabs into the control from the line edit before it.
    void tabInto() {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // Belongs to the derived class, so it is destroyed, with the controls in it, before the tables
    // of the base class that they are bound to.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
};

struct EditCase {
    const char* field;
    const char* typed;
    const char* shownAfter;  // unfocused, once the user has tabbed on
    const char* stored;      // in the file after the post
    bool refused;
};

// GoogleTest finds this through the namespace of EditCase and prints the parameter with it;
// asciiName keeps the output ASCII.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.field << " typed " << asciiName(c.typed);
}

class DBEditTest : public FormTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(DBEditTest, TypedTextIsWrittenWhenTheUserMovesOn) {
    const EditCase& c = GetParam();
    kisa.field("Bestqrb").displayFormat = "0 km";
    auto* edit = add(new ctl::DBEdit(kisa, c.field));
    tabInto();
    ASSERT_EQ(focused(), edit);
    type(QString::fromUtf8(c.typed));
    EXPECT_FALSE(kisa.editing());  // nothing is written while the user types
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(focused(), after);

    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shownAfter));
    EXPECT_EQ(errors.size(), c.refused ? 1 : 0) << errors.join("; ").toStdString();
    // Accepted text leaves the record in edit state, still unposted; refused text does not start
    // an edit at all.
    EXPECT_EQ(kisa.editing(), !c.refused);
    // Posts the pending edit, if there is one, so that the file can be compared.
    kisa.checkBrowseMode();
    EXPECT_EQ(stored("kisa", c.field), QStringList({QString::fromUtf8(c.stored)}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DBEditTest,
    ::testing::Values(EditCase{"Bestqrb", "250", "250 km", "250.0", false},
                      EditCase{"Bestqrb", "12,5x", "313 km", "312.6", true},
                      EditCase{"Pvm", "1.3.2001", "1.3.2001", "2001-03-01", false},
                      EditCase{"Pvm", "32.1.2001", "14.2.2001", "2001-02-14", true},
                      EditCase{"Kisanimi", "Joulu\u20ac", "Joulu\u20ac", "Joulu\u20ac", false},
                      EditCase{"Kisanimi", "UHF\u0142\u2192-testi", "UHF-testi", "UHF-testi",
                               false}));

// 312.6 reads "313 km" through the display format but "312,6" for editing, so focusing the control
// must not cost the value its decimals.
TEST_F(FormTest, DBEditShowsTheDisplayTextUnfocusedAndTheEditTextFocused) {
    kisa.field("Bestqrb").displayFormat = "0 km";
    auto* edit = add(new ctl::DBEdit(kisa, "Bestqrb"));
    EXPECT_EQ(edit->text(), "313 km");
    tabInto();
    EXPECT_EQ(edit->text(), "312,6");
    QTest::keyClick(edit, Qt::Key_Tab);  // nothing typed: nothing written
    EXPECT_EQ(edit->text(), "313 km");
    EXPECT_FALSE(kisa.editing());
}

TEST_F(FormTest, DBEditFollowsTheTableAndEscUndoesTyping) {
    qso.field("Kutsu").editMask = tbl::EditMask(">cccccccccc;1; ");
    auto* edit = add(new ctl::DBEdit(qso, "Kutsu"));
    auto* label = new ctl::DBLabel(qso, "Qrb", &window);
    qso.field("Qrb").displayFormat = "0 km";
    // The label was made before the format was set, so it has to read the field again to show
    // 123.4 as "123 km".
    label->reload();
    EXPECT_EQ(label->text(), "123 km");
    qso.next();
    EXPECT_EQ(edit->text(), "OH2BB");
    EXPECT_EQ(label->text(), "45 km");

    tabInto();
    // Tabbing in selects the whole text, as the typing of "oh0x" below relies on; End drops the
    // selection, so "/p" is added to the call instead of replacing it.
    QTest::keyClick(edit, Qt::Key_End);
    type("/p");
    EXPECT_EQ(edit->text(), "OH2BB/P");  // upper case as typed
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "OH2BB");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(qso.editing());

    tabInto();
    type("oh0x");
    // Enter writes the field while the focus stays in the control.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(qso.field("Kutsu").asString(), "OH0X");
    qso.next();  // stores it
    EXPECT_EQ(edit->text(), "OH3CC");
    EXPECT_EQ(stored("qso", "Kutsu").at(1), "OH0X");
}

// The control still takes the focus, but neither the keys nor leaving it may change the field or
// start an edit.
TEST_F(FormTest, AReadOnlyDBEditTakesNoTyping) {
    auto* edit = add(new ctl::DBEdit(kisa, "Hasl"));
    edit->setReadOnly(true);
    tabInto();
    type("5");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), "2");
    EXPECT_FALSE(kisa.editing());
}

TEST_F(FormTest, DBComboBoxStoresTypedTextAndChosenItems) {
    auto* box = add(new ctl::DBComboBox(kisa, "Kisanimi"));
    box->setItems({"VHF-testi", "UHF-testi", "50 MHz-testi", "gigatesti"});
    // Sorting ignores case: "gigatesti" comes before "UHF-testi", although capitals have the lower
    // character codes.
    box->setSorted(true);
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    EXPECT_EQ(items, QStringList({"50 MHz-testi", "gigatesti", "UHF-testi", "VHF-testi"}));
    EXPECT_EQ(box->currentText(), "VHF-testi");
    // Made after the setup, so it counts only the changes that the user makes.
    QSignalSpy changed(box, &ctl::DBComboBox::changed);

    tabInto();
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    // Begins like the item "UHF-testi" up to "UHF-t", where a completing box would fill in the
    // rest.
    type("UHF-torstai");  // no completion to an item
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(kisa.field("Kisanimi").asString(), "UHF-torstai");
    // One signal for the whole text, not one for each character.
    EXPECT_EQ(changed.count(), 1);

    // The typed name matches no item, so Down starts at the top of the list. The choice is in the
    // field at once, without leaving the box.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);  // the first item
    EXPECT_EQ(kisa.field("Kisanimi").asString(), "50 MHz-testi");
    EXPECT_EQ(changed.count(), 2);
    kisa.post();
    EXPECT_EQ(stored("kisa", "Kisanimi"), QStringList({"50 MHz-testi"}));
}

TEST_F(FormTest, DBLookupComboBoxChoiceSetsTheFieldAndMovesTheListTable) {
    // The rows go in as Koti, Mökki, Auto, but the box lists them in the table's primary order, by
    // name, so Auto comes first.
    exec({"INSERT INTO varustus VALUES ('Koti', 'OH1AA')",
          "INSERT INTO varustus VALUES ('M\xc3\xb6kki', 'OH1AA/P')",
          "INSERT INTO varustus VALUES ('Auto', 'OH1AA/M')"});
    varustus.open();
    auto* box = add(new ctl::DBLookupComboBox(kisa, "Kokoonpano"));
    box->setListSource(varustus, "Kokoonpano");
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "Auto");
    EXPECT_EQ(box->currentText(), "Koti");
    // Showing the field's value does not move the list table: the box reads Koti while varustus is
    // still on its first record.
    EXPECT_EQ(varustus.field("Kokoonpano").asString(), "Auto");

    // Taken down inside the signal, to show that both the field and the list table have already
    // changed when a handler runs.
    QString nameAtClick, callAtClick;
    QObject::connect(box, &ctl::DBLookupComboBox::clicked, [&] {
        nameAtClick = kisa.field("Kokoonpano").asString();
        callAtClick = varustus.field("Kutsu").asString();
    });
    tabInto();
    type("M");
    EXPECT_EQ(nameAtClick, "M\u00f6kki");
    EXPECT_EQ(callAtClick, "OH1AA/P");
    EXPECT_EQ(box->currentText(), "M\u00f6kki");
    kisa.post();
    EXPECT_EQ(stored("kisa", "Kokoonpano"), QStringList({"M\u00f6kki"}));

    kisa.edit();
    kisa.field("Kokoonpano").setAsString("Vanha");  // not in the list: shown empty
    EXPECT_EQ(box->currentIndex(), -1);
}

// With no items, a letter and Down must neither report a choice nor start an edit, and the field
// keeps Koti although the list does not have it.
TEST_F(FormTest, DBLookupComboBoxWithAnEmptyListOffersNothing) {
    varustus.open();
    auto* box = add(new ctl::DBLookupComboBox(kisa, "Kokoonpano"));
    box->setListSource(varustus, "Kokoonpano");
    QSignalSpy clicked(box, &ctl::DBLookupComboBox::clicked);
    tabInto();
    type("K");
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(kisa.editing());
    EXPECT_EQ(kisa.field("Kokoonpano").asString(), "Koti");
}

struct CheckCase {
    const char* field;
    const char* checkedValue;  // empty: the default values
    const char* uncheckedValue;
    const char* storedChecked;
    const char* storedUnchecked;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.field;
}

class DBCheckBoxTest : public FormTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DBCheckBoxTest, TogglingSetsTheField) {
    const CheckCase& c = GetParam();
    auto* box = add(new ctl::DBCheckBox(kisa, c.field));
    if (*c.checkedValue) box->setValues(c.checkedValue, c.uncheckedValue);
    // Both fields start unchecked: Hasl holds 2, its unchecked value, and Valmis holds 0.
    EXPECT_FALSE(box->isChecked());
    tabInto();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(kisa.editing());
    kisa.post();
    EXPECT_EQ(stored("kisa", c.field), QStringList({c.storedChecked}));
    // The record was just posted, so this toggle has to start a new edit of its own.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    kisa.post();
    EXPECT_EQ(stored("kisa", c.field), QStringList({c.storedUnchecked}));
}

// Hasl is a FLOAT column, so its values 1 and 2 read back as "1.0" and "2.0"; Valmis is BOOLEAN
// and reads back as "1" and "0".
INSTANTIATE_TEST_SUITE_P(Fields, DBCheckBoxTest,
                         ::testing::Values(CheckCase{"Hasl", "1", "2", "1.0", "2.0"},
                                           CheckCase{"Valmis", "", "", "1", "0"}));

}  // namespace
