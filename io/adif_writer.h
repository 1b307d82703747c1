#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "io/log_values.h"

// The contest log as an ADIF file (ADI form, version 3.1.4) for other logging programs: a header
// ending in <EOH>, then one record per line, each ending in <EOR>.
namespace io {

QStringList adifLines(const SavedLog& log);

// ADIF's band name of a band in MHz ("2m", "70cm", "3cm" ...); empty for a band it has no name
// for here, and for an empty band.
QString adifBand(const std::optional<double>& band);
// ADIF's propagation mode of the program's word ("Tropo" is TR, "AuroraE" AUE ...); empty for
// "Heard", for an empty mode and for any word ADIF has no code for.
QString adifPropagationMode(const QString& muoto);

}  // namespace io
