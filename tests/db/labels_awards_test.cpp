// The rules of the QSL labels and the award applications, without a window: the label geometry
// from the settings, the rows and orders of the label commands and the awards, the label lines,
// the distance points and the footer's warning.
#include <gtest/gtest.h>

#include "db/awards.h"
#include "db/qsl_labels.h"
#include "db/qso_selection.h"
#include "logbook.h"

namespace {

// Band defaults to 144, so a case names a band only when it differs. {"OH5A", "S", "KP30AA"} is a
// 144 MHz row and a fourth value of 433 moves it. An empty qsl is stored as empty text.
struct Row {
    QString call{}, qsl{}, qra{};
    double band = 144;
};

// Adds to Logbook a way to store rows exactly as a case gives them, to read the calls that a
// selection shows, and to write the sheet settings and hear whether they are refused.
class LabelsAndAwards : public Logbook {
  protected:
    // Stores the rows in a new contest, current from now on, with the call check detached so
    // that they stay as given.
    void contestWith(const std::vector<Row>& rows) {
        newContest("Vakioloki");
        // Stays detached until the function returns, so it covers the whole loop. It is made after
        // the contest is stored, because only the QSO rows need it.
        tbl::Detached quiet(data->Table2Kutsu->OnChange);
        for (const Row& r : rows) {
            data->Table2.append();
            data->Table2Kutsu->setAsString(r.call);
            data->Table2Band->setAsFloat(r.band);
            // A row without a locator keeps the field untouched instead of getting an empty text
            // typed into it. The award test needs such a row.
            if (!r.qra.isEmpty()) data->Table2Qra->setAsString(r.qra);
            data->Table2Qsl->setAsString(r.qsl);
            data->Table2.post();
        }
    }

    QStringList callsOf(const QsoSelection::Choice& choice) {
        // The selection lives only inside this function. The list is built before the destructor
        // puts the normal view back, so callers can check right afterwards that the view is
        // normal.
        const QsoSelection rows(*data, choice);
        return column(data->Table2Kutsu);
    }

    // The settings of the "QSO-tarrat" tab.
    void setSheet(const QVariant& columns, double height, double top, double bottom, double left,
                  double right) {
        // All six settings are written in one edit and post, so no value from an earlier case is
        // left over. The column count is a QVariant because one case stores it as null, which a
        // double could not express.
        data->Table3.edit();
        data->Table3.field("Kolumnit").setValue(columns);
        data->Table3.field("Korkeus").setAsFloat(height);
        data->Table3.field("Ylamarginaali").setAsFloat(top);
        data->Table3.field("Alamarginaali").setAsFloat(bottom);
        data->Table3.field("Vasenmarginaali").setAsFloat(left);
        data->Table3.field("Oikeamarginaali").setAsFloat(right);
        data->Table3.post();
    }

