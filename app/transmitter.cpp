// The main window's part in keying the transmitter: F12 and the TX indicator `Lahetys`, and the
// command that opens the voice keyer.

#include "app/kilpalomake.h"
#include "keyer/ptt.h"
#include "keyer/ptt_key.h"
#include "keyer/vblomake.h"

void TKilpalomake::attachPtt(keyer::Ptt& ptt, keyer::PttKey& key) {
    key.addWindow(*this);
    pttIndicator_ = ptt.addIndicator([this](bool on) { showTx(on); });
    showTx(ptt.indicatorsOn());
}

void TKilpalomake::showTx(bool on) {
    QPalette palette = Lahetys->palette();
    palette.setColor(QPalette::Window, on ? QColor(255, 0, 0) : QColor(128, 128, 128));
    palette.setColor(QPalette::WindowText, on ? QColor(255, 255, 255) : QColor(192, 192, 192));
    Lahetys->setPalette(palette);
}

void TKilpalomake::VoicebugClick() {
    if (!VBlomake) return;
    VBlomake->show();
    VBlomake->raise();
    VBlomake->activateWindow();
}
