// The preview window driven as the operator does: from the main window's "Tulostus" through
// paging, zoom, printing, saving and closing.
#include <QAbstractItemModel>
#include <QFile>
#include <QTemporaryDir>

#include "../app/app_test.h"
#include "app/log_files.h"
#include "platform/report/render.h"
#include "reports/preview_pane.h"

namespace {

using namespace app_test;

// The program with the standard log, contest 2 (3 QSOs) and contest 3 (120 QSOs, the newest and
// so the current one at start), with a printer system of the test's own.
class Preview : public ::testing::Test {
  protected:
    // The contests and station data are written before the program starts, so it finds them when
    // it opens its tables. Oprc and Raosr1 come back in the PDF test as the start of the proposed
    // file name and as its folder.
    void SetUp() override {
        addContest(dir, {2, "1999-03-02", "UHF-torstai", "UHF-torstaitesti", "KP20LE", 3});
        addContest(dir, {3, "2024-05-07", "VHF-testi", "VHF-testi", "KP14RA", 120});
        sql(dir.path("asema.db"), "UPDATE asema SET Oprc = 'OH9QZX', Raosr1 = '/tmp/lokit'");
        // The printer system is shared by the whole process and these callbacks capture the
        // fixture, so the previous one is kept for TearDown to put back.
        previousPrinters_ = printing::setPrinterSystem(
            {.installed = [this] { return installed; },
             .defaultName = [] { return QStringLiteral("Oletus"); },
             .setup = [this](QWidget*, const printing::PrinterChoice& current)
                 -> std::optional<printing::PrinterChoice> {
                 // Records which printer the dialog was opened with, then gives the prepared
                 // answer; an empty one stands for Cancel.
                 setupOpenedOn = current;
                 return setupAnswer;
             },
             .print =
                 [this](const rpt::Pages& pages, const printing::PrinterChoice& printer) {
                     // The job is recorded before the answer is given, so a refused job also
                     // counts in `printed`.
                     printed.push_back(pages);
                     printedOn = printer;
                     return jobTaken;
                 }});
        ASSERT_TRUE(session.startAndShow());
    }
    void TearDown() override {
        // The program ends while the callbacks it may use are still installed; only then is the
        // previous printer system put back.
        session.program.reset();
        printing::setPrinterSystem(previousPrinters_);
    }

