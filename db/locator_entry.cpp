/*
 * Works out the distance and bearing between two locators and hands them to the place that asked.
 * The calculation runs in fixed steps: pick and check the locator for the source, show the
 * coordinates, calculate, then write the results by source. A calculation without a result still
 * writes, emptying the source's outputs, so false does not mean that nothing changed.
 */
#include "db/locator_entry.h"

#include "db/kisadata.h"
#include "geo/locator.h"

namespace {

QString coordinate(const QString& locator, geo::Coordinate which) {
    const auto value = geo::loc2deg(locator, which);
    return value ? geo::formatCoordinate(*value) : QString();
}

QString hookText(const std::function<QString()>& hook) {
    return hook ? hook() : QString();
}

}  // namespace

bool completeLocatorText(const QString& text) {
    // The size test comes first because at(5) needs six characters: "KP20L" fails on size, "KP20L
    // " on its blank.
    return text.size() >= 6 && text.at(5) != ' ';
}

bool lokaattorinselvitys(TKisadata& data, LocatorSource source, const QString& text) {
    Hooks& hooks = data.hooks;
    const QString windowOwn = hookText(hooks.valiOwnLocator);
    QString other;
    switch (source) {
        case LocatorSource::WindowOwn:
            if (!completeLocatorText(windowOwn)) return false;
            other = windowOwn;
            break;
        case LocatorSource::WindowOther:
            other = hookText(hooks.valiOtherLocator);
            if (!completeLocatorText(other)) return false;
            break;
        case LocatorSource::QsoRow:
        case LocatorSource::Echo:
            if (text.isEmpty()) return false;
            other = text;
            break;
    }
    // Set only after the checks above, so a refused locator leaves the previous source in place.
    data.locatorSource = source;
    if (hooks.setValiCoordinates) {
        hooks.setValiCoordinates(coordinate(windowOwn, geo::Coordinate::Latitude),
                                 coordinate(windowOwn, geo::Coordinate::Longitude),
                                 coordinate(other, geo::Coordinate::Latitude),
                                 coordinate(other, geo::Coordinate::Longitude));
    }

    const bool window = source == LocatorSource::WindowOwn || source == LocatorSource::WindowOther;
    // The window measures from its own locator, the row and echo sources from the contest's.
    const QString a = window ? windowOwn : data.Table1Wwl->asString();
    const QString b = window ? hookText(hooks.valiOtherLocator) : other;
    const auto result = geo::distanceBearing(a, b);
    const QString km = result ? QString::number(result->distanceKm) : QString();
    const QString degrees = result ? QString::number(result->bearingDeg) : QString();

    switch (source) {
        case LocatorSource::WindowOwn:
        case LocatorSource::WindowOther:
            if (hooks.setValiResult)
                hooks.setValiResult(result ? km + QStringLiteral(" km") : QString(), degrees);
            break;
        case LocatorSource::QsoRow:
            // The row is left in edit state; storing it is up to the caller.
            if (!data.Table2.editing()) data.Table2.edit();
            if (result) {
                data.Table2Qrb->setAsFloat(result->distanceKm);
            } else {
                data.Table2Qrb->clear();
            }
            Hooks::tell(hooks.setQtfEcho, degrees);
            break;
        case LocatorSource::Echo:
            Hooks::tell(hooks.setQrbEcho, km);
            Hooks::tell(hooks.setQtfEcho, degrees);
            break;
    }
    // Unlike the other outputs, this text keeps its last bearing when there is no result.
    if (result) Hooks::tell(hooks.setBearingText, degrees + QStringLiteral(" ast"));
    return bool(result);
}
