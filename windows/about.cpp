#include "windows/about.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>
#include <numbers>

#include "app/startti.h"
#include "windows/entry_line_return.h"

TAbout* About = nullptr;

namespace {

constexpr int clientWidth = 265;
constexpr int clientHeight = 197;

QLabel* whiteText(QWidget* parent, const char* name, QRect where) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial Black"));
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

QPixmap drawAboutPicture() {
    const QSize size(114, 41);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // A dark plate with a thin light edge.
    QLinearGradient plate(0, 0, 0, size.height());
    plate.setColorAt(0.0, QColor(18, 34, 78));
    plate.setColorAt(1.0, QColor(40, 70, 128));
    p.setPen(QPen(QColor(210, 222, 245), 1));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);

    // A snowy ridge along the bottom.
    QPainterPath ridge;
    ridge.moveTo(1, 34);
    ridge.cubicTo(30, 27, 70, 36, 113, 30);
    ridge.lineTo(113, 40);
    ridge.lineTo(1, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 234, 248));
    p.drawPath(ridge);

    // A short mast with a yagi beaming to the right.
    const QColor steel(235, 240, 250);
    p.setPen(QPen(steel, 1.2));
    p.drawLine(QPointF(16, 31), QPointF(16, 12));
    p.drawLine(QPointF(6, 12), QPointF(34, 12));
    for (int i = 0; i < 6; ++i) {
        const double x = 8 + i * 5;
        const double reach = i == 0 ? 7 : 6 - i * 0.5;
        p.drawLine(QPointF(x, 12 - reach), QPointF(x, 12 + reach));
    }

    // The signal going out: widening arcs.
    for (int i = 0; i < 4; ++i) {
        const double r = 8 + i * 7;
        QColor wave(255, 214, 120, 230 - i * 45);
        p.setPen(QPen(wave, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(36 - r, 12 - r, 2 * r, 2 * r), -35 * 16, 70 * 16);
    }

    // A few snowflakes in the air.
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
    const QPointF flakes[] = {{78, 7}, {95, 15}, {104, 6}, {86, 22}};
    for (const QPointF& c : flakes) {
        for (int k = 0; k < 3; ++k) {
            const double a = k * std::numbers::pi / 3;
            const QPointF d(2.2 * std::cos(a), 2.2 * std::sin(a));
            p.drawLine(c - d, c + d);
        }
    }
    return picture;
}

TAbout::TAbout() {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Tietoja ohjelmasta"));
    setFixedSize(clientWidth, clientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, clientWidth, clientHeight);
    Image1->setPixmap(drawMastonkuva(size()));

    Label1 = whiteText(this, "Label1", {0, 28, clientWidth, 28});
    Label2 = whiteText(this, "Label2", {0, 56, clientWidth, 28});

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(drawAboutPicture());
    Image2->setGeometry((clientWidth - 114) / 2, 96, 114, 41);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry((clientWidth - 75) / 2, 152, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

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
    if (!Startti) return;
    Label1->setText(Startti->Label2->text());
    Label2->setText(Startti->Label3->text());
}

void TAbout::Button1Click() {
    close();
}

// The texts are there already when the window first appears, before the window system
// activates it.
void TAbout::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TAbout::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}