    TEsikatselu& preview() const { return *session.program->Esikatselu; }
    PreviewPane& pane() const { return *preview().esikkuna; }
    void click(QToolButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // A failed assertion here leaves only this helper, and the calling test runs on.
    void openSlip() const {
        click(session.find<QToolButton>("ToolButton3"));
        ASSERT_TRUE(preview().isVisible());
    }

    // A report of every contest's calls, in call order: another report's selection.
    rpt::Report& allCalls() {
        // The field is added on the first call only. Tests ask for this report several times, and
        // without the check each call would add another Kutsu field to the band.
        if (!other.data) {
            other.detail.height = 5;
            other.detail.field({0, 0}, *session.data().Table2Kutsu);
            other.data = &session.data().Table2;
        }
        return other;
    }
    // Differs from the normal view in both contest range and index, so a selection left behind
    // shows: 3 + 120 = 123 rows instead of 120.
    static QsoSelection::Choice allContestsByCall() {
        return {.allContests = true, .index = "call", .fieldOrder = {}, .filter = {}};
    }

    // The main grid on the current contest's QSOs in QSO-number order, no filter.
    void expectNormalView(int rows) const {
        tbl::Table& table = session.data().Table2;
        EXPECT_EQ(table.masterFields(), "Kisanumero");
        EXPECT_TRUE(table.indexName().isEmpty());
        EXPECT_FALSE(table.filtered());
        // Fatal, so that the loop does not ask for rows the table lacks.
        ASSERT_EQ(table.recordCount(), rows);
        for (int row = 0; row < rows; ++row) {
            EXPECT_EQ(table.viewValue(row, *session.data().Table2Kusonumero).toInt(), row + 1);
        }
        // The grid's model is checked apart from the table, since it has to follow the change of
        // selection too.
        EXPECT_EQ(session.window().DBGrid1->model()->rowCount(), rows);
    }

    WorkDir dir;
    Session session{dir};
    rpt::Report other;
    // The callbacks read this list and the answers below at the time of the call, so a test can
    // change them while the preview is open.
    QStringList installed{"Oletus", "Laser"};
    std::optional<printing::PrinterChoice> setupAnswer;
    std::optional<printing::PrinterChoice> setupOpenedOn;
    std::vector<rpt::Pages> printed;
    std::optional<printing::PrinterChoice> printedOn;
    bool jobTaken = true;

  private:
    printing::PrinterSystem previousPrinters_;
};

QStringList stringsOf(const rpt::Pages& pages) {
    QStringList strings;
    for (const rpt::Page& page : pages.pages) {
        for (const rpt::Placed& item : page.items) {
            if (const auto* text = std::get_if<rpt::PlacedText>(&item)) strings << text->text;
        }
    }
    return strings;
}

// The QSO rows of the fixture contests (OH1AA, OH2AA, ...) that the pages print.
int detailRows(const rpt::Pages& pages) {
    int rows = 0;
    for (const rpt::Page& page : pages.pages) {
        for (const rpt::Placed& item : page.items) {
            const auto* text = std::get_if<rpt::PlacedText>(&item);
            // Both ends are tested so that other calls on the page are left out: the station's
            // OH9QZX begins with OH but does not end in AA. An item that is not a text adds 0.
            rows += text && text->text.startsWith("OH") && text->text.endsWith("AA") ? 1 : 0;
        }
    }
    return rows;
}

TEST_F(Preview, TheToolbarHoldsItsButtonsInOrderAndTheLogItemsOfTheMenu) {
    const char* order[] = {"SpeedButton5", "SpeedButton3", "SpeedButton4", "SpeedButton6",
                           "SpeedButton7", "SpeedButton8", "SpeedButton9", "SpeedButton1",
                           "tulostus",     "tallennus",    "pdf",          "SpeedButton2"};
    const QList<QAction*> actions = preview().ToolBar1->actions();
    // The toolbar's actions are compared one by one with the list, so an extra button or separator
    // fails here, before the indexing below.
    ASSERT_EQ(actions.size(), qsizetype(std::size(order)));
    for (size_t i = 0; i < std::size(order); ++i) {
        QWidget* button = preview().ToolBar1->widgetForAction(actions[qsizetype(i)]);
        EXPECT_EQ(button->objectName(), order[i]);
        EXPECT_FALSE(static_cast<QToolButton*>(button)->icon().isNull()) << order[i];
    }
    EXPECT_EQ(preview().tulostus->text(), "Tulosta");
    EXPECT_EQ(preview().SpeedButton2->text(), "Sulje");
    EXPECT_EQ(preview().windowTitle(), "Esikatselu");
    EXPECT_EQ(pane().zoom(), 149);

    EXPECT_TRUE(session.find<QAction>("Tulostus1")->isEnabled());
    EXPECT_TRUE(session.find<QToolButton>("ToolButton3")->isEnabled());
    for (const char* built : {"QSOtarrojentulostus1", "QSOtarratluvatuillekaikistakisoista1",
                              "QSOtarratkaikilletstkisasta1", "QSOtarratkaikillekaikistakisoista1",
                              "OHAVHF2", "OHAVHF1442", "OHAVHF4321", "Workitutruudutlista1"}) {
        EXPECT_TRUE(session.find<QAction>(built)->isEnabled()) << built;
    }
}

TEST_F(Preview, TheLogSlipOpensOnPage1WithoutHoldingTheMainWindow) {
    session.find<QAction>("Tulostus1")->trigger();
    ASSERT_TRUE(preview().isVisible());
    EXPECT_EQ(pane().pageCount(), 4);  // 120 rows and the summary
    EXPECT_EQ(pane().pageNumber(), 1);
    EXPECT_EQ(detailRows(pane().pages()), 120);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The operator goes on logging while the preview is open.
    session.window().activateWindow();
    // Window activation is asynchronous; focus set before it completes might not take the typed
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session.window()));
    session.window().Edit1->setFocus();
    typeText("OH9QZX KP14RA 59 59S");
    QTest::keyClick(session.window().Edit1, Qt::Key_Return);
    // Sent to whichever widget has the focus by now, because Return may have moved it from Edit1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(session.data().Table2.recordCount(), 121);
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST_F(Preview, ZoomStepsStopAtTheirLimitsAndTheZoomOutlivesTheReport) {
    openSlip();
    // Steps are 10 wide: 14 clicks take 149 to 9 and the remaining 6 change nothing. Going up, 199
    // clicks take 9 to 1999 and the last is ignored.
    for (int i = 0; i < 20; ++i) click(preview().SpeedButton4);
    EXPECT_EQ(pane().zoom(), 9);  // the next step, -1, is below 2
    for (int i = 0; i < 200; ++i) click(preview().SpeedButton3);
    EXPECT_EQ(pane().zoom(), 1999);  // 2009 is above 2000
    const QSize full = pane().pageSizeAtFullZoom();
    // Zoom is a percentage of the full size, so 1999 means a factor of 19.99.
    EXPECT_EQ(pane().widget()->size(), QSize(int(std::lround(full.width() * 19.99)),
                                             int(std::lround(full.height() * 19.99))));

    click(preview().SpeedButton2);
    openSlip();
    EXPECT_EQ(pane().zoom(), 1999);

    click(preview().SpeedButton5);
    // The fit button aims at 95 percent of the pane. The smaller of the two zooms is taken so that
    // the page fits both across and down.
    const int across = int(std::lround(95.0 * pane().width() / full.width()));
    const int down = int(std::lround(95.0 * pane().height() / full.height()));
    EXPECT_EQ(pane().zoom(), std::min(across, down));
}

TEST_F(Preview, PageRequestsOutOfRangeChangeNothingAndTheLastArrowGoesToTheLastPage) {
    openSlip();
    struct Step {
        const char* button;
        int page;
    };
    // Traced on 4 pages from page 1: back stays at 1, forward gives 2, last gives 4, forward stays
    // at 4, back gives 3, first gives 1.
    for (const Step step :
         {Step{"SpeedButton7", 1}, Step{"SpeedButton8", 2}, Step{"SpeedButton9", 4},
          Step{"SpeedButton8", 4}, Step{"SpeedButton7", 3}, Step{"SpeedButton6", 1}}) {
        click(preview().findChild<QToolButton*>(step.button));
        EXPECT_EQ(pane().pageNumber(), step.page) << step.button;
    }
    // The nearest numbers outside 1 to 4, one on each side.
    pane().showPage(0);
    pane().showPage(5);
    EXPECT_EQ(pane().pageNumber(), 1);
    // A report handed to the pane shows its page 1.
    click(preview().SpeedButton9);
    // The pane stood on page 4, so page 1 can only come from the report being shown again.
    openSlip();
    EXPECT_EQ(pane().pageNumber(), 1);
}

TEST_F(Preview, TallennusIsEnabledForAReportWithASaveAndRunsTheSaveCommand) {
    // The third argument is the save command; an empty one disables the button. The reports
    // alternate so that the button is seen to change in both directions, more than once.
    preview().showReport(allCalls(), allContestsByCall(), {});
    EXPECT_FALSE(preview().tallennus->isEnabled());
    openSlip();
    EXPECT_TRUE(preview().tallennus->isEnabled());
    preview().showReport(allCalls(), allContestsByCall(), {});
    EXPECT_FALSE(preview().tallennus->isEnabled());
    openSlip();
    ASSERT_TRUE(preview().tallennus->isEnabled());

    QTemporaryDir folder;
    QStringList asked;
    // Stands in for the file dialog and refers to locals of this test, so the previous sink has to
    // be back before they go out of scope.
    const files::PathSink previous =
        files::setSavePathSink([&](QWidget*, const files::Request& request) {
            asked << request.fileName;
            return files::Choice{folder.filePath("loki.edi"), 1};
        });
    click(preview().tallennus);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(QFile(folder.filePath("loki.edi")).size() > 0);

    // The save leaves the report's selection in place: "Tulosta" then prints the same rows.
    preview().showReport(allCalls(), allContestsByCall(),
                         [this] { session.window().MuodostaIDEfile1Click(); });
    click(preview().tallennus);
    files::setSavePathSink(previous);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(session.data().Table2.indexName(), "call");
    click(preview().tulostus);
    ASSERT_EQ(printed.size(), 1u);
    // 120 + 3 rows of both contests; had the save put the normal view back, only the current
    // contest's 120 would be printed.
    EXPECT_EQ(detailRows(printed[0]), 123);
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST_F(Preview, SuljeAndTheCloseControlPutTheNormalViewBack) {
    for (const bool closeControl : {false, true}) {
        SCOPED_TRACE(closeControl);
        preview().showReport(allCalls(), allContestsByCall(), {});
        tbl::Table& rows = session.data().Table2;
        EXPECT_EQ(rows.recordCount(), 123);  // every contest's rows, by call
        EXPECT_EQ(session.window().DBGrid1->model()->rowCount(), 123);
        EXPECT_EQ(rows.indexName(), "call");
        if (closeControl) {
            preview().close();
        } else {
            click(preview().SpeedButton2);
        }
        EXPECT_FALSE(preview().isVisible());
        expectNormalView(120);
    }
    // The slip opens with a selection of its own, which closing must undo as well.
    openSlip();
    preview().close();
    expectNormalView(120);
}

TEST_F(Preview, TulostaRendersTheReportAgainFromTheTableAsItNowStands) {
    openSlip();
    click(preview().tulostus);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(detailRows(printed[0]), 120);
    EXPECT_EQ(printedOn->name, "Oletus");
    EXPECT_EQ(printed[0].documentName, "Lokiliuska VHF-testi 7.5.2024");

    // A QSO logged while the preview is open.
    tbl::Table& rows = session.data().Table2;
    rows.append();
    session.data().Table2Kutsu->setAsString("OH7ZZ");
    rows.post();
    click(preview().tulostus);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(stringsOf(printed[1]).contains("OH7ZZ"));
    EXPECT_TRUE(stringsOf(printed[1]).contains("121")) << "Number of QSO's";
    // Printing renders a new set of pages and does not replace those in the pane, so paper and
    // screen may differ after an edit.
    EXPECT_FALSE(stringsOf(pane().pages()).contains("OH7ZZ")) << "the pane keeps what it showed";
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST_F(Preview, APrinterThatIsMissingOrRefusesTheJobIsToldByName) {
    openSlip();
    // Emptied after the preview opened, so the printer has to be looked up at the click.
    installed.clear();
    click(preview().tulostus);
    jobTaken = false;
    installed = {"Oletus"};
    click(preview().tulostus);
    ASSERT_EQ(session.errors.size(), 2);
    EXPECT_TRUE(session.errors[0].startsWith("Tulostinta ei ole asennettu"));
    EXPECT_TRUE(session.errors[1].contains("Tulostin Oletus ei ottanut tulostustyötä vastaan"));
    // The one job is the refused one: without an installed printer, the print callback is not
    // reached.
    EXPECT_EQ(printed.size(), 1u);
}

TEST_F(Preview, ThePrinterSetupKeepsAConfirmedChoiceAndACancelLeavesTheDefault) {
    openSlip();
    EXPECT_EQ(preview().printer(), printing::PrinterChoice{.name = "Oletus"});
    setupAnswer = printing::PrinterChoice{.name = "Laser", .copies = 2};
    click(preview().SpeedButton1);
    EXPECT_EQ(preview().printer(), *setupAnswer);
    click(preview().tulostus);
    EXPECT_EQ(printedOn, setupAnswer);

    // Cancel does not keep the earlier choice: Laser with its 2 copies is dropped and the default
    // printer returns.
    setupAnswer.reset();
    click(preview().SpeedButton1);
    EXPECT_EQ(setupOpenedOn->name, "Laser") << "the dialog opens on the printer chosen";
    EXPECT_EQ(preview().printer(), printing::PrinterChoice{.name = "Oletus"});
}

TEST_F(Preview, PdfSavesTheReportUnderTheProposedNameAndRefusesATableFile) {
    openSlip();
    QTemporaryDir folder;
    std::vector<files::Request> asked;
    // The sink captures this by reference, so assigning it later redirects the second save to the
    // contest table's file.
    QString answer = folder.filePath("liuska.pdf");
    const files::PathSink previous =
        files::setSavePathSink([&](QWidget*, const files::Request& request) {
            asked.push_back(request);
            return files::Choice{answer, 1};
        });
    click(preview().pdf);
    answer = dir.path("kisa.db");
    // Read before the second save, to be compared with the file after it: a refusal must come
    // before anything is written.
    const QByteArray contests = [&] {
        QFile f(answer);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    click(preview().pdf);
    files::setSavePathSink(previous);

    ASSERT_EQ(asked.size(), 2u);
    // Built from the station's call, the contest type, and the Finnish month name and year of the
    // contest date 2024-05-07.
    EXPECT_EQ(asked[0].fileName, "OH9QZX_VHF-testi_toukokuu_2024.pdf");
    EXPECT_EQ(asked[0].directory, "/tmp/lokit");
    EXPECT_EQ(asked[0].filters, QStringList{"PDF-tiedosto (*.pdf)"});
    QFile pdf(folder.filePath("liuska.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    ASSERT_EQ(session.errors.size(), 1);
    EXPECT_TRUE(session.errors[0].contains("kisa.db on Tuiskurin taulutiedosto"));
    QFile table(answer);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll(), contests);
}

TEST_F(Preview, F11GoesBackToTheEntryLineAndLeavesThePreviewOpen) {
    openSlip();
    preview().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview()));
    // The key goes to a button of the preview, as the shortcut has to work while that window is
    // the active one.
    QTest::keyClick(preview().SpeedButton3, Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&session.window()));
    EXPECT_EQ(QApplication::focusWidget(), session.window().Edit1);
    EXPECT_TRUE(preview().isVisible());
}

// "Lopetus" with a report's selection still on the QSO table: the tables close first, and the
// selection that ends with the preview window after them says nothing.
TEST_F(Preview, TheProgramEndsCleanlyWithAReportOpen) {
    preview().showReport(allCalls(), allContestsByCall(), {});
    session.find<QAction>("Lopetus1")->trigger();
    // Destroys the windows while the session's error list remains, so messages raised during the
    // shutdown can still be checked.
    session.program.reset();
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

}  // namespace
