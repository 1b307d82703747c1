/*
 * Turns Qt Multimedia's signals into the events of Player, with two flags deciding which signals
 * count. open() raises opening_, and the first load result or error lowers it; play() raises
 * playing_, and end() lowers it. One playback's finish can arrive both as EndOfMedia and as
 * StoppedState, so whichever comes first reports `ended` and the other finds the flag down.
 */
#include "keyer/media_player.h"

#include "keyer/sound_module.h"

#include <QDir>
#include <QUrl>

namespace keyer {

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent), player_(new QMediaPlayer(this)), output_(new QAudioOutput(this)) {
    setObjectName(QStringLiteral("soittelija"));
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { statusChanged(status); });
    connect(player_, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) { stateChanged(state); });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { error(text); });
}

void MediaPlayer::open(const QString& file) {
    // The playback in progress is interrupted, and told so first.
    if (playing_) {
        // Ending before stopping lowers playing_, so the StoppedState that stop() causes is not
        // told as a second end.
        end();
        player_->stop();
    }
    file_ = file;
    opening_ = true;
    // Going through an empty source makes the same file name count as a change, so it is loaded
    // again.
    player_->setSource(QUrl());
    if (file.isEmpty()) {
        fail(
            QStringLiteral("Soittimelle ei ole annettu tiedostoa: listan rivillä ei ole "
                           "tiedostoa."));
        return;
    }
    player_->setSource(QUrl::fromLocalFile(file));
}

void MediaPlayer::play() {
    // Raised before the call, so that an error or stop reported from inside play() still ends this
    // playback.
    playing_ = true;
    player_->play();
}

void MediaPlayer::stop() {
    if (!playing_) return;
    player_->stop();
    // A player that was already stopped reports nothing more.
    if (playing_) end();
}

void MediaPlayer::statusChanged(QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::LoadedMedia && opening_) {
        opening_ = false;
        if (events_.opened) events_.opened();
    } else if (status == QMediaPlayer::EndOfMedia && playing_) {
        end();
    }
}

void MediaPlayer::stateChanged(QMediaPlayer::PlaybackState state) {
    if (state == QMediaPlayer::StoppedState && playing_) end();
}

void MediaPlayer::error(const QString& text) {
    if (opening_) {
        fail(QStringLiteral("Tiedostoa %1 ei voi soittaa: %2")
                 .arg(QDir::toNativeSeparators(file_), text));
    } else if (playing_) {
        end();
    }
}

void MediaPlayer::fail(const QString& message) {
    opening_ = false;
    if (events_.failed) events_.failed(message);
}

void MediaPlayer::end() {
    // Lowered before the callback, which may open the next file: open() then finds nothing to
    // interrupt.
    playing_ = false;
    if (events_.ended) events_.ended();
}

}  // namespace keyer

keyer::Player* tuiskuri_sound_player(QObject* parent) {
    return new keyer::MediaPlayer(parent);
}
