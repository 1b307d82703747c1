// The program run from the command line without a window, on a working directory: what it
// writes, what it stores, what it tells and how it ends.
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

#include "commands_fixture.h"
#include "io/save_log.h"
#include "io/text_codec.h"
#include "program_run.h"

namespace {

using commands_test::Commands;
using commands_test::fileBytes;
using commands_test::readerFixture;
using commands_test::u;
using commands_test::writeFile;

using Outcome = ProgramRun;

// Adds to the fixture the ways to run the program. A test prepares its data, calls close(), runs
// the program, and calls open() again when it wants to look at the tables.
class CommandLine : public Commands {
  protected:
    // The program in another process; the test's own data module must be closed meanwhile,
    // since the program holds the table files while it runs. Root writes any file, so an
    // unprivileged run drops to the user nobody.
    Outcome run(QStringList args, bool unprivileged = false, const QString& workingDir = {}) {
        QProcess program;
        // An empty name leaves the program in the working directory of the test itself.
        program.setWorkingDirectory(workingDir);
        // Only root has to drop its rights. Any other user already meets the permission bits, and
        // could not change its user anyway.
        if (unprivileged && geteuid() == 0) {
            program.setChildProcessModifier([] {
                // The group goes first, because after setuid the process no longer has the right
                // to change it. Status 3 is none of those the tests expect from the program, so a
                // failed drop can't pass for a result.
                if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
            });
        }
        return finished(program, args);
    }
    // Arguments and a working directory in bytes of their own, as a shell passes them. QProcess
    // passes text as UTF-8, so the child starts the program itself, with these bytes, just
    // before QProcess would.
    Outcome runBytes(const QList<QByteArray>& args, const QByteArray& workingDir = {}) {
        QList<QByteArray> strings{TUISKURI_PROGRAM};
        strings += args;
        std::vector<char*> argv;
        // The pointers lead into the buffers of the strings, so they are taken only after the list
        // is complete, and the list must stay unchanged until the program has started. execv needs
        // the null pointer at the end.
        for (QByteArray& string : strings) argv.push_back(string.data());
        argv.push_back(nullptr);
        QProcess program;
        // The references stay valid because finished() starts and ends the program before this
        // function returns. The argument array is built outside, so the child does little more
        // than system calls between fork and exec.
        program.setChildProcessModifier([&argv, &workingDir] {
            if (!workingDir.isEmpty() && chdir(workingDir.constData()) != 0) _exit(3);
            execv(argv[0], argv.data());
            // Reached only when execv fails, since on success it doesn't return. 127 is the status
            // a shell gives for a command it can't find.
            _exit(127);
        });
        // No arguments are given to QProcess, as the child has already replaced itself with the
        // program and its own argv.
        return finished(program, {});
    }
    // Both ways of running end here, so a forgotten close() is caught in one place. The check
    // doesn't stop the run, it only marks the test failed.
    Outcome finished(QProcess& program, const QStringList& args) {
        EXPECT_FALSE(data) << "the test still holds the tables";
        return runToEnd(program, args);
    }

    // Reads through the open data module, so it must be called before close().
    int lastContestNumber() const { return sqlCount("SELECT max(Kisanumero) FROM kisa"); }
};

// The same contest is saved twice, by the program in its own process and by io::saveLog here, and
// the two files must be equal byte for byte.
TEST_F(CommandLine, AnExportWritesTheBytesThatTheSaveCommandWrites) {
    const int contest = vhfContest();
    close();
    // The format's name on the command line and the filter number that io::saveLog takes for the
    // same format.
    const std::pair<const char*, int> formats[] = {{"edi", 1}, {"txt", 2}, {"adi", 4}};
    for (const auto& [format, filter] : formats) {
        SCOPED_TRACE(format);
        const QString exported = dir.path(QStringLiteral("komento.") + format);
        const Outcome r = run({"--export", format, "--contest", QString::number(contest),
                               "--output", exported, "--dir", dir.path()});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

        open();
        // io::saveLog gets no contest number, so the freshly opened tables are first placed on the
        // contest and its equipment.
        ASSERT_TRUE(data->Table1.locate("Kisanumero", double(contest)));
        ASSERT_TRUE(data->Table6.locate("Kokoonpano", "Perus"));
        const QString saved = dir.path(QStringLiteral("ikkuna.") + format);
        io::saveLog(*data, saved, filter);
        close();
        // fileBytes gives empty bytes for a file it can't open, so two missing files would compare
        // equal without this check.
        EXPECT_FALSE(fileBytes(exported).isEmpty());
        EXPECT_EQ(fileBytes(exported), fileBytes(saved));
    }
}

TEST_F(CommandLine, AnExportOfAMissingContestFailsAndWritesNoFile) {
    close();
    const QString output = dir.path("loki.edi");
    const Outcome r =
        run({"--export", "edi", "--contest", "99", "--output", output, "--dir", dir.path()});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains("kilpailua numero 99 ei ole")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));
}

