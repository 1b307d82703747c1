#pragma once

// The program's commands without a window, on the tables of a working directory:
//   tuiskuri --export edi|txt|adi --contest N --output FILE [--dir DIR]
//   tuiskuri --export gcmwin [--dir DIR]
//   tuiskuri --export ruudut --band B --from D --to D [--isot|--kaikki] --output FILE [--dir DIR]
//   tuiskuri --import edi|raiku|tessu|lokkari|rastas FILE [--year YYYY] [--equipment NAME]
//            [--dir DIR]
//   tuiskuri --report loki --contest N --pdf FILE [--dir DIR]
//   tuiskuri --report ruudut --band B --from D --to D [--isot|--kaikki] --pdf FILE [--dir DIR]
//   tuiskuri --report tarrat-luvatut|tarrat-kaikki [--contest N] [--teksti TEXT] --pdf FILE
//            [--dir DIR]
//   tuiskuri --report oha-vhf-144|oha-uhf-432|oha-vhf --pdf FILE [--dir DIR]
//   tuiskuri --map kisa|kaikki|sat|BAND [--contest N] --png FILE [--dir DIR]
//   tuiskuri --check FILE.edi
//   tuiskuri --tilasto --from D --to D [--dir DIR]
//   tuiskuri --help
// Messages are in Finnish; a failure is told on standard error and ends with a non-zero status.

// Whether the arguments ask for one of the commands (--export, --import, --report, --map, --check,
// --tilasto or --help) rather than the program's windows.
bool isCommandLine(int argc, char** argv);

// Answers arguments that the windowed program does not take, once QApplication has taken its
// own options (-platform, -style, ...) out of argv: a Finnish message naming the first unknown
// one and the usage lines on standard error; returns the exit status 2. Call it only when
// arguments are left.
int refuseWindowArguments(int argc, char** argv);

// Runs the command and returns the exit status: 0 done, 1 the command failed, 2 the arguments
// were wrong. Creates its own application object (for a report one that draws, on the offscreen
// platform unless QT_QPA_PLATFORM names another); no window is opened.
int runCommandLine(int argc, char** argv);
