// The rig and the rotator clients against Hamlib's dummies: what they read arrives on the
// window's thread, a daemon that goes away is said once, and a rotator takes its target.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include "hamlib_daemons.h"
#include "radio/hamlib_models.h"
#include "radio/rig.h"
#include "radio/rotator.h"

namespace {

// Long enough for a daemon on this machine; a read that does not come is a failure, not a wait.
constexpr int kAnswerMs = 5000;

radio::DeviceSettings network(radio::Device device, const HamlibDaemon& daemon, bool polling) {
    return {radio::networkModel(device), daemon.address(), 0, polling};
}

TEST(RigClient, ReadsTheFrequencyAndModeOnTheWindowsThread) {
    HamlibDaemon daemon(HamlibDaemon::Rig);
    daemon.ask({"F", "144300000", "M", "CW", "500"});
    radio::Rig rig(network(radio::Device::Rig, daemon, false));
    QSignalSpy read(&rig, &radio::Rig::read);
    QThread* readOn = nullptr;
    QObject::connect(&rig, &radio::Rig::read, [&] { readOn = QThread::currentThread(); });
    rig.pollNow();
    ASSERT_TRUE(read.wait(kAnswerMs));
    EXPECT_EQ(read.last().at(0).toDouble(), 144300000.0);
    EXPECT_EQ(read.last().at(1).toString(), "CW");
    EXPECT_EQ(readOn, QThread::currentThread());

    daemon.ask({"F", "432200000", "M", "USB", "2400"});
    rig.pollNow();
    ASSERT_TRUE(read.wait(kAnswerMs));
    EXPECT_EQ(read.last().at(0).toDouble(), 432200000.0);
    EXPECT_EQ(read.last().at(1).toString(), "SSB");
}

TEST(RigClient, ALostDaemonIsSaidOnceAndFoundAgainWhenItAnswers) {
    auto daemon = std::make_unique<HamlibDaemon>(HamlibDaemon::Rig);
    const radio::DeviceSettings settings = network(radio::Device::Rig, *daemon, false);
    radio::Rig rig(settings);
    QSignalSpy answering(&rig, &radio::Rig::answering);
    rig.pollNow();
    ASSERT_TRUE(answering.wait(kAnswerMs));
    EXPECT_TRUE(answering.last().at(0).toBool());

    daemon->stop();
    rig.pollNow();
    ASSERT_TRUE(answering.wait(kAnswerMs));
    EXPECT_FALSE(answering.last().at(0).toBool());
    // Further silent polls say nothing more; the worker takes the polls in order, so the
    // answer after the daemon's return comes after them.
    QSignalSpy read(&rig, &radio::Rig::read);
    rig.pollNow();
    rig.pollNow();
    daemon = std::make_unique<HamlibDaemon>(HamlibDaemon::Rig, daemon->port());
    rig.pollNow();
    ASSERT_TRUE(answering.wait(kAnswerMs));
    EXPECT_TRUE(answering.last().at(0).toBool());
    EXPECT_EQ(answering.count(), 3);
    EXPECT_EQ(read.count(), 1);
}

TEST(RigClient, ADeviceThatIsNotThereIsNotAnswering) {
    radio::Rig rig({radio::networkModel(radio::Device::Rig), "127.0.0.1:1", 0, false});
    QSignalSpy answering(&rig, &radio::Rig::answering);
    rig.pollNow();
    ASSERT_TRUE(answering.wait(kAnswerMs));
    EXPECT_FALSE(answering.last().at(0).toBool());
}

TEST(RotatorClient, TakesTheTargetAndTurnsTowardsIt) {
    HamlibDaemon daemon(HamlibDaemon::Rotator);
    radio::Rotator rotator(network(radio::Device::Rotator, daemon, false));
    QSignalSpy turning(&rotator, &radio::Rotator::turning);
    rotator.turnTo(90);
    ASSERT_TRUE(turning.wait(kAnswerMs));
    EXPECT_EQ(turning.last().at(0).toDouble(), 90.0);
    // The dummy turns a few degrees a second from 0 towards its target.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const double azimuth = daemon.ask({"p"}).value(0).toDouble();
            return azimuth > 0 && azimuth <= 90;
        },
        kAnswerMs));
    QSignalSpy heading(&rotator, &radio::Rotator::heading);
    rotator.pollNow();
    ASSERT_TRUE(heading.wait(kAnswerMs));
    EXPECT_GT(heading.last().at(0).toDouble(), 0.0);
}

TEST(HamlibModels, ListTheDummiesAndTheNetworkModels) {
    auto has = [](radio::Device device, int number, const char* name) {
        for (const radio::Model& model : radio::models(device)) {
            if (model.number == number) return model.name.contains(name);
        }
        return false;
    };
    EXPECT_TRUE(has(radio::Device::Rig, 1, "Dummy"));
    EXPECT_TRUE(has(radio::Device::Rig, radio::networkModel(radio::Device::Rig), "rigctl"));
    EXPECT_TRUE(has(radio::Device::Rotator, 1, "Dummy"));
    EXPECT_TRUE(has(radio::Device::Rotator, radio::networkModel(radio::Device::Rotator), "rotctl"));
    EXPECT_GT(radio::models(radio::Device::Rig).size(), 100u);
}

}  // namespace
