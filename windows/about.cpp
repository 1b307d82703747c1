/*
 * Builds a small fixed-size dialog of a background picture, two lines of white text, a second
 * picture and a button. The constructor only lays out the controls; the pictures come at the first
 * showing, and the texts are set at each showing and each activation. The button and F11 both end
 * in close().
 */
#include "windows/about.h"

#include <QGuiApplication>
#include <QScreen>

#include "windows/entry_line_return.h"
#include "windows/pictures.h"
#include "windows/program_title.h"

TAbout* About = nullptr;

namespace {

// All positions below are pixels within this area; centred items use the width, as (265 - 114) / 2
// = 75 for the small picture.
constexpr int clientWidth = 265;
constexpr int clientHeight = 197;

QLabel* whiteText(QWidget* parent, const char* name, QRect where) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial Black"));
    // A size in pixels keeps the text within its 28-pixel line whatever the font scaling.
    font.setPixelSize(21);
    font.setWeight(QFont::Black);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setGeometry(where);
    return label;
}

}  // namespace

TAbout::TAbout() {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Tietoja ohjelmasta"));
    setFixedSize(clientWidth, clientHeight);

    // Made first, because later siblings are stacked above earlier ones: the texts, the small
    // picture and the button must lie over it.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, clientWidth, clientHeight);

    Label1 = whiteText(this, "Label1", {0, 28, clientWidth, 28});
    Label2 = whiteText(this, "Label2", {0, 56, clientWidth, 28});

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry((clientWidth - 114) / 2, 96, 114, 41);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry((clientWidth - 75) / 2, 152, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // Without a screen the window system chooses the place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    back::installF11(*this, [this] { return close(); });
}

void TAbout::openFromMenu() {
    exec();
}

void TAbout::FormActivate() {
    Label1->setText(kProgramName);
    Label2->setText(kProgramVersion);
}

void TAbout::Button1Click() {
    close();
}

// The texts are there already when the window first appears, before the window system
// activates it. The pictures are drawn at the first showing, so that start-up does not wait for
// a window that is seldom opened.
void TAbout::showEvent(QShowEvent* event) {
    // A null pixmap marks the first showing; later ones reuse both pictures.
    if (Image1->pixmap().isNull()) {
        Image1->setPixmap(pictures::mast(size()));
        Image2->setPixmap(pictures::aboutPlate());
    }
    FormActivate();
    QDialog::showEvent(event);
}

void TAbout::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes when the window loses activation too, so only the gain sets the texts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}
