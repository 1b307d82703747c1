// The log file commands of the main window, "Tallenna..." and "Avaa...", with the file dialogs
// answered as the operator would answer them.

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/log_files.h"
#include "db/totals.h"
#include "io/save_log.h"
#include "io/text_codec.h"
#include "logging_window.h"
#include "windows/ediavaus.h"

namespace {

using namespace app_test;

// Runs the window's save and open commands and compares the files and table rows that result.
// FileCommands sets up a contest with three rows and puts functions in place of the file dialogs:
// a test sets choice, calls command(), and then reads the recorded requests, the files and the row
// counts. The import tests take their input from ediOf(), which saves the contest and changes some
// lines. Where a real modal dialog opens, a timer started before the command answers it, since the
// command blocks until the dialog closes.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file if it exists; the data is flushed when the QFile goes out of scope. A failed
// ASSERT leaves only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The main window on contest 2 with three QSO rows, the station record's operator OH9QZX and
// its file directory a folder of the test's own. The file dialogs and the year box answer from
// the members, and record what they were asked with and whether the progress bar was shown.
class FileCommands : public LoggingWindow {
  public:
    FileCommands() {
        // Written before start(), so that the program reads the operator and the directory as it
        // opens its tables.
        sql(dir.path("asema.db"), "UPDATE asema SET Oprc = 'OH9QZX', Raosr1 = ?1", {files.path()});
        start("VHF-testi", "SSB", 3);
        // Complete as a contest robot takes it in: the operator's section, the totals counted.
        data().Table1.edit();
        data().Table1Section->setAsString("Yleinen");
        data().Table1.post();
        // Comes after the section is posted and the rows are in place, so that the totals match
        // what a save will write.
        recomputeTotals(data());
        // One function serves both the save and the open dialog. It notes the progress bar at the
        // moment of asking, because the bar is hidden again by the time the command returns.
        const auto answer = [this](QWidget*, const files::Request& request) {
            requests << request;
            barShownInDialog << progressBar()->isVisible();
            return choice;
        };
        previousSave_ = files::setSavePathSink(answer);
        previousOpen_ = files::setOpenPathSink(answer);
        previousText_ = files::setTextSink(
            [this](QWidget*, const QString& caption, const QString& prompt, const QString& text) {
                yearBoxes << caption + '|' + prompt + '|' + text;
                // Gives back the proposed text, like pressing OK without typing.
                return text;
            });
    }
    ~FileCommands() {
        // The sinks outlive this object and the functions in them use its members, so the previous
        // ones must be put back before it goes.
        files::setSavePathSink(previousSave_);
        files::setOpenPathSink(previousOpen_);
        files::setTextSink(previousText_);
    }

