/*
 * Shows a bearing in large type with an optional antenna heading below it. The two labels are fed
 * separately: the bearing arrives through a data module hook, the heading through showHeading().
 */
#include "windows/suunta.h"
#include "platform/controls/look.h"

#include <QVBoxLayout>

#include "db/kisadata.h"

TSuunta* Suunta = nullptr;

TSuunta::TSuunta() : data_(Kisadata) {
    setObjectName(QStringLiteral("Suunta"));
    setWindowTitle(QStringLiteral("Suunta"));
    ctl::fillBackground(this, ctl::kLightBlue);

    qtf = new QLabel(this);
    qtf->setObjectName(QStringLiteral("qtf"));
    qtf->setFont(ctl::arialFont(27, true));
    qtf->setAlignment(Qt::AlignCenter);
    antenni = new QLabel(this);
    antenni->setObjectName(QStringLiteral("antenni"));
    antenni->setFont(ctl::arialFont(13, true));
    antenni->setAlignment(Qt::AlignCenter);
    antenni->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    column->addWidget(qtf);
    column->addWidget(antenni);
    resize(138, 71);

    // The pointer was taken from Kisadata at construction, so the data module must exist by then;
    // without it the bearing stays empty.
    if (data_) {
        bearingHook_ = Hooks::attach(data_->hooks.setBearingText,
                                     [this](const QString& text) { qtf->setText(text); });
    }
}

void TSuunta::showHeading(const QString& heading) {
    // "123 ast" becomes "Antenni 123 ast"; an empty heading leaves no bare caption.
    antenni->setText(heading.isEmpty() ? QString() : QStringLiteral("Antenni ") + heading);
    antenni->setVisible(!heading.isEmpty());
}

void TSuunta::setVisible(bool visible) {
    // The base class shows the window first, as only a visible one can be raised and activated.
    QWidget::setVisible(visible);
    if (!visible) return;
    raise();
    activateWindow();
}
