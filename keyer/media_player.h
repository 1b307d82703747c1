#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>

#include "keyer/player.h"

namespace keyer {

// The voice keyer's player `soittelija`: Qt Multimedia's player on the default sound output, in
// the sound module (keyer/sound_module.h).
// Each open() reads the file afresh, also the one that played last, so that a file changed or
// removed in between is noticed.
class MediaPlayer : public QObject, public Player {
  public:
    explicit MediaPlayer(QObject* parent = nullptr);

    void setEvents(Events events) override { events_ = std::move(events); }
    void open(const QString& file) override;
    void play() override;
    void stop() override;

  private:
    void statusChanged(QMediaPlayer::MediaStatus status);
    void stateChanged(QMediaPlayer::PlaybackState state);
    void error(const QString& text);
    void fail(const QString& message);
    void end();

    QMediaPlayer* player_;
    QAudioOutput* output_;
    Events events_;
    QString file_;
    bool opening_ = false;
    bool playing_ = false;
};

}  // namespace keyer
