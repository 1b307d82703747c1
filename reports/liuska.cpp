/*
 * Lays the slip out once, in the constructor, as five bands of texts, table fields and rules at
 * fixed millimetre positions; after that only the data changes. A rendering begins with the
 * beforePrint handler, which composes the document name and looks up the contest's equipment
 * configuration, and then prints a detail line for each row of Table2. An element's handler, if it
 * has one, may replace or clear the text just before it prints. The handlers read the tables'
 * current records, so their results count only during a rendering.
 */
#include "reports/liuska.h"

#include "db/contest_type.h"
#include "db/kisadata.h"

namespace {

using rpt::Align;
using rpt::Band;
using rpt::Pen;

constexpr rpt::Font kTitleFont{.points = 22, .bold = true};
constexpr rpt::Font kProgramFont{.points = 6};

// The header's rules are drawn in the middle of boxes this high.
constexpr double kHeaderRuleBox = 2.4;

const tbl::Field& fieldOf(const tbl::Table& table, const char* name) {
    return table.field(QString::fromLatin1(name));
}

}  // namespace

Tliuska* liuska = nullptr;

Tliuska::Tliuska(TKisadata& data, QString programLine)
    : data_(data), programLine_(std::move(programLine)) {
    setObjectName(QStringLiteral("liuska"));
    report_.page.margins = {.top = 14, .bottom = 10, .left = 19, .right = 19};
    report_.page.columns = 1;
    report_.printIfEmpty = false;
    report_.pageHeaderOnFirstPage = true;
    report_.pageFooterOnLastPage = true;
    report_.data = &data_.Table2;
    // Done at the start of a rendering, not at construction, since the current contest may be
    // another one by then.
    report_.beforePrint = [this](rpt::Report& report) {
        report.documentName = documentName();
        // The result is kept because the search can fail: the header could otherwise print the
        // fields of a record that belongs to another contest.
        hasConfiguration_ =
            data_.Table6.locate(QStringLiteral("Kokoonpano"), data_.Table1Kokoonpano->asString());
    };
    layPageHeader();
    layColumnHeader();
    layDetail();
    laySummary();
    layPageFooter();
}

QString Tliuska::documentName() const {
    return QStringLiteral("Lokiliuska ") + data_.Table1Kisanimi->asString() + QLatin1Char(' ') +
           data_.Table1Pvm->asString();
}

void Tliuska::layPageHeader() {
    Band& band = report_.pageHeader;
    band.height = 66.6;
    const tbl::Table& station = data_.Table3;
    // The fields of the equipment configuration are all laid through this, so that one handler
    // blanks them when it is gone. The handler outlives this method and therefore captures just
    // `this`, not `band`.
    const auto configuration = [&](QPointF at, const char* name) {
        band.field(at, fieldOf(data_.Table6, name)).printing([this](QString& text) {
            configurationText(text);
        });
    };

    band.text({158.8, 0.0}, QStringLiteral("Page"));
    band.system({168.2, 0.0}, rpt::SystemValue::PageNumber);
    band.rectangle({105.3, 5.8, 66.4, 29.9}, Pen::Thick);
    band.text({25.4, 6.4}, QStringLiteral("VHF-UHF LOG")).withFont(kTitleFont);
    band.text({105.8, 7.5}, QStringLiteral("Callsign"));
    band.field({131.2, 7.5}, *data_.Table1Call);
    band.text({105.8, 13.2}, QStringLiteral("Total points"));
    band.field({131.2, 13.2}, *data_.Table1Totalpoints);
    band.text({4.2, 17.0}, QStringLiteral("Contest"));
    band.field({25.4, 17.0}, *data_.Table1Kisanimi);
    band.text({105.8, 19.6}, QStringLiteral("WW-loc"));
    band.field({131.2, 19.6}, *data_.Table1Wwl);
    band.text({4.2, 23.4}, QStringLiteral("Section"));
    band.text({59.3, 23.4}, QStringLiteral("Date"));
    band.field({25.4, 23.4}, *data_.Table1Section);
    band.field({76.3, 23.4}, *data_.Table1Pvm);
    band.text({105.8, 25.4}, QStringLiteral("Number of QSO's"));
    band.text({141.8, 25.4}, QStringLiteral("Sq's"));
    band.text({131.2, 25.4}, {}).printing([this](QString& text) {
        text = QString::number(report_.progress().rows);
    });
    band.field({152.4, 25.4}, *data_.Table1Ruutuja);
    band.text({4.2, 29.5}, QStringLiteral("Name of opr"));
    band.text({59.3, 29.5}, QStringLiteral("Class"));
    band.field({25.4, 29.5}, fieldOf(station, "Operaattori"));
    band.field({67.7, 29.5}, fieldOf(station, "Raosr2"));
    band.text({105.8, 30.6}, QStringLiteral("Best QRB"));
    band.field({131.2, 30.6}, *data_.Table1Bestqrb);
    band.field({152.4, 30.6}, *data_.Table1Betqrbst);
    band.text({4.2, 35.9}, QStringLiteral("Postadr"));
    band.text({105.8, 35.9}, QStringLiteral("Club"));
    band.field({25.4, 35.9}, fieldOf(station, "Lahiosoite"));
    // Bound to the postcode, but the handler discards that text and writes postcode and town
    // together.
    band.field({76.3, 35.9}, fieldOf(station, "Pn")).printing([this](QString& text) {
        QRDBText16Print(text);
    });
    band.field({115.1, 35.9}, fieldOf(station, "Osoite"));
    band.text({4.2, 42.3}, QStringLiteral("QTH"));
    band.text({105.8, 42.3}, QStringLiteral("Long"));
    band.text({139.8, 42.3}, QStringLiteral("Lat"));
    configuration({25.4, 42.3}, "Kunta");
    configuration({114.2, 42.3}, "Long");
    configuration({146.0, 42.3}, "Lat");
    band.text({4.2, 48.7}, QStringLiteral("TX PA"));
    band.text({25.4, 48.7}, QStringLiteral("W out"));
    band.text({59.3, 48.7}, QStringLiteral(", type"));
    band.text({105.8, 48.7}, QStringLiteral("VFO, VXO, XO, or other"));
    configuration({16.3, 48.7}, "Txpw");
    configuration({76.3, 48.7}, "Tx");
    band.text({4.2, 55.1}, QStringLiteral("RX"));
    band.text({59.3, 55.1}, QStringLiteral(", first RF"));
    band.text({105.8, 55.1}, QStringLiteral("Ant"));
    band.text({139.8, 55.1}, QStringLiteral(", height asl"));
    configuration({25.4, 55.1}, "Rx");
    configuration({114.2, 55.1}, "Ant");
    configuration({158.8, 55.1}, "Hasl");
    band.text({4.2, 61.3}, QStringLiteral("Callsigns of other operators"));

    struct Rules {
        double left, length;
        std::initializer_list<double> tops;
    };
    // A box with its top at 21.2 puts the line at 22.4, between the rows at 17.0 and 23.4. The
    // long rules end at 4.2 + 167.5 = 171.7, the right edge of the thick frame (105.3 + 66.4); the
    // short left ones end at 103.9, before that frame begins.
    for (const Rules& rules :
         {Rules{4.2, 99.7, {21.2, 27.5, 33.9}}, Rules{4.2, 167.5, {40.2, 46.6, 52.9, 59.3}},
          Rules{105.8, 65.9, {11.1, 16.9, 23.3, 28.8}}}) {
        for (const double top : rules.tops) {
            band.horizontalRule({rules.left, top, rules.length, kHeaderRuleBox});
        }
    }
}