    QProgressBar* progressBar() const { return session->find<QProgressBar>("ProgressBar1"); }
    QString file(const QString& name) const { return files.filePath(name); }
    void command(const char* name) const {
        // Looks for a tool button of that name first and otherwise triggers the action, so that a
        // test can run the toolbar and the menu through the same call.
        if (auto* button = window().findChild<QToolButton*>(name)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            session->find<QAction>(name)->trigger();
        }
    }
    int count(const char* table) const {
        return query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    QString station(const char* field) const {
        return query(QStringLiteral("SELECT %1 FROM asema.asema").arg(QLatin1String(field)))
            .toString();
    }

    // Kept apart from dir, which holds the program's tables, so that a test can require this
    // folder to be empty.
    QTemporaryDir files;
    // What the next dialog returns: no value for a cancel, otherwise the path and the number of
    // the chosen filter, counted from 1.
    std::optional<files::Choice> choice;
    QList<files::Request> requests;
    QList<bool> barShownInDialog;
    QStringList yearBoxes;

  private:
    files::PathSink previousSave_, previousOpen_;
    files::TextSink previousText_;
};

// The order is part of the check, because a choice names its filter by position: 1 is REG1TEST
// when saving.
const QStringList kSaveFilters{"REG1TEST (*.edi)", "ASCII-tekstitiedosto (*.txt)",
                               "Kaikki tiedostot (*.*)",
                               "ADIF (Amateur Data Interchance Format) (*.adi)"};
// Two entries share *.log, so the extension alone cannot tell them apart and the position has to.
// Number 3 is Tessu.
const QStringList kOpenFilters{"EDI-tiedostot (*.edi)", "Raiku-tiedostot (*.asc)",
                               "Tessu / Tessula (*.tes)", "Lokkari (*.log)", "Rastas (*.log)"};
const QString kEquipmentQuestion =
    "Luetaanko tiedostosta myös laitteistokokoonpanotiedot ja lisätään kokoonpanoihin?";

TEST(LogFiles, CancellingTheSaveDialogWritesNothingAndTheGridKeepsUpdating) {
    // A cancel can arrive in two forms, as no choice at all or as a choice with an empty path, and
    // both must be treated alike.
    const std::optional<files::Choice> cancels[] = {std::nullopt, files::Choice{QString(), 1}};
    for (const char* command : {"MuodostaIDEfile1", "ToolButton6"}) {
        for (const auto& cancel : cancels) {
            SCOPED_TRACE(command);
            FileCommands w;
            w.choice = cancel;
            w.command(command);
            ASSERT_EQ(w.requests.size(), 1);
            const files::Request& asked = w.requests.first();
            EXPECT_EQ(asked.directory, w.files.path());
            // The proposed name is made of the operator, the contest, its month in Finnish and the
            // year.
            EXPECT_EQ(asked.fileName, "OH9QZX_VHF-testi_toukokuu_2024");
            EXPECT_EQ(asked.filters, kSaveFilters);
            EXPECT_EQ(w.barShownInDialog, QList<bool>{true});
            EXPECT_TRUE(QDir(w.files.path()).isEmpty());
            EXPECT_FALSE(w.progressBar()->isVisible());
            w.expectNoErrors();

            // Logs a fourth QSO after the cancel and expects the grid to grow from 3 to 4 rows,
            // which it would not do if the command had left it cut off from the table.
            auto* grid = w.session->find<ctl::DBGrid>("DBGrid1");
            EXPECT_EQ(grid->model()->rowCount(), 3);
            w.log("OH7XYZ");
            EXPECT_EQ(w.storedRows(), 4);
            EXPECT_EQ(grid->model()->rowCount(), 4);
        }
    }
}

TEST(LogFiles, SavingWithTheFirstFilterWritesTheReg1testFile) {
    for (const char* command : {"MuodostaIDEfile1", "ToolButton6"}) {
        SCOPED_TRACE(command);
        FileCommands w;
        w.choice = files::Choice{w.file("loki.edi"), 1};
        // Starts from the first row, so that ending on row 3 shows that the save went through the
        // rows to the last.
        w.data().Table2.first();
        w.command(command);
        w.expectNoErrors();
        EXPECT_FALSE(w.progressBar()->isVisible());
        EXPECT_EQ(w.progressBar()->maximum(), 3);
        EXPECT_EQ(w.data().Table2.recNo(), 3);

        const QByteArray saved = fileBytes(w.file("loki.edi"));
        EXPECT_TRUE(saved.startsWith("[REG1TEST;1]\r\n"));
        EXPECT_TRUE(saved.contains("[QSORecords;3]\r\n"));
        // Saves the same contest directly, without the window, as the model for the command's
        // file.
        io::saveLog(w.data(), w.file("suoraan.edi"), 1);
        EXPECT_EQ(saved, fileBytes(w.file("suoraan.edi")));

        auto* grid = w.session->find<ctl::DBGrid>("DBGrid1");
        w.log("OH7XYZ");
        EXPECT_EQ(grid->model()->rowCount(), 4);
    }
}

// The lines of an EDI file that the equipment configuration gives.
QStringList equipmentLines(const QByteArray& file) {
    QStringList lines;
    // The lines are gathered in the order of the file, not of the keys, so comparing two lists
    // also compares their order.
    for (const QString& line : io::decodeLines(file)) {
        for (const char* key :
             {"PAdr1=", "PAdr2=", "STXEq=", "SPowe=", "SRXEq=", "SAnte=", "SAntH="}) {
            if (line.startsWith(QLatin1String(key))) lines << line;
        }
    }
    return lines;
}

// The window's save and the command line's export of a contest whose configuration is not the
// first of the table (the one current after start-up): both write the contest's own.
TEST(LogFiles, TheSaveCommandAndTheExportWriteTheEquipmentOfTheContestsConfiguration) {
    LoggingWindow w;
    // Has no WHERE, so it runs before the INSERT and marks only the configurations that are
    // already there. An IC-275 in a saved file would then reveal that the wrong configuration was
    // used.
    sql(w.dir.path("varustus.db"), "UPDATE varustus SET Tx = 'IC-275', Hagl = 10, Hasl = 120");
    sql(w.dir.path("varustus.db"),
        "INSERT INTO varustus (Kokoonpano, Osr1, Tx, Txpw, Rx, Ant, Hagl, Hasl) VALUES ('Mökki', "
        "'Mökkitie 1', 'IC-9700', '100', 'IC-9700', '9 el yagi', 8, 95)");
    addContest(w.dir, {2, "2024-05-11", "VHF-testi", "VHF-testi", "KP20LE", 0});
    // Ties the contest to Mökki, which is not the first row of the table.
    sql(w.dir.path("kisa.db"), "UPDATE kisa SET Kokoonpano = 'Mökki' WHERE Kisanumero = 2");
    w.startProgram();
    w.log("OH9QZX KP14RA 59 59S");
    QTemporaryDir files;
    const files::PathSink previous = files::setSavePathSink([&](QWidget*, const files::Request&) {
        return files::Choice{files.filePath("ikkuna.edi"), 1};
    });
    w.session->find<QAction>("MuodostaIDEfile1")->trigger();
    // Put back at once, because the function refers to the local folder.
    files::setSavePathSink(previous);
    w.expectNoErrors();
    w.session.reset();  // the program holds its files while it runs

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");  // the exit status is the program's own
    program.setProcessEnvironment(env);
    program.start(TUISKURI_PROGRAM, {"--export", "edi", "--contest", "2", "--output",
                                     files.filePath("komento.edi"), "--dir", w.dir.path()});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const QByteArray window = fileBytes(files.filePath("ikkuna.edi"));
    // SAntH joins two columns, Hagl 8 and Hasl 95, into "8;95". PAdr2 is present but empty, as the
    // configuration was added without a second address line.
    EXPECT_EQ(equipmentLines(window),
              (QStringList{"PAdr1=Mökkitie 1", "PAdr2=", "STXEq=IC-9700", "SPowe=100",
                           "SRXEq=IC-9700", "SAnte=9 el yagi", "SAntH=8;95"}));
    const QByteArray command = fileBytes(files.filePath("komento.edi"));
    EXPECT_EQ(equipmentLines(command), equipmentLines(window));
    // Compared as a truth value, so that a difference prints the short text instead of both files.
    EXPECT_TRUE(command == window) << "the same file";
}

// A QSO without a locator scores nothing, and read back from the file it scores nothing either.
TEST(LogFiles, AContestSavedAndOpenedAgainKeepsItsTotal) {
    FileCommands w;  // three rows without locators
    w.log("OH9QZX KP14RA 59 59S");
    w.log("OH7XX 59 59S");
    w.log("OH8YY KP30AB 59 59S");
    const auto total = [&](int contest) {
        return w.query("SELECT Totalpoints FROM kisa WHERE Kisanumero = ?1", {double(contest)})
            .toDouble();
    };
    const double saved = total(2);
    // A total of zero would make the later comparison pass without proving anything.
    ASSERT_GT(saved, 0);
    w.choice = files::Choice{w.file("loki.edi"), 1};
    w.command("MuodostaIDEfile1");
    w.session->answers = {QMessageBox::No};
    // Opens the file just saved: choice is unchanged, and filter 1 is the EDI format in both
    // lists.
    w.command("ToolButton8");
    w.expectNoErrors();

    // The import stores a new contest and makes it current, so its number is read from the table.
    const int opened = w.data().Table1Kisanumero->asInteger();
    ASSERT_NE(opened, 2);
    EXPECT_EQ(
        w.query("SELECT COUNT(*) FROM kisarivi.kisarivi WHERE Kisanumero = ?1", {double(opened)})
            .toInt(),
        6);
    EXPECT_EQ(total(opened), saved);
    // Four of the six rows have no locator: the three from the start and OH7XX. Null and empty
    // locators are counted alike, but the distance has to be null.
    EXPECT_EQ(w.query("SELECT COUNT(*) FROM kisarivi.kisarivi WHERE Kisanumero = ?1 AND "
                      "COALESCE(Qra, '') = '' AND Qrb IS NULL",
                      {double(opened)})
                  .toInt(),
              4)
        << "no distance without a locator";
}

// Answers the configuration name dialog once it is shown modally: types the name into d2 and
// presses the button, and records the dialog's texts.
void answerEdiavaus(const QString& name, const char* button, QStringList* seen) {
    // Tries again every 10 ms until the dialog is visible. The arguments are captured by value, so
    // only the list behind the pointer has to live until the dialog is answered.
    QTimer::singleShot(10, [=] {
        if (!Ediavaus || !Ediavaus->isVisible()) {
            answerEdiavaus(name, button, seen);
            return;
        }
        *seen << Ediavaus->windowTitle() << Ediavaus->d1->text() << Ediavaus->Button1->text()
              << Ediavaus->Button2->text() << QString::number(Ediavaus->isModal());
        Ediavaus->d2->clear();
        for (const QChar letter : name) {
            // Sends each letter as text without a key code, so that letters such as ö do not
            // depend on a keyboard layout.
            QTest::sendKeyEvent(QTest::Click, Ediavaus->d2, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
        }
        QTest::mouseClick(Ediavaus->findChild<QPushButton*>(button), Qt::LeftButton);
    });
}

// An EDI file of contest 2 written by the save command, with the operator and transmitter
// changed, so that it is seen where they go.
QByteArray ediOf(FileCommands& w) {
    w.choice = files::Choice{w.file("loki.edi"), 1};
    w.command("MuodostaIDEfile1");
    QByteArray bytes = fileBytes(w.file("loki.edi"));
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        // Splitting at the line feed leaves the carriage return on each line, so the replacements
        // have to carry one too.
        if (line.startsWith("RCall=")) line = "RCall=OH1XYZ\r";
        if (line.startsWith("STXEq=")) line = "STXEq=IC-9700\r";
        if (line.startsWith("SAntH=")) line = "SAntH=10;120\r";
    }
    bytes = lines.join('\n');
    writeFile(w.file("tuonti.edi"), bytes);
    // Forgets the save that made the file, so that the test sees only the requests of its own open
    // command.
    w.requests.clear();
    w.barShownInDialog.clear();
    return bytes;
}

// Answers the question that the save dialog asks before replacing a file with Yes, once it is
// shown, and records it.
void answerReplaceQuestion(QStringList* asked) {
    // While the save dialog is still the active one the cast gives null, and the timer is set
    // again until the question box is on top.
    QTimer::singleShot(10, [=] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!question) {
            answerReplaceQuestion(asked);
            return;
        }
        *asked << question->text();
        QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    });
}

