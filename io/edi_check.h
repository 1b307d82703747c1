#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Checks a REG1TEST (EDI) file the way the contest robots do before they take a log in: the
// header keys they need, the form of every QSO line, and whether the points, the duplicate and
// new-square marks and the claimed totals agree with the lines. Plain text in, a list of
// findings out; nothing here opens a file or a window.
namespace io {

enum class Severity {
    Virhe,     // a robot refuses the log
    Varoitus,  // a robot takes the log in, but its result may differ from what the log claims
};

struct Finding {
    Severity severity{};
    int line{};       // 1-based line of the file; 0 for something the file lacks altogether
    QString field{};  // the header key ("PWWLo") or the QSO field ("lokaattori")
    QString message{};
    int qso = -1;  // 0-based place of the line among the file's QSO lines; -1 for other lines
};

// The lines of the file as decoded from Windows-1252 (a line may still end with the CR of a
// CR LF line end; a Ctrl-Z ends the file). The findings come in line order, those about the
// file as a whole first.
std::vector<Finding> checkEdi(const QStringList& lines);

// "virhe" or "varoitus".
QString severityText(Severity severity);
// One finding as a line of text: "rivi 42: virhe: QSO-rivin lokaattori 'KP2LE' ei ole
// kelvollinen"; a finding without a line begins with "tiedosto:".
QString findingText(const Finding& finding);
// Whether a robot refuses the log: some finding is a "virhe".
bool refusedByRobot(const std::vector<Finding>& findings);

}  // namespace io
