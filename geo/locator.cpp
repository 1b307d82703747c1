#include "geo/locator.h"

#include <cmath>
#include <numbers>

#include "platform/table/text_format.h"

namespace geo {
namespace {

// The trigonometry runs in long double (x87 extended precision on our machines); the values that
// the calculation keeps between its steps are narrowed to double where they are stored.
constexpr long double kRadiansPerDegree = std::numbers::pi_v<long double> / 180.0L;
constexpr long double kDegreesPerRadian = 57.29577951308232L;
constexpr long double kKmPerDegree = 111.2L;

bool between(QChar c, char first, char last) {
    return c.unicode() >= char16_t(first) && c.unicode() <= char16_t(last);
}

bool isSquare(QStringView text) {
    return between(text[0], 'A', 'R') && between(text[1], 'A', 'R') && between(text[2], '0', '9') &&
           between(text[3], '0', '9');
}

int code(QStringView text, qsizetype index) {
    return text[index].unicode();
}

struct Point {
    double latitude;   // radians
    double longitude;  // radians
};

std::optional<Point> radians(QStringView locator) {
    const auto latitude = loc2deg(locator, Coordinate::Latitude);
    const auto longitude = loc2deg(locator, Coordinate::Longitude);
    if (!latitude || !longitude) return std::nullopt;
    return Point{double(*latitude * kRadiansPerDegree), double(*longitude * kRadiansPerDegree)};
}

}  // namespace

bool isCompleteLocator(QStringView locator) {
    if (locator.size() == 4) return isSquare(locator);
    return locator.size() == 6 && isSquare(locator) && between(locator[4], 'A', 'X') &&
           between(locator[5], 'A', 'X');
}

std::optional<double> loc2deg(QStringView locator, Coordinate which) {
    if (!isCompleteLocator(locator)) return std::nullopt;
    const bool subsquare = locator.size() == 6;
    if (which == Coordinate::Longitude) {
        const int whole = (code(locator, 0) - 65) * 20 - 180 + (code(locator, 2) - 48) * 2;
        // Half a subsquare (5 minutes) puts the point at the subsquare's centre; a bare square's
        // centre is 1 degree in from its west edge.
        const long double part = subsquare ? (code(locator, 4) - 64.5L) / 12.0L : 1.0L;
        return double(whole + part);
    }
    const int whole = (code(locator, 1) - 65) * 10 - 90 + (code(locator, 3) - 48);
    const long double part = subsquare ? (code(locator, 5) - 64.5L) / 24.0L : 0.5L;
    return double(whole + part);
}

std::optional<DistanceBearing> distanceBearing(QStringView own, QStringView other) {
    const auto a = radians(own.toString().toUpper());
    const auto b = radians(other);
    if (!a || !b) return std::nullopt;

    const double phi1 = a->latitude;
    const double lambda1 = a->longitude;
    const double phi2 = b->latitude;
    const double lambda2 = b->longitude;
    if (phi1 == phi2 && lambda1 == lambda2) return DistanceBearing{0, 0};

    const long double sinPhi1 = std::sin(static_cast<long double>(phi1));
    const long double cosPhi1 = std::cos(static_cast<long double>(phi1));
    const long double sinPhi2 = std::sin(static_cast<long double>(phi2));
    const long double cosPhi2 = std::cos(static_cast<long double>(phi2));

    const double x =
        double(std::cos(static_cast<long double>(lambda2) - lambda1) * cosPhi2 * cosPhi1 +
               sinPhi2 * sinPhi1);
    // arccos(x) as atan2(sqrt(1 - x^2), x): the central angle.
    const long double xx = x;
    const double sigma = double(std::atan2(std::sqrt(1.0L - xx * xx), xx));

    DistanceBearing result;
    result.distanceKm = roundHalfEven(kKmPerDegree * sigma * kDegreesPerRadian);

    const long double sigmaL = sigma;
    const double y = double((sinPhi2 - std::cos(sigmaL) * sinPhi1) / (std::sin(sigmaL) * cosPhi1));
    if (y >= 1) {
        result.bearingDeg = 0;
    } else if (y <= -1) {
        result.bearingDeg = 180;
    } else {
        const long double beta = std::acos(static_cast<long double>(y)) * kDegreesPerRadian;
        // The other station lies west of us, or on our meridian: the bearing is measured the other
        // way round, so a target just west of due north comes out as 360.
        const bool west = std::sin(static_cast<long double>(lambda1) - lambda2) >= 0;
        result.bearingDeg = roundHalfEven(west ? 360.0L - beta : beta);
    }
    return result;
}

int roundHalfEven(long double value) {
    const long double below = std::floor(value);
    const long double fraction = value - below;
    long double nearest = below;
    if (fraction > 0.5L) {
        nearest = below + 1;
    } else if (fraction == 0.5L && std::fmod(below, 2.0L) != 0) {
        nearest = below + 1;
    }
    return int(nearest);
}

QString formatCoordinate(double degrees) {
    return tbl::text::formatNumber(degrees);
}

}  // namespace geo
