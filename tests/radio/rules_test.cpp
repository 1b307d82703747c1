// The readings of a rig as the log takes them: the band of a frequency, the mode of a Hamlib
// mode, the frequency's text; the back-off of a silent device; the settings file's groups.

#include <gtest/gtest.h>

#include <hamlib/rig.h>
#include <QSettings>
#include <QTemporaryDir>

#include "io/band_forms.h"
#include "radio/backoff.h"
#include "radio/device_settings.h"
#include "radio/frequency_text.h"
#include "radio/rig_mode.h"

namespace {

// Conversions are checked against tables of inputs and expected results, and a failed row prints
// the input that caused it. The back-off test instead keeps one object through a run of calls,
// because each wait depends on the calls before it. The settings test works on a real ini file in
// a temporary directory: a foreign key goes in first, then both devices' groups, and the result is
// read back through the radio functions and through plain QSettings.
TEST(RigFrequency, LiesInTheBandThatTheLogStores) {
    // Frequencies are in megahertz and the band is the log's own number, so 144.300 and 145.500
    // both give 144 while 432.200 gives 433. A frequency in none of the stored bands, such as
    // 70.200, must give nullopt and not the nearest band.
    const std::pair<double, std::optional<double>> cases[] = {
        {50.150, 50},           {144.300, 144},          {145.500, 144},   {432.200, 433},
        {435.000, 433},         {1296.200, 1296},        {2320.200, 2300}, {3400.100, 3400},
        {5760.100, 5670},       {10368.1, 10000},        {24048.2, 24000}, {70.200, std::nullopt},
        {28.500, std::nullopt}, {47088.0, std::nullopt}, {439.999, 433},   {1300.0, 1296}};
    for (const auto& [mhz, band] : cases) {
        EXPECT_EQ(io::bandOfFrequency(mhz), band) << mhz;
    }
}

TEST(RigMode, GivesTheLogsModeOrNone) {
    // An empty text means that the log has no such mode. Both sidebands become SSB, but their
    // packet variant PKTUSB gives nothing, while PKTFM still counts as FM.
    const std::pair<rmode_t, const char*> cases[] = {
        {RIG_MODE_USB, "SSB"}, {RIG_MODE_LSB, "SSB"},  {RIG_MODE_CW, "CW"}, {RIG_MODE_CWR, "CW"},
        {RIG_MODE_FM, "FM"},   {RIG_MODE_PKTFM, "FM"}, {RIG_MODE_AM, ""},   {RIG_MODE_PKTUSB, ""},
        {RIG_MODE_RTTY, ""},   {RIG_MODE_NONE, ""}};
    for (const auto& [mode, echo] : cases) {
        EXPECT_EQ(radio::modeEcho(mode), QString::fromLatin1(echo)) << rig_strrmode(mode);
    }
}

TEST(RigFrequency, IsShownInKilohertzWithADecimalComma) {
    // The last digit is a tenth of a kilohertz, rounded: 49 Hz over 144300000 stays at 144.300,0
    // and 50 Hz over gives 144.300,1.
    const std::pair<double, const char*> cases[] = {
        {144300000, "144.300,0"}, {432200000, "432.200,0"},
        {50150500, "50.150,5"},   {10368100000, "10.368.100,0"},
        {144300049, "144.300,0"}, {144300050, "144.300,1"},
        {999900, "999,9"}};
    for (const auto& [hz, text] : cases) EXPECT_EQ(radio::frequencyText(hz), text) << hz;
}

TEST(Backoff, DoublesUpToHalfAMinuteAndStartsOverWhenTheDeviceAnswers) {
    using std::chrono::milliseconds;
    radio::Backoff backoff;
    std::vector<milliseconds> waits;
    // The doubling reaches 16 s on the fifth call; the sixth would be 32 s and is held at 30 s,
    // and two more calls show that the limit stays.
    for (int i = 0; i < 8; ++i) waits.push_back(backoff.next());
    EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(1000), milliseconds(2000),
                                                milliseconds(4000), milliseconds(8000),
                                                milliseconds(16000), milliseconds(30000),
                                                milliseconds(30000), milliseconds(30000)}));
    backoff.reset();
    EXPECT_EQ(backoff.next(), milliseconds(1000));
}

TEST(DeviceSettings, KeepTheirOwnGroupsOfTheFileAndLeaveTheOthers) {
    QTemporaryDir dir;
    {
        // The inner scope ends this object before the radio functions open the file, and its
        // destructor writes the key out.
        QSettings other(radio::settingsPath(dir.path()), QSettings::IniFormat);
        other.setValue("palvelin/osoite", "db.example.org");
    }
    // A file that exists but lacks the device's group reads as default settings.
    EXPECT_EQ(radio::readSettings(dir.path(), radio::Device::Rig), radio::DeviceSettings{});
    const radio::DeviceSettings rig{2, "localhost:4532", 0, true};
    const radio::DeviceSettings rotator{603, "/dev/ttyUSB1", 9600, false};
    EXPECT_EQ(radio::writeSettings(dir.path(), radio::Device::Rig, rig), "");
    // Both devices write to the same file, so this second write must keep the group that the first
    // one stored.
    EXPECT_EQ(radio::writeSettings(dir.path(), radio::Device::Rotator, rotator), "");

    EXPECT_EQ(radio::readSettings(dir.path(), radio::Device::Rig), rig);
    EXPECT_EQ(radio::readSettings(dir.path(), radio::Device::Rotator), rotator);
    // Read by raw key, so that a renamed group or key fails here even if reading and writing still
    // agree with each other.
    const QSettings file(dir.filePath("tuiskuri.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value("palvelin/osoite").toString(), "db.example.org");
    EXPECT_EQ(file.value("radio/laite").toString(), "localhost:4532");
    EXPECT_EQ(file.value("roottori/nopeus").toInt(), 9600);
}

}  // namespace
