// The four label commands and the three award commands of "Tulosta..." driven as the operator
// does: the text asked, the rows in the preview, "Tulosta" and "Sulje".
#include <QAbstractItemModel>

#include "../app/app_test.h"
#include "db/qsl_labels.h"
#include "reports/preview_pane.h"

namespace {

using namespace app_test;

// The program with contest 2 (older) and contest 3 (the newest, so current at start), whose
// rows have the QSL states the commands choose by, and a printer system of the test's own.
class LabelCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        addContest(dir, {2, "1999-03-02", "UHF-torstai", "UHF-torstaitesti", "KP20LE", 0});
        addContest(dir, {3, "2024-05-07", "VHF-testi", "VHF-testi", "KP14RA", 0});
        const struct {
            int contest, number;
            const char* call;
            const char* qsl;
            const char* qra;
        } rows[] = {
            {2, 1, "OH5E", "L", "KP30AA"},  {2, 2, "OH6F", "S", "KP40AA"},
            {3, 1, "OH9A", "SL", "KP20LE"}, {3, 2, "OH2B", "S", "KP11AA"},
            {3, 3, "OH3C", "L", "KP12AA"},  {3, 4, "OH1D", "", "KP13AA"},
        };
        for (const auto& r : rows) {
            addQso(dir, {r.contest, r.number, r.call, r.qra});
            sql(dir.path("kisarivi.db"),
                "UPDATE kisarivi SET Qsl = ?1 WHERE Kisanumero = ?2 AND Kusonumero = ?3",
                {r.qsl, double(r.contest), double(r.number)});
        }
        previousPrinters_ = printing::setPrinterSystem(
            {.installed = [] { return QStringList{"Oletus"}; },
             .defaultName = [] { return QStringLiteral("Oletus"); },
             .setup = {},
             .print =
                 [this](const rpt::Pages& pages, const printing::PrinterChoice&) {
                     printed.push_back(pages);
                     return true;
                 }});
        ASSERT_TRUE(session.startAndShow());
    }
    void TearDown() override {
        session.program.reset();
        printing::setPrinterSystem(previousPrinters_);
    }

    TEsikatselu& preview() const { return *session.program->Esikatselu; }
    void choose(const char* item) const { session.find<QAction>(item)->trigger(); }

    // The texts of the pages in the preview.
    QStringList shown() const {
        QStringList strings;
        for (const rpt::Page& page : preview().esikkuna->pages().pages) {
            for (const rpt::Placed& item : page.items) {
                if (const auto* text = std::get_if<rpt::PlacedText>(&item)) strings << text->text;
            }
        }
        return strings;
    }
    // The calls that got a label, in the order of the labels.
    QStringList labelled() const {
        QStringList calls;
        const QStringList strings = shown();
        for (qsizetype i = 0; i + 1 < strings.size(); ++i) {
            if (strings[i] == "CFM QSO to:") calls << strings[i + 1];
        }
        return calls;
    }

    // The main grid on the current contest's QSOs in QSO-number order, no filter.
    void expectNormalView() const {
        tbl::Table& table = session.data().Table2;
        EXPECT_EQ(table.masterFields(), "Kisanumero");
        EXPECT_TRUE(table.indexName().isEmpty());
        EXPECT_FALSE(table.filtered());
        ASSERT_EQ(table.recordCount(), 4);
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(table.viewValue(row, *session.data().Table2Kusonumero).toInt(), row + 1);
        }
        EXPECT_EQ(session.window().DBGrid1->model()->rowCount(), 4);
    }

    WorkDir dir;
    Session session{dir};
    std::vector<rpt::Pages> printed;

  private:
    printing::PrinterSystem previousPrinters_;
};

