#include <vector>

#include "fuzz_input.h"
#include "io/edi_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = fuzz::linesOf(fuzz::textOf(data, size));
    const std::vector<io::Finding> findings = io::checkEdi(lines);
    // Each finding names a line of the file or none, what it is about and why, in line order.
    int previous = 0;
    for (const io::Finding& finding : findings) {
        fuzz::check(finding.line >= previous && finding.line <= lines.size());
        fuzz::check(!finding.field.isEmpty() && !finding.message.isEmpty());
        fuzz::check(finding.qso >= -1 && finding.qso < lines.size());
        previous = finding.line;
    }
    // A robot refuses every file whose first line is not the format's mark.
    const QStringList fileLines = io::detail::fileLines(lines);
    if (fileLines.isEmpty() || fileLines.first() != QStringLiteral("[REG1TEST;1]")) {
        fuzz::check(io::refusedByRobot(findings));
    }
    return 0;
}
