/*
 * Tests the locator arithmetic in three layers: text to degrees, a pair of locators to whole
 * kilometres and degrees, and the rounding and number text used to show such values. Fixed tables
 * pin exact results and the limits of what counts as a locator. A seeded random run then compares
 * distance and bearing with a second great-circle formula, whose input coordinates are worked out
 * here from the grid indexes rather than through loc2deg, so an error in the conversion cannot
 * cancel itself out. Except for the rounding-mode test, which changes and restores process state,
 * the tests share nothing and can run in any order.
 */
#include "geo/locator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>

namespace {

using geo::Coordinate;
using geo::distanceBearing;
using geo::loc2deg;

// Decodes one character per byte, so it suits ASCII texts only; a UTF-8 letter such as Å would
// become two characters.
QString q(const char* text) {
    return QString::fromLatin1(text);
}

// --- Locator to degrees ---------------------------------------------------------------------

struct CentreCase {
    const char* locator;
    double longitude;
    double latitude;
};

TEST(geoLoc2Deg, GivesTheCentreOfTheSubsquareOrSquare) {
    const CentreCase cases[] = {
        {"KP14RA", 23.458333333333333, 64.020833333333333},
        {"JO65HP", 12.625, 55.645833333333333},
        {"AA00AA", -179.958333333333333, -89.979166666666667},  // south-west corner of the grid
        {"RR99XX", 179.958333333333333, 89.979166666666667},    // north-east corner
        {"JJ00AA", 0.041666666666667, 0.020833333333333},       // just north-east of 0, 0
        {"II99XX", -0.041666666666667, -0.020833333333333},     // just south-west of 0, 0
        {"KP14", 23.0, 64.5},  // a bare square: 2 x 1 degrees, its centre
        {"JO65", 13.0, 55.5},
        {"AA00", -179.0, -89.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locator);
        const auto longitude = loc2deg(q(c.locator), Coordinate::Longitude);
        const auto latitude = loc2deg(q(c.locator), Coordinate::Latitude);
        ASSERT_TRUE(longitude.has_value());
        ASSERT_TRUE(latitude.has_value());
        // The tolerance is far below a subsquare's size but above the spacing of doubles near 180,
        // about 3e-14, so only rounding noise passes.
        EXPECT_NEAR(*longitude, c.longitude, 1e-12);
        EXPECT_NEAR(*latitude, c.latitude, 1e-12);
    }
}

// In longitude the centre of AA lies 1/24 degree inside the west edge and that of XX 1/24 degree
// inside the east edge, so their mean is the middle of the 2-degree square. This ties the
// four-character rule to the six-character one without fixed numbers.
TEST(geoLoc2Deg, SquareCentreLiesMidwayBetweenItsCornerSubsquares) {
    for (const char* square : {"KP14", "JO65", "AA00", "RR99", "II90", "FN31"}) {
        SCOPED_TRACE(square);
        const QString sw = q(square) + q("AA");
        const QString ne = q(square) + q("XX");
        for (const auto which : {Coordinate::Longitude, Coordinate::Latitude}) {
            const double mid = (*loc2deg(sw, which) + *loc2deg(ne, which)) / 2;
            EXPECT_NEAR(*loc2deg(q(square), which), mid, 1e-12);
        }
    }
}

// Texts that must never be read as a locator: wrong length, blanks left by the masked edits,
// lower case, and letters or digits outside their ranges.
const char* const kNotLocators[] = {
    "",        "K",      "KP1",    "KP14R",  "KP14R ", "KP14  ", "KP14RAA", "KP14RA ",
    " KP14RA", "kp14ra", "KP14rA", "kp14",   "ZZ99ZZ", "KS14RA", "SP14RA",  "KP14RY",
    "KP14YA",  "KP1ARA", "KPA4RA", "1P14RA", "KP 4RA", "KP14R1", "KP14@A",  "ZZ99",
};

TEST(geoLocatorValidity, RejectsWhatIsNotAFourOrSixCharacterLocator) {
    for (const char* text : kNotLocators) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(geo::isCompleteLocator(q(text)));
        EXPECT_FALSE(loc2deg(q(text), Coordinate::Longitude).has_value());
        EXPECT_FALSE(loc2deg(q(text), Coordinate::Latitude).has_value());
        // The own locator is a valid one here, so the empty result can only come from the other
        // text.
        EXPECT_FALSE(distanceBearing(q("KP14RA"), q(text)).has_value());
    }
}