    // The message that refuses the settings; empty when they are taken.
    QString refusal() {
        // Only an EngineError counts as a refusal. Another kind of exception goes on to the test
        // and fails it.
        try {
            labels::sheetOf(data->Table3);
            return {};
        } catch (const tbl::EngineError& e) {
            return e.message();
        }
    }
};

TEST_F(LabelsAndAwards, TheDeliveredLabelGeometryIsThreeColumnsOfEightLabels) {
    // As the working directory comes: 3 across, 34.9 mm high, margins top 5, bottom 10, left 5,
    // right 0.
    const labels::Sheet sheet = labels::sheetOf(data->Table3);
    EXPECT_EQ(sheet.columns, 3);
    EXPECT_DOUBLE_EQ(sheet.labelHeight, 34.9);
    EXPECT_DOUBLE_EQ(sheet.top, 5);
    EXPECT_DOUBLE_EQ(sheet.bottom, 10);
    EXPECT_DOUBLE_EQ(sheet.left, 5);
    EXPECT_DOUBLE_EQ(sheet.right, 0);
    // The sheet is 210 mm wide, so 210 - 5 - 0 = 205 mm is shared by three columns. A third of 205
    // has no exact double, hence the tolerance.
    EXPECT_NEAR(sheet.labelWidth(), 205.0 / 3, 1e-9);
    EXPECT_EQ(sheet.labelsPerColumn(), 8);  // 282 mm / 34.9 mm
}

TEST_F(LabelsAndAwards, LabelWidthAndLabelsPerSheetFollowTheSettings) {
    struct Case {
        int columns;
        double height, top, bottom, left, right;
        double width;
        int perColumn;
    };
    // The width is (210 - left - right) / columns: four columns with 5 mm margins give 200 / 4 =
    // 50. The count is the whole labels that fit in 297 - top - bottom: 297 / 37 is a little over
    // 8, so 8. In the last two rows 8 x 35.25 = 282 fits 297 - 7 - 8 exactly, while 281.999 mm
    // holds only seven.
    const Case cases[] = {
        {3, 37, 0, 0, 0, 0, 70, 8},           // 24 labels a sheet
        {4, 37, 0, 0, 5, 5, 50, 8},           // narrower than the 59.5 mm text boxes
        {1, 297, 0, 0, 0, 0, 210, 1},         // one label the size of the sheet
        {2, 35.25, 7, 8, 10, 10, 95, 8},      // 282 mm holds exactly eight
        {2, 35.25, 7, 8.001, 10, 10, 95, 7},  // a hair less holds seven
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.height);
        setSheet(c.columns, c.height, c.top, c.bottom, c.left, c.right);
        const labels::Sheet sheet = labels::sheetOf(data->Table3);
        EXPECT_EQ(sheet.columns, c.columns);
        EXPECT_DOUBLE_EQ(sheet.labelWidth(), c.width);
        EXPECT_EQ(sheet.labelsPerColumn(), c.perColumn);
    }
}

TEST_F(LabelsAndAwards, SettingsThatCannotBeLaidOutAreRefusedNamingTheSetting) {
    struct Case {
        QVariant columns;
        double height, top, bottom, left, right;
        const char* names;
    };
    // Each case breaks one rule and expects the message to name the setting as the user sees it,
    // with the refused value, 2.5 being written "2,5". The last two are about pairs of margins:
    // 150 + 120 leaves 27 mm of the height, less than one 37 mm label, and 105 + 105 leaves no
    // width at all.
    const Case cases[] = {
        {QVariant(), 37, 0, 0, 0, 0,
         "\"Tarroja sivusuunnassa\" on oltava kokonaisluku 1–4, se on "
         "tyhjä"},
        {0.0, 37, 0, 0, 0, 0, "\"Tarroja sivusuunnassa\" on oltava kokonaisluku 1–4, nyt 0"},
        {5.0, 37, 0, 0, 0, 0, "\"Tarroja sivusuunnassa\" on oltava kokonaisluku 1–4, nyt 5"},
        {2.5, 37, 0, 0, 0, 0, "\"Tarroja sivusuunnassa\" on oltava kokonaisluku 1–4, nyt 2,5"},
        {3.0, 0, 0, 0, 0, 0, "\"Tarran korkeus mm\" on oltava suurempi kuin 0, nyt 0"},
        {3.0, -2, 0, 0, 0, 0, "\"Tarran korkeus mm\" on oltava suurempi kuin 0, nyt -2"},
        {3.0, 37, -1, 0, 0, 0, "\"Ylämarginaali\" ei voi olla negatiivinen, nyt -1"},
        {3.0, 37, 0, 0, 0, -5, "\"Oikea marginaali\" ei voi olla negatiivinen, nyt -5"},
        {3.0, 37, 150, 120, 0, 0, "\"Ylämarginaali\" (150 mm) ja \"Alamarginaali\" (120 mm)"},
        {3.0, 37, 0, 0, 105, 105,
         "\"Vasen marginaali\" (105 mm) ja \"Oikea marginaali\" "
         "(105 mm) eivät jätä"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        setSheet(c.columns, c.height, c.top, c.bottom, c.left, c.right);
        const QString message = refusal();
        // The fixed start and end are checked apart from the case's own part, so the wording in
        // between can name one setting or two.
        EXPECT_TRUE(message.startsWith("QSO-tarroja ei voi tulostaa: ")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.names))) << message.toStdString();
        EXPECT_TRUE(message.endsWith("Tiedosto > Asetukset > QSO-tarrat."))
            << message.toStdString();
    }
    // Four columns is the top of the accepted range. Taking this sheet after the refused ones also
    // shows that a refusal leaves nothing behind.
    setSheet(4.0, 37, 0, 0, 5, 5);
    EXPECT_EQ(refusal(), "");
}

