/*
 * Draws the current contest as four charts: QSOs over time, running score, distances and bearings.
 * piirra reads the contest's QSOs once and hands figures computed from them to the draw functions,
 * which empty a chart and fill it anew. showEvent draws at once and subscribes to the contest and
 * QSO tables through follow; their changes start the Piirto timer, whose timeout calls piirra
 * again. hideEvent drops the subscriptions and stops the timer. drawnContest_ remembers which
 * contest is on view, so that a change of the contest record leads to a drawing only when the
 * number differs.
 */
#include "windows/kaaviot.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPolarChart>
#include <QSaveFile>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "db/contest_charts.h"
#include "db/kisadata.h"
#include "platform/controls/look.h"
#include "platform/controls/show_error.h"
#include "platform/table/text_format.h"
#include "windows/entry_line_return.h"

TKaaviot* Kaaviot = nullptr;

namespace {

// The width of a distance class. piirra builds the histogram with it and drawDistances labels the
// bars with it, so the two must go on sharing this constant.
constexpr int kClassKm = 50;

// A chart with its axes and series replaced by new ones.
QChart* emptied(QChart* chart) {
    // removeAllSeries deletes the series, but removeAxis only hands the axis back to the caller,
    // so the loop has to delete it or each drawing would leak the old axes. axes() returns a list
    // of its own, which makes removing inside the loop possible.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->legend()->hide();
    return chart;
}

// Whole counts from 0 up to a tick at or above the highest, about ten ticks.
QValueAxis* countAxis(int highest, const QString& title) {
    auto* axis = new QValueAxis;
    // Both divisions round up. A highest count of 37 gives step 46 / 10 = 4 and a top of 10 steps,
    // 40; 101 gives step 11 and top 110. With 0 the two max calls give step 1 and the range 0 to
    // 1, so the axis does not collapse.
    const int step = std::max(1, (highest + 9) / 10);
    axis->setRange(0, std::max(1, (highest + step - 1) / step) * step);
    axis->setLabelFormat(QStringLiteral("%d"));
    // Dynamic ticks are placed from the anchor by the interval instead of by a tick count, so they
    // fall on whole multiples of step and "%d" cuts nothing off.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setTitleText(title);
    return axis;
}

// The order matters: attachAxis works only when the series and the axis already belong to the
// chart. The chart takes ownership of all three objects here, which is why emptied is the place
// that gets rid of them.
void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

// A bar for each category.
void drawBars(QChart* chart, const QStringList& categories, const QList<qreal>& values,
              const QString& xTitle, const QString& yTitle) {
    auto* set = new QBarSet(yTitle);
    set->append(values);
    set->setColor(ctl::kNavy);
    auto* series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.9);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setTitleText(xTitle);
    // max_element of an empty list returns end(), which must not be dereferenced; a contest
    // without QSOs therefore counts as 0.
    const qreal highest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
    attach(chart, series, x, countAxis(int(highest), yTitle));
}

// Bar labels as short as the span allows: "18", "7.5. 18", "7.5.", "5/2024".
QString rateLabel(const QDateTime& start, const charts::QsoRate& rate) {
    // front and back need at least one count. That holds because drawRate calls this only from its
    // loop over the same counts. The form depends on the whole span, not on the single bar, so the
    // labels of one chart look alike: hours from 18 to 23 of one day give "18", but once the span
    // passes midnight the date is added to them.
    const QDateTime first = rate.counts.front().start, last = rate.counts.back().start;
    switch (rate.unit) {
        case charts::RateUnit::Hour:
            return start.toString(first.date() == last.date() ? QStringLiteral("HH")
                                                              : QStringLiteral("d.M. HH"));
        case charts::RateUnit::Day:
            return start.toString(first.date().year() == last.date().year()
                                      ? QStringLiteral("d.M.")
                                      : QStringLiteral("d.M.yyyy"));
        case charts::RateUnit::Month:
            break;
    }
    return start.toString(QStringLiteral("M/yyyy"));
}

