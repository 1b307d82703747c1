#include "windows/vali.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

#include "db/kisadata.h"
#include "db/locator_entry.h"
#include "platform/controls/look.h"
#include "platform/controls/show_error.h"
#include "windows/entry_line_return.h"

Tvali* vali = nullptr;

namespace {

template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Upper case; two letters or digits, two optional digits, two letters or digits; a blank shows
// a place not typed yet, so that an incomplete locator has a blank in its sixth place.
const QString locatorMask = QStringLiteral(">NN00NN; ");

// A click beyond the places typed so far puts the cursor on the first place not typed yet. A
// masked edit would leave it where the click was, past the blanks, where no key types anything.
class LocatorEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        if (hasSelectedText()) return;
        const qsizetype firstBlank = displayText().indexOf(QLatin1Char(' '));
        if (firstBlank >= 0 && cursorPosition() > firstBlank) setCursorPosition(int(firstBlank));
    }
};

QLineEdit* locatorEdit(const char* name, QWidget* parent) {
    auto* edit = named(new LocatorEdit(parent), name);
    edit->setInputMask(locatorMask);
    edit->setFixedWidth(60);
    return edit;
}

// The coordinate fields show what the last calculation found; typing there calculates nothing.
QLineEdit* coordinateEdit(const char* name, QWidget* parent) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setFixedWidth(108);
    return edit;
}

}  // namespace

Tvali::Tvali() : data_(Kisadata) {
    setObjectName(QStringLiteral("vali"));
    setWindowTitle(QStringLiteral("Välimatkan laskeminen"));
    setFont(ctl::windowFont());
    createLayout();
    resize(384, 195);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    connect(Edit9, &QLineEdit::textChanged, this, [this] { Edit9Change(); });
    connect(Edit10, &QLineEdit::textChanged, this, [this] { Edit10Change(); });
    fillHooks();
    // F11 goes back to the entry line; the window stays open behind the main window.
    back::installF11(*this);
}

void Tvali::createLayout() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    // Captions: the locator column, then the coordinates in degrees.
    auto* degrees = new QLabel(QStringLiteral("Ast"), this);
    degrees->setAlignment(Qt::AlignCenter);
    grid->addWidget(degrees, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("QTH-LOC"), this), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("LAT"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("LONG"), this), 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Oma asema"), this), 2, 0);
    Edit9 = locatorEdit("Edit9", this);
    grid->addWidget(Edit9, 2, 1);
    olat = coordinateEdit("olat", this);
    grid->addWidget(olat, 2, 2);
    olong = coordinateEdit("olong", this);
    grid->addWidget(olong, 2, 3);

    grid->addWidget(new QLabel(QStringLiteral("Vasta-asema"), this), 3, 0);
    Edit10 = locatorEdit("Edit10", this);
    grid->addWidget(Edit10, 3, 1);
    vaalat = coordinateEdit("vaalat", this);
    grid->addWidget(vaalat, 3, 2);
    vaalong = coordinateEdit("vaalong", this);
    grid->addWidget(vaalong, 3, 3);

    grid->addWidget(new QLabel(QStringLiteral("QRB"), this), 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("QTF"), this), 4, 2);
    Label7 = named(new QLabel(this), "Label7");
    Label7->setFont(ctl::arialFont(13, false, true));
    grid->addWidget(Label7, 5, 1);
    Label14 = named(new QLabel(this), "Label14");
    Label14->setFont(ctl::arialFont(13, false, true));
    grid->addWidget(Label14, 5, 2);
    grid->setRowStretch(6, 1);
}

void Tvali::fillHooks() {
    if (!data_) return;
    Hooks& hooks = data_->hooks;
    // The texts as the edits show them, blanks in the places not typed yet.
    hooks_.push_back(Hooks::attach(hooks.valiOwnLocator, [this] { return Edit9->displayText(); }));
    hooks_.push_back(
        Hooks::attach(hooks.valiOtherLocator, [this] { return Edit10->displayText(); }));
    hooks_.push_back(Hooks::attach(hooks.setValiCoordinates,
                                   [this](const QString& lat, const QString& lon,
                                          const QString& otherLat, const QString& otherLon) {
                                       olat->setText(lat);
                                       olong->setText(lon);
                                       vaalat->setText(otherLat);
                                       vaalong->setText(otherLon);
                                   }));
    hooks_.push_back(
        Hooks::attach(hooks.setValiResult, [this](const QString& distance, const QString& bearing) {
            Label7->setText(distance);
            Label14->setText(bearing);
        }));
    // Setting the text runs the edit's change event, as typing does.
    hooks_.push_back(Hooks::attach(hooks.setOwnLocator,
                                   [this](const QString& locator) { Edit9->setText(locator); }));
}

void Tvali::Edit9Change() {
    if (!data_) return;
    ctl::guarded(this, [this] { lokaattorinselvitys(*data_, LocatorSource::WindowOwn); });
}

void Tvali::Edit10Change() {
    if (!data_) return;
    ctl::guarded(this, [this] { lokaattorinselvitys(*data_, LocatorSource::WindowOther); });
}

void Tvali::FormActivate() {
    olat->clear();
    olong->clear();
    vaalat->clear();
    vaalong->clear();
}

void Tvali::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (!visible) return;
    raise();
    activateWindow();
}

void Tvali::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}
