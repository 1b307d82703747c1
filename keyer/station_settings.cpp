/*
 * Looks the settings up by field name in `Table3` at each call and keeps no copy; a field that is
 * not found gives a null value, so false or an empty text.
 */
#include "keyer/station_settings.h"

#include "db/kisadata.h"

namespace keyer {

namespace {

QVariant setting(const TKisadata& data, const char* name) {
    const tbl::Field* field = data.Table3.findField(QString::fromLatin1(name));
    return field ? field->value() : QVariant();
}

}  // namespace

PttSettings pttSettings(const TKisadata& data) {
    return {.tangentti = setting(data, "Tangentti").toBool(),
            .portti = setting(data, "Portti").toString()};
}

QVariant valiaika(const TKisadata& data) {
    return setting(data, "Valiaika");
}

}  // namespace keyer
