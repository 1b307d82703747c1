/*
 * Builds the whole splash in its constructor: a fixed-size window with a picture behind four text
 * labels and a progress bar. startTuiskuri then shows it and, before running each step, writes the
 * step's text to Label1 and its position to baari. The child widgets are parented to the window,
 * so Qt deletes them with it.
 */
#include "app/startti.h"

#include "windows/pictures.h"
#include "windows/program_title.h"

TStartti* Startti = nullptr;

namespace {

constexpr int clientWidth = 273;
constexpr int clientHeight = 202;

}  // namespace

TStartti::TStartti() {
    setObjectName(QStringLiteral("Startti"));
    setWindowFlags(Qt::Tool);
    setWindowTitle(QStringLiteral("Tuiskuri"));
    setFixedSize(clientWidth, clientHeight);

    // Created first because Qt stacks later siblings above earlier ones, which keeps the texts and
    // the bar visible over the picture.
    Mastonkuva = new QLabel(this);
    Mastonkuva->setObjectName(QStringLiteral("Mastonkuva"));
    Mastonkuva->setGeometry(0, 0, clientWidth, clientHeight);
    Mastonkuva->setPixmap(pictures::mast(size()));

    auto label = [this](const char* name, const QString& text, const QFont& font, QRect where,
                        Qt::Alignment alignment) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setFont(font);
        l->setAlignment(alignment);
        l->setGeometry(where);
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(palette);
        return l;
    };
    QFont black(QStringLiteral("Arial Black"));
    black.setPixelSize(21);
    black.setWeight(QFont::Black);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(11);
    bold.setBold(true);

    Label2 = label("Label2", kProgramName, black, {0, 34, clientWidth, 28},
                   Qt::AlignHCenter | Qt::AlignVCenter);
    Label3 = label("Label3", kProgramVersion, black, {0, 62, clientWidth, 28},
                   Qt::AlignHCenter | Qt::AlignVCenter);
    Label6 = label("Label6", QStringLiteral("Odota, ladataan ohjelmaa..."), bold,
                   {8, 128, clientWidth - 16, 14}, Qt::AlignLeft | Qt::AlignVCenter);
    Label1 = label("Label1", QString(), bold, {8, 146, clientWidth - 16, 14},
                   Qt::AlignLeft | Qt::AlignVCenter);

    baari = new QProgressBar(this);
    baari->setObjectName(QStringLiteral("baari"));
    // The last start-up step has position 21 and fills the bar. QProgressBar ignores values
    // outside its range, so a higher step position needs a higher maximum here.
    baari->setRange(0, 21);
    baari->setValue(0);
    baari->setTextVisible(false);
    baari->setGeometry(8, 176, clientWidth - 16, 14);
}
