// "tuiskuri --check FILE.edi": the findings one a line, the status 1 when a robot refuses the log.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "io/text_codec.h"
#include "program_run.h"
#include "tests/io_check/check_support.h"

namespace {

using check_test::cleanLog;
using check_test::q;
using check_test::setField;

// What one run left behind: standard output cut into lines, since the command prints a finding on
// each, and standard error as one text.
struct Outcome {
    int status{};
    QStringList out{};
    QString err{};
};

// Each test gets a fresh temporary folder, writes its log there with written() and gives the path
// to run().
class CheckCommand : public ::testing::Test {
  protected:
    QString written(const QString& name, const QStringList& lines) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // The function returns a value, so it can't use ASSERT_TRUE, which returns nothing. The
        // file is closed when the function ends, so the bytes are on disk before the program reads
        // them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(io::encodeLines(lines));
        return path;
    }
    Outcome run(const QStringList& args) {
        const ProgramRun ended = runProgram(args);
        QStringList out = ended.out.split('\n');
        // Output that ends in a newline leaves an empty last piece: "a\nb\n" splits into a, b and
        // an empty string. No output at all becomes an empty list the same way, which the
        // isEmpty() checks rely on.
        if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return {ended.status, out, ended.err};
    }

    // The folder and the logs in it are removed when the test ends.
    QTemporaryDir dir;
};

// A log without findings still gets the summary line, here without the words about the robot.
TEST_F(CheckCommand, ACleanLogEndsWithStatus0) {
    const QString path = written("puhdas.edi", cleanLog());
    const Outcome outcome = run({"--check", path});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, QStringList{path + ": virheitä 0, varoituksia 0"});
    EXPECT_TRUE(outcome.err.isEmpty());
}

// The fields are set in the order 43, 44, 41, but the findings are expected in line order. The two
// errors and one warning must also add up in the summary, and the option is given here in its form
// with an equals sign.
TEST_F(CheckCommand, EveryFindingIsALineAndAVirheEndsWithStatus1) {
    QStringList lines = cleanLog();
    setField(lines, 43, 9, "KP2LE");
    setField(lines, 44, 1, "2360");
    setField(lines, 41, 4, "");
    const QString path = written("viallinen.edi", lines);
    const Outcome outcome = run({"--check=" + path});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out,
              (QStringList{q("rivi 41: varoitus: QSO-riviltä puuttuu lähetetty raportti"),
                           q("rivi 43: virhe: QSO-rivin lokaattori 'KP2LE' ei ole kelvollinen"),
                           q("rivi 44: virhe: QSO-rivin aika '2360' ei ole kelvollinen "
                             "kellonaika TTMM"),
                           path + q(": virheitä 2, varoituksia 1; kilpailurobotti hylkää lokin")}));
}

// The same missing report as in the test above, now alone: a warning is printed but doesn't turn
// the status to 1.
TEST_F(CheckCommand, WarningsAloneEndWithStatus0) {
    QStringList lines = cleanLog();
    setField(lines, 41, 4, "");
    const Outcome outcome = run({"--check", written("varoitus.edi", lines)});
    EXPECT_EQ(outcome.status, 0);
    // The size is asserted before the list is indexed: one finding and the summary.
    ASSERT_EQ(outcome.out.size(), 2);
    EXPECT_EQ(outcome.out[0], q("rivi 41: varoitus: QSO-riviltä puuttuu lähetetty raportti"));
}

TEST_F(CheckCommand, AFileThatCannotBeReadEndsWithStatus1) {
    const QString path = dir.filePath("puuttuu.edi");
    const Outcome outcome = run({"--check", path});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.out.isEmpty());
    // Only the beginning is compared, as the reason for the failure follows the colon.
    EXPECT_TRUE(outcome.err.startsWith("tuiskuri: Tiedostoa " + path + " ei voi lukea: "))
        << outcome.err.toStdString();
}

// The log itself is clean, so the status 2 can come only from the arguments. It differs from the 1
// of a refused or unreadable log, and the usage line must be told on standard error with nothing
// on standard output.
TEST_F(CheckCommand, AnotherCommandOrAnOptionBesideItIsAWrongCommandLine) {
    const QString path = written("puhdas.edi", cleanLog());
    for (const QStringList& args :
         {QStringList{"--check", path, "--contest", "2"},
          QStringList{"--check", path, "--dir", "."},
          QStringList{"--check", path, "--import", "edi", path}, QStringList{"--check"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.out.isEmpty());
        EXPECT_TRUE(outcome.err.contains("tuiskuri --check TIEDOSTO.edi"))
            << outcome.err.toStdString();
    }
}

}  // namespace