// The save goes through a file beside the target that replaces it only when written whole.
TEST_F(CommandLine, AnExportThatCannotWriteLeavesTheEarlierFileByteForByte) {
    const int contest = vhfContest();
    close();
    // When the tests run as root the program runs as another user, so others also need to read and
    // write the tables and enter the folder. Then only the target can make the export fail.
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                     QFileDevice::WriteOther;
    const auto dirAll = all | QFileDevice::ExeOwner | QFileDevice::ExeOther;
    for (const QString& file : TKisadata::tableFiles()) QFile::setPermissions(dir.path(file), all);
    ASSERT_TRUE(QFile::setPermissions(dir.path(), dirAll));
    // The target has a folder of its own, so taking away the right to write there leaves the
    // working directory with its tables usable.
    ASSERT_TRUE(QDir(dir.path()).mkdir("ulos"));
    const QString folder = dir.path("ulos");
    const QString output = dir.path("ulos/loki.edi");
    const QByteArray earlier = "[REG1TEST;1]\r\nTName=Aiempi\r\n";

    struct Case {
        const char* what{};
        QFileDevice::Permissions file{};
        QFileDevice::Permissions folder{};
        const char* error{};
    };
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadOther;
    // On Unix a rename over a file needs the right to write in the folder, not in the file. A
    // read-only file in a writable folder must therefore be refused by a check of its own, while
    // in the second case the file is writable and the folder stops the save.
    const Case cases[] = {
        {"a read-only file", readOnly, dirAll, "Ei voida kirjoittaa olemassa olevaan tiedostoon"},
        {"a read-only folder", all, readOnly | QFileDevice::ExeOwner | QFileDevice::ExeOther,
         "Ei käyttöoikeutta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the folder is opened first, since a case may have left it read-only,
        // and the old file is removed because it may be read-only too. The new permissions are set
        // only after the earlier bytes are in place.
        QFile::setPermissions(folder, dirAll);
        QFile::remove(output);
        ASSERT_TRUE(writeFile(output, earlier));
        QFile::setPermissions(output, c.file);
        QFile::setPermissions(folder, c.folder);
        // Run without root's rights, as root would pass over the permission bits and the save
        // would succeed.
        const Outcome r = run({"--export", "edi", "--contest", QString::number(contest), "--output",
                               output, "--dir", dir.path()},
                              true);
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(output)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
        EXPECT_EQ(fileBytes(output), earlier);
        // Hidden files are listed too, so a temporary file left beside the target would show.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"loki.edi"});
    }
    // The folder must be writable again for its files to be removed with the working directory.
    QFile::setPermissions(folder, dirAll);
}

// Every file of the working directory with its bytes, to see that nothing was written.
QMap<QString, QByteArray> filesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Folders inside this one are not entered, so a test that uses one has to check it separately.
    for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        files[file] = fileBytes(QDir(folder).filePath(file));
    }
    return files;
}

