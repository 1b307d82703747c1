// The radio and the rotator on a machine without Hamlib, as the loader is pointed at a file that
// does not exist: the program starts, each device says once why it does not answer, and the
// settings offer only "Ei käytössä" with the reason.

#include <QLabel>
#include <QSignalSpy>

#include "radio/device_settings.h"
#include "radio/hamlib.h"
#include "radio/hamlib_models.h"
#include "radio/rig.h"
#include "tests/app/logging_window.h"
#include "windows/asematiedot.h"
#include "windows/radio_tab.h"

namespace {

// The message goes on after the colon with a reason that is not pinned here, so the tests compare
// with startsWith.
const QString kMissing =
    "Radion ja roottorin ohjaus tarvitsee kirjaston libhamlib-ei-ole.so.4, jota ei voitu avata: ";

class WithoutHamlib : public ::testing::Test {
  protected:
    // Runs before each test body, so the file name is in force before a worker or a window is
    // made. It must stay the same name as the one quoted in kMissing.
    void SetUp() override { radio::useHamlibFile("libhamlib-ei-ole.so.4"); }

    // A device that is set up, unlike model 0, so that the program has a reason to try the library
    // at all.
    static radio::DeviceSettings network(radio::Device device) {
        return {radio::networkModel(device), "127.0.0.1:1", 0, true};
    }
};

TEST_F(WithoutHamlib, ARigThatCannotBeOpenedSaysWhyOnceAmongItsRetries) {
    radio::RigWorker worker(network(radio::Device::Rig));
    QSignalSpy answering(&worker, &radio::PollLoop::answering);
    QSignalSpy unusable(&worker, &radio::PollLoop::unusable);
    // Three polls, so that a report made at each try would give a count of 3 instead of 1.
    for (int poll = 0; poll < 3; ++poll) worker.pollNow();
    ASSERT_EQ(answering.count(), 1);
    EXPECT_FALSE(answering.at(0).at(0).toBool());
    ASSERT_EQ(unusable.count(), 1);
    const QString why = unusable.at(0).at(0).toString();
    EXPECT_TRUE(why.startsWith(kMissing)) << why.toStdString();
}

TEST_F(WithoutHamlib, TheMainWindowStartsAndShowsWhyTheRigAndTheRotatorAreNotHeard) {
    app_test::LoggingWindow w;
    // Written before start(), so that the window finds both devices in its settings as it opens.
    for (const radio::Device device : {radio::Device::Rig, radio::Device::Rotator}) {
        ASSERT_EQ(radio::writeSettings(w.dir.path(), device, network(device)), "");
    }
    w.start("Vakioloki");
    for (const char* label : {"radiotila", "roottoritila"}) {
        SCOPED_TRACE(label);
        const QLabel* status = w.session->find<QLabel>(label);
        // The text may reach the label only after start() has returned, hence the wait of up to 5
        // s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith(kMissing); }, 5000))
            << status->text().toStdString();
    }
    w.enter("OH2AB KP20LE");
    w.press(Qt::Key_F2);
    EXPECT_EQ(w.stored("Kutsu", 1), "OH2AB");
    w.expectNoErrors();
}

TEST_F(WithoutHamlib, TheSettingsOfferOnlyNoDeviceAndSayWhy) {
    app_test::LoggingWindow w;
    w.start("Vakioloki");
    TAsematiedot& settings = *Asematiedot;
    ASSERT_TRUE(settings.prepare());
    for (const DeviceBox* box : {settings.TabSheet5->radio, settings.TabSheet5->roottori}) {
        // One row for no device and one for the reason.
        ASSERT_EQ(box->mallit->count(), 2);
        EXPECT_EQ(box->mallit->currentItem()->text(), "Ei käytössä");
        const QListWidgetItem* why = box->mallit->item(1);
        EXPECT_TRUE(why->text().startsWith(kMissing)) << why->text().toStdString();
        // Without flags the row can be neither selected nor enabled, so the reason cannot be
        // picked as if it were a model.
        EXPECT_EQ(why->flags(), Qt::NoItemFlags);
    }
    ASSERT_TRUE(settings.FormClose());
    EXPECT_EQ(radio::readSettings(w.dir.path(), radio::Device::Rig).model, 0);
    w.expectNoErrors();
}

}  // namespace
