#include <algorithm>

#include "fuzz_input.h"
#include "io/other_readers.h"

// The first two bytes are the year typed in the year box (little-endian, signed), the rest is
// the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int year = std::int16_t(std::uint16_t(data[0] | (data[1] << 8)));
    const QString text = fuzz::textOf(data + 2, size - 2);
    // Records are the lines of a text with line ends, else runs of 80 characters.
    const qsizetype records = std::max(fuzz::linesOf(text).size(), text.size() / 80 + 1);
    fuzz::readChecked([&] { return io::readTessu(text, year); }, records);
    return 0;
}