TEST_F(CommandLine, AnExportOntoATableFileOrTheBackupFileIsRefusedAndWritesNothing) {
    const int contest = vhfContest();
    close();
    ASSERT_TRUE(writeFile(dir.path("varmuus.txt"),
                          "OH1AA/3.6.2001/9:05:00/0:00:00/SSB/59/57/91/"
                          "KP10AB/0/0\r\n"));
    // The links are in another folder and have harmless names, so neither the path nor the name
    // tells that they lead to a table.
    QTemporaryDir other;
    const QString symlink = QDir(other.path()).filePath("linkki.edi");
    const QString hardLink = QDir(other.path()).filePath("kova.edi");
    ASSERT_TRUE(QFile::link(dir.path("asema.db"), symlink));
    // QFile::link makes a symbolic link, so the hard link needs the system call. It works only
    // within one file system.
    ASSERT_EQ(::link(QFile::encodeName(dir.path("varustus.db")).constData(),
                     QFile::encodeName(hardLink).constData()),
              0);
    struct Case {
        const char* what;
        const char* format;
        QString output;
        QString workingDir;
        const char* message;
    };
    // For a link the message names the table behind it: linkki.edi is told as asema.db and
    // kova.edi as varustus.db. The relative name is looked up in the program's working directory,
    // which that case sets to the folder of the tables.
    const Case cases[] = {
        {"the QSO table",
         "edi",
         dir.path("kisarivi.db"),
         {},
         "kisarivi.db on Tuiskurin taulutiedosto; valitse toinen nimi"},
        {"a relative name", "adi", "kisa.db", dir.path(),
         "kisa.db on Tuiskurin taulutiedosto; valitse toinen nimi"},
        {"a symbolic link",
         "edi",
         symlink,
         {},
         "asema.db on Tuiskurin taulutiedosto; valitse toinen nimi"},
        {"a hard link",
         "edi",
         hardLink,
         {},
         "varustus.db on Tuiskurin taulutiedosto; valitse toinen nimi"},
        {"the backup file",
         "txt",
         dir.path("varmuus.txt"),
         {},
         "varmuus.txt on Tuiskurin varmuustiedosto; valitse toinen nimi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QMap<QString, QByteArray> before = filesOf(dir.path());
        const Outcome r = run({"--export", c.format, "--contest", QString::number(contest),
                               "--output", c.output, "--dir", dir.path()},
                              false, c.workingDir);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, u("tuiskuri: %1\n").arg(u(c.message)));
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(filesOf(dir.path()) == before);
        // QDir::System lists broken symbolic links as well, so the link is counted even if its
        // target were gone.
        EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{"kova.edi", "linkki.edi"}));
    }
    open();
    // Five QSOs logged by vhfContest and the duplicate it types into the grid.
    EXPECT_EQ(storedRows(contest), 6) << "the log is whole";
}

// A folder whose name Qt cannot hold, made and removed through its bytes.
struct RawFolder {
    // Takes the bytes as they are, since on Unix a std::filesystem path holds its name in bytes
    // without a conversion.
    explicit RawFolder(const QByteArray& bytes) : path(bytes.toStdString()) {
        std::filesystem::create_directory(path);
    }
    // Removes the folder with anything the program may have left in it.
    ~RawFolder() { std::filesystem::remove_all(path); }
    // A copy would remove the folder when it goes, while the first object still uses it.
    RawFolder(const RawFolder&) = delete;
    RawFolder& operator=(const RawFolder&) = delete;
    std::filesystem::path path;
};

