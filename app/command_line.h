#pragma once

// The program's commands without a window, on the tables of a working directory:
//   tuiskuri --export edi|txt|adi --contest N --output FILE [--dir DIR]
//   tuiskuri --import edi|raiku|tessu|lokkari|rastas FILE [--year YYYY] [--equipment NAME]
//            [--dir DIR]
//   tuiskuri --map kisa|kaikki|sat|BAND [--contest N] --png FILE [--dir DIR]
//   tuiskuri --help
// Messages are in Finnish; a failure is told on standard error and ends with a non-zero status.

// Whether the arguments ask for one of the commands (--export, --import, --map or --help) rather
// than the program's windows.
bool isCommandLine(int argc, char** argv);

// Runs the command and returns the exit status: 0 done, 1 the command failed, 2 the arguments
// were wrong. Creates its own QCoreApplication; no window is opened.
int runCommandLine(int argc, char** argv);