void drawRate(QChart* chart, const charts::QsoRate& rate) {
    QStringList labels;
    QList<qreal> counts;
    for (const charts::RateCount& count : rate.counts) {
        labels << rateLabel(count.start, rate);
        counts << count.qsos;
    }
    const std::pair<QString, QString> titles[] = {
        {QStringLiteral("QSOt tunneittain"), QStringLiteral("Tunti (UTC)")},
        {QStringLiteral("QSOt päivittäin"), QStringLiteral("Päivä (UTC)")},
        {QStringLiteral("QSOt kuukausittain"), QStringLiteral("Kuukausi")}};
    // The row is picked by the numeric value of the unit, so the titles must stand in the same
    // order as the enumerators of RateUnit.
    const auto& [title, axis] = titles[int(rate.unit)];
    emptied(chart)->setTitle(title);
    drawBars(chart, labels, counts, axis, QStringLiteral("QSOja"));
}

// The score against the time since the first QSO's hour: in hours over a contest, in days over
// a longer log.
void drawScore(QChart* chart, const std::vector<charts::ScorePoint>& points,
               charts::RateUnit unit) {
    emptied(chart)->setTitle(QStringLiteral("Yhteispisteet"));
    auto* series = new QLineSeries;
    series->setColor(ctl::kNavy);
    // The start is rounded down to the full hour: with a first QSO at 14:37 the axis starts at
    // 14:00 and the first point lies at about 0.62 hours. Without points the start stays invalid,
    // the loop below does nothing and the axis title leaves the starting time out.
    const QDateTime start = points.empty()
                                ? QDateTime()
                                : QDateTime(points.front().utc.date(),
                                            QTime(points.front().utc.time().hour(), 0), Qt::UTC);
    // Every unit other than Hour is measured in days, months included. A QSO 36 hours after the
    // start lies at 36 or at 1.5.
    const double secondsPerStep = unit == charts::RateUnit::Hour ? 3600.0 : 24 * 3600.0;
    // Starting from 1 keeps both ranges from shrinking to nothing when there are no points or the
    // score is still 0.
    double lastStep = 1, highest = 1;
    for (const charts::ScorePoint& point : points) {
        const double step = double(start.secsTo(point.utc)) / secondsPerStep;
        series->append(step, point.totalScore);
        lastStep = std::max(lastStep, step);
        highest = std::max(highest, point.totalScore);
    }
    auto* x = new QValueAxis;
    // Rounded up to a full step, so a last QSO at 23.4 hours gives an axis to 24.
    x->setRange(0, std::ceil(lastStep));
    x->setLabelFormat(QStringLiteral("%d"));
    const QString steps =
        unit == charts::RateUnit::Hour ? QStringLiteral("Tunteja") : QStringLiteral("Päiviä");
    x->setTitleText(start.isValid() ? QStringLiteral("%1 alkaen %2 klo %3 UTC")
                                          .arg(steps, tbl::text::formatDate(start.date()),
                                               start.toString(QStringLiteral("HH:mm")))
                                    : steps);
    auto* y = new QValueAxis;
    y->setRange(0, highest);
    // Widens the range just set to round numbers, so it has to come after setRange.
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTitleText(QStringLiteral("Pisteet"));
    attach(chart, series, x, y);
}

void drawDistances(QChart* chart, const std::vector<int>& classes) {
    QStringList labels;
    QList<qreal> counts;
    // Each class by the distance it starts from; the labels stand on end so that they fit.
    for (size_t i = 0; i < classes.size(); ++i) {
        // Class 0 is labelled "0", class 3 "150".
        labels << QString::number(int(i) * kClassKm);
        counts << classes[i];
    }
    emptied(chart)->setTitle(QStringLiteral("QSOt etäisyyden mukaan"));
    drawBars(chart, labels, counts,
             QStringLiteral("Etäisyys (km), luokat %1 km:n välein").arg(kClassKm),
             QStringLiteral("QSOja"));
    // The angle is set only now because drawBars has just made the axis; emptied threw away the
    // one turned at the previous drawing.
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) axis->setLabelsAngle(-90);
}