// Qt would read a name in other bytes than UTF-8 as another name: such a name is refused, shown
// with its bytes, before anything is read or written. A name in UTF-8 is taken as it is.
TEST_F(CommandLine, ANameThatIsNotUtf8IsRefusedShowingItsBytes) {
    const int contest = vhfContest();
    const int contests = contestCount();
    close();
    const QByteArray folder = QFile::encodeName(dir.path());
    // The byte E4 begins a sequence of three bytes in UTF-8, so at the end of a name it can't be
    // valid.
    const RawFolder latin1Folder(folder + "/ty\xe4");
    const QByteArray latin1 = QByteArray::fromStdString(latin1Folder.path.native());
    const QByteArray number = QByteArray::number(contest);
    const QByteArray fixture = QFile::encodeName(readerFixture("tuiskuri_vhf.edi"));
    struct Case {
        const char* what;
        QList<QByteArray> args;
        QByteArray workingDir;
        int status;
        QString told;
    };
    // A byte that can't be read is told as four characters: out, the byte FF and .edi become
    // out\xFF.edi. Five cases have the bad bytes in an argument and end with 2. In the last one
    // the arguments are all valid and the fault is in the current directory, which matters only
    // because loki.edi is a relative name, so it ends with 1.
    const Case cases[] = {
        {"the export's file",
         {"--export", "edi", "--contest", number, "--output", folder + "/out\xff.edi", "--dir",
          folder},
         {},
         2,
         u("polku ei ole UTF-8-muotoinen: %1/out\\xFF.edi").arg(dir.path())},
        {"the export's file after =",
         {"--export", "edi", "--contest", number, "--output=" + folder + "/\xfe\xff", "--dir",
          folder},
         {},
         2,
         u("polku ei ole UTF-8-muotoinen: %1/\\xFE\\xFF").arg(dir.path())},
        {"the working directory",
         {"--export", "edi", "--contest", number, "--output", folder + "/loki.edi", "--dir",
          latin1},
         {},
         2,
         u("polku ei ole UTF-8-muotoinen: %1/ty\\xE4").arg(dir.path())},
        {"the import's file",
         {"--import", "edi", folder + "/l\xf6ki.edi", "--dir", folder},
         {},
         2,
         u("polku ei ole UTF-8-muotoinen: %1/l\\xF6ki.edi").arg(dir.path())},
        {"the configuration's name",
         {"--import", "edi", fixture, "--equipment", "M\xf6kki", "--dir", folder},
         {},
         2,
         u("valitsimen --equipment arvo ei ole UTF-8-muotoinen: M\\xF6kki")},
        {"a name looked up in the current directory",
         {"--export", "edi", "--contest", number, "--output", "loki.edi", "--dir", folder},
         latin1,
         1,
         u("nykyisen hakemiston polku ei ole UTF-8-muotoinen: %1/ty\\xE4").arg(dir.path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a change is laid to the case that made it.
        const QMap<QString, QByteArray> before = filesOf(dir.path());
        const Outcome r = runBytes(c.args, c.workingDir);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("tuiskuri: " + c.told)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(filesOf(dir.path()) == before);
        // filesOf doesn't look into folders, so the one with the odd name is checked by itself.
        EXPECT_TRUE(std::filesystem::is_empty(latin1Folder.path));
    }

    // C3 B6 is ö in UTF-8, so this name has bytes outside ASCII but is valid. It shows that the
    // refusal depends on the encoding and not on the letters.
    const Outcome r = runBytes({"--export", "edi", "--contest", number, "--output",
                                folder + "/M\xc3\xb6kki.edi", "--dir", folder});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.path(u("Mökki.edi"))));
    open();
    // None of the refused imports may have left a contest behind.
    EXPECT_EQ(contestCount(), contests);
}

// One import: the kind as typed, the fixture file, the extra options and the number of QSO rows
// expected from it.
struct ImportCase {
    const char* kind{};
    const char* fixture{};
    QStringList options{};
    int rows{};
};

