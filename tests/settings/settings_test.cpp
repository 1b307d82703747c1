/*
 * Drives the settings window inside a running program with mouse clicks and key presses, then
 * reads the table files to see what was stored. Each test makes a WorkDir, changes its tables with
 * sql() if it needs another starting point, and only then starts a Session on them. The window is
 * filled in and closed through its own controls, and session.errors gathers the messages shown
 * meanwhile. Where the files are checked, the Session sits in an inner block, so that it has ended
 * before they are read.
 */
#include <QCheckBox>
#include <QComboBox>

#include "db/logging.h"
#include "settings_fixture.h"

namespace {

using namespace settings_test;

// The settings window as the menu command opens it, but not modal, so that the test can type.
bool openSettings() {
    // openModeless() returns at once, while openFromMenu() holds its caller until the window
    // closes. The wait matters because the typing helpers send keys to
    // QApplication::focusWidget(), which could still be in another window before this one is
    // active.
    Asematiedot->openModeless();
    return Asematiedot->isVisible() && QTest::qWaitForWindowActive(Asematiedot);
}

// Reads a value from the table's own file, named after it: "asema" is read from asema.db. The
// field goes into the SQL text as it is, so an expression such as count(*) works too; the default
// condition 1 leaves out no row.
QVariant stored(const WorkDir& dir, const char* table, const char* field,
                const QString& where = QStringLiteral("1")) {
    return sql(dir.path(QString::fromLatin1(table) + ".db"),
               QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(field, table, where));
}

// One session serves both openings, because the tab is remembered between them: the first starts
// on TabSheet3 and is left on TabSheet4, and the second must come up on TabSheet4.
TEST(Settings, OpensOnMuutAsetuksetFirstAndThenOnTheTabLastShown) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    TAsematiedot& w = *Asematiedot;
    const QStringList tabs = {"Operaattori", "Radioamatööriasema", "Muut asetukset", "QSO-tarrat"};
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(w.PageControl1->tabText(i), tabs[i]);