TEST(geoLocatorValidity, AcceptsTheWholeRangeOfEachCharacter) {
    for (const char* text : {"KP14RA", "AA00AA", "RR99XX", "AR09XA", "RA90AX", "KP14", "RR99"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(geo::isCompleteLocator(q(text)));
    }
}

TEST(geoLocatorValidity, NonLatinLettersAreNoLocator) {
    // Upper-casing the own locator must not turn something else into a locator.
    const QString withRing = QString::fromUtf8("KP14RÅ");
    // Decoded as UTF-8 the text has six characters, so it is refused for its last letter and not
    // for its length.
    EXPECT_FALSE(geo::isCompleteLocator(withRing));
    EXPECT_FALSE(distanceBearing(withRing, q("KP24RA")).has_value());
    // Upper-casing turns å into Å, which is still outside A to X.
    EXPECT_FALSE(distanceBearing(QString::fromUtf8("kp14rå"), q("KP24RA")).has_value());
}

// --- Distance and bearing --------------------------------------------------------------------

struct PathCase {
    const char* own;
    const char* other;
    int km;
    // Runs from 0 to 360 with both ends possible: 0 for identical places, 360 for a path just west
    // of north.
    int degrees;
};

// The expected values are exact, since the results are already rounded. For example 4 degrees
// along a meridian is 4 x 111.2 = 444.8, shown as 445 km.
TEST(geoDistanceBearing, KnownPaths) {
    const PathCase cases[] = {
        {"KP14RA", "KP24RA", 97, 89},    // one square east
        {"KP14RA", "KP04RA", 97, 271},   // one square west
        {"KP14RA", "KP13RA", 111, 180},  // one square south
        {"KP14RA", "JO65HP", 1107, 218},
        {"KP14RA", "KP14RA", 0, 0},      // the same subsquare
        {"KP14RA", "KP10RA", 445, 180},  // due south on the same meridian, 4 degrees
        {"JO65HP", "JO65HP", 0, 0},
        // 5 minutes west of due north, far enough that the angle rounds to nothing: the bearing
        // is measured from the west side and shows as 360, not 0.
        {"KP14RA", "KP19QX", 663, 360},
        {"KP04", "KP14", 96, 89},  // bare squares stand for their centres
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " -> " + c.other);
        const auto result = distanceBearing(q(c.own), q(c.other));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->distanceKm, c.km);
        EXPECT_EQ(result->bearingDeg, c.degrees);
    }
}

TEST(geoDistanceBearing, OwnLocatorIsUpperCasedOtherIsNot) {
    for (const char* other : {"KP24RA", "KP04RA", "JO65HP", "KP14RA", "KP19QX"}) {
        SCOPED_TRACE(other);
        const auto upper = distanceBearing(q("KP14RA"), q(other));
        // Needed before the comparisons below, because two empty results would compare equal and
        // hide a failure.
        ASSERT_TRUE(upper.has_value());
        EXPECT_EQ(distanceBearing(q("kp14ra"), q(other)), upper);
        EXPECT_EQ(distanceBearing(q("Kp14Ra"), q(other)), upper);
        EXPECT_FALSE(distanceBearing(q("KP14RA"), QString::fromLatin1(other).toLower()));
    }
}

// The own locator is upper-cased but not trimmed: "KP14" followed by two blanks is refused and not
// taken as the bare square KP14.
TEST(geoDistanceBearing, IncompleteOwnLocatorGivesNothing) {
    for (const char* own : {"", "KP14R", "KP14  ", "KP14R ", "ZZ99ZZ", "KP14RAX"}) {
        SCOPED_TRACE(own);
        EXPECT_FALSE(distanceBearing(q(own), q("KP24RA")).has_value());
    }
}