TEST_F(LabelCommands, EachCommandAsksForTheTextAndShowsItsRowsWithTheText) {
    struct Case {
        const char* item;
        QStringList calls;
    };
    const Case cases[] = {
        {"QSOtarrojentulostus1", {"OH9A", "OH3C"}},  // "SL" and "L", in QSO order; not "S"
        {"QSOtarratluvatuillekaikistakisoista1", {"OH3C", "OH5E", "OH9A"}},
        {"QSOtarratkaikilletstkisasta1", {"OH1D", "OH2B", "OH3C", "OH9A"}},
        {"QSOtarratkaikillekaikistakisoista1", {"OH1D", "OH2B", "OH3C", "OH5E", "OH6F", "OH9A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        session.textBoxes.clear();
        session.textAnswers = {QString::fromUtf8("Kiitos yhteydestä!")};
        choose(c.item);
        ASSERT_EQ(session.textBoxes.size(), 1u);
        EXPECT_EQ(session.textBoxes[0].caption, "Vapaavalintainen teksti");
        EXPECT_EQ(session.textBoxes[0].prompt, "Teksti:");
        EXPECT_EQ(session.textBoxes[0].initial, "");
        ASSERT_TRUE(preview().isVisible());
        EXPECT_FALSE(preview().tallennus->isEnabled());
        EXPECT_EQ(labelled(), c.calls);
        EXPECT_EQ(shown().count(QString::fromUtf8("Kiitos yhteydestä!")), c.calls.size());

        // "Tulosta" prints the same labels again from the selection that is still in place.
        QTest::mouseClick(preview().tulostus, Qt::LeftButton);
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.back().documentName, "QSO-tarrat");
        EXPECT_EQ(printed.back().pages[0].items.size(),
                  preview().esikkuna->pages().pages[0].items.size());
    }
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST_F(LabelCommands, ACancelledTextPrintsTheLabelsWithoutOneAndNoRunKeepsTheLastText) {
    session.textAnswers = {QStringLiteral("Ensimmäinen ajo")};
    choose("QSOtarratkaikilletstkisasta1");
    ASSERT_TRUE(shown().contains(QStringLiteral("Ensimmäinen ajo")));

    session.textAnswers.clear();  // Cancel
    choose("QSOtarratkaikilletstkisasta1");
    ASSERT_TRUE(preview().isVisible());
    EXPECT_EQ(labelled().size(), 4);
    EXPECT_FALSE(shown().contains(QStringLiteral("Ensimmäinen ajo")));
    // Each label: the call, the time, the band line; line 4 stays empty, no closing remark set.
    EXPECT_EQ(shown().size(), 4 * 4);
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST_F(LabelCommands, SuljeAfterEveryLabelAndAwardReportLeavesTheMainGridInItsNormalView) {
    for (const char* item : {"QSOtarrojentulostus1", "QSOtarratluvatuillekaikistakisoista1",
                             "QSOtarratkaikilletstkisasta1", "QSOtarratkaikillekaikistakisoista1",
                             "OHAVHF1442", "OHAVHF4321", "OHAVHF2"}) {
        SCOPED_TRACE(item);
        choose(item);
        ASSERT_TRUE(preview().isVisible());
        EXPECT_FALSE(preview().tallennus->isEnabled());
        QTest::mouseClick(preview().SpeedButton2, Qt::LeftButton);
        EXPECT_FALSE(preview().isVisible());
        expectNormalView();
    }
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST_F(LabelCommands, AnAwardListsTheReceivedCardsOfEveryLog) {
    choose("OHAVHF1442");
    ASSERT_TRUE(preview().isVisible());
    const QStringList strings = shown();
    EXPECT_TRUE(strings.contains("OHA VHF 144"));
    // "S" and "SL" of both contests, by locator; "L" and "" are not received.
    const qsizetype first = strings.indexOf("OH2B"), second = strings.indexOf("OH9A"),
                    third = strings.indexOf("OH6F");
    EXPECT_TRUE(first >= 0 && first < second && second < third) << strings.join('|').toStdString();
    EXPECT_FALSE(strings.contains("OH3C"));
    EXPECT_FALSE(strings.contains("OH5E"));
    EXPECT_EQ(session.data().Table2.indexName(), "loka");
}

TEST_F(LabelCommands, SettingsThatCannotBeLaidOutAreRefusedBeforeTheTextIsAsked) {
    tbl::Table& station = session.data().Table3;
    station.edit();
    station.field("Kolumnit").setAsFloat(6);
    station.post();
    choose("QSOtarratkaikillekaikistakisoista1");
    ASSERT_EQ(session.errors.size(), 1);
    EXPECT_TRUE(
        session.errors[0].contains("\"Tarroja sivusuunnassa\" on oltava kokonaisluku 1–4, "
                                   "nyt 6"))
        << session.errors[0].toStdString();
    EXPECT_TRUE(session.textBoxes.empty());
    EXPECT_FALSE(preview().isVisible());
    expectNormalView();
}

// A report that cannot be rendered is not shown: the preview of another report closes and the
// selection that was put on for the new one ends with it.
TEST_F(LabelCommands, AReportThatCannotBeRenderedIsNotShownAndItsSelectionEnds) {
    choose("Tulostus1");
    ASSERT_TRUE(preview().isVisible());
    tbl::Table& station = session.data().Table3;
    station.edit();
    station.field("Korkeus").setAsFloat(0);
    station.post();
    EXPECT_THROW(preview().showReport(session.program->Tarrat->report(),
                                      labels::selectionOf(labels::Run::AllAllLogs), {}),
                 tbl::EngineError);
    EXPECT_FALSE(preview().isVisible());
    expectNormalView();
}

// The settings changed while the labels are shown: "Tulosta" reads them again, and refuses them
// with the same message.
TEST_F(LabelCommands, TulostaReadsTheGeometryAgain) {
    choose("QSOtarratkaikilletstkisasta1");
    ASSERT_TRUE(preview().isVisible());
    tbl::Table& station = session.data().Table3;
    station.edit();
    station.field("Kolumnit").setAsString("");
    station.post();
    QTest::mouseClick(preview().tulostus, Qt::LeftButton);
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(session.errors.size(), 1);
    EXPECT_TRUE(
        session.errors[0].contains("\"Tarroja sivusuunnassa\" on oltava kokonaisluku 1–4, "
                                   "se on tyhjä"));
}

}  // namespace
