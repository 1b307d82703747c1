#include "windows/kello.h"
#include "platform/controls/look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/kilpalomake.h"
#include "db/kisadata.h"
#include "db/utc.h"
#include "platform/controls/show_error.h"

TKello* Kello = nullptr;

TKello::TKello() : data_(Kisadata) {
    setObjectName(QStringLiteral("Kello"));
    setWindowTitle(QStringLiteral("UTC-aika"));
    setWindowFlag(Qt::Tool);
    ctl::fillBackground(this, ctl::kLightBlue);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ctl::arialFont(27, true));
    Label1->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(Label1);
    resize(130, 44);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // The window sees keys before its controls.
    qApp->installEventFilter(this);
}

// The first tick comes a second after the window is shown; until then the label keeps the time
// it showed when the window was hidden (nothing on the first showing).
void TKello::FormShow() {
    Timer1->start();
}

void TKello::FormClose() {
    Timer1->stop();
}

void TKello::Timer1Timer() {
    if (!data_) return;
    ctl::guarded(this, [this] {
        const QTime utc = utcTimeOfDay(data_->hooks.now(), data_->Table3Gmt->asTime());
        Label1->setText(utc.toString(QStringLiteral("H:mm:ss")));
    });
}

bool TKello::FormKeyDown(int key) {
    if (key != Qt::Key_F11) return false;
    if (Kilpalomake) Kilpalomake->focusEntryLine();
    return true;
}

void TKello::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (!visible) return;
    raise();
    activateWindow();
}

void TKello::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Closing the window hides it, and so does hiding it any other way: the clock stops either way.
void TKello::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FormClose();
}

bool TKello::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        return FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}
