#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/report/report.h"
#include "platform/table/errors.h"

// The report font and the measures of its texts in millimetres, the same on every device.
namespace rpt {

// The set-up lacks the report font: nothing is rendered.
class FontMissing : public tbl::EngineError {
  public:
    FontMissing();
};

// The layouts are made for Arial: Arial where it is installed, otherwise Liberation Sans, which
// has Arial's widths. Nullopt when neither is installed.
std::optional<QString> chooseReportFamily(const std::function<bool(const QString&)>& installed);

// The family every report text is set in, resolved once from the installed fonts; throws
// FontMissing when there is none of the two. Needs a QGuiApplication.
const QString& reportFamily();

// A font of the report family at `font`'s size, drawn `pixelsPerMm` device pixels to a
// millimetre on a device of `deviceDpi` logical dots per inch, the painter unscaled.
QFont deviceFont(const Font& font, double pixelsPerMm, int deviceDpi);

double textWidth(const QString& text, const Font& font);  // mm
double lineHeight(const Font& font);                      // mm, ascent and descent

// The text broken at spaces into lines no wider than `width` mm; a word wider than that stands
// on a line of its own.
QStringList wrappedLines(const QString& text, const Font& font, double width);

}  // namespace rpt
