// The log slip written as a PDF from the command line, without a window.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "../io_commands/commands_fixture.h"

namespace {

using commands_test::Commands;
using commands_test::fileBytes;
using commands_test::u;
using commands_test::writeFile;

// Runs the built program as a child process and judges it by what a user gets: exit status,
// messages and the file written. Tests create contests through the fixture's data module and take
// the expected values from it, then report() closes the module and starts the program. PDFs are
// turned back into text with pdftotext and searched. The three members hold what a finished
// process left behind, with status -1 when it did not exit normally.
struct Outcome {
    int status{};
    QString out{};
    QString err{};
};

Outcome runProcess(const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");  // the exit status is the program's own
    process.setProcessEnvironment(env);
    process.start(program, args);
    // Two minutes is the limit. After that the test is marked as failed, and the process is killed
    // and waited for so that it does not outlive the QProcess object.
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not end";
        process.kill();
        process.waitForFinished();
    }
    // A crash or a kill becomes -1, which none of the expected statuses 0, 1 and 2 can match.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class ReportCommand : public Commands {
  protected:
    // The program holds the table files while it runs: the test's data module is closed first.
    Outcome report(const QStringList& args) {
        // Whatever a test needs from data must be read or posted before it calls report().
        close();
        return runProcess(TUISKURI_PROGRAM, QStringList{"--report"} + args);
    }
    // The PDF's text, its lines laid out as on the page.
    static QString pdfText(const QString& path) {
        // The last argument sends the text to standard output, from which the outcome takes it.
        const Outcome text = runProcess("pdftotext", {"-layout", path, "-"});
        EXPECT_EQ(text.status, 0) << text.err.toStdString();
        return text.out;
    }
};

