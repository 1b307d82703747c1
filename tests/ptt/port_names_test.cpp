/*
 * Checks, from tables of inputs and expected results, the translation between port names of the
 * setting and Linux serial devices, the test for a parallel port, and the pause between repeats.
 * An empty string stands for a name without a counterpart, and an empty optional for a pause that
 * gives no interval.
 */
#include <gtest/gtest.h>

#include "keyer/port_names.h"
#include "keyer/repeat_interval.h"

namespace {

TEST(PortNames, EachNameOfTheSettingStandsForItsDevice) {
    // Com counts from 1 and ttyS from 0, so Com4 is ttyS3; Com0 and Com5 fall outside the range 1
    // to 4. USB and ACM keep their digit, 0 to 9. Case does not matter, and exactly one digit must
    // follow, so Com12 and USBa give nothing.
    const std::pair<const char*, const char*> names[] = {{"Com1", "ttyS0"},   {"Com4", "ttyS3"},
                                                         {"COM2", "ttyS1"},   {"USB0", "ttyUSB0"},
                                                         {"usb9", "ttyUSB9"}, {"ACM0", "ttyACM0"},
                                                         {"ACM9", "ttyACM9"}, {"Com0", ""},
                                                         {"Com5", ""},        {"Com", ""},
                                                         {"Com12", ""},       {"USB", ""},
                                                         {"ttyS0", ""},       {"", ""},
                                                         {"Cx1", ""},         {"USBa", ""}};
    for (const auto& [portti, device] : names) {
        EXPECT_EQ(keyer::serialDevice(QString::fromLatin1(portti)), QString::fromLatin1(device))
            << portti;
    }
}

TEST(PortNames, PluggedAdaptersGetTheNamesThatTheSettingTakes) {
    // Only devices that the setting can name get a name: ttyUSB10 and ttyUSB01 have two digits,
    // and ttyS4 would be Com5.
    const std::pair<const char*, const char*> devices[] = {
        {"ttyUSB0", "USB0"}, {"ttyUSB9", "USB9"}, {"ttyACM3", "ACM3"}, {"ttyS2", "Com3"},
        {"ttyUSB10", ""},    {"ttyS4", ""},       {"ttyAMA0", ""},     {"ttyUSB", ""},
        {"ttyUSB01", ""},    {"rfcomm0", ""}};
    for (const auto& [device, portti] : devices) {
        EXPECT_EQ(keyer::portOfDevice(QString::fromLatin1(device)), QString::fromLatin1(portti))
            << device;
        // A name that is offered must lead back to the same device.
        if (*portti) {
            EXPECT_EQ(keyer::serialDevice(QString::fromLatin1(portti)), device);
        }
    }
}

TEST(PortNames, AValueBeginningWithLIsTheParallelPort) {
    EXPECT_TRUE(keyer::isParallelPort("Lpt1"));
    EXPECT_TRUE(keyer::isParallelPort("lpt1"));
    EXPECT_FALSE(keyer::isParallelPort("Com1"));
    EXPECT_FALSE(keyer::isParallelPort(""));
}

TEST(RepeatInterval, ThePauseIsAtLeastOneSecondInWholeMilliseconds) {
    // The limit applies to values such as 999.4, which gives none, while 2999.6 is rounded to
    // 3000. 1e12 is held at 2147483647, the largest 32-bit int. An unset value and NaN give none.
    const std::pair<QVariant, std::optional<int>> cases[] = {{QVariant(), std::nullopt},
                                                             {0.0, std::nullopt},
                                                             {999.4, std::nullopt},
                                                             {-3000.0, std::nullopt},
                                                             {1000.0, 1000},
                                                             {2999.6, 3000},
                                                             {3000.0, 3000},
                                                             {1e12, 2147483647},
                                                             {std::nan(""), std::nullopt}};
    for (const auto& [valiaika, interval] : cases) {
        EXPECT_EQ(keyer::repeatInterval(valiaika), interval) << valiaika.toString().toStdString();
    }
}

}  // namespace
