/*
 * Draws the locator squares of a chosen set of QSOs on a map, with the squares outside it listed
 * beside it. A combo choice or an outside call sets the caption and runs draw, which lets the
 * MapPicture paint from the database, then refreshes the map image, the side list, the square
 * count and the counts used by the tooltips. The picture is created on first use by picture(). The
 * dialog is executed only after a successful drawing and only when it is not yet visible, so a
 * choice made in the open window just redraws it.
 */
#include "windows/lokaattorikartta.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>

#include "db/kisadata.h"
#include "geo/map_projection.h"
#include "platform/controls/look.h"
#include "platform/controls/show_error.h"
#include "windows/entry_line_return.h"

TForm1* Form1 = nullptr;

namespace {

using locmap::MapChoice;
using locmap::MapRequest;

// The items of ComboBox1 in order: what each draws and the caption after "Lokaattorikartta - ".
// The current contest's caption is its name and date; the last item, " ", draws nothing.
struct ComboItem {
    const char16_t* text;
    MapRequest request;
    const char16_t* caption;
};
const ComboItem kItems[] = {
    {u"Kaikki QSOt", {MapChoice::AllQsos}, u"kaikki QSOt"},
    {u"Aktiivinen kilpailu", {MapChoice::CurrentContest}, nullptr},
    {u"Satelliitti", {MapChoice::Satellite}, u"Satelliittiyhteydet"},
    {u"50 MHz", {MapChoice::Band, 50}, u"50 MHz"},
    {u"144 MHz", {MapChoice::Band, 144}, u"144 MHz"},
    {u"433 MHz", {MapChoice::Band, 433}, u"433 MHz"},
    {u"1296 MHz", {MapChoice::Band, 1296}, u"1296 MHz"},
    {u"2300 MHz", {MapChoice::Band, 2300}, u"2300 MHz"},
    {u"3400 MHz", {MapChoice::Band, 3400}, u"3400 MHz"},
    // The band's stored value is 5670.
    {u"5796 MHz", {MapChoice::Band, 5670}, u"5670 MHz"},
    {u"10000 MHz", {MapChoice::Band, 10000}, u"10 000 MHz"},
    {u"24000 MHz", {MapChoice::Band, 24000}, u"24 000 MHz"},
};
// An index into both kItems and ComboBox1, which is filled in the same order; it must follow when
// the items are rearranged.
constexpr int kCurrentContestItem = 1;

QString captioned(const QString& what) {
    return QStringLiteral("Lokaattorikartta - ") + what;
}

// The two layers, stacked; it answers the tooltip events for them.
class MapCanvas : public QWidget {
  public:
    MapCanvas(QWidget* parent, std::function<QString(QPoint)> tip)
        : QWidget(parent), tip_(std::move(tip)) {}

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QWidget::event(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = tip_(help->pos());
        // An empty text means the mouse is off the map, so a tip left over from the last square is
        // taken away.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }

  private:
    std::function<QString(QPoint)> tip_;
};

QLabel* layer(QWidget* canvas, const char* name) {
    auto* label = new QLabel(canvas);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(0, 0, geo::map::kWidth, geo::map::kHeight);
    // The canvas under the layers answers for the mouse.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

TForm1::TForm1() : data_(Kisadata) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lokaattorikartta"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(8);
    row->addWidget(createMap(), 1);
    row->addLayout(createSideColumn());
    resize(640, 480);

    // F11 closes the map and goes back to the entry line.
    back::installF11(*this, [this] { return close(); });
}

QWidget* TForm1::createMap() {
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setMinimumSize(120, 120);
    auto* canvas = new MapCanvas(ScrollBox1, [this](QPoint p) { return squareTip(p); });
    canvas->setFixedSize(geo::map::kWidth, geo::map::kHeight);
    Image2 = layer(canvas, "Image2");
    Image1 = layer(canvas, "Image1");
    // The overlay has to lie above the grid image, which is repainted under it at each drawing.
    Image1->raise();
    ScrollBox1->setWidget(canvas);
    return ScrollBox1;
}

QLayout* TForm1::createSideColumn() {
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    Label1 = new QLabel(QStringLiteral("Kartan ulkopuoliset ruudut:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label1->setBuddy(ListBox1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(ctl::arialFont(19));
    Label3 = new QLabel(QStringLiteral("Näytä ruudut:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const ComboItem& item : kItems) ComboBox1->addItem(QString::fromUtf16(item.text));
    ComboBox1->addItem(QStringLiteral(" "));
    Label3->setBuddy(ComboBox1);
    Button2 = new QPushButton(QStringLiteral("Tallenna kuva"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("Sulje"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);

    column->addWidget(Label1);
    column->addWidget(ListBox1, 1);
    column->addWidget(Label2);
    column->addSpacing(8);
    column->addWidget(Label3);
    column->addWidget(ComboBox1);
    column->addSpacing(8);
    column->addWidget(Button2);
    column->addWidget(Button1);
    ListBox1->setFixedWidth(132);

    // The activated signal is not sent by setCurrentIndex. FormShow can therefore reset the combo
    // at showing without replacing a map that was drawn just before for another request.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    return column;
}

// The one way to reach the picture: the first call creates it and fills both layers, and later
// calls return the same object.
locmap::MapPicture& TForm1::picture() {
    if (!picture_) {
        picture_.emplace();
        Image2->setPixmap(QPixmap::fromImage(picture_->grid()));
        Image1->setPixmap(QPixmap::fromImage(picture_->overlay()));
    }
    return *picture_;
}

void TForm1::showEvent(QShowEvent* event) {
    // A window shown before anything was drawn still gets its two layers here. Being guarded, a
    // failure does not stop the showing.
    ctl::guarded(this, [this] { picture(); });
    // Centred on the desktop at every showing.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    ComboBox1->setCurrentIndex(kCurrentContestItem);
}

void TForm1::draw(const MapRequest& request) {
    // Emptied first, so squares from the former drawing do not remain in the list if this one
    // throws.
    ListBox1->clear();
    const locmap::MapRows rows = picture().draw(*data_, request);
    // The label holds its own pixmap, so it must be set again after each drawing. The overlay's
    // label keeps the image that picture() gave it.
    Image2->setPixmap(QPixmap::fromImage(picture().grid()));
    ListBox1->addItems(rows.outside);
    Label2->setText(QString::number(rows.squareCount) + QStringLiteral(" ruutua"));
    // Kept for squareTip, which looks the counts up whenever a tooltip is asked for.
    qsosBySquare_ = rows.qsosBySquare;
}

void TForm1::Lokaattorikarttatmkisa1Click() {
    if (!data_) return;
    const bool drawn = ctl::guarded(this, [this] {
        setWindowTitle(captioned(data_->Table1Kisanimi->asString() + QLatin1Char(' ') +
                                 data_->Table1Pvm->asString()));
        draw({MapChoice::CurrentContest});
    });
    // Called from the combo box, the dialog is already running, and another exec would nest a
    // second event loop. After a failed drawing the window is not opened.
    if (drawn && !isVisible()) exec();
}

void TForm1::Lokaattorikartta1Click(const MapRequest& request, const QString& caption) {
    if (!data_) return;
    const bool drawn = ctl::guarded(this, [&] {
        setWindowTitle(captioned(caption));
        draw(request);
    });
    if (drawn && !isVisible()) exec();
}

void TForm1::ComboBox1Change() {
    const int index = ComboBox1->currentIndex();
    // kItems has 12 entries, so the blank combo item at index 12 stops here and the map stays as
    // it was; -1, no selection, stops here too.
    if (index < 0 || index >= int(std::size(kItems))) return;
    const ComboItem& item = kItems[index];
    // This is the one item whose caption is null: its title is built from the current contest's
    // name and date, so it has a method of its own.
    if (item.request.choice == MapChoice::CurrentContest) {
        Lokaattorikarttatmkisa1Click();
    } else {
        Lokaattorikartta1Click(item.request, QString::fromUtf16(item.caption));
    }
}

QString TForm1::squareTip(QPoint pixel) const {
    // Integer division rounds towards zero, so a pixel just left of the map, such as x = -1, could
    // give column 0. That is why the test below looks at the pixel itself for negative values and
    // at the cell for the upper limits.
    const geo::map::Cell cell{pixel.x() / geo::map::kCellWidth, pixel.y() / geo::map::kCellHeight};
    if (pixel.x() < 0 || pixel.y() < 0 || cell.column >= geo::map::kColumns ||
        cell.row >= geo::map::kRows) {
        return {};
    }
    const auto square = geo::map::squareAt(cell).text();
    const QString name = QString::fromLatin1(square.data(), qsizetype(square.size()));
    // A square without an entry gets the container's default value, so squares with no QSOs have a
    // tip as well.
    return QStringLiteral("%1: %2 QSO").arg(name).arg(qsosBySquare_.value(name));
}

void TForm1::Button1Click() {
    close();
}

void TForm1::Button2Click() {
    if (!data_) return;
    // The default directory of the settings, or else the working directory.
    const QString folder = data_->Table3Raosr1->asString();
    QFileDialog dialog(this, QStringLiteral("Tallenna kartta kuvana"),
                       folder.isEmpty() ? data_->directory() : folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PNG-kuvat (*.png)")});
    // A name typed without an extension gets one: "kartta" is saved as "kartta.png".
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QStringLiteral("lokaattorikartta.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file = dialog.selectedFiles().first();
    // The file is made from the MapPicture and not from the labels on screen, so the scroll
    // position and window size have no effect on it.
    ctl::guarded(this, [&] { locmap::savePicture(*data_, picture().composed(), file); });
}
