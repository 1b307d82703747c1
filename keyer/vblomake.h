#pragma once

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>

#include "platform/table/subscription.h"

class TKisadata;
namespace keyer {
class Playback;
class Player;
class Ptt;
class PttKey;
}  // namespace keyer

// The voice keyer "Voicebug": plays the WAV messages of the working directory with the
// transmitter keyed, one at a time, on a click, on F1 … F10, or over and over as the contest
// call ("Kilpakutsu") with the pause `Valiaika` between the end of one playback and the start of
// the next. A small tool window above the others; closing it only hides it, and a contest call
// goes on while it is hidden.
class TVBlomake : public QWidget {
  public:
    TVBlomake();
    ~TVBlomake() override;

    // PTT, the key F12 of this window, and the settings and working directory of the data
    // module.
    void attach(keyer::Ptt& ptt, keyer::PttKey& pttKey, TKisadata& data);

    // Handlers.
    void FileListBox1Click();  // plays the selected row's file
    void soittelijaExit();     // a playback has ended and PTT is off
    // The repeat button has changed its state; `wasDown` is the state it had before.
    void SpeedButton1Click(bool wasDown);
    // A key of this window, before its controls; true when the key was used. `repeated`: the
    // key's repeat while it is held.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers, bool repeated = false);
    // Leaves the window as F11 does: a contest call stops at once, and the window hides.
    bool FormLeave();

    // The file of the selected row; empty when none is selected.
    QString FileName() const;
    // The player, a child of the window, from the first showing on.
    const keyer::Player* soittelija() const { return soittelija_; }

    QToolButton* SpeedButton1;
    QFrame* Shape1;
    std::array<QLabel*, 10> Labels;  // Label1 … Label10
    QListWidget* FileListBox1;
    QTimer* Timer1;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    // The first showing: the list of the directory's WAV files and the player.
    void FormShow();
    void readFiles();
    void showTx(bool on);
    bool tangentti() const;
    void messageKey(int row, Qt::KeyboardModifiers modifiers);
    void stopCall();

    keyer::Ptt* ptt_ = nullptr;
    TKisadata* data_ = nullptr;
    keyer::Player* soittelija_ = nullptr;  // a child of the window, which deletes it
    std::unique_ptr<keyer::Playback> playback_;
    tbl::Subscription indicator_;
    bool shown_ = false;
};

extern TVBlomake* VBlomake;
