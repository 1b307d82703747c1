#include "io/gcmwin_files.h"

#include <QDir>
#include <algorithm>

#include "db/kisadata.h"
#include "db/qso_selection.h"
#include "io/protected_files.h"
#include "io/saved_file.h"
#include "io/text_codec.h"

namespace io {

namespace {

// Only locators with their subsquare go into the lists; a square alone is left out.
constexpr int kSquareLength = 4;

// The rows stay in the primary order: the lines are put in locator order, which is cheaper than
// sorting every contest's rows.
QsoSelection::Choice everyContest(filters::Callback filter) {
    return {.allContests = true, .index = {}, .fieldOrder = {}, .filter = std::move(filter)};
}

// The locators of the rows that the QSO table shows, in its order.
QStringList locatorsShown(const TKisadata& data) {
    const tbl::Table& rows = data.Table2;
    QStringList locators;
    locators.reserve(rows.recordCount());
    for (int row = 0; row < rows.recordCount(); ++row) {
        locators << rows.rawValue(row, *data.Table2Qra).toString();
    }
    return locators;
}

GcmwinFile writeShown(const TKisadata& data, const QString& name) {
    const QString path = QDir(data.directory()).filePath(name);
    refuseProtectedTarget(data, path);
    const QStringList lines = gcmwinLines(locatorsShown(data));
    writeWholeFile(path, encodeLines(lines));
    return {name, int(lines.size())};
}

}  // namespace

QString gcmwinSatelliteFile() {
    return QStringLiteral("gcmsat.log");
}

QString gcmwinBandFile(int band) {
    return QStringLiteral("gcm%1.log").arg(band);
}

QStringList gcmwinLines(const QStringList& locators) {
    QStringList lines;
    for (const QString& locator : locators) {
        if (locator.size() > kSquareLength) lines << locator;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<GcmwinFile> writeGcmwinFiles(TKisadata& data,
                                         const std::function<void(int band)>& bandChosen) {
    std::vector<GcmwinFile> written;
    QsoSelection rows(data, everyContest(filters::emuoto()), QsoSelection::Controls::Suspended);
    written.push_back(writeShown(data, gcmwinSatelliteFile()));
    for (const int band : kGcmwinBands) {
        if (bandChosen) bandChosen(band);
        data.params.hakuBand = QString::number(band);
        rows.change(everyContest(filters::band(data)));
        written.push_back(writeShown(data, gcmwinBandFile(band)));
    }
    return written;
}

}  // namespace io
