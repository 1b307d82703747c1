#include "windows/kello.h"
#include "platform/controls/look.h"

#include <QVBoxLayout>

#include "db/kisadata.h"
#include "db/utc.h"
#include "platform/controls/show_error.h"
#include "windows/entry_line_return.h"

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

    // F11 goes back to the entry line; the clock stays on beside the main window.
    back::installF11(*this);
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
