#include "fuzz_input.h"
#include "io/edi_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = fuzz::linesOf(fuzz::textOf(data, size));
    // The first line as the file ends it (its CR and anything after a Ctrl-Z are not part of it).
    const QStringList fileLines = io::detail::fileLines(lines);
    const bool marked = !fileLines.isEmpty() && fileLines.first() == QStringLiteral("[REG1TEST;1]");
    const auto outcome = fuzz::readChecked([&] { return io::readEdi(lines); }, lines.size());
    // Refused exactly when the first line is not the format's mark.
    fuzz::check((outcome == fuzz::Outcome::Refused) == !marked);
    return 0;
}