    ASSERT_TRUE(openSettings());
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet3);
    EXPECT_EQ(w.size(), QSize(458, 458));
    clickTab(w.PageControl1, w.TabSheet4);
    click(w.Button1);
    EXPECT_FALSE(w.isVisible());

    ASSERT_TRUE(openSettings());
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet4);
    click(w.Button1);
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST(Settings, AConfigurationAddedWithLisaaIsStoredByOkAndTheFirstIsShownOnReopening) {
    WorkDir dir;
    {
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        TAsematiedot& w = *Asematiedot;
        ASSERT_TRUE(openSettings());
        clickTab(w.PageControl1, w.TabSheet1);
        EXPECT_EQ(w.DBEdit1->text(), "Perus");

        click(w.Button4);
        EXPECT_EQ(QApplication::focusWidget(), w.DBEdit1) << "the new configuration's name";
        EXPECT_EQ(w.DBEdit1->text(), "");
        // No click comes first: Button4 has already put the focus in the empty name field.
        // typeInto() on the next line clicks its field itself.
        typeText("Mökki");
        typeInto(w.DBEdit37, "OH2M");
        click(w.Button1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(session.data().Table6.recordCount(), 2);
        auto* pick = session.find<QComboBox>("DBLookupComboBox1");
        EXPECT_NE(pick->findText("Mökki"), -1) << "the main window's configuration list has it";

        // The window was closed on "Mökki", the second record, so seeing "Perus" now shows that
        // opening moves back to the first. The tab is kept all the same.
        ASSERT_TRUE(openSettings());
        EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
        EXPECT_EQ(w.DBEdit1->text(), "Perus");
        click(w.Button3);  // "Seuraava"
        EXPECT_EQ(w.DBEdit1->text(), "Mökki");
        EXPECT_EQ(w.DBEdit37->text(), "OH2M");
        // On the last record a further step has nowhere to go: it must neither wrap round to
        // "Perus" nor start an empty record.
        click(w.Button3);
        EXPECT_EQ(w.DBEdit1->text(), "Mökki") << "the last one stays";
        click(w.Button2);  // "Edellinen"
        EXPECT_EQ(w.DBEdit1->text(), "Perus");
        click(w.Button1);
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
    EXPECT_EQ(stored(dir, "varustus", "count(*)"), 2.0);
    EXPECT_EQ(stored(dir, "varustus", "Kutsu", "Kokoonpano = 'Mökki'"), "OH2M");
}

TEST(Settings, PoistaDeletesTheShownConfigurationOnlyOnYes) {
    struct Case {
        QMessageBox::StandardButton answer{};
        // Does double duty: the number of "Mökki" rows expected in the file and, as a condition,
        // which name the window shows after the answer.
        double mokkiLeft{};
    };
    for (const Case c : {Case{QMessageBox::No, 1}, Case{QMessageBox::Yes, 0}}) {
        SCOPED_TRACE(c.answer == QMessageBox::Yes ? "Yes" : "No");
        WorkDir dir;
        // Written before the session starts, so the program finds two configurations when it opens
        // the table; Button3 then steps to the second.
        sql(dir.path("varustus.db"),
            "INSERT INTO varustus (Kokoonpano, Kutsu) VALUES ('Mökki', 'OH2M')");
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            TAsematiedot& w = *Asematiedot;
            ASSERT_TRUE(openSettings());
            clickTab(w.PageControl1, w.TabSheet1);
            click(w.Button3);
            ASSERT_EQ(w.DBEdit1->text(), "Mökki");

            // The answer has to be laid ready before the click, since the question is asked and
            // answered while the click is being handled.
            session.answers = {c.answer};
            click(w.Button5);
            EXPECT_EQ(session.questions, QStringList{"Poistetaan kokoonpano Mökki, oletko varma?"});
            EXPECT_EQ(session.questionButtons,
                      QList<QMessageBox::StandardButtons>{QMessageBox::Yes | QMessageBox::No});
            EXPECT_EQ(w.DBEdit1->text(), c.mokkiLeft ? "Mökki" : "Perus");
            click(w.Button1);
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(stored(dir, "varustus", "count(*)", "Kokoonpano = 'Mökki'"), c.mokkiLeft);
        // Catches a delete that takes more than the shown record.
        EXPECT_EQ(stored(dir, "varustus", "count(*)", "Kokoonpano = 'Perus'"), 1.0);
    }
}

// The stored pair differs by field: Hasl is 1 when checked and 2 when not, Ant the same but as
// text, Tangentti 1 and 0. Each pair is tried in both directions: a stored Hasl of 1 shows a tick,
// and one click must leave 2 in the file.
TEST(Settings, CheckBoxesStoreTheirCheckedAndUncheckedValues) {
    struct Case {
        const char* box{};
        const char* field{};
        QVariant before{};  // as stored in the file
        bool checkedBefore{};
        QVariant after{};  // after one click, as stored
    };
    const Case cases[] = {
        {"DBCheckBox2", "Hasl", 1.0, true, 2.0},       {"DBCheckBox2", "Hasl", 2.0, false, 1.0},
        {"DBCheckBox3", "Ant", "1", true, "2"},        {"DBCheckBox3", "Ant", "2", false, "1"},
        {"DBCheckBox1", "Tangentti", 0.0, false, 1.0}, {"DBCheckBox1", "Tangentti", 1.0, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.before.toString().toStdString());
        WorkDir dir;
        // Only the value can be bound, as ?1; a column name has to be put into the SQL text, where
        // arg() replaces %1.
        sql(dir.path("asema.db"), QStringLiteral("UPDATE asema SET %1 = ?1").arg(c.field),
            {c.before});
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            ASSERT_TRUE(openSettings());
            auto* box = Asematiedot->findChild<QCheckBox*>(c.box);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->isChecked(), c.checkedBefore);
            clickBox(box);
            EXPECT_EQ(box->isChecked(), !c.checkedBefore);
            click(Asematiedot->Button1);
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(stored(dir, "asema", c.field), c.after);
    }
}

// However the window is closed, the station record is stored; an empty station table gets
// its one record.
TEST(Settings, WithAnEmptyStationTableOpeningAndClosingStoresOneRecord) {
    struct Case {
        const char* how{};
        // Reads Asematiedot when called, not when the table of cases is built, since each case
        // starts its own session first.
        std::function<void()> close{};
    };
    const Case cases[] = {
        {"OK", [] { click(Asematiedot->Button1); }},
        {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"F11", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11); }},
        {"window's close button", [] { Asematiedot->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        WorkDir dir;
        // With the row deleted before the start, a record found later can only have been made by
        // the program.
        sql(dir.path("asema.db"), "DELETE FROM asema");
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            ASSERT_TRUE(openSettings());
            c.close();
            EXPECT_FALSE(Asematiedot->isVisible());
            // The record must be posted, not left in the middle of an edit, as soon as the window
            // has gone; the file is checked for the same count after the session.
            EXPECT_EQ(session.data().Table3.state(), tbl::State::Browse);
            EXPECT_EQ(session.data().Table3.recordCount(), 1);
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(stored(dir, "asema", "count(*)"), 1.0);
    }
}

// A field takes what its type holds: a text no longer than its size, a number with "," or "."
// as the decimal separator, a time as H:mm:ss. Anything else is refused with a message when the
// operator leaves the field, and the stored value stays.
TEST(Settings, TypedValuesAreStoredAsTheirFieldsHoldThemAndBadOnesAreRefused) {
    struct Case {
        const char* control{};
        const char* table{};
        const char* field{};
        const char* typed{};
        // What the file holds afterwards: the new value if it was accepted, the old one if it was
        // refused. A null QVariant stands for a field that was empty before.
        QVariant stored{};
        const char* message{};  // part of the error message; empty when none
    };
    // Text that is too long is cut without a message: the 13 characters of OH1ABCDEFGHIJ become
    // the 10 of OH1ABCDEFG. Either separator gives the same number, 35.5, but 3,5,5 is refused and
    // the earlier 34.9 stays.
    const Case cases[] = {
        {"DBEdit12", "asema", "Gmt", "3:00:00", "03:00:00.000", ""},
        {"DBEdit12", "asema", "Gmt", "25:99", "02:00:00.000", "ei ole kelvollinen kellonaika"},
        {"DBEdit12", "asema", "Gmt", "kaksi", "02:00:00.000", "ei ole kelvollinen kellonaika"},
        {"DBEdit15", "asema", "Valiaika", "1500", 1500.0, ""},
        {"DBEdit15", "asema", "Valiaika", "15 s", QVariant(), "ei ole kelvollinen luku"},
        {"DBEdit6", "asema", "Korkeus", "35,5", 35.5, ""},
        {"DBEdit6", "asema", "Korkeus", "35.5", 35.5, ""},
        {"DBEdit6", "asema", "Korkeus", "3,5,5", 34.9, "ei ole kelvollinen luku"},
        {"DBEdit20", "asema", "Oprc", "OH1ABCDEFGHIJ", "OH1ABCDEFG", ""},
        {"DBEdit38", "varustus", "Lokaattori", "KP20LEXX", "KP20LE", ""},
        {"DBEdit36", "varustus", "Hasl", "120,5", 120.5, ""},
        {"DBEdit39", "varustus", "Kuntanumero", "91a", QVariant(), "ei ole kelvollinen luku"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        WorkDir dir;
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            TAsematiedot& w = *Asematiedot;
            ASSERT_TRUE(openSettings());
            auto* edit = w.findChild<ctl::DBEdit*>(c.control);
            ASSERT_TRUE(edit);
            // A field on a hidden tab can't be clicked, so its tab is opened first. The field's
            // parent has to be the tab sheet itself, because clickTab() looks it up with
            // indexOf().
            clickTab(w.PageControl1, edit->parentWidget());
            const QString before = edit->text();
            typeInto(edit, QString::fromUtf8(c.typed));
            // The value is checked when the focus leaves, so the message must be there before
            // Button1 is clicked.
            leaveField();
            if (*c.message) {
                // An assertion, because errors[0] is read next and an empty list has none.
                ASSERT_EQ(session.errors.size(), 1);
                EXPECT_TRUE(session.errors[0].contains(c.message))
                    << session.errors[0].toStdString();
                EXPECT_TRUE(session.errors[0].contains(c.typed)) << session.errors[0].toStdString();
                EXPECT_EQ(edit->text(), before) << "the stored value is shown again";
            } else {
                EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
            }
            click(w.Button1);
            EXPECT_FALSE(w.isVisible());
        }
        EXPECT_EQ(stored(dir, c.table, c.field), c.stored);
    }
}

// The main window's entry line after F11, from the settings window (which stores what was
// typed, as every closing does) and from the about window.
TEST(AuxiliaryWindows, F11ClosesTheWindowAndGoesToTheEntryLine) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    QLineEdit* entryLine = session.window().Edit1;
    // Puts the focus elsewhere first; were it already on the entry line, the check after F11 would
    // prove nothing.
    session.find<QWidget>("DBGrid1")->setFocus();

    // Has to be set up before openFromMenu(), which does not return until the window has closed:
    // the timer fires inside that modal loop and types there. F11 comes while the field still has
    // the focus, so it is the closing that must store 4:00.
    whenModal([] { return Asematiedot; },
              [] {
                  typeInto(Asematiedot->DBEdit12, "4:00");
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
              });
    Asematiedot->openFromMenu();
    EXPECT_FALSE(Asematiedot->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == entryLine; }));
    EXPECT_EQ(session.data().Table3Gmt->asTime(), QTime(4, 0));

    session.find<QWidget>("DBGrid1")->setFocus();
    whenModal([] { return About; },
              [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11); });
    About->openFromMenu();
    EXPECT_FALSE(About->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == entryLine; }));
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

