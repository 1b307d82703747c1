// The locator lists from the command line, in another process, without a window.
#include <QProcess>

#include "io/gcmwin_files.h"
#include "lists_fixture.h"
#include "program_run.h"

namespace {

using lists_test::expectSameFile;
using lists_test::fileBytes;
using lists_test::LocatorLog;
using lists_test::u;
using lists_test::writeFile;

// Runs the program on the log that LocatorLog sets up and checks its exit status, its messages and
// the files it leaves.
class ListCommands : public LocatorLog {
  protected:
    // The program holds the table files while it runs: the test's data module is closed first.
    ProgramRun run(const QStringList& args) {
        // Anything a test needs from its own data module after this call requires open() again.
        close();
        // The working directory is added here, so the argument lists of the tests leave it out.
        return runProgram(args + QStringList{"--dir", dir.path()});
    }
    // Dates are given as day.month.year, the form the program accepts. The band can be replaced to
    // build a faulty command.
    static QStringList range(const QString& band = "144") {
        return {"--band", band, "--from", "3.5.2024", "--to", "1.6.2024"};
    }
    // Needs the pdftotext program on the path. The "-" sends the text to standard output, and
    // -layout keeps the words of a line in their places on the page.
    static QString pdfText(const QString& path) {
        QProcess text;
        text.start("pdftotext", {"-layout", path, "-"});
        EXPECT_TRUE(text.waitForFinished(60000));
        EXPECT_EQ(text.exitCode(), 0);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

TEST_F(ListCommands, TheGcmwinExportWritesTheFiveFilesInTheWorkingDirectory) {
    const ProgramRun r = run({"--export", "gcmwin"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The whole message is compared, counts included. The file for 1296 MHz has no locators but is
    // written all the same, as the loop below checks.
    EXPECT_EQ(r.out, u("GCMWin-tiedostot kirjoitettu hakemistoon %1, lokaattoreita: gcmsat.log 2, "
                       "gcm50.log 1, gcm144.log 10, gcm433.log 1, gcm1296.log 0.\n")
                         .arg(dir.path()));
    for (const char* name :
         {"gcmsat.log", "gcm50.log", "gcm144.log", "gcm433.log", "gcm1296.log"}) {
        // The expected files carry the same names as the written ones.
        expectSameFile(fileBytes(dir.path(name)), name);
    }
}

TEST_F(ListCommands, TheSquareListIsWrittenWithBigSquaresOrWholeLocators) {
    struct Case {
        QStringList size;
        const char* expected;
        int squares;
    };
    // Without a size option the list is the same as with --isot. The ten QSOs lie in 8 big squares
    // but 9 whole locators, so one big square holds two different locators.
    for (const Case& c : {Case{{}, "big_squares.txt", 8}, Case{{"--isot"}, "big_squares.txt", 8},
                          Case{{"--kaikki"}, "whole_locators.txt", 9}}) {
        SCOPED_TRACE(c.expected);
        // The cases write to the same path, so the last one also has to replace the shorter list
        // left there.
        const QString path = dir.path("ruudut.txt");
        const ProgramRun r = run(QStringList{"--export", "ruudut"} + range() + c.size +
                                 QStringList{"--output", path});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, u("Workitut ruudut tallennettu tiedostoon %1, ruutuja %2, QSOja 10.\n")
                             .arg(path)
                             .arg(c.squares));
        expectSameFile(fileBytes(path), c.expected);
    }
}

TEST_F(ListCommands, ThePrintedListIsSavedAsAPdf) {
    const QString path = dir.path("ruudut.pdf");
    const ProgramRun r =
        run(QStringList{"--report", "ruudut"} + range() + QStringList{"--kaikki", "--pdf", path});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(
        r.out,
        u("Workittujen ruutujen lista tallennettu tiedostoon %1, sivuja 1, QSOja 10.\n").arg(path));
    const QString text = pdfText(path);
    // The texts are looked for one by one, since the exact spacing of the extracted page is not
    // part of the check. KP21CD is a whole locator, as --kaikki asks.
    for (const char* shown : {"OH2XYZ (KP20LE)", "Workitut ruudut - 144 MHz", "3.5.2024 - 1.6.2024",
                              "Sivu", "Tropo", "Es", "Sat", "KP20LE", "KP21CD", "OH4LL"}) {
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    }
    // A QSO before 3.5.2024 must not reach the list.
    EXPECT_FALSE(text.contains("OH4JJ")) << "the start date";
}

// The output file exists beforehand with known content, so a command that opened it before
// checking its arguments would be caught by the comparison at the end.
TEST_F(ListCommands, AWrongCommandLineEndsWithStatusTwoAndWritesNothing) {
    const QString path = dir.path("ruudut.txt");
    ASSERT_TRUE(writeFile(path, "aiempi"));
    struct Case {
        QStringList args;
        QString message;
    };
    const QStringList out{"--output", path};
    const QStringList ruudut{"--export", "ruudut"};
    // Each case has one thing wrong: a band that is no whole number, a missing or misplaced
    // option, a date in ISO form, or two options that exclude each other. The options of the
    // square list are also refused with the other exports and with an import.
    const Case cases[] = {
        {ruudut + range("14x") + out, "Bandi '14x' ei ole kokonaisluku (esim. 144)"},
        {ruudut + QStringList{"--band", "144", "--to", "1.6.2024"} + out,
         "--export ruudut tarvitsee valitsimen --from PVM"},
        {ruudut + QStringList{"--band", "144", "--from", "2024-05-03", "--to", "1.6.2024"} + out,
         u("päivämäärä \"2024-05-03\" ei ole muotoa p.k.vvvv")},
        {ruudut + QStringList{"--from", "3.5.2024", "--to", "1.6.2024"} + out,
         "--export ruudut tarvitsee valitsimen --band B"},
        {ruudut + range() + QStringList{"--isot", "--kaikki"} + out,
         "anna joko --isot tai --kaikki"},
        {ruudut + range() + QStringList{"--contest", "2"} + out,
         "--export ruudut kattaa kaikki kilpailut"},
        {ruudut + range(), "--export ruudut tarvitsee valitsimen --output TIEDOSTO"},
        {QStringList{"--export", "gcmwin"} + out, "--export gcmwin kirjoittaa tiedostonsa"},
        {QStringList{"--export", "gcmwin", "--band", "144"},
         "kuuluvat workittujen ruutujen listaan"},
        {QStringList{"--export", "edi", "--contest", "2", "--kaikki"} + out,
         "kuuluvat workittujen ruutujen listaan"},
        {QStringList{"--report", "ruudut"} + range(), "--report ruudut tarvitsee valitsimen --pdf"},
        {QStringList{"--import", "edi", dir.path("loki.edi"), "--isot"},
         "kuuluvat workittujen ruutujen listaan"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        // Only a part of the message is required, so the rest of the error output may vary.
        EXPECT_TRUE(r.err.contains(c.message)) << c.message.toStdString() << "\n"
                                               << r.err.toStdString();
        // run() closed the test's data module; it is opened again after each case.
        open();
    }
    EXPECT_EQ(fileBytes(path), "aiempi");
    // The refused gcmwin commands must not have left their files in the working directory either.
    for (const char* name : {"gcmsat.log", "gcm144.log"})
        EXPECT_FALSE(QFile::exists(dir.path(name)));
}

}  // namespace
