#include <algorithm>

#include "fuzz_input.h"
#include "io/other_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = fuzz::linesOf(fuzz::textOf(data, size));
    // The contest date is on line 4, also in a file that ends before it.
    fuzz::readChecked([&] { return io::readRastas(lines); }, std::max<qsizetype>(lines.size(), 4));
    return 0;
}
