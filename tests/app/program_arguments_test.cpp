// The program started with arguments that it does not know: it says so and ends, without a
// window, so that a script that misspelt an option does not wait for a window to close.

#include "app_test.h"
#include "program_run.h"

namespace {

using namespace app_test;

TEST(ProgramArguments, AnArgumentThatIsNotTheProgramsEndsItWithTheUsage) {
    struct Case {
        QStringList args;
        QString told;
    };
    // Qt's own options come first in some: Qt takes them, and the message names only the rest.
    const Case cases[] = {
        {{"--exprot", "edi", "--contest", "2", "--output", "loki.edi"},
         "tuntematon valitsin --exprot"},
        {{"-platform", "offscreen", "-style", "Fusion", "--exprot", "edi"},
         "tuntematon valitsin --exprot"},
        {{"-reverse", "-exprot"}, "tuntematon valitsin -exprot"},
        {{"loki.edi"}, "ylimääräinen argumentti loki.edi"},
        {{"-platform", "offscreen", "--contest", "2"},
         "valitsin --contest ilman komentoa --export tai --import"},
        {{"-platform", "offscreen", "--dir"}, "valitsimelta --dir puuttuu arvo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Started in the working directory as a script starts it; the program that opened its
        // window does not end.
        WorkDir dir;
        const ProgramRun run = runProgram(c.args, dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        // From the program's own message on: Qt may have warned of the platform before it.
        const QStringList lines = run.err.mid(run.err.indexOf("tuiskuri: ")).split('\n');
        EXPECT_EQ(lines.value(0), "tuiskuri: " + c.told) << run.err.toStdString();
        EXPECT_TRUE(lines.value(1).startsWith("käyttö: tuiskuri")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("tuiskuri --export edi|txt|adi")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("ohje: tuiskuri --help")) << run.err.toStdString();
        for (const char* qtOption : {"-platform", "-style", "Fusion", "offscreen", "-reverse"}) {
            EXPECT_FALSE(lines.value(0).contains(qtOption)) << qtOption;
        }
    }
}

}  // namespace
