/*
 * Feeds the fuzzer's bytes as lines to readRaiku; readChecked aborts when a promise is broken.
 */
#include "fuzz_input.h"
#include "io/other_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = fuzz::linesOf(fuzz::textOf(data, size));
    fuzz::readChecked([&] { return io::readRaiku(lines); }, lines.size());
    return 0;
}