// From the delivered tables: the operator fills in the configuration "Perus", starts a new
// contest and logs a QSO; the contest takes the call and locator, the QSO its distance from it.
TEST(Settings, FirstUseFromTheDeliveredTables) {
    WorkDir dir;
    {
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        TAsematiedot& w = *Asematiedot;
        ASSERT_TRUE(openSettings());
        clickTab(w.PageControl1, w.TabSheet1);
        ASSERT_EQ(w.DBEdit1->text(), "Perus");
        typeInto(w.DBEdit37, "OH2XYZ");
        typeInto(w.DBEdit38, "KP20LE");
        typeInto(w.DBEdit34, "Mäkitie 1");
        click(w.Button1);
        ASSERT_FALSE(w.isVisible());

        TKisadata& data = session.data();
        // Nothing is filled in between append() and post(), so the call and locator can only come
        // from the configuration "Perus".
        data.Table1.append();
        data.Table1.post();
        EXPECT_EQ(data.Table1Kokoonpano->asString(), "Perus");
        EXPECT_EQ(data.Table1Call->asString(), "OH2XYZ");
        EXPECT_EQ(data.Table1Wwl->asString(), "KP20LE");

        const PendingQso qso{"OH9QZX", "", "", "", "59", "59", "", "KP14RA"};
        ASSERT_EQ(logQso(data, qso), LogResult::Stored);
        EXPECT_EQ(data.Table2Qrb->displayText(), "433 km");
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
    // The contest just made is number 2 in the files. Qrb is stored as the bare number 433; "km"
    // belongs to the display text.
    EXPECT_EQ(stored(dir, "varustus", "Osr1", "Kokoonpano = 'Perus'"), "Mäkitie 1");
    EXPECT_EQ(stored(dir, "kisa", "Call", "Kisanumero = 2"), "OH2XYZ");
    EXPECT_EQ(stored(dir, "kisa", "Wwl", "Kisanumero = 2"), "KP20LE");
    EXPECT_EQ(stored(dir, "kisarivi", "Qrb", "Kisanumero = 2 AND Kutsu = 'OH9QZX'"), 433.0);
}

}  // namespace
