/*
 * Translates between setting names and device names in both directions from one table, so a family
 * added there works both ways. The two numberings differ by the family's `first`.
 */
#include "keyer/port_names.h"

#include <array>

namespace keyer {

namespace {

struct Family {
    const char* name;    // the setting's prefix
    const char* device;  // the device file's prefix
    int first;           // the number of the setting's first port
    int count;
};

constexpr std::array<Family, 3> families{
    {{"Com", "ttyS", 1, 4}, {"USB", "ttyUSB", 0, 10}, {"ACM", "ttyACM", 0, 10}}};

}  // namespace

bool isParallelPort(const QString& portti) {
    return portti.startsWith(QLatin1Char('L'), Qt::CaseInsensitive);
}

QString serialDevice(const QString& portti) {
    for (const Family& family : families) {
        const QString prefix = QString::fromLatin1(family.name);
        if (!portti.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const QString digit = portti.mid(prefix.size());
        bool isNumber = false;
        const int number = digit.toInt(&isNumber);
        // The length test keeps out forms that toInt() would accept, such as "Com01", and numbers
        // of two digits.
        if (digit.size() != 1 || !isNumber) return {};
        if (number < family.first || number >= family.first + family.count) return {};
        // "Com3" gives 3 - 1 = 2, so "ttyS2"; "Com5" was turned away above, as 5 is not below 1 +
        // 4.
        return QString::fromLatin1(family.device) + QString::number(number - family.first);
    }
    return {};
}

QString portOfDevice(const QString& device) {
    for (const Family& family : families) {
        const QString prefix = QString::fromLatin1(family.device);
        if (!device.startsWith(prefix)) continue;
        const QString digits = device.mid(prefix.size());
        bool isNumber = false;
        const int number = digits.toInt(&isNumber);
        // Writing the number back must give the same text: "ttyUSB03" reads as 3, but "3" differs
        // from "03".
        if (!isNumber || digits != QString::number(number)) return {};
        if (number >= family.count) return {};
        return QString::fromLatin1(family.name) + QString::number(number + family.first);
    }
    return {};
}

}  // namespace keyer
