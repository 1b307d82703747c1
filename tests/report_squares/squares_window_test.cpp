// The worked squares list and the GCMWin export in the running program, driven as the operator
// does: from the main window's menu through the date-range window, its save dialog and the
// preview.
#include <QAbstractItemModel>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "../app/app_test.h"
#include "app/log_files.h"
#include "locator_log.h"
#include "reports/preview_pane.h"

namespace {

using namespace app_test;

// Reads raw bytes without text conversion, so line ends and encoding count in the comparisons. A
// file that cannot be opened gives an empty array.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The macro is a string literal that joins the path at compile time, so the expected files are
// found whatever directory the test runs in.
QByteArray expected(const char* name) {
    return fileBytes(QStringLiteral(TUISKURI_SOURCE_DIR "/tests/locator_lists/expected/") +
                     QLatin1String(name));
}

// Joins the texts of all pages in the order they were placed, so two equal lists mean the same
// texts in the same order.
QStringList stringsOf(const rpt::Pages& pages) {
    QStringList strings;
    for (const rpt::Page& page : pages.pages) {
        for (const rpt::Placed& item : page.items) {
            if (const auto* text = std::get_if<rpt::PlacedText>(&item)) strings << text->text;
        }
    }
    return strings;
}

// The program on the locator log, today being 1.6.2024, with the station's operator OH9QZX and
// its file folder one of the test's own. The save dialog answers `answer` (nullopt: cancel) and
// keeps what it was asked; the printer takes the pages.
class SquaresWindow : public ::testing::Test {
  protected:
    // The order matters: the log and the station's settings must be in the files before the
    // program starts and reads them. The clock can be set only once the program has its data
    // module, which is early enough because the window takes its dates when it is shown.
    void SetUp() override {
        locator_log::write(dir.path());
        sql(dir.path("asema.db"), "UPDATE asema SET Oprc = 'OH9QZX', Raosr1 = ?1", {folder.path()});
        // The sink is global and captures this fixture, so the former one is kept and put back in
        // TearDown. `answer` is read when the dialog is asked for, so a test may set it at any
        // time before the click.
        previousSave_ = files::setSavePathSink([this](QWidget*, const files::Request& request) {
            asked.push_back(request);
            return answer ? std::optional<files::Choice>(files::Choice{*answer, 1}) : std::nullopt;
        });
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
        session.data().hooks.now = [] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); };
    }
    void TearDown() override {
        // The program is closed while the test's dialog and printer are still in place; only then
        // do the former ones come back.
        session.program.reset();
        files::setSavePathSink(previousSave_);
        printing::setPrinterSystem(previousPrinters_);
    }

    TDatevalinta& window() const { return *session.program->Datevalinta; }
    TEsikatselu& preview() const { return *session.program->Esikatselu; }
    void click(QAbstractButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // Triggers the menu's action directly, so it works whichever window is active. A failed ASSERT
    // here leaves only this helper and not the test that called it.
    void open() const {
        session.find<QAction>("Workitutruudutlista1")->trigger();
        ASSERT_TRUE(window().isVisible());
    }
    // The window opened on the range that the fixture's files were made for.
    void openOnTheTestRange() const {
        open();
        // Only the start is changed. The end keeps its default from the fixed clock, so the range
        // is 3.5.2024 - 1.6.2024.
        window().alaku->setDate(QDate(2024, 5, 3));
    }

    // The main grid on the newest contest's four QSOs in QSO-number order, no filter.
    void expectNormalView() const {
        // Called after the commands that put a selection of their own on the QSO table, to see
        // that it was taken off again. The grid's row count is compared besides the table's, since
        // the grid could lag behind if controls stayed disabled.
        const TKisadata& data = session.data();
        EXPECT_TRUE(data.qsoViewIsNormal());
        EXPECT_EQ(data.Table2.recordCount(), 4);
        EXPECT_EQ(data.Table1Kisanumero->asInteger(), 3);
        EXPECT_EQ(session.window().DBGrid1->model()->rowCount(), 4);
        EXPECT_FALSE(data.Table2.controlsDisabled());
    }
    void expectNoErrors() const {
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }

    WorkDir dir;
    QTemporaryDir folder;
    // The session works on the directory, so it is declared after it and destroyed before it.
    Session session{dir};
    std::optional<QString> answer;
    std::vector<files::Request> asked;
    std::vector<rpt::Pages> printed;

  private:
    files::PathSink previousSave_;
    printing::PrinterSystem previousPrinters_;
};