// Eleven dividers cut the frame into twelve cells, one for each caption. The frame is 5.5 high in
// a band of 6.4, which leaves 0.9 free above the first QSO line. The lefts in layDetail() are
// matched to these cells by hand.
void Tliuska::layColumnHeader() {
    Band& band = report_.columnHeader;
    band.height = 6.4;
    constexpr double kFrameHeight = 5.5;
    band.rectangle({4.2, 0.0, 167.6, kFrameHeight});
    for (const double x :
         {13.9, 24.5, 44.8, 65.5, 86.2, 102.3, 112.9, 121.3, 130.1, 141.3, 151.0}) {
        band.verticalRule({x, 0.0, 0.0, kFrameHeight});
    }
    struct Caption {
        const char* text;
        double left, width;
    };
    const Caption captions[] = {
        {"date", 5.1, 9.0},        {"GMT", 15.7, 9.0},        {"stn", 26.2, 18.7},
        {"rprt sent", 47.0, 18.7}, {"rprt rcvd", 67.7, 18.7}, {"WW-loc", 88.2, 15.4},
        {"OHC", 104.3, 9.9},       {"band", 114.9, 7.7},      {"mode", 123.3, 8.2},
        {"QRB", 132.1, 10.6},      {"points", 143.3, 9.0},    {"don't fill", 153.2, 16.3}};
    for (const Caption& c : captions) {
        rpt::Element& caption =
            band.text({c.left, 0.9}, QString::fromLatin1(c.text)).aligned(c.width, Align::Centre);
        // The caption is recognised by its text, so renaming it in the table alone would leave it
        // printed in contests where municipalities do not score. Its cell stays either way.
        if (caption.text == QLatin1String("OHC")) {
            caption.printing([this](QString& text) { kuntapois(text); });
        }
    }
}

// A duplicate keeps its line, with date, time, callsign, band and points printed as stored; just
// the two reports and the locator give way to "DUPL".
void Tliuska::layDetail() {
    Band& band = report_.detail;
    band.height = 4.6;
    const auto duplicated = [this](QString& text) { tupla(text); };
    band.field({6.4, 0}, *data_.Table2Pvm, QStringLiteral("dd.mm"));
    band.field({18.1, 0}, *data_.Table2Utc);
    band.field({28.7, 0}, *data_.Table2Kutsu);
    band.field({48.1, 0}, *data_.Table2Rsta).printing(duplicated);
    band.field({69.9, 0}, *data_.Table2Rsts).printing(duplicated);
    band.field({89.5, 0}, *data_.Table2Qra).printing([this](QString& text) {
        QRDBText7Print(text);
    });
    band.field({106.3, 0}, *data_.Table2Ohc).printing([this](QString& text) { kuntapois(text); });
    band.field({116.4, 0}, *data_.Table2Band);
    band.field({124.6, 0}, *data_.Table2Mode);
    band.field({132.3, 0}, *data_.Table2Qrb);
    band.field({143.3, 0}, *data_.Table2Pist).aligned(7.9, Align::Centre);
    // A bare rule instead of a field: the column headed "don't fill" starts at 151.0 and gets no
    // data.
    band.horizontalRule({152.6, 3.5, 15.2, 0});
}

