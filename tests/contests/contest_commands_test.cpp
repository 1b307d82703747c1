/*
 * Drives the contest window through whole sessions and checks what its contest commands do to the
 * screen, the current records and the database files. A typical test prepares rows in a fresh
 * WorkDir, starts a Session on it, acts on widgets and actions found by object name, and compares
 * the data module with the texts shown. Stored results are mostly read back after an inner block
 * has ended the session, so the order of those blocks and reads matters. Messages gathered in
 * session.errors must stay empty, except where a dropped index has to be reported.
 */
#include <QAction>

#include "contests_test.h"
#include "geo/locator.h"

namespace {

using namespace contests_test;
using app_test::sql;

// Columns:        band 1, utcloppu 5, ohc 9, qth 12, pist 13, band 14, huom 16
const std::vector<bool> microwaveColumns{true, false, false, false, true, false, false};
// Entries follow the column list above. This set differs from microwaveColumns only in the band
// column: number 14 is shown instead of number 1, and the points column stays visible in both.
const std::vector<bool> singleBandColumns{false, false, false, false, true, true, false};
// The single-band set plus column 9, ohc. No other set here shows that column, so a change to or
// from the Thursday type is visible in it.
const std::vector<bool> thursdayColumns{false, false, true, false, true, true, false};

// No contest is added first, so the commands must be enabled with just the standard log that a new
// work directory brings.
TEST(ContestCommands, EveryCommandCanBeChosen) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    for (const char* name :
         {"Liskilpailu1", "Poistakilpailu1", "Etsikilpailulistasta1", "Laskeuudelleen1"}) {
        EXPECT_TRUE(session.find<QAction>(name)->isEnabled()) << name;
    }
    for (const char* name :
         {"ToolButton1", "ToolButton4", "ToolButton2", "ToolButton13", "ToolButton14"}) {
        EXPECT_TRUE(session.find<QToolButton>(name)->isEnabled()) << name;
    }
}

