/*
 * Runs the program with --tilasto and checks its exit status, standard output and error output
 * together. A good run gives 0 and nothing but the report; a wrong command line gives 2, and a
 * table that can't be opened gives 1, both with a message on the error output.
 */
#include <gtest/gtest.h>

#include "program_run.h"
#include "statistics_fixture.h"

namespace {

using namespace statistics_test;

class StatisticsCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The first and last rows lie just outside 1.5.2024 - 31.5.2024. Inside are 300.5 km, a
        // half that goes to the even 300, and 80 km from contest 3.
        logs.add({{144, "2024-05-01", "KP20LE", 900.0, "Tropo"},
                  {144, "2024-05-31", "KP21LE", 300.5, "Tropo"},
                  {433, "2024-05-12", "KP22LE", 80.0, "Es", 3},
                  {433, "2024-06-01", "KP23LE", 800.0, "Es"}});
    }

    WorkDir dir;
    Logs logs{dir};
};

TEST_F(StatisticsCommand, PrintsTheReportOfTheRange) {
    const ProgramRun r =
        runProgram({"--tilasto", "--from", "1.5.2024", "--to", "31.5.2024", "--dir", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList lines =
        opening("1.5.2024 - 31.5.2024") + block(144, 1, 300, 0, 0) + block(433, 1, 0, 0, 80);
    // The last block ends with an empty string, so the output closes with an empty line after the
    // Es line.
    EXPECT_EQ(r.out, lines.join('\n') + '\n');
}

TEST_F(StatisticsCommand, AWrongCommandLineIsToldInFinnish) {
    // 31.13.2024 is written in the right form but has no such month, and is told the same as the
    // ISO date.
    const struct {
        QStringList args;
        const char* told;
    } cases[] = {
        {{"--tilasto", "--to", "31.5.2024"}, "--tilasto tarvitsee valitsimen --from PVM"},
        {{"--tilasto", "--from", "1.5.2024"}, "--tilasto tarvitsee valitsimen --to PVM"},
        {{"--tilasto", "--from", "2024-05-01", "--to", "31.5.2024"},
         "päivämäärä \"2024-05-01\" ei ole muotoa p.k.vvvv"},
        {{"--tilasto", "--from", "1.5.2024", "--to", "31.13.2024"},
         "päivämäärä \"31.13.2024\" ei ole muotoa p.k.vvvv"},
        {{"--tilasto", "--from", "1.5.2024", "--to", "31.5.2024", "--contest", "2"},
         "--tilasto kattaa kaikki kilpailut; valitsin --contest ei kuulu siihen"},
        {{"--tilasto", "--from", "1.5.2024", "--to", "31.5.2024", "--band", "144"},
         "--tilasto ottaa vain valitsimet --from, --to ja --dir"},
        {{"--tilasto", "--import", "edi", "x.edi"},
         "anna --tilasto yksinään, ilman komentoja --export, --import, --report, --map ja --check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QStringList args = c.args;
        // Given in each case, so that the directory can't be what the message is about.
        args << "--dir" << dir.path();
        const ProgramRun r = runProgram(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.told))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    const ProgramRun help = runProgram({"--help"});
    EXPECT_TRUE(help.out.contains("tuiskuri --tilasto --from PVM --to PVM [--dir HAKEMISTO]"));
}

TEST_F(StatisticsCommand, AMissingWorkingDirectoryFailsWithTheTablesMessage) {
    // The dates are valid, so the run gets past the command line and fails on opening kisa.db:
    // status 1, not 2.
    const ProgramRun r = runProgram(
        {"--tilasto", "--from", "1.5.2024", "--to", "31.5.2024", "--dir", dir.path("puuttuu")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Taulutiedostoa kisa.db ei voi avata")) << r.err.toStdString();
}

}  // namespace
