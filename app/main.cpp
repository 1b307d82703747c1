#include "app/command_line.h"
#include "app/startup.h"

// With --export, --import or --help the program runs that command without a window. Otherwise
// it opens its windows; any argument that Qt does not take as its own is refused first.
int main(int argc, char** argv) {
    if (isCommandLine(argc, argv)) return runCommandLine(argc, argv);
    return runTuiskuri(argc, argv);
}
