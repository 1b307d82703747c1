// The working directory on a small disk of its own: the program starts on a full disk, says so,
// and its log can be exported to another disk; the status area warns while space runs low.
#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "app_test.h"
#include "small_tmpfs.h"

namespace {

using app_test::Session;

const QString kDiskFull =
    "kisarivi.db: levy on täynnä; QSOja ei voi tallentaa ennen kuin levyltä vapautetaan tilaa";

// A QSO typed into the entry line, Enter, then F2.
void logQso(Session& session, const QString& line) {
    auto* entry = session.find<QLineEdit>("Edit1");
    entry->setFocus();
    QTest::keyClicks(entry, line);
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(entry, Qt::Key_F2);
}

QString statusWarning(const Session& session) {
    if (session.window().statusBar()->isHidden()) return {};
    return session.find<QLabel>("levytila")->text();
}

int storedRows(const Session& session) {
    tbl::Statement count(session.data().db, "SELECT count(*) FROM kisarivi.kisarivi");
    return count.step() ? count.column(0).toInt() : -1;
}

// Takes all but `left` bytes of the disk with a file of its own.
void leaveFree(const QString& directory, const QString& filler, qint64 left) {
    const qint64 free = QStorageInfo(directory).bytesAvailable();
    ASSERT_GT(free, left);
    QFile file(filler);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray piece(1024 * 1024, 'x');
    for (qint64 written = 0; written < free - left;) {
        const qint64 size = std::min<qint64>(piece.size(), free - left - written);
        ASSERT_EQ(file.write(piece.constData(), size), size);
        written += size;
    }
    ASSERT_TRUE(file.flush());
}

TEST(FullDisk, TheProgramStartsSaysSoAtOnceAndWhenAQsoFailsAndItsLogExportsElsewhere) {
    SmallTmpfs disk(4 * 1024 * 1024);
    REQUIRE_MOUNTED(disk);
    WorkDir dir(disk.path());
    ASSERT_TRUE(disk.fill());
    {
        Session session(dir);
        ASSERT_TRUE(session.startAndShow()) << session.errors.join('\n').toStdString();
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        EXPECT_EQ(statusWarning(session), kDiskFull);

        logQso(session, "OH9QZX KP14RA 599 599");
        ASSERT_EQ(session.errors.size(), 1);
        EXPECT_TRUE(session.errors[0].startsWith(kDiskFull + " ("))
            << session.errors[0].toStdString();
        EXPECT_EQ(storedRows(session), 0);
        EXPECT_EQ(statusWarning(session), kDiskFull);
    }

    QTemporaryDir elsewhere;
    const QString output = elsewhere.filePath("loki.edi");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");  // the exit status is the program's own
    program.setProcessEnvironment(env);
    program.start(TUISKURI_PROGRAM,
                  {"--export", "edi", "--contest", "1", "--output", output, "--dir", dir.path()});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QFile exported(output);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(exported.readLine().startsWith("[REG1TEST;1]"));
}

// Read at start and after every logging: the warning comes before the first QSO fails, and goes
// when there is room again.
TEST(FullDisk, TheStatusAreaWarnsWhileTheDiskRunsLow) {
    SmallTmpfs disk(32 * 1024 * 1024);
    REQUIRE_MOUNTED(disk);
    WorkDir dir(disk.path());
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    EXPECT_EQ(statusWarning(session), "");

    leaveFree(dir.path(), disk.path("taken"), 10 * 1024 * 1024);
    logQso(session, "OH9QZX KP14RA 599 599");
    EXPECT_EQ(storedRows(session), 1);
    const QString low = statusWarning(session);
    EXPECT_TRUE(
        low.startsWith("Levytila on vähissä: työhakemiston " + dir.path() + " levyllä on vapaana "))
        << low.toStdString();
    EXPECT_TRUE(low.endsWith(" Mt; vapauta tilaa, ettei QSOjen tallennus keskeydy"))
        << low.toStdString();

    // The files' journals keep the space they took, so a few QSOs may still fit: the warning
    // says the disk is full at once, and the QSO that does not fit says so.
    ASSERT_TRUE(disk.fill());
    int rows = 0;
    for (int n = 0; n < 26 * 26 && session.errors.isEmpty(); ++n) {
        rows = storedRows(session);
        const QChar first(u'A' + n / 26), second(u'A' + n % 26);
        logQso(session, QStringLiteral("OH1%1%2 KP20LE 599 599").arg(first, second));
        EXPECT_EQ(statusWarning(session), kDiskFull);
    }
    ASSERT_EQ(session.errors.size(), 1);
    EXPECT_TRUE(session.errors[0].startsWith(kDiskFull + " (")) << session.errors[0].toStdString();
    EXPECT_EQ(storedRows(session), rows) << "the QSO that did not fit is not stored";

    // The QSO that failed is still in the echoes: F2 once there is room stores it.
    disk.empty();
    QFile::remove(disk.path("taken"));
    QTest::keyClick(session.find<QLineEdit>("Edit1"), Qt::Key_F2);
    EXPECT_EQ(storedRows(session), rows + 1);
    EXPECT_EQ(session.errors.size(), 1);
    EXPECT_EQ(statusWarning(session), "");
}

}  // namespace