TEST_F(LabelsAndAwards, EachLabelCommandSelectsItsRowsInItsOrder) {
    // The second contest is the current one, so "this log" means its five rows. OH5A and OH1A can
    // show up only in the runs over all logs.
    contestWith({{"OH5A", "L"}, {"OH1A", ""}});
    contestWith({{"OH9B", "SL"}, {"OH2B", "S"}, {"OH3B", "L"}, {"OH1B", ""}, {"OH4B", "LH"}});
    using labels::Run;
    struct Case {
        Run run;
        QStringList calls;
    };
    // The promised runs take the rows whose Qsl contains an L, alone or among other letters: L, SL
    // and LH count, S and an empty value do not. Only PromisedThisLog keeps the order of entry,
    // with OH9B first. The other three sort by call.
    const Case cases[] = {
        {Run::PromisedThisLog, {"OH9B", "OH3B", "OH4B"}},  // in QSO order
        {Run::PromisedAllLogs, {"OH3B", "OH4B", "OH5A", "OH9B"}},
        {Run::AllThisLog, {"OH1B", "OH2B", "OH3B", "OH4B", "OH9B"}},
        {Run::AllAllLogs, {"OH1A", "OH1B", "OH2B", "OH3B", "OH4B", "OH5A", "OH9B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.run));
        EXPECT_EQ(callsOf(labels::selectionOf(c.run)), c.calls);
        // The selection has ended inside callsOf, so each case starts from the normal view and not
        // from what the case before it left.
        EXPECT_TRUE(data->qsoViewIsNormal());
    }
}

TEST_F(LabelsAndAwards, TheDateAndBandLinesOfALabel) {
    newContest("VHF-testi");
    struct Case {
        const char* muoto;
        const char* mode;
        double band;
        const char* rsta;
        const char* bandLine;
    };
    // A Muoto of "Sat", in upper or lower case, changes the whole line: the band, the propagation
    // and the mode give way to "Via" and the text of Huom. The 433 MHz row thus reads "Via AO-40
    // RST 59".
    const Case cases[] = {
        {"Tropo", "SSB", 144, "59", "144 MHz Tropo SSB RST 59"},
        {"MS", "CW", 1296, "599", "1296 MHz MS CW RST 599"},
        {"Sat", "SSB", 433, "59", "Via AO-40 RST 59"},
        {"SAT", "FM", 144, "55", "Via AO-40 RST 55"},
        {"sat", "CW", 144, "579", "Via AO-40 RST 579"},
    };
    // Every row has the same call and several share 144 MHz. With the call check on, a repeat
    // would be stored by the check before the rest of its fields were set.
    tbl::Detached quiet(data->Table2Kutsu->OnChange);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bandLine);
        data->Table2.append();
        data->Table2Kutsu->setAsString("OH9QZX");
        data->Table2Pvm->setAsDate(QDate(2001, 6, 3));
        data->Table2Utc->setAsTime(QTime(9, 5));
        data->Table2Band->setAsFloat(c.band);
        // The mode goes in before the report, because a mode change can rewrite a report that is
        // already there, such as 59 to 599.
        data->Table2Mode->setAsString(c.mode);
        data->Table2Muoto->setAsString(c.muoto);
        data->Table2Rsta->setAsString(c.rsta);
        // Huom is filled on every row, so the first two cases also show that an ordinary band line
        // leaves it out.
        data->Table2Huom->setAsString("AO-40");
        data->Table2.post();
        // Day and month have no leading zeros, but the time is always four digits: 9:05 becomes
        // 0905.
        EXPECT_EQ(labels::dateLine(data->Table2), "3.6.2001, 0905UTC");
        EXPECT_EQ(labels::bandLine(data->Table2), c.bandLine);
    }
}