// Each typed text is one that its combo does not offer, which shows that the lists are suggestions
// and not limits. Every combo gets its own directory and session, so no case sees text typed by
// another.
TEST(ContestHeader, CombosOfferTheirItemsAndTakeTypedText) {
    struct Case {
        const char* combo;
        const char* field;
        QStringList items;
        QString typed;
    };
    // The item lists are compared with their order and exact spelling. The contest names have "50
    // MHz-testi" where the types have "50 MHz testi", so the two lists cannot be merged into one.
    const Case cases[] = {
        {"dbedit3", "Section", {"Fone", "Yleinen", "FM", "Multimode"}, "Oma"},
        {"DBEdit2",
         "Kisanimi",
         {"1,3 GHz-testi", "50 MHz-testi", "Gigatesti", "Mikroaaltotesti",
          "Tietoliikenneluokan aktiivisuuskisa", "UHF-testi", "UHF-torstai", "VHF-testi"},
         "Kesän yökisa"},
        {"Kisatyyppi",
         "Tyyppi",
         {"1,3 GHz-testi", "50 MHz testi", "Gigatesti (2GHz-)", "Mikroaaltotesti", "UHF-testi",
          "UHF-torstaitesti", "Vakioloki", "VHF-testi"},
         "Oma testi"},
        {"DBComboBox1", "Mode", {"CW", "FM", "SSB"}, "AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        WorkDir dir;
        // The row starts with the Thursday type, whose columns include ohc. When "Oma testi" is
        // typed as the type, that column has to disappear, so the column check below cannot pass
        // on the starting state.
        addContestRow(dir,
                      {2, "2024-05-07", "UHF-torstai", "UHF-torstaitesti", "OH9QZX", "KP20LE", 0});
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            auto* combo = session.find<QComboBox>(c.combo);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
            EXPECT_EQ(items, c.items);

            typeInto(combo, c.typed);
            // Field and combo are compared before checkBrowseMode, so the typed text must already
            // have reached the field without the record being stored by the test.
            EXPECT_EQ(session.data().Table1.field(c.field).asString(), c.typed);
            EXPECT_EQ(combo->currentText(), c.typed);
            if (QString(c.combo) == "Kisatyyppi") {
                // A typed type is a type like any other: stored, and its columns shown.
                EXPECT_EQ(typeColumns(*session.find<ctl::DBGrid>("DBGrid1")), singleBandColumns);
            }
            // Brings the table out of a pending edit while the session still exists. The value
            // read from the file after the block is therefore the typed one, and an error raised
            // by the storing would show in the next check.
            session.data().Table1.checkBrowseMode();
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(contestValue(dir, 2, c.field).toString(), c.typed);
    }
}

TEST(ContestType, ChoosingATypeStoresItAndShowsItsColumns) {
    struct Case {
        QString from, to;
        std::vector<bool> shown;
    };
    // The starting type counts as much as the new one. Going from UHF-torstaitesti to UHF-testi
    // must hide ohc, and from Mikroaaltotesti to 1,3 GHz-testi must swap band column 1 for 14; a
    // case that began with the same columns would not show this.
    const Case cases[] = {
        {"VHF-testi", "Mikroaaltotesti", microwaveColumns},
        {"VHF-testi", "Gigatesti (2GHz-)", microwaveColumns},
        {"Mikroaaltotesti", "1,3 GHz-testi", singleBandColumns},
        {"VHF-testi", "UHF-torstaitesti", thursdayColumns},
        {"UHF-torstaitesti", "UHF-testi", singleBandColumns},
        {"UHF-torstaitesti", "Mikroaaltotesti", microwaveColumns},
        // The standard log hides the points and shows the remarks; the band stays where it was.
        {"VHF-testi", "Vakioloki", {false, false, false, false, false, true, true}},
        {"Mikroaaltotesti", "Vakioloki", {true, false, false, false, false, false, true}},
        {"UHF-torstaitesti", "Vakioloki", {false, false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.from + " -> " + c.to).toStdString());
        WorkDir dir;
        addContestRow(dir, {2, "2024-05-07", "Kisa", c.from, "OH9QZX", "KP20LE", 0});
        addQsoRow(dir, {2, 1, "OH1AA", "KP20LF", 144, 5.0, "N"});
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            choose(session.find<QComboBox>("Kisatyyppi"), c.to);
            EXPECT_EQ(typeColumns(*session.find<ctl::DBGrid>("DBGrid1")), c.shown);
            // The table is still in Edit here, yet the new type has to be in kisa.db when it is
            // read below. Code that relies on the type being stored must not take the Edit state
            // as a sign that it is not.
            EXPECT_EQ(session.data().Table1.state(), tbl::State::Edit)
                << "the contest is left in editing";
            EXPECT_EQ(session.data().Table2.recNo(), 1);
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(contestValue(dir, 2, "Tyyppi").toString(), c.to) << "stored by the change";
    }
}

// Rows stored with their distances and new-square marks; the type decides their points.
TEST(ContestType, TheTotalsFollowTheNewTypeAtOnce) {
    // The expected points come from the stored distances. Mikroaaltotesti takes 5 points per km on
    // 10000 MHz, so 100 km gives 500 and 250 km gives 1250, while the other types take 4; the 5 km
    // on 144 MHz count double everywhere. The two new squares are worth 100 each, 300 on Thursday
    // and 500 in the VHF test, and only Thursday adds 100 for each municipality: 1410 + 600 + 200
    // = 2210.
    struct Case {
        QString to;
        double points, squarePoints, municipalityPoints, total;
    };
    // 100 km and 250 km on 10000 MHz, both new squares, 5 km on 144 MHz, municipalities 5 and 17.
    const Case cases[] = {
        {"Mikroaaltotesti", 500 + 1250 + 10, 200, 0, 1960},
        {"1,3 GHz-testi", 400 + 1000 + 10, 200, 0, 1610},
        {"UHF-torstaitesti", 400 + 1000 + 10, 600, 200, 2210},
        {"VHF-testi", 400 + 1000 + 10, 1000, 0, 2410},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        WorkDir dir;
        // Starting from the standard log makes each case a real change, as none of the target
        // types is Vakioloki.
        addContestRow(dir, {2, "2024-05-07", "Kisa", "Vakioloki", "OH9QZX", "KP20LE", 0});
        addQsoRow(dir, {2, 1, "OH1AA", "KP21AA", 10000, 100.0, "N", 5.0});
        addQsoRow(dir, {2, 2, "OH2AA", "KP22AA", 10000, 250.0, "N", 17.0});
        // This row carries no new-square mark, since KP22 is already taken by the row before.
        // Ruutuja therefore stays at 2, while the 5 km still add their 10 points.
        addQsoRow(dir, {2, 3, "OH3AA", "KP22AB", 144, 5.0});
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            // The operator is on the last row: the totals do not wait for it to be stored.
            session.data().Table2.last();
            choose(session.find<QComboBox>("Kisatyyppi"), c.to);
            // QString::number prints a double with up to six significant digits, so these totals
            // appear as plain whole numbers such as 1960, which is the form the edit fields must
            // show.
            EXPECT_EQ(session.find<QLineEdit>("DBEdit6")->text(), QString::number(c.total));
            EXPECT_EQ(session.find<QLineEdit>("DBEdit7")->text(), QString::number(c.points));
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(contestValue(dir, 2, "Points").toDouble(), c.points);
        EXPECT_EQ(contestValue(dir, 2, "Ruutuja").toDouble(), 2);
        EXPECT_EQ(contestValue(dir, 2, "Ruutupoints").toDouble(), c.squarePoints);
        EXPECT_EQ(contestValue(dir, 2, "Kuntapoints").toDouble(), c.municipalityPoints);
        EXPECT_EQ(contestValue(dir, 2, "Totalpoints").toDouble(), c.total);
        // The best distance and its call must come from the same row: 250 km belongs to OH2AA,
        // which is neither the first row nor the last.
        EXPECT_EQ(contestValue(dir, 2, "Bestqrb").toDouble(), 250);
        EXPECT_EQ(contestValue(dir, 2, "Betqrbst").toString(), "OH2AA");
    }
}

// The new type affects the totals of both rows, but only one line may reach the backup file. The
// cursor is put on the last row first, so a line starting with OH1AA shows that the first row was
// the one written.
TEST(ContestType, TheChangeWritesOneBackupLineForTheFirstRow) {
    WorkDir dir;
    sql(dir.path("asema.db"), "UPDATE asema SET Hasl = 1");
    addContestRow(dir, {2, "2024-05-07", "Kisa", "VHF-testi", "OH9QZX", "KP20LE", 0});
    addQsoRow(dir, {2, 1, "OH1AA", "KP21AA", 144, 100.0, "N"});
    addQsoRow(dir, {2, 2, "OH2AA", "KP22AA", 144, 250.0, "N"});
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    session.data().Table2.last();
    choose(session.find<QComboBox>("Kisatyyppi"), "UHF-testi");
    // The file is read while the session is still open, so the line must have been written out by
    // the change itself and not when the program closes.
    QFile backup(dir.path("varmuus.txt"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = backup.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2);  // one line and the end
    EXPECT_TRUE(lines[0].startsWith("OH1AA/")) << lines[0].toStdString();
}

// Contest 1 comes with the work directory; 2 gets four rows and 3 gets two. Both ways of giving
// the command are tried with a confirming and a refusing answer, and after a refusal the contests,
// the rows and the current contest must be as before.
TEST(DeleteContest, OnlyYesDeletesTheContestWithItsRows) {
    struct Case {
        int current;
        QMessageBox::StandardButton answer;
        bool fromMenu;
        QList<int> left;
        int currentAfter;
    };
    const Case cases[] = {
        {2, QMessageBox::Yes, false, {1, 3}, 3},  // the following contest becomes current
        {3, QMessageBox::Yes, true, {1, 2}, 2},   // the preceding, when the last went
        {2, QMessageBox::No, false, {1, 2, 3}, 2},
        {2, QMessageBox::Cancel, true, {1, 2, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        SCOPED_TRACE(c.answer);
        WorkDir dir;
        app_test::addContest(dir,
                             {2, "2024-05-07", "UHF-torstai", "UHF-torstaitesti", "KP20LE", 4});
        app_test::addContest(dir, {3, "2024-06-07", "Mikroaalto", "Mikroaaltotesti", "KP20LE", 2});
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            ASSERT_TRUE(session.data().Table1.locate("Kisanumero", double(c.current)));
            // Must exist before the command is given, because the question appears during the
            // trigger or click and is answered from here. The object also records the text and the
            // buttons offered, which are checked next.
            Answers answers(c.answer);
            if (c.fromMenu) {
                session.find<QAction>("Poistakilpailu1")->trigger();
            } else {
                click(session.find<QToolButton>("ToolButton4"));
            }
            EXPECT_EQ(answers.questions, QStringList{"Oletko varma?"});
            ASSERT_EQ(answers.buttons.size(), 1);
            EXPECT_EQ(answers.buttons[0], QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), c.currentAfter);
            const QString type = session.data().Table1Tyyppi->asString();
            // Deleting makes another contest current without anyone choosing it, so the grid has
            // to adopt that contest's type. After contest 2 is deleted, contest 3 needs the
            // microwave columns in place of the Thursday ones.
            EXPECT_EQ(typeColumns(*session.find<ctl::DBGrid>("DBGrid1")),
                      type == "Mikroaaltotesti" ? microwaveColumns : thursdayColumns)
                << "the columns of the contest now current";
            // The row table must follow to the contest now current: four rows for contest 2, two
            // for contest 3.
            EXPECT_EQ(session.data().Table2.recordCount(), c.currentAfter == 2 ? 4 : 2);
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        QList<int> left;
        for (const int n : {1, 2, 3}) {
            // A contest that no longer exists gives an invalid QVariant, which is how the
            // remaining numbers are collected.
            if (contestValue(dir, n, "Kisanumero").isValid()) left << n;
        }
        EXPECT_EQ(left, c.left);
        for (const int n : {2, 3}) {
            const int rows =
                count(dir, "kisarivi.db",
                      QString("SELECT count(*) FROM kisarivi WHERE Kisanumero = %1").arg(n));
            // Checks both directions in the file: the rows of a deleted contest are gone, and the
            // other contest keeps all of its own. Rows left behind would turn up again if the
            // number were reused.
            EXPECT_EQ(rows, c.left.contains(n) ? (n == 2 ? 4 : 2) : 0) << n;
        }
    }
}

TEST(DeleteContest, DeletingTheOnlyContestLeavesNothingToShow) {
    WorkDir dir;  // the standard log of the delivered tables, alone
    addQsoRow(dir, {1, 1, "OH1AA", "KP20LF", 144});
    {
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        ASSERT_EQ(session.data().Table1.recordCount(), 1);
        ASSERT_EQ(session.data().Table2.recordCount(), 1);
        Answers answers(QMessageBox::Yes);
        click(session.find<QToolButton>("ToolButton4"));
        EXPECT_TRUE(session.data().Table1.isEmpty());
        EXPECT_TRUE(session.data().Table2.isEmpty());
        const auto* grid = session.find<ctl::DBGrid>("DBGrid1");
        const int kutsu = grid->columnPosition("Kutsu");
        // The model may still report rows when the table is empty, so every Kutsu cell it offers
        // has to be blank and no text of the deleted QSO may remain.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            EXPECT_EQ(grid->model()->index(row, kutsu).data().toString(), "") << row;
        }
        EXPECT_EQ(session.find<QLineEdit>("DBEdit12")->text(), "");
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
    EXPECT_EQ(count(dir, "kisa.db", "SELECT count(*) FROM kisa"), 0);
    EXPECT_EQ(count(dir, "kisarivi.db", "SELECT count(*) FROM kisarivi"), 0);
}

// The configuration "Perus" has a call and a locator; another configuration sorts before it.
void addConfigurations(const WorkDir& dir) {
    // Relies on "Perus" being in the delivered table already. An UPDATE that matches no row
    // changes nothing and reports no error, and the tests would then miss OH7AB and KP32AB.
    sql(dir.path("varustus.db"),
        "UPDATE varustus SET Kutsu = 'OH7AB', Lokaattori = 'KP32AB' WHERE Kokoonpano = 'Perus'");
    sql(dir.path("varustus.db"),
        "INSERT INTO varustus (Kokoonpano, Kutsu, Lokaattori) VALUES ('Aurinkoretki', "
        "'OH7AB/P', 'KP36OI')");
}

// A new contest is held unsaved until something moves away from it or changes its type. Each case
// leaves it in a different way, and each must store the same defaults. With contests 1 and 7
// present the new one is number 8: it follows the highest number and does not fill the gap at 2.
TEST(NewContest, AMoveStoresItWithItsDefaults) {
    struct Case {
        const char* how;
        std::function<void(Session&)> create;
        std::function<void(Session&)> move;
    };
    const auto viaButton = [](Session& s) { click(s.find<QToolButton>("ToolButton1")); };
    const auto viaMenu = [](Session& s) { s.find<QAction>("Liskilpailu1")->trigger(); };
    const Case cases[] = {
        {"oldest", viaButton, [](Session& s) { click(s.find<QToolButton>("ToolButton13")); }},
        {"newest", viaMenu, [](Session& s) { click(s.find<QToolButton>("ToolButton14")); }},
        {"from the list", viaButton,
         [](Session& s) { EXPECT_TRUE(inContestList(s, [](TKisahaku&) {})); }},
        {"type changed", viaMenu,
         [](Session& s) { choose(s.find<QComboBox>("Kisatyyppi"), "UHF-testi"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        WorkDir dir;
        addConfigurations(dir);
        app_test::addContest(dir, {7, "2024-05-07", "VHF-testi", "VHF-testi", "KP20LE", 0});
        // A distance that the own locator does not give: left alone by the new contest.
        addQsoRow(dir, {7, 1, "OH1AA", "KP21AA", 144, 999.0});
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            // Fixes the clock before the contest is created, so the date default is known: shown
            // as 3.8.2024 and stored as 2024-08-03.
            session.data().hooks.now = [] { return QDateTime(QDate(2024, 8, 3), QTime(9, 0)); };
            c.create(session);
            // Still Insert, so the defaults checked below are those of a record that is not yet in
            // the file.
            EXPECT_EQ(session.data().Table1.state(), tbl::State::Insert);
            EXPECT_EQ(session.find<QLineEdit>("DBEdit11")->text(), "OH7AB");
            EXPECT_EQ(session.find<QLineEdit>("DBEdit12")->text(), "KP32AB");
            EXPECT_EQ(session.find<QLineEdit>("DBEdit1")->text(), "3.8.2024");
            EXPECT_EQ(session.find<QComboBox>("DBLookupComboBox1")->currentText(), "Perus");
            // The new number has no QSOs, so the row of contest 7 must not be visible under it.
            EXPECT_TRUE(session.data().Table2.isEmpty());
            c.move(session);
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(contestValue(dir, 8, "Pvm").toString(), "2024-08-03");
        EXPECT_EQ(contestValue(dir, 8, "Kokoonpano").toString(), "Perus");
        EXPECT_EQ(contestValue(dir, 8, "Call").toString(), "OH7AB");
        EXPECT_EQ(contestValue(dir, 8, "Wwl").toString(), "KP32AB");
        // The query needs no condition because contest 7's QSO is the only row in the table. A
        // recalculation that ran on the wrong contest would have replaced the 999.
        EXPECT_EQ(sql(dir.path("kisarivi.db"), "SELECT Qrb FROM kisarivi").toDouble(), 999);
    }
}

// The contest starts with another call and locator, so both have to change in either case. The
// distances of the rows depend on the own locator and must be recomputed with it, and so must the
// best distance.
TEST(Configuration, ChoosingOneTakesItsCallAndLocatorAndRecomputesEveryDistance) {
    struct Case {
        QString configuration, call, locator;
    };
    const Case cases[] = {
        {"Aurinkoretki", "OH7AB/P", "KP36OI"},
        {"Perus", "OH7AB", "KP32AB"},
    };
    const QString others[] = {"KP20LE", "KP14RA", "KP41XX"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration.toStdString());
        WorkDir dir;
        addConfigurations(dir);
        addContestRow(dir, {2, "2024-05-07", "Kisa", "VHF-testi", "OH9QZX", "JO65HP", 0});
        // With no configuration stored, choosing "Perus" is a change just as choosing
        // "Aurinkoretki" is.
        sql(dir.path("kisa.db"), "UPDATE kisa SET Kokoonpano = NULL WHERE Kisanumero = 2");
        for (int q = 0; q < 3; ++q) {
            // A distance of 1 km is wrong for all three locators, so a row that the recalculation
            // skipped keeps it and fails the comparison below.
            addQsoRow(dir, {2, q + 1, QString("OH%1AA").arg(q + 1), others[q], 144, 1.0});
        }
        addQsoRow(dir, {2, 4, "OH4AA", "", 144, 77.0});  // no locator, no new distance
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            QStringList ownLocators;
            session.data().hooks.setOwnLocator = [&](const QString& l) { ownLocators << l; };
            choose(session.find<QComboBox>("DBLookupComboBox1"), c.configuration);
            EXPECT_EQ(session.find<QLineEdit>("DBEdit11")->text(), c.call);
            EXPECT_EQ(session.find<QLineEdit>("DBEdit12")->text(), c.locator);
            // QList::value returns an empty string when the index is out of range. If the hook was
            // never called, the index is -1 and the check fails normally instead of reading
            // outside the list.
            EXPECT_EQ(ownLocators.value(ownLocators.size() - 1), c.locator)
                << "the distance window follows";
            // Unlike a change of type, which leaves the contest in Edit, choosing a configuration
            // must end with the record stored.
            EXPECT_EQ(session.data().Table1.state(), tbl::State::Browse) << "stored";
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(contestValue(dir, 2, "Kokoonpano").toString(), c.configuration);
        EXPECT_EQ(contestValue(dir, 2, "Call").toString(), c.call);
        EXPECT_EQ(contestValue(dir, 2, "Wwl").toString(), c.locator);
        int best = 0;
        for (int q = 0; q < 3; ++q) {
            // The expected distance comes from the program's own geo function. The test therefore
            // proves that each row was computed from the new locator, and does not test the
            // formula.
            const int km = geo::distanceBearing(c.locator, others[q])->distanceKm;
            best = std::max(best, km);
            EXPECT_EQ(sql(dir.path("kisarivi.db"),
                          "SELECT Qrb FROM kisarivi WHERE Kisanumero = 2 AND Kusonumero = ?1",
                          {double(q + 1)})
                          .toDouble(),
                      km)
                << others[q].toStdString();
        }
        EXPECT_EQ(sql(dir.path("kisarivi.db"), "SELECT Qrb FROM kisarivi WHERE Kusonumero = 4")
                      .toDouble(),
                  77);
        // The 77 km row is left out of the maximum. That is harmless because KP20LE alone is about
        // 200 km or more from both configured locators.
        EXPECT_EQ(contestValue(dir, 2, "Bestqrb").toDouble(), best);
    }
}

TEST(Configuration, WithoutConfigurationsNothingCanBeChosen) {
    WorkDir dir;
    sql(dir.path("varustus.db"), "DELETE FROM varustus");
    addContestRow(dir, {2, "2024-05-07", "Kisa", "VHF-testi", "OH9QZX", "KP20LE", 0});
    {
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        auto* pick = session.find<QComboBox>("DBLookupComboBox1");
        EXPECT_EQ(pick->count(), 0);
        // Tries the keyboard on the closed combo and then Return in the open list. With no items,
        // neither may start an edit or empty the call and locator that the contest already has.
        pick->setFocus();
        QTest::keyClick(pick, Qt::Key_Down);
        QTest::keyClick(pick, Qt::Key_Return);
        pick->showPopup();
        QTest::keyClick(pick->view(), Qt::Key_Return);
        pick->hidePopup();
        EXPECT_EQ(session.data().Table1.state(), tbl::State::Browse);
        EXPECT_EQ(session.find<QLineEdit>("DBEdit11")->text(), "OH9QZX");
        EXPECT_EQ(session.find<QLineEdit>("DBEdit12")->text(), "KP20LE");
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
    EXPECT_EQ(contestValue(dir, 2, "Call").toString(), "OH9QZX");
    EXPECT_EQ(contestValue(dir, 2, "Wwl").toString(), "KP20LE");
}

// The data separates date from number: contest 1 has the lowest number but not the earliest date,
// and contest 4 the highest number but not the latest date. Ordering by number would therefore
// pick the wrong contest for both buttons.
TEST(OldestAndNewest, GoByDateWhateverTheTypeOrNumber) {
    struct Case {
        const char* button;
        int contest;
        std::vector<bool> shown;
        int rows;
    };
    // 1: the standard log of 1.1.1990; 2: the earliest date; 3: the latest date; 4: the highest
    // number.
    const Case cases[] = {
        {"ToolButton13", 2, thursdayColumns, 3},
        {"ToolButton14", 3, microwaveColumns, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        WorkDir dir;
        app_test::addContest(dir,
                             {2, "1989-03-02", "UHF-torstai", "UHF-torstaitesti", "KP20LE", 3});
        app_test::addContest(dir, {3, "2024-05-07", "Mikroaalto", "Mikroaaltotesti", "KP14RA", 2});
        app_test::addContest(dir, {4, "2023-01-01", "VHF-testi", "VHF-testi", "KP14RA", 1});
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        // The session opens on contest 4, which is neither answer, so both buttons have to move.
        ASSERT_EQ(session.data().Table1Kisanumero->asInteger(), 4);
        click(session.find<QToolButton>(c.button));
        EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), c.contest);
        // The search by date may use another index, but it has to restore the primary order.
        // Otherwise later moves through the contests would run by date.
        EXPECT_EQ(session.data().Table1.indexName(), "") << "back in the primary order";
        EXPECT_EQ(typeColumns(*session.find<ctl::DBGrid>("DBGrid1")), c.shown);
        EXPECT_EQ(session.data().Table2.recordCount(), c.rows);
        // The record number equals the row count only on the last row, here 3 of 3 or 2 of 2.
        EXPECT_EQ(session.data().Table2.recNo(), c.rows) << "on the last QSO row";
        EXPECT_TRUE(session.window().windowTitle().startsWith(
            "Tuiskuri - " + session.data().Table1Kisanimi->asString()));
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
}

// Each case drops one index and gives a command that needs it. The command must report the index
// by name once and leave both the order and the current contest alone, so an old database stays
// usable.
TEST(ContestOrder, AMissingIndexIsNamedAndTheOrderStays) {
    struct Case {
        const char* index;
        const char* action;
        std::function<void(Session&)> act;
        QString order;  // the contest table's order afterwards
    };
    const Case cases[] = {
        {"call", "title Call in the list",
         [](Session& s) {
             // The list itself runs in date order. A failed switch to the call order must
             // therefore leave "pvm" active and the listed numbers unchanged; the primary order
             // returns only when the list is closed.
             EXPECT_TRUE(inContestList(s, [](TKisahaku& list) {
                 const QList<int> before = listedNumbers(list);
                 clickTitle(list, 1);
                 EXPECT_EQ(list.DBGrid1->table().indexName(), "pvm");
                 EXPECT_EQ(listedNumbers(list), before);
             }));
         },
         ""},
        {"totalpoints", "title Yhteispisteet in the list",
         [](Session& s) {
             EXPECT_TRUE(inContestList(s, [](TKisahaku& list) { clickTitle(list, 5); }));
         },
         ""},
        {"pvm", "oldest", [](Session& s) { click(s.find<QToolButton>("ToolButton13")); }, ""},
        {"pvm", "newest", [](Session& s) { click(s.find<QToolButton>("ToolButton14")); }, ""},
        {"pvm", "list", [](Session& s) { EXPECT_FALSE(inContestList(s, [](TKisahaku&) {})); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        WorkDir dir;
        app_test::addThreeLogs(dir);
        // The name is put into the text because SQL parameters can stand for values but not for
        // identifiers.
        sql(dir.path("kisa.db"), QString("DROP INDEX %1").arg(c.index));
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        // Taken before the action, as the reference for the check that a failed command did not
        // move to another contest.
        const int current = session.data().Table1Kisanumero->asInteger();
        c.act(session);
        EXPECT_EQ(session.errors, QStringList{QString("Kilpailutaulusta puuttuu hakemisto %1. Aja "
                                                      "paivitys-ohjelma.")
                                                  .arg(c.index)});
        EXPECT_EQ(session.data().Table1.indexName(), c.order);
        EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), current);
    }
}

// The same QSOs logged twice, as the grid logs them: into contest 2, which is then edited by
// hand, and into contest 3, which is the reference.
struct Qso {
    QString call, qra;
    double band;
};
const Qso loggedQsos[] = {
    {"OH1AA", "KP20LF", 144}, {"OH2BB", "KP20LG", 144},  // the second is no new square
    {"OH3CC", "KP14RA", 144}, {"OH1AA", "KP20LF", 144},  // a duplicate
    {"OH4DD", "KP30AA", 432}, {"OH5EE", "", 144},        // no locator
    {"OH6FF", "KP30AB", 144},
};

// Adds the QSOs to whichever contest is current in Table1, so the caller must locate it first. The
// call is set before the other fields because its check may already store the row. A missing
// locator is left unset and not written as an empty text.
void logQsos(TKisadata& data) {
    for (const Qso& q : loggedQsos) {
        data.Table2.append();
        data.Table2Kutsu->setAsString(q.call);
        data.Table2.edit();  // a duplicate was stored by the call check
        data.Table2Band->setAsFloat(q.band);
        if (!q.qra.isEmpty()) data.Table2Qra->setAsString(q.qra);
        data.Table2.post();
    }
}

// Contest 3 is never touched after logging and shows what the rows and totals should be. Contest 2
// is spoiled in the files between two sessions, and the recalculation has to bring it back to the
// same values.
TEST(Recalculate, BringsHandEditedRowsToWhatFreshLoggingGives) {
    WorkDir dir;
    for (const int n : {2, 3}) {
        addContestRow(dir, {n, "2024-05-07", "Kisa", "VHF-testi", "OH9QZX", "KP20LE", 0});
    }
    {
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        for (const int n : {2, 3}) {
            ASSERT_TRUE(session.data().Table1.locate("Kisanumero", double(n)));
            logQsos(session.data());
        }
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
    // Joins a contest's rows into one string for comparison, so a new square without a duplicate
    // mark reads as number, distance, N and a dash. The ifnull calls are needed because joining
    // with NULL gives NULL in SQLite, and group_concat would then silently leave that row out.
    const QString rows =
        "SELECT group_concat(Kusonumero || ':' || ifnull(Qrb, '-') || ':' || "
        "ifnull(Uusi, '-') || ':' || ifnull(Tupla, '-'), ' ') FROM (SELECT * "
        "FROM kisarivi WHERE Kisanumero = %1 ORDER BY Kusonumero)";
    const QString fresh = sql(dir.path("kisarivi.db"), rows.arg(3)).toString();
    // Both contests must agree before anything is altered, or a later difference could come from
    // the logging. The next two checks make sure that the data really holds a new square and a
    // duplicate.
    ASSERT_EQ(sql(dir.path("kisarivi.db"), rows.arg(2)).toString(), fresh);
    ASSERT_TRUE(fresh.contains(":N:")) << fresh.toStdString();
    ASSERT_TRUE(fresh.contains(":D")) << fresh.toStdString();

    // Distances and new-square marks changed by hand in contest 2, and its totals with them;
    // a duplicate's row is not recalculated, so it is left as logged.
    sql(dir.path("kisarivi.db"),
        "UPDATE kisarivi SET Qrb = Qrb + 50 WHERE Kisanumero = 2 AND Tupla IS NULL");
    // Turns the marks round in both directions, so the recalculation has to set missing ones and
    // also remove wrong ones.
    sql(dir.path("kisarivi.db"),
        "UPDATE kisarivi SET Uusi = CASE WHEN Uusi = 'N' THEN NULL ELSE 'N' END "
        "WHERE Kisanumero = 2 AND Tupla IS NULL");
    sql(dir.path("kisa.db"),
        "UPDATE kisa SET Points = 1, Ruutuja = 99, Ruutupoints = 1, Totalpoints = 2, Bestqrb = 1, "
        "Betqrbst = 'X' WHERE Kisanumero = 2");
    // Confirms that the updates took effect; without it the final comparison could pass with
    // nothing to repair.
    ASSERT_NE(sql(dir.path("kisarivi.db"), rows.arg(2)).toString(), fresh);
    {
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        ASSERT_TRUE(session.data().Table1.locate("Kisanumero", 2.0));
        // Starts from the last row, so that being on row 1 afterwards is the work of the
        // recalculation and not the starting position.
        session.data().Table2.last();
        session.find<QAction>("Laskeuudelleen1")->trigger();
        EXPECT_EQ(session.data().Table2.recNo(), 1) << "on the first row";
        EXPECT_EQ(session.data().Table2.state(), tbl::State::Browse) << "and stored";
        EXPECT_EQ(session.find<QLineEdit>("DBEdit6")->text(),
                  session.data().Table1Totalpoints->asString());
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
    EXPECT_EQ(sql(dir.path("kisarivi.db"), rows.arg(2)).toString(), fresh);
    for (const char* total : {"Points", "Ruutuja", "Kuntia", "Ruutupoints", "Kuntapoints",
                              "Totalpoints", "Bestqrb", "Betqrbst"}) {
        EXPECT_EQ(contestValue(dir, 2, total), contestValue(dir, 3, total)) << total;
    }
    // Equal totals would prove little if both were zero, so the reference must have scored
    // something.
    EXPECT_GT(contestValue(dir, 3, "Totalpoints").toDouble(), 0);
}

}  // namespace
