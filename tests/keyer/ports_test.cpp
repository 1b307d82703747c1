// The real serial and parallel ports' failures, with the device folder pointed at a folder of
// the test's own: which devices a machine has differs (/dev/ttyS0 exists on some CI hosts).

#include <QTemporaryDir>

#include "keyer_test.h"
#include "windows/asematiedot.h"

namespace {

using namespace keyer_test;

// Checks the error texts that F12 brings up when the real serial and parallel ports fail. The
// fixture swaps the device folder for an empty temporary one, and a test that needs a device that
// fails later than at a missing path puts a plain file there. pressF12 runs the whole program with
// the port name under test and hands back the errors shown. The last test stands apart from the
// fixture and compares the offered port names with the list in the settings window.
class RealPorts : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(devices.isValid());
        previousFolder = keyer::setDeviceFolder(devices.path());
    }
    void TearDown() override { keyer::setDeviceFolder(previousFolder); }

    // F12 pressed and released in the main window, on the real devices; the errors shown.
    QStringList pressF12(const Station& station) {
        Program program(station);
        // Must follow the construction of Program, which installs the recording fake; an empty
        // opener brings the real ports back.
        keyer::setLineOpener({});
        // This entry gives the list the expected size of 1, so a failed start shows up in the text
        // comparisons instead.
        if (!program.start()) return {"no start"};
        QTest::keyPress(program.entryLine(), Qt::Key_F12);
        EXPECT_EQ(program.indicators(), Program::off());
        QTest::keyRelease(program.entryLine(), Qt::Key_F12);
        EXPECT_EQ(program.indicators(), Program::off());
        // The caller expects one error for press and release together, so a release that reported
        // its own would make the count 2.
        return std::exchange(program.session.errors, {});
    }

    QTemporaryDir devices;
    QString previousFolder;
};

TEST_F(RealPorts, ASerialDeviceThatDoesNotExistShowsTheOpenError) {
    const QStringList errors = pressF12({.portti = "Com1"});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Sarjaporttia Com1 (" + devices.path() +
                                     "/ttyS0) ei voi "
                                     "avata: "))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith("Error accessing specified device (Error: 2) "))
        << errors[0].toStdString();
}

TEST_F(RealPorts, AFileThatIsNotASerialDeviceIsRefused) {
    // USB0 stands for ttyUSB0 in the device folder; the file exists, so the failure is not the
    // missing-path one.
    QFile notADevice(devices.filePath("ttyUSB0"));
    ASSERT_TRUE(notADevice.open(QIODevice::WriteOnly));
    notADevice.close();
    const QStringList errors = pressF12({.portti = "USB0"});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Sarjaporttia USB0 (")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("Invalid device handle, access denied (Error: "))
        << errors[0].toStdString();
}

TEST_F(RealPorts, ANameThatStandsForNoPortIsReported) {
    const QStringList errors = pressF12({.portti = "Com9"});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0],
              "Tietoliikenneporttia \"Com9\" ei ole: Error accessing specified device "
              "(Error: 2) ");
}

TEST_F(RealPorts, AMissingParallelDeviceReportsTheSystemsError) {
    const QStringList errors = pressF12({.portti = "Lpt1"});
    ASSERT_EQ(errors.size(), 1) << "PTT off has nothing to release";
    EXPECT_EQ(errors[0], "Rinnakkaisporttia Lpt1 (" + devices.path() +
                             "/parport0) ei voi avata: No such file or directory (Error: 2) ");
}

// A file that is not a parallel port opens but cannot be claimed.
TEST_F(RealPorts, AParallelPortThatCannotBeClaimedReportsTheSystemsError) {
    QFile notADevice(devices.filePath("parport0"));
    ASSERT_TRUE(notADevice.open(QIODevice::WriteOnly));
    notADevice.close();
    const QStringList errors = pressF12({.portti = "Lpt1"});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Rinnakkaisporttia Lpt1 (" + devices.path() +
                                     "/parport0) ei voi varata: "))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith(" (Error: 25) ")) << errors[0].toStdString();  // ENOTTY
}

// The settings offer the four serial ports, the USB serial adapters plugged in now, and the
// parallel port.
TEST(PortChoices, TheSettingsOfferThePortsOfThisMachine) {
    const QStringList choices = keyer::portChoices();
    ASSERT_GE(choices.size(), 5);
    EXPECT_EQ(choices.mid(0, 4), (QStringList{"Com1", "Com2", "Com3", "Com4"}));
    EXPECT_EQ(choices.last(), "Lpt1");
    // Leaves out the four Com names and the final Lpt1: with 7 choices it takes 2, at indexes 4
    // and 5.
    for (const QString& adapter : choices.mid(4, choices.size() - 5)) {
        EXPECT_TRUE(adapter.startsWith("USB") || adapter.startsWith("ACM"))
            << adapter.toStdString();
        EXPECT_LE(adapter.size(), 4);
    }

    Program program;
    ASSERT_TRUE(program.start());
    // Queued before the trigger, because the settings window is modal and holds up the test until
    // it closes; the timer fires inside its event loop.
    QTimer::singleShot(0, [] {
        if (QWidget* settings = QApplication::activeModalWidget()) settings->close();
    });
    program.main().Asemantiedot1->trigger();
    QStringList items;
    for (int i = 0; i < Asematiedot->DBComboBox2->count(); ++i) {
        items << Asematiedot->DBComboBox2->itemText(i);
    }
    EXPECT_EQ(items, choices);
    // Com1 is the port that a default Station writes into the database.
    EXPECT_EQ(Asematiedot->DBComboBox2->currentText(), "Com1");
}

}  // namespace
