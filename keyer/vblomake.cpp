/*
 * Plays the voice messages for clicks, function keys and a timer, which all meet in
 * `FileListBox1Click`: it stops the timer and starts the selected file. When that playback ends,
 * `soittelijaExit` starts the timer if the repeat button is down, and the timer's tick plays the
 * file again. `attach` has to come before the first showing, because `FormShow` runs once and
 * creates no player without PTT. Key presses arrive through a filter on the whole application,
 * which picks out those of this window.
 */
#include "keyer/vblomake.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include "db/kisadata.h"
#include "keyer/playback.h"
#include "keyer/ptt.h"
#include "keyer/ptt_key.h"
#include "keyer/repeat_interval.h"
#include "keyer/sound_module.h"
#include "keyer/station_settings.h"
#include "platform/controls/look.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "platform/table/errors.h"
#include "windows/asematiedot.h"
#include "windows/entry_line_return.h"

TVBlomake* VBlomake = nullptr;

namespace {

// Shared by the list rows and the F1 … F10 labels, which line up only while both use the same
// height.
constexpr int rowHeight = 13;
const QColor txOff(0, 128, 0);
const QColor txOn(255, 0, 0);

}  // namespace

TVBlomake::TVBlomake() {
    setObjectName(QStringLiteral("VBlomake"));
    setWindowTitle(QStringLiteral("Voicebug"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setFont(ctl::windowFont());
    setFixedSize(144, 364);
    createControls();
    // Needs `Shape1`, so it follows `createControls`. The square shows off until `attach` sets the
    // real state.
    showTx(false);

    // The window sees its keys before its controls do.
    qApp->installEventFilter(this);
    back::installF11(*this, [this] { return FormLeave(); });
}

// Defined here, where `Playback` is a complete type, as `unique_ptr` needs to delete it. Members
// go before the QWidget base deletes its children, so `playback_` is gone before the player it
// refers to.
TVBlomake::~TVBlomake() = default;

void TVBlomake::createControls() {
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Kilpakutsu"));
    SpeedButton1->setCheckable(true);
    SpeedButton1->setToolTip(
        QStringLiteral("Kun nappi on pohjassa, ohjelma toistaa listasta valittua tiedostoa "
                       "asetuksissa olevan ajan välein."));
    SpeedButton1->setGeometry(4, 4, 104, 25);
    // `clicked` brings the state after the click, so its opposite is the state before.
    // `setChecked` emits no `clicked`, so changes made in code do not come back here.
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this](bool down) { SpeedButton1Click(!down); });

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::NoFrame);
    // Without this the frame would not paint the palette's Window colour, which is what `showTx`
    // changes.
    Shape1->setAutoFillBackground(true);
    Shape1->setGeometry(116, 6, 22, 22);

    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setToolTip(
        QStringLiteral("Tässä näkyvät hakemistossa olevat WAV-tiedostot. Nimeä klikkaamalla "
                       "ohjelma painaa tangenttia, soittaa tiedoston ulos ja päästää tangentin."));
    FileListBox1->setUniformItemSizes(true);
    FileListBox1->setGeometry(24, 34, 116, 326);
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });

    // "F1" … "F10" beside the first ten rows.
    const int top = FileListBox1->y() + FileListBox1->frameWidth();
    for (int i = 0; i < int(Labels.size()); ++i) {
        auto* label = new QLabel(QStringLiteral("F%1").arg(i + 1), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // With i = 3 the label F4 lies 3 * 13 = 39 pixels below F1, level with the fourth row.
        label->setGeometry(2, top + i * rowHeight, 21, rowHeight);
        Labels[size_t(i)] = label;
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats by nature, but the handler stops it at each tick, so the pause is counted
    // anew from the end of each playback.
    connect(Timer1, &QTimer::timeout, this, [this] { FileListBox1Click(); });
}

void TVBlomake::attach(keyer::Ptt& ptt, keyer::PttKey& pttKey, TKisadata& data) {
    ptt_ = &ptt;
    data_ = &data;
    pttKey.addWindow(*this);
    indicator_ = ptt.addIndicator([this](bool on) { showTx(on); });
    showTx(ptt.indicatorsOn());
}

void TVBlomake::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later showings keep the list and the player of the first one, so files added to the
    // directory since then are not listed.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TVBlomake::FormShow() {
    readFiles();
    if (!ptt_) return;
    try {
        soittelija_ = keyer::loadPlayer(this);
    } catch (const tbl::EngineError& e) {
        ctl::showError(this, e.message());  // the window shows its list, without sound
        return;
    }
    // Stays null when there is no PTT or the player fails to load; `FileListBox1Click` and
    // `stopCall` test for that.
    playback_ = std::make_unique<keyer::Playback>(*soittelija_, *ptt_);
    playback_->ended = [this] { soittelijaExit(); };
    playback_->failed = [this](const QString& message) { ctl::showError(this, message); };
}