TEST(geoDistanceBearing, AntipodesAreHalfTheEarthApart) {
    // JR09AX is the exact antipode of AA00AA; the bearing there is undetermined but must still
    // be a compass bearing.
    for (const auto& [own, other] :
         {std::pair{"AA00AA", "JR09AX"}, std::pair{"JR09AX", "AA00AA"}}) {
        SCOPED_TRACE(std::string(own) + " -> " + other);
        const auto result = distanceBearing(q(own), q(other));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->distanceKm, 20016);  // 180 degrees of arc at 111.2 km
        EXPECT_GE(result->bearingDeg, 0);
        EXPECT_LE(result->bearingDeg, 360);
    }
}

// An independent great-circle computation on a sphere of 111.2 km per degree: haversine for the
// distance and the atan2 form of the initial bearing, from coordinates worked out from the
// locator's indexes.
struct Spot {
    QString locator;
    double latitude;   // degrees
    double longitude;  // degrees
};

// Draws a random locator and works out its centre. The generator is taken by reference so that
// each call continues the sequence; a bare square uses four draws, a full locator six, and their
// order decides which pairs a seed gives.
Spot makeSpot(std::mt19937& random, bool bare) {
    // The plain remainder keeps the pairs the same everywhere: the standard fixes the output of
    // mt19937 but not that of its distributions.
    auto pick = [&random](unsigned n) { return unsigned(random() % n); };
    const unsigned fieldLon = pick(18), fieldLat = pick(18);
    const unsigned squareLon = pick(10), squareLat = pick(10);
    Spot spot;
    spot.locator = QString(QChar(u'A' + fieldLon)) + QChar(u'A' + fieldLat) +
                   QChar(u'0' + squareLon) + QChar(u'0' + squareLat);
    // With indexes 10, 15, 1 and 4 the text is KP14, the west edge -180 + 200 + 2 = 22 and the
    // south edge, below, -90 + 150 + 4 = 64.
    double westEdge = -180.0 + 20.0 * fieldLon + 2.0 * squareLon;
    double southEdge = -90.0 + 10.0 * fieldLat + 1.0 * squareLat;
    if (bare) {
        spot.longitude = westEdge + 1.0;
        spot.latitude = southEdge + 0.5;
    } else {
        const unsigned subLon = pick(24), subLat = pick(24);
        spot.locator += QChar(u'A' + subLon);
        spot.locator += QChar(u'A' + subLat);
        // The half step moves from the subsquare's edge to its centre: index 17 (R) in KP14 gives
        // 22 + 17.5 / 12 = 23.4583. The 2.0 matters, as 2 / 24 in integers would be 0.
        spot.longitude = westEdge + (subLon + 0.5) * (2.0 / 24);
        spot.latitude = southEdge + (subLat + 0.5) * (1.0 / 24);
    }
    return spot;
}

struct Reference {
    double km;
    double degrees;  // 0 <= degrees < 360
};

Reference greatCircle(const Spot& from, const Spot& to) {
    constexpr double toRad = std::numbers::pi / 180;
    // The radius that makes one degree of arc 111.2 km, about 6371.3 km.
    constexpr double radiusKm = 111.2 * 180 / std::numbers::pi;
    const double phi1 = from.latitude * toRad, phi2 = to.latitude * toRad;
    const double dPhi = phi2 - phi1;
    // May exceed 180 degrees either way when the path crosses the date line. No wrapping is
    // needed, as the squared half-angle sine and the functions below repeat every 360 degrees.
    const double dLambda = (to.longitude - from.longitude) * toRad;
    const double h = std::pow(std::sin(dPhi / 2), 2) +
                     std::cos(phi1) * std::cos(phi2) * std::pow(std::sin(dLambda / 2), 2);
    const double km = radiusKm * 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
    // The first argument is the eastward part of the direction and the second the northward part,
    // so the angle counts clockwise from north.
    const double theta = std::atan2(
        std::sin(dLambda) * std::cos(phi2),
        std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda));
    // atan2 gives -180 to 180; adding 360 before the remainder turns -90 into 270 and leaves 90 as
    // 90.
    double degrees = std::fmod(theta / toRad + 360.0, 360.0);
    return {km, degrees};
}

