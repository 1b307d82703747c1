#include "fuzz_input.h"
#include "io/other_readers.h"

// The first two bytes are the year typed in the year box (little-endian, signed), the rest is
// the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int year = std::int16_t(std::uint16_t(data[0] | (data[1] << 8)));
    const QString text = fuzz::textOf(data + 2, size - 2);
    fuzz::readChecked([&] { return io::readTessu(text, year); }, text.size() / 80 + 1);
    return 0;
}