// Types the name into the save dialog once it is shown and presses its save button.
void typeIntoSaveDialog(const QString& name, QStringList* asked) {
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            typeIntoSaveDialog(name, asked);
            return;
        }
        // Qt's own file dialog gives its name field and button box these object names.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->clear();
        QTest::keyClicks(edit, name);
        // Must be set before the click, because the click does not return while the question is
        // open.
        answerReplaceQuestion(asked);
        const auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
}

// The name of a table file typed into the save dialog of the working directory, and Yes to
// replacing it: the save is refused before anything is written, and logging goes on.
TEST(LogFiles, SavingOntoATableFileIsRefusedAndTheLogStaysWhole) {
    FileCommands w;
    const files::PathSink sink = files::setSavePathSink({});  // the real dialog
    // Makes the tables' own directory the one where the dialog opens, so that the bare name typed
    // there means the table file.
    w.data().Table3.edit();
    w.data().Table3Raosr1->setAsString(w.dir.path());
    w.data().Table3.post();
    const QByteArray rows = fileBytes(w.dir.path("kisarivi.db"));
    QStringList asked;
    typeIntoSaveDialog("kisarivi.db", &asked);
    w.command("MuodostaIDEfile1");
    files::setSavePathSink(sink);

    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains("kisarivi.db")) << asked.first().toStdString();
    EXPECT_EQ(w.session->errors,
              QStringList{"kisarivi.db on Tuiskurin taulutiedosto; valitse toinen nimi"});
    EXPECT_TRUE(fileBytes(w.dir.path("kisarivi.db")) == rows);
    EXPECT_FALSE(w.progressBar()->isVisible());
    // The refusal must leave the log usable, so one more QSO has to be stored as the fourth row.
    w.log("OH7XYZ");
    EXPECT_EQ(w.storedRows(), 4);
}

