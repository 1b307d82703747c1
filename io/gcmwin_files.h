#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TKisadata;

// The worked locators of the whole log, over all contests, as the locator lists that the
// great-circle map program GCMWin reads: one file for satellite QSOs and one per band up to
// 1296 MHz, in the working directory.
namespace io {

// The bands that get a file of their own, in the order in which they are written.
inline constexpr int kGcmwinBands[] = {50, 144, 433, 1296};

// "gcmsat.log" for the satellite QSOs, "gcm" + band + ".log" for a band.
QString gcmwinSatelliteFile();
QString gcmwinBandFile(int band);

// The lines of a list file (written in Windows-1252 with CR LF): each locator longer than four
// characters, as stored, in locator order, once per QSO that has it; shorter ones and empty ones
// are left out.
QStringList gcmwinLines(const QStringList& locators);

// What one file got.
struct GcmwinFile {
    QString name;
    int locators = 0;
};

// Writes the five files anew in the working directory: "gcmsat.log" from the QSOs of every
// contest whose propagation mode is satellite (filter emuoto), then a file per band from the
// QSOs of every contest on it (filter band). Before each band file the
// band is handed to `bandChosen` and becomes hakuBand, so the command leaves both at 1296. The
// QSO table's display rests meanwhile and its view is put back however the command ends.
// Throws tbl::EngineError naming the file when one cannot be written; the files written before
// it stay, an earlier copy of the failing one is left as it was.
std::vector<GcmwinFile> writeGcmwinFiles(TKisadata& data,
                                         const std::function<void(int band)>& bandChosen = {});

}  // namespace io