// The amounts line up on the right so that they read as a sum: 132.7 + 18.5 = 151.2 for the parts,
// and 134.1 + 17.0 = 151.1 for the total under its rule.
void Tliuska::laySummary() {
    Band& band = report_.summary;
    band.height = 22.9;
    const auto municipal = [this](QString& text) { kuntapois(text); };
    constexpr double kPointsLeft = 132.7, kPointsWidth = 151.2 - 132.7;
    band.horizontalRule({4.2, 0.0, 184.4, 0});

    band.text({55.1, 1.1}, QStringLiteral("QSO-points"));
    band.field({kPointsLeft, 1.1}, *data_.Table1Points).aligned(kPointsWidth, Align::Right);

    band.text({55.1, 5.7}, QStringLiteral("QRA-sq's wkd"));
    band.field({80.5, 5.7}, *data_.Table1Ruutuja);
    band.text({91.1, 5.7}, {}).printing([this](QString& text) { QRLabel39Print(text); });
    band.field({kPointsLeft, 5.7}, *data_.Table1Ruutupoints).aligned(kPointsWidth, Align::Right);

    // All four elements of this row carry the same handler, so the row vanishes as a whole when
    // municipalities do not score. Its space stays empty, since the total below has a fixed
    // position.
    band.text({55.1, 10.1}, QStringLiteral("Counties wkd")).printing(municipal);
    band.field({80.5, 10.1}, *data_.Table1Kuntia).printing(municipal);
    band.text({91.1, 10.1}, QStringLiteral("kpl x 100 =")).printing(municipal);
    band.field({kPointsLeft, 10.1}, *data_.Table1Kuntapoints)
        .aligned(kPointsWidth, Align::Right)
        .printing(municipal);

    band.horizontalRule({131.9, 14.8, 19.4, 0});
    band.field({134.1, 17.2}, *data_.Table1Totalpoints).aligned(151.1 - 134.1, Align::Right);
}

// With boxes 7.9 high from 2.2, the lines lie at 2.2 + 3.95 = 6.15, above the texts at 8.4.
void Tliuska::layPageFooter() {
    Band& band = report_.pageFooter;
    band.height = 14.1;
    constexpr double kRuleBox = 7.9;
    for (const auto& [left, length] :
         {std::pair{31.8, 25.6}, std::pair{67.7, 8.8}, std::pair{80.5, 8.8}, std::pair{93.0, 8.8},
          std::pair{120.6, 44.8}}) {
        band.horizontalRule({left, 2.2, length, kRuleBox});
    }
    band.text({120.6, 8.4}, QStringLiteral("signature"));
    band.text({31.8, 8.4}, {}).withFont(kProgramFont).printing([this](QString& text) {
        QRLabel44Print(text);
    });
}

// Answers for the current row of Table2, so it is meant for handlers of the detail band. A value
// other than exactly "D", an empty one too, means no duplicate.
bool Tliuska::duplicate() const {
    return data_.Table2Tupla->asString() == QLatin1String("D");
}

void Tliuska::configurationText(QString& text) const {
    if (!hasConfiguration_) text.clear();
}

void Tliuska::QRLabel39Print(QString& text) const {
    // The per-square points of the contest's scoring, so the line reads as the multiplication
    // that gave the square points.
    text = QStringLiteral("kpl x %1 =").arg(contestTypeOf(data_.contestType()).pointsPerSquare);
}

// Shared by the column caption, the detail field and the summary row, which so appear or vanish
// together. The contest type is asked on every call.
void Tliuska::kuntapois(QString& text) const {
    if (!contestTypeOf(data_.contestType()).scoresMunicipalities()) text.clear();
}

// The order matters: a new square's "KP20LE" becomes "KP20LE*" first, and the duplicate mark then
// replaces the whole text, star included.
void Tliuska::QRDBText7Print(QString& text) const {
    if (data_.Table2Uusi->asString() == QLatin1String("N")) text += QLatin1Char('*');
    if (duplicate()) text = QStringLiteral("DUPL");
}

void Tliuska::tupla(QString& text) const {
    if (duplicate()) text = QStringLiteral("DUPL");
}

// The incoming text is ignored. "00100" and "Helsinki" give "00100 Helsinki"; with both fields
// empty a single space remains.
void Tliuska::QRDBText16Print(QString& text) const {
    text = data_.Table3.field(QStringLiteral("Pn")).asString() + QLatin1Char(' ') +
           data_.Table3.field(QStringLiteral("Kotip")).asString();
}

void Tliuska::QRLabel44Print(QString& text) const {
    text = programLine_;
}
