#pragma once

#include <QString>
#include <optional>

#include "db/contest_type.h"

// The bands as log files write them, and the band numbers (whole MHz) that this program keeps:
// 432 and 435 MHz are the band 433, 145 MHz is 144, "1.3 GHz" and 1296 are 1296. Every reader
// of a log file takes its bands through here.
namespace io {

struct BandForm {
    const char* ediName;  // the three characters of a REG1TEST "PBand=" value: "50 ", "1,3"
    // The band's short name as a number: MHz up to 432, GHz from 1,3 GHz up (50, 432, 1.3, 10).
    double name;
    double lowMHz;  // the band's edges: a frequency written inside them names the band
    double highMHz;
    std::optional<double> band;    // the program's band; none for a band it keeps no rows of
    KnownContestType contestType;  // that a log of the band is read as
};

// The band that a REG1TEST "PBand=" value names: the three characters of the format's band
// table (a "." counts as ","), a frequency inside the band's edges ("145 MHz", "1296",
// "10368 MHz", "1.3 GHz"), or the band's short name alone ("50", "1.3"); nullptr for none.
const BandForm* ediBandForm(const QString& value);

// The program's band of a figure in MHz that a log writes (432 is 433, 145 is 144); a figure
// outside every band stays as it is written.
double bandOfMHz(double mhz);

// The program's band that a rig's frequency in MHz lies in (432.2 is 433, 1296.2 is 1296); none
// outside the edges of every band the program keeps rows of.
std::optional<double> bandOfFrequency(double mhz);

// The program's band of a GHz figure written with a decimal point (1.3 is 1296, 5.7 is 5670,
// 10 is 10000); none when the figure is the name of no band of the program.
std::optional<double> bandOfGHz(double ghz);

}  // namespace io