TEST_F(ReportCommand, WritesTheLogSlipWithTheCallTheTotalsAndEveryQso) {
    const int contest = vhfContest();
    // Read now because report() closes the data module; the printed slip is compared with these
    // stored values.
    const QString points = data->Table1Points->asString();
    const QString total = data->Table1Totalpoints->asString();
    const QString path = dir.path("liuska.pdf");

    const Outcome r =
        report({"loki", "--contest", QString::number(contest), "--pdf", path, "--dir", dir.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The whole message is compared, and its six rows include the duplicate.
    EXPECT_EQ(r.out, u("Kilpailun %1 lokiliuska tallennettu tiedostoon %2, sivuja 1, QSO-rivejä "
                       "6.\n")
                         .arg(contest)
                         .arg(path));
    ASSERT_TRUE(fileBytes(path).startsWith("%PDF-"));

    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("VHF-UHF LOG"));
    // The cover block's values stand beside their captions on the page; pdftotext may set the
    // big title's neighbours on lines of their own.
    EXPECT_TRUE(text.contains("Callsign") && text.contains("OH2XYZ"));
    // Gaps between columns vary in the extracted text, so any run of whitespace is accepted. Six
    // QSOs in five squares make 5 x 500 = 2500 points for squares.
    EXPECT_TRUE(text.contains(QRegularExpression("Number of QSO's\\s+6\\s+Sq's\\s+5")));
    // The line end after the value keeps a longer number with the same beginning from matching.
    EXPECT_TRUE(text.contains(QRegularExpression("QSO-points\\s+" + points + "\\n")));
    EXPECT_TRUE(text.contains(QRegularExpression("QRA-sq's wkd\\s+5\\s+kpl x 500 =\\s+2500\\n")));
    EXPECT_TRUE(text.contains(QRegularExpression("\\n\\s+" + total + "\\n")));
    EXPECT_TRUE(text.contains("Tuiskuri v 14.02.2001"));
    // Every row in QSO order, the duplicate too.
    const char* rows[] = {
        "03.06 0905 OH1AA 59 57 KP10AB\\* 144 SSB \\d+ km \\d+",
        "03.06 0930 OH3BB 599 579 KP21CD\\* 144 CW \\d+ km \\d+",
        "03.06 1002 OH5CC 59 59 KP30EF\\* 144 FM \\d+ km \\d+",
        "03.06 2359 ES1DD 55 53 KO29JK\\* 144 SSB \\d+ km \\d+",
        "04.06 0001 OH8EE KP53AA\\* 144 SSB \\d+ km \\d+",
        "OH3BB DUPL DUPL DUPL 144 SSB 0",
    };
    // The search for each row starts where the previous match ended, so the rows must also come in
    // this order.
    qsizetype from = 0;
    for (const char* row : rows) {
        // The rows are patterns already, with the asterisk escaped; only their spaces are widened
        // to match any whitespace.
        const QRegularExpression line(QString::fromLatin1(row).replace(' ', "\\s+"));
        const QRegularExpressionMatch match = line.match(text, from);
        ASSERT_TRUE(match.hasMatch()) << row << "\n" << text.toStdString();
        from = match.capturedEnd();
    }
}

// The QSL states of the rows of every contest made by vhfContest(): promised for OH1AA and
// OH3BB, received for OH3BB, OH5CC and ES1DD.
void setCardStates(TKisadata& data) {
    // L marks a promised card and S a received one, so OH3BB with SL counts as both. OH8EE is left
    // out and keeps the state it was made with.
    const std::pair<const char*, const char*> states[] = {
        {"OH1AA", "L"}, {"OH3BB", "SL"}, {"OH5CC", "S"}, {"ES1DD", "S"}};
    // IS NOT also holds for NULL, so rows with no duplicate mark are updated, while the duplicate
    // of OH3BB stays as it was.
    tbl::Statement update(data.db,
                          "UPDATE kisarivi.kisarivi SET Qsl = ?1 WHERE Kutsu = ?2 AND Tupla IS NOT "
                          "'D'");
    for (const auto& [call, qsl] : states) {
        update.bind(1, QString::fromLatin1(qsl));
        update.bind(2, QString::fromLatin1(call));
        update.step();
        update.reset();
    }
}

TEST_F(ReportCommand, WritesTheLabelsOfAContestOrOfEveryLogWithTheText) {
    const int first = vhfContest();
    const int second = vhfContest();
    setCardStates(*data);
    const QString path = dir.path("tarrat.pdf");
    struct Case {
        QStringList args;
        int labels, sheets;
        QStringList calls, left;
        QString text;
    };
    // Each contest has six rows, two of them promised. Without --contest both contests count, so
    // all labels are 12 and the promised ones 4; with it they are 6 and 2. The calls in left must
    // not appear anywhere in the PDF.
    const Case cases[] = {
        {{"tarrat-luvatut", "--contest", QString::number(second), "--teksti", u("Kiitos QSO:sta!")},
         2,
         1,
         {"OH1AA", "OH3BB"},
         {"OH5CC", "ES1DD", "OH8EE"},
         u("Kiitos QSO:sta!")},
        {{"tarrat-kaikki"}, 12, 1, {"OH1AA", "OH3BB", "OH5CC", "ES1DD", "OH8EE"}, {}, {}},
        {{"tarrat-luvatut"}, 4, 1, {"OH1AA", "OH3BB"}, {"OH5CC"}, {}},
        {{"tarrat-kaikki", "--contest", QString::number(first)}, 6, 1, {"OH8EE"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Every case writes to the same path, so a later PDF has to replace the earlier one.
        const Outcome r = report(c.args + QStringList{"--pdf", path, "--dir", dir.path()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, u("QSO-tarrat tallennettu tiedostoon %1, arkkeja %2, tarroja %3.\n")
                             .arg(path)
                             .arg(c.sheets)
                             .arg(c.labels));
        const QString text = pdfText(path);
        // The caption stands once on each label, so counting it counts the labels.
        EXPECT_EQ(text.count("CFM QSO to:"), c.labels);
        for (const QString& call : c.calls) EXPECT_TRUE(text.contains(call)) << call.toStdString();
        for (const QString& call : c.left) EXPECT_FALSE(text.contains(call)) << call.toStdString();
        // OH1AA has a label in every case, so its time and report can be looked for each time.
        EXPECT_TRUE(text.contains("3.6.2001, 0905UTC"));
        EXPECT_TRUE(text.contains("144 MHz Tropo SSB RST 59"));
        if (!c.text.isEmpty()) {
            // The user's text must be on each label, not just once on the sheet.
            EXPECT_EQ(text.count(c.text), c.labels);
        }
    }
}

TEST_F(ReportCommand, WritesTheAwardApplicationsOfTheReceivedCards) {
    vhfContest();
    setCardStates(*data);
    const QString path = dir.path("anomus.pdf");
    struct Case {
        const char* award;
        const char* name;
        int lines;
        bool warning;
    };
    // OH3BB, OH5CC and ES1DD have received cards, all on 144 MHz. That gives three lines, too few
    // for the 144 award, and none for the 432 award; the distance award never warns.
    for (const Case c :
         {Case{"oha-vhf-144", "OHA VHF 144", 3, true}, Case{"oha-uhf-432", "OHA UHF 432", 0, true},
          Case{"oha-vhf", "OHA VHF", 3, false}}) {
        SCOPED_TRACE(c.award);
        const Outcome r = report({c.award, "--pdf", path, "--dir", dir.path()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, u("Awardianomus %1 tallennettu tiedostoon %2, sivuja 1, rivejä %3.\n")
                             .arg(c.name, path)
                             .arg(c.lines));
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains("AWARD APPLICATION"));
        EXPECT_TRUE(text.contains(c.name));
        EXPECT_EQ(text.contains(u("EI RIITTÄVÄSTI RUUTUJA AWARDIA VARTEN!")), c.warning);
        // Only the distance award prints points, so the other two end here.
        if (QString(c.award) != "oha-vhf") continue;
        // Each station's points, and their sum in the footer.
        int sum = 0;
        int lines = 0;
        // A line's points follow a comma and the footer's total does not, so this pattern collects
        // the lines alone.
        for (const QRegularExpressionMatch& m :
             QRegularExpression(", (\\d+) pts").globalMatch(text)) {
            sum += m.captured(1).toInt();
            ++lines;
        }
        EXPECT_EQ(lines, 3);
        EXPECT_GT(sum, 0);
        // Here the character before the space must not be a comma, so the match is the footer's
        // total and not a line that happens to have the same points.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[^,] %1 pts").arg(sum))))
            << text.toStdString();
    }
}

TEST_F(ReportCommand, LabelSettingsThatCannotBeLaidOutWriteNoLabels) {
    vhfContest();
    data->Table3.edit();
    // Empties the number of labels across the sheet; it is posted to the table because the program
    // reads the setting from there.
    data->Table3.field("Kolumnit").setAsString("");
    data->Table3.post();
    const QString path = dir.path("tarrat.pdf");
    const Outcome r = report({"tarrat-kaikki", "--pdf", path, "--dir", dir.path()});
    // Status 1 means that the command was understood but could not be carried out; a wrong command
    // line ends with 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        r.err.contains(u("\"Tarroja sivusuunnassa\" on oltava kokonaisluku 1–4, se on "
                         "tyhjä")))
        << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportCommand, AMissingContestOrAProtectedTargetWritesNothing) {
    const int contest = vhfContest();
    // Kept so that the table file can be compared byte by byte after the refused runs.
    const QByteArray rows = fileBytes(dir.path("kisarivi.db"));
    struct Case {
        QString number, target, message;
    };
    // The first case asks for a contest that does not exist. The second asks for a real one but
    // names a table file of the same directory as the PDF to write.
    const Case cases[] = {
        {"99", dir.path("liuska.pdf"), "kilpailua numero 99 ei ole; mitään ei tulostettu"},
        {QString::number(contest), dir.path("kisarivi.db"),
         "kisarivi.db on Tuiskurin taulutiedosto; valitse toinen nimi"},
    };
    for (const Case& c : cases) {
        const Outcome r =
            report({"loki", "--contest", c.number, "--pdf", c.target, "--dir", dir.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(u(c.message.toUtf8()))) << r.err.toStdString();
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(QFile::exists(dir.path("liuska.pdf")));
    // Unchanged bytes show that the target was refused before anything was written to it.
    EXPECT_EQ(fileBytes(dir.path("kisarivi.db")), rows);
}

TEST_F(ReportCommand, AWrongCommandLineEndsWithStatusTwoAndSaysWhy) {
    const QString pdf = dir.path("liuska.pdf");
    // A file already stands at the target, so a refused command that emptied or replaced it would
    // be noticed at the end.
    ASSERT_TRUE(writeFile(pdf, "aiempi"));
    struct Case {
        QStringList args;
        const char* message;
    };
    // No contest is created here, yet --contest 2 never leads to a message about a missing one:
    // the command line is judged before the tables are searched.
    const Case cases[] = {
        {{"kartta", "--contest", "2", "--pdf", pdf}, "raportti \"kartta\" ei kelpaa"},
        {{"loki", "--pdf", pdf}, "--report tarvitsee valitsimen --contest N"},
        {{"loki", "--contest", "2"}, "--report tarvitsee valitsimen --pdf TIEDOSTO"},
        {{"loki", "--contest", "x", "--pdf", pdf}, "kilpailun numero \"x\" ei ole kelvollinen"},
        {{"loki", "--contest", "2", "--output", pdf}, "--pdf TIEDOSTO"},
        {{"loki", "--contest", "2", "--pdf", pdf, "--export", "edi"},
         "--report annetaan ilman valitsimia --export ja --import"},
        {{"kartta", "--pdf", pdf},
         "raportit ovat loki, tarrat-luvatut, tarrat-kaikki, oha-vhf-144, oha-uhf-432, oha-vhf, "
         "ruudut"},
        {{"loki", "--contest", "2", "--teksti", "x", "--pdf", pdf},
         "valitsin --teksti kuuluu QSO-tarroihin"},
        {{"oha-vhf", "--contest", "2", "--pdf", pdf},
         "--report oha-vhf kattaa kaikki lokit; valitsin --contest ei kuulu siihen"},
        {{"oha-uhf-432", "--teksti", "x", "--pdf", pdf}, "valitsin --teksti kuuluu QSO-tarroihin"},
        {{"tarrat-kaikki", "--contest", "0", "--pdf", pdf},
         "kilpailun numero \"0\" ei ole kelvollinen"},
        {{"tarrat-luvatut", "--output", pdf}, "--report tarvitsee valitsimen --pdf TIEDOSTO"},
    };
    for (const Case& c : cases) {
        // The directory is always given, so its absence cannot be the reason for a refusal.
        const Outcome r = report(c.args + QStringList{"--dir", dir.path()});
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.err.contains(u(c.message))) << r.err.toStdString();
        // Each refusal also points to the help, after its own reason.
        EXPECT_TRUE(r.err.contains("ohje: tuiskuri --help"));
    }
    EXPECT_EQ(fileBytes(pdf), "aiempi");
}

}  // namespace