TEST(LogFiles, OpeningAnEdiFileReadsTheEquipmentOnlyWhenAskedTo) {
    struct Case {
        const char* command;
        QMessageBox::StandardButton answer;
        const char* button;  // of the name dialog, after Yes
        bool imported;
        bool equipment;
    };
    // Yes followed by Button2 gives up the whole import, not only the equipment: no contest, row
    // or configuration is added. No skips the name dialog and imports the QSOs alone.
    const Case cases[] = {
        {"ToolButton8", QMessageBox::Yes, "Button1", true, true},
        {"LataaEDItiedosto1", QMessageBox::Yes, "Button1", true, true},
        {"ToolButton8", QMessageBox::No, nullptr, true, false},
        {"ToolButton8", QMessageBox::Yes, "Button2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.answer) + " " +
                     (c.button ? c.button : ""));
        FileCommands w;
        ediOf(w);
        // The counts are taken before the command and the checks look at the differences, so the
        // rows that are there from the start do not matter.
        const int contests = w.count("kisa");
        const int configurations = w.count("varustus.varustus");
        const int rows = w.count("kisarivi.kisarivi");
        const int current = w.data().Table1Kisanumero->asInteger();
        w.session->answers = {c.answer};
        QStringList dialog;
        // The timer has to be running before the command opens the name dialog.
        if (c.button) answerEdiavaus("Mökki", c.button, &dialog);
        w.choice = files::Choice{w.file("tuonti.edi"), 1};
        w.command(c.command);
        w.expectNoErrors();

        ASSERT_EQ(w.requests.size(), 1);
        EXPECT_EQ(w.requests.first().title, "EDI-tiedoston tuonti tietokantaan");
        EXPECT_EQ(w.requests.first().directory, w.files.path());
        EXPECT_EQ(w.requests.first().filters, kOpenFilters);
        // Unlike in the save, the bar is still hidden while the open dialog asks.
        EXPECT_EQ(w.barShownInDialog, QList<bool>{false});
        EXPECT_EQ(w.session->questions, QStringList{kEquipmentQuestion});
        if (c.button) {
            EXPECT_EQ(dialog, (QStringList{"Laitteistokokoonpanon lukeminen",
                                           "Laitteistokokoonpanon nimi", "OK", "Peruuta", "1"}));
        }
        EXPECT_FALSE(w.progressBar()->isVisible());
        EXPECT_EQ(w.progressBar()->value(), 0);
        EXPECT_TRUE(w.session->messages.isEmpty());

        EXPECT_EQ(w.count("kisa"), contests + (c.imported ? 1 : 0));
        EXPECT_EQ(w.count("kisarivi.kisarivi"), rows + (c.imported ? 3 : 0));
        EXPECT_EQ(w.count("varustus.varustus"), configurations + (c.equipment ? 1 : 0));
        // The changed RCall shows where the file's operator goes: into the station record when the
        // equipment is read, and nowhere otherwise.
        EXPECT_EQ(w.station("Oprc"), c.equipment ? "OH1XYZ" : "OH9QZX");
        // locate() also moves the table to the row it finds, and the field checks below rely on
        // that.
        EXPECT_EQ(w.data().Table6.locate("Kokoonpano", "Mökki"), c.equipment);
        if (c.equipment) {
            EXPECT_EQ(w.data().Table6.field("Tx").asString(), "IC-9700");
            // The file's SAntH=10;120 is split at the semicolon into Hagl 10 and Hasl 120.
            EXPECT_EQ(w.data().Table6.field("Hagl").asInteger(), 10);
            EXPECT_EQ(w.data().Table6.field("Hasl").asInteger(), 120);
        }
        if (c.imported) {
            const int added = w.data().Table1Kisanumero->asInteger();
            EXPECT_NE(added, current);
            // A contest imported without equipment gets the configuration Perus.
            EXPECT_EQ(w.data().Table1Kokoonpano->asString(), c.equipment ? "Mökki" : "Perus");
            EXPECT_EQ(w.data().Table2.recordCount(), 3);
            EXPECT_EQ(w.window().windowTitle(), w.window().contestCaption());
        } else {
            EXPECT_EQ(w.data().Table1Kisanumero->asInteger(), current);
        }
    }
}