void drawBearings(QPolarChart* chart, const std::vector<charts::StationBearing>& stations) {
    emptied(chart)->setTitle(QStringLiteral("Asemien suunnat (astetta) ja etäisyydet (km)"));
    auto* series = new QScatterSeries;
    series->setMarkerSize(7);
    series->setColor(ctl::kNavy);
    // The smallest radius is 100 km, also without stations. Above that the axis is rounded up to
    // the next full hundred: 1234 km gives 1300.
    int farthest = 100;
    for (const charts::StationBearing& station : stations) {
        series->append(station.bearingDeg, station.distanceKm);
        farthest = std::max(farthest, station.distanceKm);
    }
    auto* angle = new QValueAxis;
    angle->setRange(0, 360);
    // Nine ticks over 0 to 360 make one every 45 degrees, the first and the last meeting at the
    // same direction.
    angle->setTickCount(9);
    angle->setLabelFormat(QStringLiteral("%d"));
    auto* radius = new QValueAxis;
    radius->setRange(0, std::ceil(farthest / 100.0) * 100);
    radius->setLabelFormat(QStringLiteral("%d"));
    // The same order as in attach, which cannot be used here: a polar chart places its axes by
    // polar orientation, not by edge.
    chart->addSeries(series);
    chart->addAxis(angle, QPolarChart::PolarOrientationAngular);
    chart->addAxis(radius, QPolarChart::PolarOrientationRadial);
    series->attachAxis(angle);
    series->attachAxis(radius);
}

QString defaultFileName(const QString& tab) {
    return tab.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png");
}

}  // namespace

// data_ takes the value of Kisadata once, here, so the data module must exist before this window
// is made. With a null pointer piirra and follow return without doing anything.
TKaaviot::TKaaviot() : data_(Kisadata) {
    setObjectName(QStringLiteral("Kaaviot"));
    setWindowTitle(QStringLiteral("Kaaviot"));
    setFont(ctl::windowFont());

    auto* column = new QVBoxLayout(this);
    Otsikko = new QLabel(this);
    Otsikko->setObjectName(QStringLiteral("Otsikko"));
    column->addWidget(Otsikko);
    Valilehdet = new QTabWidget(this);
    Valilehdet->setObjectName(QStringLiteral("Valilehdet"));
    column->addWidget(Valilehdet, 1);
    Tuntikaavio = addChart("Tuntikaavio", QStringLiteral("QSOt"));
    Pistekaavio = addChart("Pistekaavio", QStringLiteral("Pisteet"));
    Matkakaavio = addChart("Matkakaavio", QStringLiteral("Etäisyydet"));
    // Made without addChart, which creates an ordinary QChart; piirra casts this view's chart to
    // QPolarChart and relies on it being one.
    Suuntakaavio = new QChartView(new QPolarChart, Valilehdet);
    Suuntakaavio->setObjectName(QStringLiteral("Suuntakaavio"));
    Suuntakaavio->setRenderHint(QPainter::Antialiasing);
    Valilehdet->addTab(Suuntakaavio, QStringLiteral("Suunnat"));

    Tallenna = new QPushButton(QStringLiteral("Tallenna kuvana..."), this);
    Tallenna->setObjectName(QStringLiteral("Tallenna"));
    Sulje = new QPushButton(QStringLiteral("Sulje"), this);
    Sulje->setObjectName(QStringLiteral("Sulje"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Tallenna);
    buttons->addWidget(Sulje);
    column->addLayout(buttons);
    connect(Tallenna, &QPushButton::clicked, this, [this] { TallennaClick(); });
    connect(Sulje, &QPushButton::clicked, this, &QWidget::close);

    // Logging one QSO changes the rows several times over; the charts are drawn once, when the
    // command has returned to the event loop.
    Piirto = new QTimer(this);
    Piirto->setObjectName(QStringLiteral("Piirto"));
    Piirto->setSingleShot(true);
    // A zero timeout fires when control is back in the event loop, and start on a waiting timer
    // only restarts it, so many changes in a row end in one drawing.
    Piirto->setInterval(0);
    connect(Piirto, &QTimer::timeout, this, [this] { piirra(); });

    chooseFile = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Tallenna kaavio kuvana"),
                                            suggested, QStringLiteral("PNG-kuvat (*.png)"));
    };
    resize(640, 480);
    // F11 goes back to the entry line; the charts stay open beside the main window.
    back::installF11(*this);
}

