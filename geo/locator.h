#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Maidenhead locator arithmetic: the centre of a locator in degrees, and the distance (QRB, whole
// km) and bearing (QTF, whole degrees) between two locators. No windows here: the distance window,
// the QSO table and the entry line's echo all call these.
//
// A locator is six upper-case characters: field letters "A" to "R" (east-west, then north-south),
// square digits "0" to "9", subsquare letters "A" to "X"; it stands for the centre of its
// subsquare. A four-character locator (field letters and square digits, as imported logs carry
// them) stands for the centre of its square. Nothing here folds case except where said: the QSO
// locator and the window's edits are upper case by their masks, and a lower-case letter is no
// locator.
namespace geo {

enum class Coordinate { Longitude, Latitude };

// True for a six-character locator and for a four-character one, upper case only.
bool isCompleteLocator(QStringView locator);

// Longitude (positive east) or latitude (positive north) of the centre of the locator's subsquare,
// or of its square for a four-character locator. nullopt for anything that is not a complete
// locator, so that no number is ever made of stray character codes.
std::optional<double> loc2deg(QStringView locator, Coordinate which);

struct DistanceBearing {
    int distanceKm = 0;
    int bearingDeg = 0;  // 0 ... 360: a target just west of due north can give 360
    friend bool operator==(const DistanceBearing&, const DistanceBearing&) = default;
};

// Great-circle distance at 111.2 km per degree of arc and initial bearing from `own` to `other`.
// The contest's own locator is typed into a field that does not force upper case, so `own` is
// upper-cased here; `other` is taken as it stands. nullopt when either is not a complete locator.
// The same subsquare gives 0 km and 0 degrees.
std::optional<DistanceBearing> distanceBearing(QStringView own, QStringView other);

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever rounding mode
// the floating-point environment is in.
int roundHalfEven(long double value);

// A coordinate as the distance window's fields show it: the general number format with up to 15
// significant digits and the decimal separator ",": 23,4583333333333, -179,958333333333, 13.
QString formatCoordinate(double degrees);

}  // namespace geo
