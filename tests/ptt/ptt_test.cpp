#include "keyer/ptt.h"

#include <gtest/gtest.h>

#include <optional>

#include "fake_lines.h"

namespace {

using keyer::Ptt;
using keyer::PttSettings;

class PttTest : public ::testing::Test {
  protected:
    std::unique_ptr<Ptt> makePtt() {
        auto ptt = std::make_unique<Ptt>([this] { return settings; }, lines.opener(),
                                         [this](const QString& m) { errors << m; });
        indicator = ptt->addIndicator([this](bool on) { told << on; });
        return ptt;
    }

    PttSettings settings{.tangentti = true, .portti = QStringLiteral("Com1")};
    LineLog lines;
    QStringList errors;
    QList<bool> told;  // every state the indicators were given
    tbl::Subscription indicator;
};

TEST_F(PttTest, WithoutPttControlNeitherAPortNorAnIndicatorChanges) {
    settings.tangentti = false;
    for (const char* port : {"Com1", "Lpt1"}) {
        settings.portti = QString::fromLatin1(port);
        const auto ptt = makePtt();
        EXPECT_TRUE(ptt->on());
        ptt->off();
    }
    EXPECT_TRUE(lines.events.isEmpty()) << lines.events.join(", ").toStdString();
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(PttTest, TheSerialPortOpensOnceAndClosesAtTheFirstOff) {
    const auto ptt = makePtt();
    ptt->on();
    ptt->on();  // a held key's repeat, or a playback started while the key is held
    EXPECT_TRUE(ptt->pttPaalla());
    EXPECT_TRUE(ptt->indicatorsOn());
    ptt->off();
    ptt->off();
    EXPECT_EQ(lines.events,
              (QStringList{"open Com1", "Com1 keyed", "Com1 released", "close Com1"}));
    EXPECT_FALSE(ptt->pttPaalla());
    EXPECT_EQ(told, (QList<bool>{true, true, false, false}));
    EXPECT_TRUE(errors.isEmpty());
}

// The parallel port keeps no state of its own: every call writes its byte again. It stays
// claimed for the run, and is released at the end.
TEST_F(PttTest, TheParallelPortIsWrittenByEveryCall) {
    settings.portti = QStringLiteral("Lpt1");
    auto ptt = makePtt();
    ptt->on();
    ptt->on();
    ptt->off();
    EXPECT_EQ(lines.events,
              (QStringList{"open Lpt1", "Lpt1 keyed", "Lpt1 keyed", "Lpt1 released"}));
    EXPECT_FALSE(ptt->pttPaalla());
    ptt.reset();
    EXPECT_EQ(lines.since(4), QStringList{"close Lpt1"});
}

TEST_F(PttTest, APortThatDoesNotOpenIsReportedAndTheIndicatorsStayOff) {
    lines.refusedOpens = {"Com1"};
    const auto ptt = makePtt();
    EXPECT_FALSE(ptt->on());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Error accessing specified device (Error: 2) "));
    EXPECT_FALSE(ptt->pttPaalla());
    EXPECT_TRUE(told.isEmpty());
    ptt->off();
    EXPECT_EQ(told, QList<bool>{false});
    EXPECT_TRUE(lines.events.isEmpty());
    EXPECT_EQ(errors.size(), 1);
}

// Closed again, so that the next PTT on can open it: the port is never left open while
// pttPaalla is false.
TEST_F(PttTest, APortWhoseRtsCannotBeRaisedIsClosedAgain) {
    lines.refusedKeying = {"Com1"};
    const auto ptt = makePtt();
    EXPECT_FALSE(ptt->on());
    EXPECT_EQ(lines.events, (QStringList{"open Com1", "close Com1"}));
    EXPECT_FALSE(ptt->pttPaalla());
    EXPECT_TRUE(told.isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("EscapeCommFunction failure (Error: 5) "));

    lines.refusedKeying.clear();
    EXPECT_TRUE(ptt->on());
    EXPECT_EQ(lines.since(2), (QStringList{"open Com1", "Com1 keyed"}));
}

// The settings window can be opened while a message is sent: the port that PTT on keyed is the
// one that PTT off releases, whatever the settings say by then.
TEST_F(PttTest, PttOffReleasesTheLineThatPttOnKeyedAfterTheSettingsChanged) {
    struct Case {
        const char* from;
        const char* to;
        bool tangentti;  // after the change
        QStringList released;
    };
    const Case cases[] = {
        {"Com1", "Com2", true, {"Com1 released", "close Com1"}},
        {"Com1", "Lpt1", true, {"Com1 released", "close Com1"}},
        {"Lpt1", "Com1", true, {"Lpt1 released"}},
        {"Com1", "Com1", false, {"Com1 released", "close Com1"}},
        {"Lpt1", "Lpt1", false, {"Lpt1 released"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        lines.events.clear();
        settings = {.tangentti = true, .portti = QString::fromLatin1(c.from)};
        const auto ptt = makePtt();
        ptt->on();
        const qsizetype keyed = lines.events.size();
        settings = {.tangentti = c.tangentti, .portti = QString::fromLatin1(c.to)};
        ptt->off();
        EXPECT_EQ(lines.since(keyed), c.released);
        EXPECT_FALSE(ptt->pttPaalla());
        EXPECT_FALSE(ptt->indicatorsOn());
    }
}

TEST_F(PttTest, ANewNameTakesEffectAtTheNextPttOn) {
    const auto ptt = makePtt();
    ptt->on();
    settings.portti = QStringLiteral("USB0");
    ptt->on();  // still keyed on the port it opened
    ptt->off();
    ptt->on();
    EXPECT_EQ(lines.events, (QStringList{"open Com1", "Com1 keyed", "Com1 released", "close Com1",
                                         "open USB0", "USB0 keyed"}));
}

// At the program's end the transmitter is released before the ports close.
TEST_F(PttTest, TheEndReleasesWhatIsStillKeyed) {
    for (const char* port : {"Com1", "Lpt1"}) {
        SCOPED_TRACE(port);
        lines.events.clear();
        settings.portti = QString::fromLatin1(port);
        makePtt()->on();
        const QString p = QString::fromLatin1(port);
        EXPECT_EQ(lines.events,
                  (QStringList{"open " + p, p + " keyed", p + " released", "close " + p}));
    }
}

TEST_F(PttTest, AnIndicatorWhoseSubscriptionEndedIsNotToldAnyMore) {
    const auto ptt = makePtt();
    ptt->on();
    indicator = {};
    ptt->off();
    EXPECT_EQ(told, QList<bool>{true});
    // A subscription may outlive PTT.
    indicator = makePtt()->addIndicator([](bool) {});
}

}  // namespace