QChartView* TKaaviot::addChart(const char* name, const QString& tab) {
    auto* view = new QChartView(new QChart, Valilehdet);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    Valilehdet->addTab(view, tab);
    return view;
}

void TKaaviot::piirra() {
    if (!data_) return;
    ctl::guarded(this, [this] {
        const double contest = data_->Table1Kisanumero->asFloat();
        const std::vector<charts::ChartQso> qsos = charts::contestQsos(*data_, contest);
        Otsikko->setText(QStringLiteral("%1 %2, QSOja %3")
                             .arg(data_->Table1Kisanimi->asString(), data_->Table1Pvm->asString())
                             .arg(qsos.size()));
        const charts::QsoRate rate = charts::qsoRate(qsos);
        drawRate(Tuntikaavio->chart(), rate);
        // The score chart gets the unit chosen for the rate chart, so that the two time axes suit
        // the same length of log.
        drawScore(Pistekaavio->chart(),
                  charts::runningScore(qsos, contestTypeOf(data_->contestType())), rate.unit);
        drawDistances(Matkakaavio->chart(), charts::distanceHistogram(qsos, kClassKm));
        drawBearings(static_cast<QPolarChart*>(Suuntakaavio->chart()),
                     charts::stationBearings(qsos, data_->Table1Wwl->asString()));
        // Set last: if reading or drawing throws, the former number remains and this contest does
        // not count as drawn.
        drawnContest_ = contest;
    });
}

// The QSO rows change with every logged, edited or deleted QSO; the contest record with every
// move to another contest (and with the totals of each QSO, which need no new drawing).
void TKaaviot::follow() {
    if (!data_) return;
    // Both listeners only start the timer and never draw themselves, as a change may be one of
    // several that belong to the same command.
    listeners_.push_back(data_->Table2.addListener([this](tbl::Change change, int) {
        if (change == tbl::Change::DataSet) Piirto->start();
    }));
    listeners_.push_back(data_->Table1.addListener([this](tbl::Change change, int) {
        if (change == tbl::Change::Field || change == tbl::Change::State) return;
        if (data_->Table1Kisanumero->asFloat() != drawnContest_) Piirto->start();
    }));
}

void TKaaviot::TallennaClick() {
    // An unset chooseFile counts as a cancelled dialog.
    const QString file =
        chooseFile
            ? chooseFile(this, defaultFileName(Valilehdet->tabText(Valilehdet->currentIndex())))
            : QString();
    if (!file.isEmpty()) saveChart(file);
}

bool TKaaviot::saveChart(const QString& file) {
    // The cast relies on each tab page being a QChartView, which the constructor sees to; a page
    // of another type would need a check here.
    auto* view = static_cast<QChartView*>(Valilehdet->currentWidget());
    QSaveFile out(file);
    // The steps stop at the first failure. QSaveFile replaces the target only in commit, so a
    // failed save leaves an existing picture as it was. grab takes the view at its present size,
    // so a larger window gives a larger picture.
    const bool saved =
        out.open(QIODevice::WriteOnly) && view->grab().save(&out, "PNG") && out.commit();
    if (!saved) {
        ctl::showError(this, QStringLiteral("Kaaviota ei voitu tallentaa tiedostoon %1: %2")
                                 .arg(QDir::toNativeSeparators(file), out.errorString()));
    }
    return saved;
}

void TKaaviot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // follow appends to the list, so this test keeps a second show event without a hide between
    // from doubling the listeners.
    if (listeners_.empty()) follow();
    // Drawn directly, not through the timer, because changes made while the window was hidden were
    // not followed.
    piirra();
}

void TKaaviot::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The emptied list is also what makes the next showEvent call follow again.
    listeners_.clear();
    // A drawing still waiting can be dropped, since the next showing draws anyway.
    Piirto->stop();
}