TEST_F(CommandLine, AnImportPrintsTheNewContestsNumberAndItsQsoCount) {
    // The second case also shows that the kind may be written in capitals. The imports go into the
    // same working directory one after another, so each contest gets the next number.
    const ImportCase cases[] = {
        {"edi", "tuiskuri_vhf.edi", {}, 4},
        {"EDI", "tuiskuri_vhf.edi", {"--equipment", u("Mökki")}, 4},
        {"raiku", "kesakisa.asc", {}, 3},
        {"tessu", "syyskisa.tes", {"--year", "2001"}, 3},
        {"lokkari", "heinakisa.log", {}, 3},
        {"rastas", "torstai.log", {}, 3},
    };
    // The anchors make the pattern cover the whole output, so an added remark fails the match. The
    // groups catch the contest's number and the row count.
    const QRegularExpression printed(u("^Kilpailu (\\d+) tuotu, QSO-rivejä (\\d+)\\.\n$"));
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.options.join(' ').toStdString());
        // Read while the tables are still open, to tell the new contest from those before it.
        const int before = lastContestNumber();
        close();
        const Outcome r =
            run(QStringList{"--import", c.kind, readerFixture(c.fixture), "--dir", dir.path()} +
                c.options);
        open();
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const auto match = printed.match(r.out);
        ASSERT_TRUE(match.hasMatch()) << r.out.toStdString();
        const int contest = match.captured(1).toInt();
        EXPECT_EQ(contest, before + 1);
        EXPECT_EQ(match.captured(2).toInt(), c.rows);
        // The printed count alone could be wrong, so the rows are also counted in the table.
        EXPECT_EQ(storedRows(contest), c.rows);
        ASSERT_TRUE(data->Table1.locate("Kisanumero", double(contest)));
        if (c.options.contains("--equipment")) {
            EXPECT_EQ(data->Table1Kokoonpano->asString(), u("Mökki"));
            // The fixture has set up only Perus, so the configuration named by the option must be
            // found in the equipment table after the import.
            EXPECT_TRUE(data->Table6.locate("Kokoonpano", u("Mökki")));
        } else {
            EXPECT_EQ(data->Table1Kokoonpano->asString(), "Perus");
        }
        if (c.options.contains("--year")) {
            // Dates are stored as text that begins with the year, so all the rows must match the
            // year given in the option.
            EXPECT_EQ(sqlCount("SELECT count(*) FROM kisarivi.kisarivi WHERE Kisanumero = ?1 "
                               "AND Pvm LIKE '2001-%'",
                               contest),
                      c.rows);
        }
    }
}

TEST_F(CommandLine, ARefusedEdiFileEndsWithTheFormatMessageAndCreatesNoContest) {
    QStringList lines = io::decodeLines(fileBytes(readerFixture("tuiskuri_vhf.edi")));
    // One space after the mark is enough: the first line must match exactly.
    lines[0] = "[REG1TEST;1] ";
    const QString file = dir.path("vaara.edi");
    ASSERT_TRUE(writeFile(file, io::encodeLines(lines)));
    const int contests = contestCount();
    close();
    const Outcome r = run({"--import", "edi", file, "--dir", dir.path()});
    open();
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(u("Väärä tiedostomuoto!"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    // The contest count was taken before the run, so a contest made before the format was checked
    // would show here.
    EXPECT_EQ(contestCount(), contests);
}

TEST_F(CommandLine, AnImportStoppedByABadLineTellsWhatWasKept) {
    QStringList lines = io::decodeLines(fileBytes(readerFixture("tuiskuri_vhf.edi")));
    // The index counts from 0 and the QSO rows begin after the mark, so + 3 is the third row. Its
    // number in the file is one more, which is why the message is expected to say third + 1.
    const auto third = lines.indexOf("[QSORecords;4]") + 3;
    // The date begins the row as YYMMDD, and places 4 and 5 are the day: 010603 would become
    // 010632, which no calendar has.
    lines[third].replace(4, 2, "32");
    const QString file = dir.path("katkeava.edi");
    ASSERT_TRUE(writeFile(file, io::encodeLines(lines)));
    const int contest = lastContestNumber() + 1;
    close();
    const Outcome r = run({"--import", "edi", file, "--dir", dir.path()});
    open();
    // The import counts as failed although the contest and the two rows before the bad one stay
    // stored.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Rivin %1 ").arg(third + 1))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(
        u("kilpailuun %1 tallennettiin virhettä edeltävät 2 QSO-riviä").arg(contest)))
        << r.err.toStdString();
    EXPECT_EQ(storedRows(contest), 2);
}

// A Ctrl-Z inside the file ended the import with fewer rows than the file's count, silently.
TEST_F(CommandLine, AnImportOfFewerQsosThanTheFileAnnouncesSaysSo) {
    QStringList lines = io::decodeLines(fileBytes(readerFixture("tuiskuri_vhf.edi")));
    const auto records = lines.indexOf("[QSORecords;4]");
    // The file now announces five QSOs but still has four rows, and the Ctrl-Z before the third
    // stops the reading after two. The message must give the announced and the read number, 5 and
    // 2.
    lines[records] = "[QSORecords;5]";
    lines[records + 3].prepend(QChar(0x1A));
    const QString file = dir.path("lyhyt.edi");
    ASSERT_TRUE(writeFile(file, io::encodeLines(lines)));
    const int contest = lastContestNumber() + 1;
    close();
    const Outcome r = run({"--import", "edi", file, "--dir", dir.path()});
    open();
    // Too few rows is a remark on standard output, not a failure, unlike the bad line in the test
    // above.
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u("Kilpailu %1 tuotu, QSO-rivejä 2; tiedostossa ilmoitettiin 5 QSOa, "
                       "luettiin 2.\n")
                         .arg(contest));
    EXPECT_EQ(storedRows(contest), 2);
}