TEST_F(SquaresWindow, TheMenuOpensTheWindowWithItsControlsAndDefaultsAndLeavesTheMainWindowFree) {
    open();
    EXPECT_EQ(window().windowTitle(), "Valitse rajapäivämäärät");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window().isModal());
    // 60 days before 1.6.2024: 31 days lead to 1.5. and 29 more to 2.4.
    EXPECT_EQ(window().alaku->date(), QDate(2024, 4, 2)) << "60 days back";
    EXPECT_EQ(window().loppu->date(), QDate(2024, 6, 1));
    EXPECT_EQ(window().alaku->displayFormat(), "d.M.yyyy");
    EXPECT_EQ(window().loppu->displayFormat(), "d.M.yyyy");
    EXPECT_TRUE(window().ComboBox1->isEditable());
    QStringList bands;
    for (int i = 0; i < window().ComboBox1->count(); ++i) bands << window().ComboBox1->itemText(i);
    EXPECT_EQ(bands, (QStringList{"50", "144", "433", "1296", "3400", "5670", "10000", "24000"}));
    EXPECT_EQ(window().ComboBox1->currentText(), "144");
    EXPECT_TRUE(window().isot->isChecked());
    struct Text {
        QWidget* control;
        const char* caption;
        const char* hint;
    };
    // The date fields and the band box have an empty caption here because only labels and buttons
    // have their captions compared; the hint is compared for each control.
    const Text texts[] = {
        {window().Label1, "Alku", ""},
        {window().alaku, "",
         "Aseta tähän päivämäärä josta workittujen ruutujen listaus aloitetaan"},
        {window().Label2, "Loppu", ""},
        {window().loppu, "", "Aseta tähän päivämäärä johon asti workittuja ruutuja listataan"},
        {window().Label3, "Bandi", ""},
        {window().ComboBox1, "", "Bandi, jolta workitut ruudut listataan"},
        {window().isot, "Isot/pienet ruudut (KP14 vai KP14RA)",
         "Valitse tämä, jos haluat listata vain isot (4 merkkiä) ruudut."},
        {window().Button2, "Tallenna", ""},
        {window().Button3, "Tulosta", ""},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.control->objectName().toStdString());
        // The hints contain letters outside ASCII, so they are read as UTF-8.
        EXPECT_EQ(t.control->toolTip(), QString::fromUtf8(t.hint));
        if (auto* label = qobject_cast<QLabel*>(t.control)) {
            EXPECT_EQ(label->text(), t.caption);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(t.control)) {
            EXPECT_EQ(button->text(), t.caption);
        }
    }
    // The operator goes on logging while the window is open.
    session.window().activateWindow();
    // Activation is not immediate, and typed keys go to the focused widget, so the test waits
    // before it types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session.window()));
    session.window().Edit1->setFocus();
    typeText("OH9QZX KP14RA 59 59S");
    QTest::keyClick(session.window().Edit1, Qt::Key_Return);
    // Return may have moved the focus, so F2 goes to whatever widget has it now. The QSO is then
    // stored: four rows become five.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(session.data().Table2.recordCount(), 5);
    EXPECT_TRUE(window().isVisible());
    expectNoErrors();
}

