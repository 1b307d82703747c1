/*
 * Checks how playback of a sound file and PTT are tied together, with a fake player and a log of
 * what happens on the port. start() hands the file to the player and nothing more; the test then
 * calls opened(), failed() or end() in the player's place. Playback answers by keying or releasing
 * PTT and through its own ended and failed callbacks, which the fixture records.
 */
#include "keyer/playback.h"

#include <gtest/gtest.h>

#include "fake_lines.h"

namespace {

// A player whose opening and endings the test tells, as Qt's player would report them.
class FakePlayer : public keyer::Player {
  public:
    void setEvents(Events events) override { events_ = std::move(events); }
    void open(const QString& file) override {
        // Reports the end of the old file before the new name is stored, as an interrupted
        // playback would, and from inside start().
        if (playing) end();
        opening = file;
    }
    void play() override {
        playing = true;
        played << opening;
    }
    void stop() override {
        if (playing) end();
    }

    void opened() { events_.opened(); }
    void failed() { events_.failed(QStringLiteral("Tiedostoa ") + opening + " ei voi soittaa"); }
    void end() {
        // Cleared before the event, so that a handler which calls open() or stop() does not cause
        // a second end.
        playing = false;
        events_.ended();
    }

    QString opening;
    QStringList played;
    bool playing = false;

  private:
    Events events_;
};

class PlaybackTest : public ::testing::Test {
  protected:
    PlaybackTest() {
        playback.ended = [this] { ++ended; };
        playback.failed = [this](const QString& m) { failures << m; };
    }

    keyer::PttSettings settings{.tangentti = true, .portti = QStringLiteral("Com1")};
    LineLog lines;
    // Settings are read through the lambda when PTT needs them, so a test can change them after
    // construction. Port errors are dropped here.
    keyer::Ptt ptt{[this] { return settings; }, lines.opener(), [](const QString&) {}};
    FakePlayer player;
    // Holds on to player and ptt, so it is declared after them and destroyed before them.
    keyer::Playback playback{player, ptt};
    int ended = 0;
    QStringList failures;
};

TEST_F(PlaybackTest, PttIsOnForAsLongAsTheFilePlays) {
    playback.start("cq.wav");
    EXPECT_FALSE(ptt.pttPaalla());  // not before the file is open
    player.opened();
    EXPECT_TRUE(ptt.pttPaalla());
    EXPECT_EQ(player.played, QStringList{"cq.wav"});
    player.end();
    EXPECT_FALSE(ptt.pttPaalla());
    EXPECT_EQ(ended, 1);
}

TEST_F(PlaybackTest, AFileThatCannotBeOpenedKeysNothing) {
    playback.start("rikki.wav");
    player.failed();
    EXPECT_EQ(failures, QStringList{"Tiedostoa rikki.wav ei voi soittaa"});
    EXPECT_TRUE(lines.events.isEmpty());
    EXPECT_TRUE(player.played.isEmpty());
    EXPECT_EQ(ended, 0);
}

// The interrupted playback's end report comes while the next file opens: the transmitter
// stays keyed from the first message to the end of the second.
TEST_F(PlaybackTest, AnInterruptedPlaybackLeavesPttToTheNextOne) {
    playback.start("cq.wav");
    player.opened();
    playback.start("qrz.wav");
    player.opened();
    // The second opened() adds no event: the port is neither released nor opened again between the
    // files.
    EXPECT_EQ(lines.events, (QStringList{"open Com1", "Com1 keyed"}));
    EXPECT_EQ(ended, 0);
    player.end();
    // Skips the two events already checked above.
    EXPECT_EQ(lines.since(2), (QStringList{"Com1 released", "close Com1"}));
    EXPECT_EQ(ended, 1);
}

TEST_F(PlaybackTest, ANextFileThatCannotBeOpenedEndsTheInterruptedPlayback) {
    playback.start("cq.wav");
    player.opened();
    playback.start("rikki.wav");
    player.failed();
    // The first file kept PTT keyed for the second, so the failure has to release it.
    EXPECT_FALSE(ptt.pttPaalla());
    EXPECT_FALSE(ptt.indicatorsOn());
    EXPECT_EQ(failures.size(), 1);
}

// Nothing goes out unkeyed: with the port refusing, the file is not played.
TEST_F(PlaybackTest, AFileIsNotPlayedWhenThePortFails) {
    lines.refusedOpens = {"Com1"};
    playback.start("cq.wav");
    player.opened();
    EXPECT_TRUE(player.played.isEmpty());
    EXPECT_FALSE(playback.playing());
}

TEST_F(PlaybackTest, WithoutPttControlTheFilePlaysUnkeyed) {
    settings.tangentti = false;
    playback.start("cq.wav");
    player.opened();
    EXPECT_EQ(player.played, QStringList{"cq.wav"});
    player.end();
    EXPECT_TRUE(lines.events.isEmpty());
    EXPECT_EQ(ended, 1);
}

TEST_F(PlaybackTest, StoppingEndsThePlaybackAndReleasesPtt) {
    playback.start("cq.wav");
    player.opened();
    playback.stop();
    EXPECT_FALSE(ptt.pttPaalla());
    // The end comes through the fake's stop(), and is told once.
    EXPECT_EQ(ended, 1);
}

}  // namespace
