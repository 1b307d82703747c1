/*
 * Types Maidenhead locators into the distance window and checks the distance, bearing and
 * coordinates it derives from them. Edit9 takes the own locator and Edit10 the other one; a
 * calculation needs all six places of both. The bearing also goes to a second window, Suunta,
 * which is updated even while hidden. The last test starts whole sessions to see the own locator
 * arrive from the contest data.
 */
#include <QLabel>
#include <QLineEdit>

#include "windows_test.h"

namespace {

using windows_test::showActive;
using windows_test::typeLocator;

class DistanceWindow : public windows_test::Program {
  protected:
    void SetUp() override {
        start();
        ASSERT_TRUE(showActive(vali));
    }
};

TEST_F(DistanceWindow, ShowsTheDistanceAndBearingOfTwoTypedLocators) {
    struct Case {
        QString own, other, distance, bearing;
    };
    // One degree of latitude gives the 111 km. The bearing is the one at the start of the great
    // circle, so due east at this latitude reads 89 and not 90. For the same reason the way back
    // is not the opposite angle: 218 one way, 28 the other, where 218 - 180 would be 38.
    const Case cases[] = {
        {"KP14RA", "KP24RA", "97 km", "89"},   {"KP14RA", "KP04RA", "97 km", "271"},
        {"KP14RA", "KP13RA", "111 km", "180"}, {"KP14RA", "JO65HP", "1107 km", "218"},
        {"KP14RA", "KP14RA", "0 km", "0"},     {"kp14ra", "kp24ra", "97 km", "89"},
        {"JO65HP", "KP14RA", "1107 km", "28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.own + " -> " + c.other).toStdString());
        typeLocator(vali->Edit9, c.own);
        typeLocator(vali->Edit10, c.other);
        EXPECT_EQ(vali->Label7->text(), c.distance);
        EXPECT_EQ(vali->Label14->text(), c.bearing);
        EXPECT_EQ(Suunta->qtf->text(), c.bearing + " ast") << "the bearing window, not shown";
        EXPECT_FALSE(Suunta->isVisible());
    }
    // Showing the window must not reset it: 28 comes from the last case, calculated while it was
    // hidden.
    ASSERT_TRUE(showActive(Suunta));
    EXPECT_EQ(Suunta->qtf->text(), "28 ast") << "shown, it displays the last bearing";
}

TEST_F(DistanceWindow, AnIncompleteOtherLocatorCalculatesNothing) {
    typeLocator(vali->Edit9, "KP14RA");
    typeLocator(vali->Edit10, "KP24R");
    // The display text includes the blank of the sixth place, which is still untyped.
    EXPECT_EQ(vali->Edit10->displayText(), "KP24R ");
    EXPECT_EQ(vali->Label7->text(), "");
    EXPECT_EQ(vali->Label14->text(), "");
    EXPECT_EQ(Suunta->qtf->text(), "");

    // The sixth character completes the locator and sets off the calculation, with no further key
    // needed.
    QTest::keyClick(vali->Edit10, Qt::Key_A);
    ASSERT_EQ(vali->Label7->text(), "97 km");
    // Taking the sixth place away again leaves the last result where it was.
    QTest::keyClick(vali->Edit10, Qt::Key_Backspace);
    EXPECT_EQ(vali->Edit10->displayText(), "KP24R ");
    EXPECT_EQ(vali->Label7->text(), "97 km");
    EXPECT_EQ(vali->Label14->text(), "89");
    EXPECT_EQ(Suunta->qtf->text(), "89 ast");
}

TEST_F(DistanceWindow, AChangedOwnLocatorClearsTheResultUntilBothAreComplete) {
    typeLocator(vali->Edit9, "KP14RA");
    typeLocator(vali->Edit10, "KP24RA");
    ASSERT_EQ(vali->Label7->text(), "97 km");
    // The other locator is emptied first, so the change of the own one finds an incomplete pair
    // and has to clear the labels; had it been left complete, a new distance would be expected
    // instead.
    typeLocator(vali->Edit10, "");
    typeLocator(vali->Edit9, "KP04RA");
    EXPECT_EQ(vali->Label7->text(), "");
    EXPECT_EQ(vali->Label14->text(), "");
    EXPECT_EQ(Suunta->qtf->text(), "89 ast") << "keeps the last bearing";
}

// A click into the field, wherever it falls, starts the typing at the first place not typed yet.
TEST_F(DistanceWindow, AClickIntoTheFieldTypesFromTheFirstPlaceNotTypedYet) {
    struct Case {
        QString before, typed;
    };
    // Each pair adds up to KP24RA, so a character landing anywhere but the first free place would
    // spoil the result.
    const Case cases[] = {{"", "KP24RA"}, {"KP2", "4RA"}, {"KP24R", "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        typeLocator(vali->Edit9, "KP14RA");
        typeLocator(vali->Edit10, c.before);
        // Clicks three pixels from the right edge, well past the typed text, so the cursor has to
        // be brought back to the first free place.
        QTest::mouseClick(vali->Edit10, Qt::LeftButton, {},
                          QPoint(vali->Edit10->width() - 3, vali->Edit10->height() / 2));
        QTest::keyClicks(vali->Edit10, c.typed);
        EXPECT_EQ(vali->Edit10->displayText(), "KP24RA");
        EXPECT_EQ(vali->Label7->text(), "97 km");
    }
    // A click into a complete locator leaves the cursor where the click was.
    QTest::mouseClick(vali->Edit10, Qt::LeftButton, {}, QPoint(3, vali->Edit10->height() / 2));
    EXPECT_EQ(vali->Edit10->cursorPosition(), 0);
}

TEST_F(DistanceWindow, ShowsTheCoordinatesOfBothLocators) {
    // The coordinates are those of the middle of the locator's smallest square. For KP14RA the
    // longitude is 20 + 2 + 17 * 5' + 2.5' = 23.4583 and the latitude 60 + 4 + 0 + 1.25' =
    // 64.0208, shown with 15 significant digits.
    typeLocator(vali->Edit9, "KP14RA");
    // Until the other locator changes, its fields show the own station's coordinates.
    EXPECT_EQ(vali->olat->text(), "64,0208333333333");
    EXPECT_EQ(vali->olong->text(), "23,4583333333333");
    EXPECT_EQ(vali->vaalat->text(), "64,0208333333333");
    EXPECT_EQ(vali->vaalong->text(), "23,4583333333333");

    typeLocator(vali->Edit10, "JO65HP");
    EXPECT_EQ(vali->olat->text(), "64,0208333333333");
    EXPECT_EQ(vali->olong->text(), "23,4583333333333");
    EXPECT_EQ(vali->vaalat->text(), "55,6458333333333");
    EXPECT_EQ(vali->vaalong->text(), "12,625");

    // The south-western corner of the grid: half a smallest square above -90 and -180, which also
    // tests the negative signs.
    typeLocator(vali->Edit10, "AA00AA");
    EXPECT_EQ(vali->vaalat->text(), "-89,9791666666667");
    EXPECT_EQ(vali->vaalong->text(), "-179,958333333333");
}

TEST_F(DistanceWindow, BecomingActiveClearsTheCoordinates) {
    typeLocator(vali->Edit9, "KP14RA");
    typeLocator(vali->Edit10, "KP24RA");
    ASSERT_EQ(vali->olat->text(), "64,0208333333333");
    // Activating another window and coming back makes the distance window active anew. Only the
    // coordinates are cleared by this; the locators and the distance stay.
    ASSERT_TRUE(showActive(Kello));
    ASSERT_TRUE(showActive(vali));
    for (const QLineEdit* field : {vali->olat, vali->olong, vali->vaalat, vali->vaalong}) {
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
    }
    EXPECT_EQ(vali->Edit9->displayText(), "KP14RA");
    EXPECT_EQ(vali->Edit10->displayText(), "KP24RA");
    EXPECT_EQ(vali->Label7->text(), "97 km");
}

// The main window hands the contest's own locator to the distance window as it becomes active.
TEST(DistanceWindowOwnLocator, FollowsTheContestsOwnLocator) {
    struct Case {
        QString wwl, shown;
    };
    // Small letters are shown as capitals, and a four-character locator is filled up with two
    // blanks, which makes it incomplete.
    const Case cases[] = {
        {"KP14RA", "KP14RA"},
        {"kp14ra", "KP14RA"},
        {"KP14", "KP14  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wwl.toStdString());
        WorkDir dir;
        // The contest is written before the session starts, so that the program finds it when it
        // opens its data.
        app_test::addContest(dir, {2, "2024-05-07", "VHF-testi", "VHF-testi", c.wwl, 0});
        app_test::Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        EXPECT_EQ(vali->Edit9->displayText(), c.shown);
        EXPECT_EQ(vali->Label7->text(), "") << "no other locator yet";

        ASSERT_TRUE(showActive(vali));
        typeLocator(vali->Edit10, "KP24RA");
        // A blank sixth place means the own locator is incomplete, and then even a complete other
        // locator must give no result.
        const bool complete = c.shown.at(5) != ' ';
        EXPECT_EQ(vali->Label7->text(), complete ? "97 km" : "");
        EXPECT_EQ(vali->Label14->text(), complete ? "89" : "");
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
}

}  // namespace
