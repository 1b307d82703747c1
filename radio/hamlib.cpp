/*
 * Hands out one shared table of Hamlib's functions, built on first use from a replaceable file
 * name.
 */
#include "radio/hamlib.h"

namespace radio {

namespace {

QByteArray& hamlibFile() {
    static QByteArray file("libhamlib.so.4");
    return file;
}

}  // namespace

const Hamlib& hamlib() {
    // The library precedes the table, which is resolved from it; if opening throws, the next call
    // tries again.
    static loader::OnDemandLibrary library(
        hamlibFile(), QStringLiteral("Radion ja roottorin ohjaus"), QStringLiteral("libhamlib4"));
    static const Hamlib functions(library);
    return functions;
}

void useHamlibFile(const QByteArray& file) {
    hamlibFile() = file;
}

}  // namespace radio