// Empty lines that a DOS editor leaves at the end failed a complete import with status 1.
TEST_F(CommandLine, AnImportEndingInEmptyLinesEndsWell) {
    const QString file = dir.path("tyhjat.asc");
    // The line ends are added as bytes to the fixture, so the rest of the file stays exactly as it
    // was.
    ASSERT_TRUE(writeFile(file, fileBytes(readerFixture("kesakisa.asc")) + "\r\n\r\n"));
    const int contest = lastContestNumber() + 1;
    close();
    const Outcome r = run({"--import", "raiku", file, "--dir", dir.path()});
    open();
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(r.out, u("Kilpailu %1 tuotu, QSO-rivejä 3.\n").arg(contest));
    EXPECT_EQ(storedRows(contest), 3);
}

TEST_F(CommandLine, HelpIsFinnishAndEndsWell) {
    // Help needs no tables, but finished() expects the data module to be closed for any run.
    close();
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.startsWith(u("Käyttö:"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("--export edi|txt|adi --contest N --output TIEDOSTO"));
    EXPECT_TRUE(r.out.contains("--import edi|raiku|tessu|lokkari|rastas TIEDOSTO"));
}

// Arguments and a piece of the message that they must bring.
struct WrongCase {
    QStringList args{};
    const char* told{};
};

TEST_F(CommandLine, AWrongCommandLineIsToldInFinnishAndChangesNothing) {
    const QString fixture = readerFixture("kesakisa.asc");
    const QString empty = dir.path("tyhja");
    // A working directory without tables, for the case that must complain of kisa.db.
    QDir(dir.path()).mkdir("tyhja");
    // Besides wrong options there are a missing file and an empty working directory, which fail
    // only when the program tries to use them. The loop therefore asks for a status other than 0
    // and not for a certain one.
    const WrongCase cases[] = {
        {{"--export"}, "valitsimelta --export puuttuu arvo"},
        {{"--export", "pdf", "--contest", "1", "--output", "x"}, "tallennusmuoto \"pdf\""},
        {{"--export", "edi", "--output", "x"}, "--contest N"},
        {{"--export", "edi", "--contest", "yksi", "--output", "x"}, "\"yksi\" ei ole kelvollinen"},
        {{"--import", "raiku", fixture, "--kuiva"}, "tuntematon valitsin --kuiva"},
        {{"--import", "cabrillo", fixture}, "tiedostomuoto \"cabrillo\""},
        {{"--import", "raiku", fixture, "--equipment", "X"}, "--equipment kuuluu EDI-tuontiin"},
        {{"--import", "tessu", fixture, "--year", "vuosi"}, "Vuosiluku 'vuosi'"},
        {{"--import", "raiku", dir.path("puuttuu.asc")}, "ei voi lukea"},
        {{"--import", "raiku", fixture, "--dir", empty}, "kisa.db"},
        {{"--export", "edi", "--import", "raiku", fixture}, "joko --export tai --import"},
    };
    const int contests = contestCount();
    close();
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QStringList args = c.args;
        // Cases without a directory of their own get the real one, so a program that went on
        // despite the error would change these tables and be noticed. With --export alone the next
        // word is then --dir, which must not be taken for its value.
        if (!args.contains("--dir")) args << "--dir" << dir.path();
        const Outcome r = run(args);
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(r.err.contains(u(c.told))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.path("x")));
    }
    open();
    // Counted once after all the cases, so a failure here doesn't tell which of them added a
    // contest.
    EXPECT_EQ(contestCount(), contests);
}

}  // namespace