// A file that ends before the QSO count it announces is stored, and the window says so.
TEST(LogFiles, AnEdiFileWithFewerQsosThanItAnnouncesIsToldOf) {
    FileCommands w;
    QByteArray bytes = ediOf(w);
    // replace() does nothing when the text is absent, so the header is asserted first; otherwise
    // the file would stay unchanged unnoticed.
    ASSERT_TRUE(bytes.contains("[QSORecords;3]\r\n"));
    bytes.replace("[QSORecords;3]\r\n", "[QSORecords;5]\r\n");
    writeFile(w.file("tuonti.edi"), bytes);
    const int rows = w.count("kisarivi.kisarivi");
    w.session->answers = {QMessageBox::No};
    w.choice = files::Choice{w.file("tuonti.edi"), 1};
    w.command("ToolButton8");

    w.expectNoErrors();
    EXPECT_EQ(w.session->messages,
              QStringList{"tuonti.edi: tiedostossa ilmoitettiin 5 QSOa, luettiin 3"});
    EXPECT_EQ(w.count("kisarivi.kisarivi"), rows + 3);
    EXPECT_FALSE(w.progressBar()->isVisible());
}

TEST(LogFiles, AFileThatIsNotReg1testIsRefused) {
    struct Case {
        QByteArray firstLine;
    };
    // The first line must match exactly: a space after it, lower case or a space before it is
    // enough for a refusal.
    const Case cases[] = {{"[REG1TEST;1] "}, {"[reg1test;1]"}, {" [REG1TEST;1]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine.toStdString());
        FileCommands w;
        QByteArray bytes = ediOf(w);
        bytes.replace("[REG1TEST;1]\r\n", c.firstLine + "\r\n");
        writeFile(w.file("tuonti.edi"), bytes);
        const int contests = w.count("kisa");
        const int rows = w.count("kisarivi.kisarivi");
        // An answer is ready, yet the list of questions must stay empty: the format is checked
        // before the equipment is asked about.
        w.session->answers = {QMessageBox::Yes};
        w.choice = files::Choice{w.file("tuonti.edi"), 1};
        w.command("ToolButton8");

        EXPECT_EQ(w.session->messages, QStringList{"Väärä tiedostomuoto!"});
        EXPECT_TRUE(w.session->questions.isEmpty());
        w.expectNoErrors();
        EXPECT_EQ(w.count("kisa"), contests);
        EXPECT_EQ(w.count("kisarivi.kisarivi"), rows);
        EXPECT_FALSE(w.progressBar()->isVisible());
        EXPECT_EQ(w.progressBar()->value(), 0);
    }
}

TEST(LogFiles, CancellingTheOpenDialogChangesNothing) {
    FileCommands w;
    const int contests = w.count("kisa");
    w.choice = std::nullopt;
    w.command("ToolButton8");
    EXPECT_EQ(w.requests.size(), 1);
    EXPECT_EQ(w.count("kisa"), contests);
    EXPECT_TRUE(w.session->questions.isEmpty());
    EXPECT_FALSE(w.progressBar()->isVisible());
    w.expectNoErrors();
}

TEST(LogFiles, ATessuLogAsksForTheYearFirst) {
    FileCommands w;
    // A header record and one QSO record, 80 characters each with the line ends.
    writeFile(w.file("loki.tes"), QByteArray(78, ' ') + "\r\n");
    w.choice = files::Choice{w.file("loki.tes"), 3};
    w.command("ToolButton8");
    // The box proposes 2000, and the test's answer accepts it unchanged.
    EXPECT_EQ(w.yearBoxes, QStringList{"Vuosiluku|Miltä vuodelta loki on?|2000"});
    EXPECT_TRUE(w.session->questions.isEmpty());
    EXPECT_FALSE(w.progressBar()->isVisible());
    w.expectNoErrors();
}

}  // namespace
