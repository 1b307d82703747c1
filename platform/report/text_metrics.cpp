#include "platform/report/text_metrics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <array>

namespace rpt {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
// Texts are measured in a font this many pixels high and scaled: at this size the widths do
// not depend on any device's hinting.
constexpr int kMeasuringPixels = 1000;

QFont familyFont(const Font& font) {
    QFont qfont(reportFamily());
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

const QFontMetricsF& measuring(const Font& font) {
    static std::array<std::optional<QFontMetricsF>, 4> styles;
    std::optional<QFontMetricsF>& metrics = styles[size_t(font.bold) * 2 + size_t(font.italic)];
    if (!metrics) {
        QFont qfont = familyFont(font);
        qfont.setPixelSize(kMeasuringPixels);
        metrics.emplace(qfont);
    }
    return *metrics;
}

// Shaping a text is the dearest step of a rendering, and a report measures the same texts over
// and over (its captions, the fixed lines of every label, the words of a line as it wraps): the
// advances once measured are kept, up to this many texts of each style.
constexpr qsizetype kKeptAdvances = 20000;

double measuringAdvance(const QString& text, const Font& font) {
    static std::array<QHash<QString, double>, 4> kept;
    QHash<QString, double>& advances = kept[size_t(font.bold) * 2 + size_t(font.italic)];
    if (const auto known = advances.constFind(text); known != advances.constEnd()) return *known;
    if (advances.size() >= kKeptAdvances) advances.clear();
    return *advances.insert(text, measuring(font).horizontalAdvance(text));
}

double mmPerMeasuringPixel(const Font& font) {
    return font.points * kMmPerPoint / kMeasuringPixels;
}

}  // namespace

FontMissing::FontMissing()
    : EngineError(QStringLiteral(
          "Raporttien kirjasinta ei ole asennettu: tulosteet tarvitsevat Arialin tai sen "
          "levyiset Liberation Sans -kirjaimet. Asenna paketti fonts-liberation2 (scripts/deps.sh "
          "asentaa sen).")) {}

std::optional<QString> chooseReportFamily(const std::function<bool(const QString&)>& installed) {
    for (const char* family : {"Arial", "Liberation Sans"}) {
        if (installed(QString::fromLatin1(family))) return QString::fromLatin1(family);
    }
    return std::nullopt;
}

const QString& reportFamily() {
    static const QString family = [] {
        const std::optional<QString> chosen =
            chooseReportFamily([](const QString& name) { return QFontDatabase::hasFamily(name); });
        if (!chosen) throw FontMissing();
        return *chosen;
    }();
    return family;
}

QFont deviceFont(const Font& font, double pixelsPerMm, int deviceDpi) {
    QFont qfont = familyFont(font);
    // The device sets points at its own dots per inch; the em wanted is in device pixels.
    qfont.setPointSizeF(font.points * 25.4 * pixelsPerMm / deviceDpi);
    return qfont;
}

double textWidth(const QString& text, const Font& font) {
    return measuringAdvance(text, font) * mmPerMeasuringPixel(font);
}

double lineHeight(const Font& font) {
    const QFontMetricsF& metrics = measuring(font);
    return (metrics.ascent() + metrics.descent()) * mmPerMeasuringPixel(font);
}

QStringList wrappedLines(const QString& text, const Font& font, double width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && textWidth(longer, font) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

}  // namespace rpt