// The shorter way round the compass, so that 360 and 0.3 differ by 0.3 and not by 359.7.
double compassDifference(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(geoDistanceBearing, AgreesWithAnIndependentGreatCircleComputation) {
    std::mt19937 random(20240611u);
    for (int i = 0; i < 200; ++i) {
        // Some of the pairs use bare squares.
        const Spot own = makeSpot(random, i % 7 == 3);
        // The two remainders give every mix of bare and full locators: i = 3 has a bare own
        // locator, i = 1 a bare other one, i = 31 both.
        const Spot other = makeSpot(random, i % 5 == 1);
        SCOPED_TRACE((own.locator + QStringLiteral(" -> ") + other.locator).toStdString());
        const auto result = distanceBearing(own.locator, other.locator);
        ASSERT_TRUE(result.has_value());
        const Reference expected = greatCircle(own, other);
        // Rounding to a whole number alone accounts for up to 0.5 of the allowed difference, here
        // and for the bearing.
        EXPECT_NEAR(result->distanceKm, expected.km, 1.0);
        EXPECT_LE(compassDifference(result->bearingDeg, expected.degrees), 1.0)
            << "bearing " << result->bearingDeg << ", reference " << expected.degrees;
        EXPECT_GE(result->bearingDeg, 0);
        EXPECT_LE(result->bearingDeg, 360);
    }
}

// --- Rounding and number text ----------------------------------------------------------------

TEST(geoRoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // The halves are exact in binary, so they are real ties; the values just beside them show that
    // only a true tie goes to the even side.
    const std::pair<long double, int> cases[] = {
        {0.5L, 0},     {1.5L, 2},     {2.5L, 2},       {96.5L, 96},     {97.5L, 98},
        {359.5L, 360}, {358.5L, 358}, {-0.5L, 0},      {-1.5L, -2},     {-2.5L, -2},
        {0.49L, 0},    {0.51L, 1},    {2.4999L, 2},    {2.5001L, 3},    {-2.5001L, -3},
        {0.0L, 0},     {360.0L, 360}, {1106.5L, 1106}, {1107.5L, 1108},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(double(value));
        EXPECT_EQ(geo::roundHalfEven(value), expected);
    }
}

TEST(geoRoundHalfEven, IgnoresTheRoundingMode) {
    const int saved = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // Rounding that followed the mode would fail here: upward turns 2.5 into 3 and -2.6 into
        // -2, while downward and toward zero turn 3.5 into 3.
        std::fesetround(mode);
        EXPECT_EQ(geo::roundHalfEven(2.5L), 2);
        EXPECT_EQ(geo::roundHalfEven(3.5L), 4);
        EXPECT_EQ(geo::roundHalfEven(2.6L), 3);
        EXPECT_EQ(geo::roundHalfEven(-2.6L), -3);
    }
    // The mode outlives the test, so later tests would calculate with it. The checks above are
    // EXPECTs, which do not return on failure, so this line is still reached.
    std::fesetround(saved);
}

// The texts carry at most 15 significant digits, counted across the comma, and drop trailing
// zeros: 23,4583333333333 has 13 decimals, -179,958333333333 has 12, and 13 has no comma at all.
TEST(geoFormatCoordinate, GeneralFormatWithDecimalComma) {
    struct Case {
        const char* locator;
        Coordinate which;
        const char* text;
    };
    const Case cases[] = {
        {"KP14RA", Coordinate::Longitude, "23,4583333333333"},
        {"KP14RA", Coordinate::Latitude, "64,0208333333333"},
        {"AA00AA", Coordinate::Longitude, "-179,958333333333"},
        {"JO65HP", Coordinate::Longitude, "12,625"},
        {"JO65", Coordinate::Longitude, "13"},
        {"JO65", Coordinate::Latitude, "55,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(geo::formatCoordinate(*loc2deg(q(c.locator), c.which)), q(c.text));
    }
}

TEST(geoFormatCoordinate, ZeroHasNoSign) {
    EXPECT_EQ(geo::formatCoordinate(-0.0), q("0"));
    EXPECT_EQ(geo::formatCoordinate(0.0), q("0"));
}

}  // namespace