// The WAV files of the working directory, letters in any case, in name order.
void TVBlomake::readFiles() {
    if (!data_) return;
    QDir directory(data_->directory());
    directory.setNameFilters({QStringLiteral("*.wav")});
    directory.setFilter(QDir::Files);
    directory.setSorting(QDir::Name | QDir::IgnoreCase);
    FileListBox1->clear();
    for (const QString& name : directory.entryList()) {
        auto* row = new QListWidgetItem(name, FileListBox1);
        row->setSizeHint(QSize(0, rowHeight));
    }
}

QString TVBlomake::FileName() const {
    const QListWidgetItem* row = FileListBox1->currentItem();
    // The current row may be unselected, so both are checked; `messageKey` relies on the empty
    // name for a key without a file.
    if (!row || !row->isSelected() || !data_) return {};
    return QDir(data_->directory()).filePath(row->text());
}

void TVBlomake::FileListBox1Click() {
    // A click or key during the pause takes the place of the coming repeat; otherwise the timer
    // could start the file again in the middle of the playback.
    Timer1->stop();
    if (playback_) playback_->start(FileName());
}

void TVBlomake::soittelijaExit() {
    if (SpeedButton1->isChecked()) Timer1->start();
}

void TVBlomake::SpeedButton1Click(bool wasDown) {
    // Released: the pauses end; a playback in progress plays to its end.
    if (!SpeedButton1->isChecked()) {
        Timer1->stop();
        return;
    }
    const std::optional<int> interval =
        keyer::repeatInterval(data_ ? keyer::valiaika(*data_) : QVariant());
    if (!interval) {
        msg::information(this,
                         QStringLiteral("Kilpakutsun aikaa ei ole asetettu tai se on alle 1s"));
        SpeedButton1->setChecked(wasDown);
        if (Asematiedot) Asematiedot->openFromMenu();
    }
    // Checked even when the interval is missing, so that one press reports both. The missing
    // interval ends the call only after this.
    if (FileName().isEmpty()) {
        msg::information(this, QStringLiteral("Soitettavaa tiedostoa ei ole valittu!"));
        SpeedButton1->setChecked(wasDown);
        return;
    }
    if (!interval) return;
    Timer1->setInterval(*interval);
    FileListBox1Click();
}

bool TVBlomake::tangentti() const {
    return data_ && keyer::pttSettings(*data_).tangentti;
}

bool TVBlomake::FormKeyDown(int key, Qt::KeyboardModifiers modifiers, bool repeated) {
    // Qt numbers F1 … F10 consecutively, so the difference is the row: F4 gives 3. Without
    // `tangentti` these keys go on to the controls.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F10 && tangentti()) {
        // A held key starts its message once.
        if (!repeated) messageKey(key - Qt::Key_F1, modifiers);
        return true;
    }
    if (key == Qt::Key_Escape) {
        stopCall();
        return true;
    }
    return false;
}

// F1 … F10: Shift alone starts the contest call on the row already selected; with any other
// modifiers the key plays its own row.
void TVBlomake::messageKey(int row, Qt::KeyboardModifiers modifiers) {
    // Other modifier bits, such as the keypad's, are masked out so that they do not spoil the
    // comparison with Shift alone.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::ShiftModifier) {
        const bool wasDown = SpeedButton1->isChecked();
        SpeedButton1->setChecked(true);
        SpeedButton1Click(wasDown);
        return;
    }
    if (row < FileListBox1->count()) {
        FileListBox1->setCurrentRow(row);
    } else {
        // With five files F8 means row 7, which does not exist; the selection is removed so that
        // the previously selected file is not played instead.
        FileListBox1->clearSelection();
        FileListBox1->setCurrentItem(nullptr);
    }
    FileListBox1Click();
}

void TVBlomake::stopCall() {
    // The button goes up first, so that an end reported by the stopping playback finds it up and
    // `soittelijaExit` starts no new pause.
    SpeedButton1->setChecked(false);
    Timer1->stop();
    if (playback_) playback_->stop();
}

bool TVBlomake::FormLeave() {
    if (SpeedButton1->isChecked()) stopCall();
    hide();
    return true;
}

bool TVBlomake::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the events of all windows; the type test must come before the cast to
    // QWidget.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    return FormKeyDown(key->key(), key->modifiers(), key->isAutoRepeat());
}

void TVBlomake::showTx(bool on) {
    QPalette palette = Shape1->palette();
    palette.setColor(QPalette::Window, on ? txOn : txOff);
    Shape1->setPalette(palette);
}
