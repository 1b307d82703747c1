#pragma once

#include <QObject>
#include <QTimer>

class TKisadata;

// Reads the current contest's index a slice at a time on the main window's idle turns, so that
// the first F2 after start or after a move does not wait for the whole contest to be read, and
// the window answers keys between slices.
class IdleIndexBuild : public QObject {
    Q_OBJECT

  public:
    // About as many rows as are read in a few milliseconds.
    static constexpr int kSliceRows = 2000;
    // The first slice waits this long, so that the window is painted first.
    static constexpr int kFirstDelayMs = 100;

    IdleIndexBuild(TKisadata& data, QObject* parent);

    // The contest changed: reading begins (again) once the window is idle.
    void want();
    // Whether a slice waits for its turn.
    bool reading() const { return timer_.isActive(); }
    // The next slice now, the turn's work; the one after it waits for the next idle turn.
    void readSlice();

  private:
    TKisadata& data_;
    QTimer timer_;
};