TEST_F(SquaresWindow, TheDatesAreSetAgainAtEveryShowingTheBandAndTheSquaresStay) {
    open();
    // Values far from the defaults, so the dates found after reopening can come only from the new
    // showing.
    window().alaku->setDate(QDate(2020, 1, 1));
    window().loppu->setDate(QDate(2020, 2, 1));
    window().ComboBox1->setCurrentText("433");
    window().isot->setChecked(false);
    window().close();
    session.data().hooks.now = [] { return QDateTime(QDate(2024, 7, 10), QTime(8, 0)); };
    open();
    // Counted from the new day: 10 days back from 10.7. is 30.6., 30 more is 31.5., and 20 more is
    // 11.5.
    EXPECT_EQ(window().alaku->date(), QDate(2024, 5, 11));
    EXPECT_EQ(window().loppu->date(), QDate(2024, 7, 10));
    EXPECT_EQ(window().ComboBox1->currentText(), "433");
    EXPECT_FALSE(window().isot->isChecked());
}

TEST_F(SquaresWindow, F11ClosesTheWindowAndGoesBackToTheEntryLine) {
    open();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // The key is pressed inside the editable band box, so F11 has to work even while a control of
    // the window has the focus.
    window().ComboBox1->setFocus();
    QTest::keyClick(window().ComboBox1, Qt::Key_F11);
    // Waits for the main window, because the focus widget belongs to whichever window is active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&session.window()));
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), session.window().Edit1);
}

TEST_F(SquaresWindow, TallennusAsksForTheFileUnderTheProposedNameAndWritesTheList) {
    openOnTheTestRange();
    answer = folder.filePath("ruudut.txt");
    click(window().Button2);
    EXPECT_FALSE(window().isVisible());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Tallenna workitut ruudut tiedostoon niemeltä..");
    // The proposed name is made of the station's operator, OH9QZX, and the chosen band; the call
    // in the contest is not used. The folder comes from the station's settings as well.
    EXPECT_EQ(asked[0].fileName, "OH9QZX_workitut_ruudut_144.txt");
    EXPECT_EQ(asked[0].directory, folder.path());
    EXPECT_EQ(asked[0].filters, QStringList{"ASCII-tiedostot (*.txt)"});
    EXPECT_EQ(fileBytes(*answer), expected("big_squares.txt"));
    expectNormalView();
    expectNoErrors();

    // Whole locators: the window's check box, which stays.
    open();
    // Showing the window set the dates back to their defaults, so the start must be given again to
    // match the expected file.
    window().alaku->setDate(QDate(2024, 5, 3));
    window().isot->setChecked(false);
    click(window().Button2);
    EXPECT_EQ(fileBytes(*answer), expected("whole_locators.txt"));
}

TEST_F(SquaresWindow, ACancelledSaveWritesNothing) {
    openOnTheTestRange();
    // `answer` is still unset, so the dialog is asked once and returns a cancel.
    click(window().Button2);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
    expectNormalView();
    expectNoErrors();
}

TEST_F(SquaresWindow, ABandThatIsNotAWholeNumberIsRefusedAndTheWindowStaysForIt) {
    open();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().ComboBox1->setFocus();
    // Selects the default "144" so that the typed text replaces it instead of being added to it.
    window().ComboBox1->lineEdit()->selectAll();
    typeText("14x");
    // Makes sure the box really holds the bad band; otherwise the refusals below would prove
    // nothing.
    ASSERT_EQ(window().ComboBox1->currentText(), "14x");
    for (QAbstractButton* command : {window().Button2, window().Button3}) {
        SCOPED_TRACE(command->text().toStdString());
        // Cleared for each button, so the comparison shows that each command gives the message
        // itself, and gives it once. The window stays open, which lets the loop click the second
        // button.
        session.errors.clear();
        click(command);
        EXPECT_EQ(session.errors, QStringList{"Bandi '14x' ei ole kokonaisluku (esim. 144)"});
        EXPECT_TRUE(window().isVisible());
        EXPECT_TRUE(asked.empty());
        EXPECT_FALSE(preview().isVisible());
        expectNormalView();
    }
}

TEST_F(SquaresWindow, AFileThatCannotBeWrittenShowsTheSystemsErrorAndPutsTheNormalViewBack) {
    openOnTheTestRange();
    // The folder "puuttuu" does not exist, so the file cannot be created.
    answer = folder.filePath("puuttuu/ruudut.txt");
    click(window().Button2);
    ASSERT_EQ(session.errors.size(), 1);
    // Only the start is compared: what follows the colon is the system's own text and differs
    // between platforms.
    EXPECT_TRUE(session.errors[0].startsWith("Tiedostoa " + *answer + " ei voi tallentaa: "))
        << session.errors[0].toStdString();
    expectNormalView();
}