TEST_F(LabelsAndAwards, DistancePointsRoundHalvesToEvenThenDropTheRemainder) {
    struct Case {
        double km;
        int points;
    };
    // The distance is first rounded to whole kilometres, a half going to the even neighbour, and
    // then divided by ten without the remainder. 249.5 becomes 250 and gives 25, 245.5 becomes 246
    // and gives 24, and 250.5 becomes 250 and gives 25. 9.6 gives a point only because it is
    // rounded to 10 first, while 4.5 becomes 4 and gives none.
    for (const Case c : {Case{245.6, 24}, Case{245.5, 24}, Case{249.5, 25}, Case{250.5, 25},
                         Case{249.4, 24}, Case{9.6, 1}, Case{4.5, 0}, Case{0, 0}}) {
        EXPECT_EQ(awards::distancePoints(c.km), c.points) << c.km;
    }
}

TEST_F(LabelsAndAwards, TheSquareAwardsWarnUntilTheyHaveEnoughLines) {
    using awards::Award;
    const QString warning = QString::fromUtf8("EI RIITTÄVÄSTI RUUTUJA AWARDIA VARTEN!");
    struct Case {
        Award award;
        int lines;
        bool warns;
    };
    // The cases sit on both sides of each limit: 14 lines still warn for Vhf144 and 15 do not, 4
    // still warn for Uhf432 and 5 do not. Distance has no such limit, so even an empty list
    // carries no warning.
    const Case cases[] = {
        {Award::Vhf144, 0, true},    {Award::Vhf144, 14, true}, {Award::Vhf144, 15, false},
        {Award::Uhf432, 4, true},    {Award::Uhf432, 5, false}, {Award::Distance, 0, false},
        {Award::Distance, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(awards::warningAfter(c.award, c.lines), c.warns ? warning : QString())
            << awards::nameOf(c.award).toStdString() << " " << c.lines;
    }
}

TEST_F(LabelsAndAwards, TheAwardsListReceivedCardsWithALocatorOnTheirBandOfEveryLog) {
    // A row is listed when its Qsl contains S, it has a locator and its band fits the award. OH2B
    // (H) and OH7B (L) fail on the card, OH3B on the locator, and OH8B on 1296 MHz fits no award
    // here. The 433 MHz rows belong to Uhf432.
    contestWith({{"OH5A", "S", "KP30AA"}, {"OH6A", "S", "KP14RA", 433}});
    contestWith({{"OH9B", "SH", "KP20LE"},
                 {"OH2B", "H", "KP11AA"},
                 {"OH3B", "S", ""},
                 {"OH4B", "S", "KP14AB"},
                 {"OH1B", "S", "KP20AA", 433},
                 {"OH7B", "L", "KP40AA", 433},
                 {"OH8B", "S", "KP12AA", 1296}});
    using awards::Award;
    struct Case {
        Award award;
        QStringList calls;
        const char* groupField;
        int groupLength;
    };
    // The square awards sort by locator: KP14AB, KP20LE, KP30AA gives OH4B, OH9B, OH5A although
    // OH5A was logged first. The distance award has the same three rows sorted by call. A group
    // length of 4 matches the square part of a locator, such as KP14.
    const Case cases[] = {
        {Award::Vhf144, {"OH4B", "OH9B", "OH5A"}, "Qra", 4},  // by locator
        {Award::Uhf432, {"OH6A", "OH1B"}, "Qra", 4},
        {Award::Distance, {"OH4B", "OH5A", "OH9B"}, "Kutsu", 0},  // by call, 144 MHz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(awards::nameOf(c.award).toStdString());
        EXPECT_EQ(callsOf(awards::selectionOf(c.award)), c.calls);
        EXPECT_EQ(awards::groupingOf(c.award).field, c.groupField);
        EXPECT_EQ(awards::groupingOf(c.award).length, c.groupLength);
        EXPECT_EQ(awards::scoresDistance(c.award), c.award == Award::Distance);
        EXPECT_TRUE(data->qsoViewIsNormal());
    }
}

}  // namespace
