#include "fuzz_input.h"
#include "io/edi_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = fuzz::linesOf(fuzz::textOf(data, size));
    const QString mark = QStringLiteral("[REG1TEST;1]");
    const bool marked = !lines.isEmpty() && (lines.first() == mark || lines.first() == mark + '\r');
    const auto outcome = fuzz::readChecked([&] { return io::readEdi(lines); }, lines.size());
    // Refused exactly when the first line is not the format's mark.
    fuzz::check((outcome == fuzz::Outcome::Refused) == !marked);
    return 0;
}