// The list keeps its selection while the preview shows it: the save runs under it and puts it
// back, so that "Tulosta" prints the same rows, and "Sulje" ends it.
TEST_F(SquaresWindow, TulostaShowsTheListInThePreviewWhoseTallennusIsTheSaveCommand) {
    openOnTheTestRange();
    click(window().Button3);
    EXPECT_FALSE(window().isVisible());
    ASSERT_TRUE(preview().isVisible());
    EXPECT_TRUE(preview().tallennus->isEnabled());
    // Kept to compare with what is printed at the end, after a save for another band has run in
    // between.
    const QStringList shown = stringsOf(preview().esikkuna->pages());
    for (const char* text : {"OH2XYZ (KP20LE)", "Workitut ruudut - 144 MHz", "3.5.2024 - 1.6.2024",
                             "Tropo", "KP20", "OH4LL"}) {
        EXPECT_TRUE(shown.contains(text)) << text;
    }
    tbl::Table& rows = session.data().Table2;
    EXPECT_EQ(rows.indexName(), "workitut");
    EXPECT_EQ(rows.recordCount(), 10);

    // The save takes the window's values as they are now, the window closed or not.
    open();
    // Changes the band in the window only. The preview still shows 144 MHz, while its save button
    // must write the list for 433.
    window().ComboBox1->setCurrentText("433");
    window().close();
    answer = folder.filePath("ruudut433.txt");
    click(preview().tallennus);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fileName, "OH9QZX_workitut_ruudut_433.txt");
    EXPECT_TRUE(QString::fromLatin1(fileBytes(*answer)).contains("OH2HH KP20KK"));
    // The save needed a selection for 433; the one for 144 with its ten rows must be back before
    // printing.
    EXPECT_EQ(rows.indexName(), "workitut");
    EXPECT_EQ(rows.recordCount(), 10);
    click(preview().tulostus);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(stringsOf(printed[0]), shown);

    // Closing the preview is what ends the list's selection.
    click(preview().SpeedButton2);
    expectNormalView();
    expectNoErrors();
}

TEST_F(SquaresWindow, TheGcmwinExportWritesTheFilesAndLeavesTheMapBandAt1296) {
    QAction* command = session.find<QAction>("LOGdump1");
    EXPECT_EQ(command->toolTip(),
              "Tallentaa lokaattorit erillisiin tiedostoihin GMCWin - ohjelmaa varten");
    command->trigger();
    // The files are written into the working directory without a save dialog, one for satellites
    // by its name and four for the bands.
    for (const char* name :
         {"gcmsat.log", "gcm50.log", "gcm144.log", "gcm433.log", "gcm1296.log"}) {
        EXPECT_EQ(fileBytes(dir.path(name)), expected(name)) << name;
    }
    // The export moves the map band along from file to file and leaves it at the last one.
    EXPECT_EQ(session.window().mapBand, 1296);
    EXPECT_EQ(session.data().params.hakuBand, "1296");
    expectNormalView();
    expectNoErrors();
}

TEST_F(SquaresWindow, AGcmwinFileThatCannotBeWrittenIsToldAndTheNormalViewIsBack) {
    // A directory under the file's name makes the opening fail whatever rights the user running
    // the test has.
    ASSERT_TRUE(QDir(dir.path()).mkdir("gcm433.log"));
    session.find<QAction>("LOGdump1")->trigger();
    ASSERT_EQ(session.errors.size(), 1);
    EXPECT_TRUE(session.errors[0].contains(dir.path("gcm433.log")))
        << session.errors[0].toStdString();
    // The band is set before its file is written, and the export goes no further after the
    // failure: a full run would have ended at 1296.
    EXPECT_EQ(session.window().mapBand, 433) << "the map band of the file that failed";
    expectNormalView();
}

}  // namespace
