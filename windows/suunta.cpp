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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(qtf);
    resize(138, 71);

    if (data_) {
        bearingHook_ = Hooks::attach(data_->hooks.setBearingText,
                                     [this](const QString& text) { qtf->setText(text); });
    }
}

void TSuunta::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (!visible) return;
    raise();
    activateWindow();
}
