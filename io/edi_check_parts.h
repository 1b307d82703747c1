#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "db/contest_type.h"
#include "io/edi_check.h"

// The parts of the EDI check that its files share: io/edi_check.cpp (the header),
// io/edi_check_lines.cpp (the QSO lines) and io/edi_check_totals.cpp (the claimed totals).
namespace io::edi_check {

// The findings as they are made, each with its severity.
class Findings {
  public:
    void virhe(int line, const QString& field, const QString& message, int qso = -1) {
        list_.push_back({Severity::Virhe, line, field, message, qso});
    }
    void varoitus(int line, const QString& field, const QString& message, int qso = -1) {
        list_.push_back({Severity::Varoitus, line, field, message, qso});
    }
    std::vector<Finding>& list() { return list_; }

  private:
    std::vector<Finding> list_;
};

// What the header says that the QSO lines are held against. A value that the header lacks or
// gives in a wrong form (found by the header check) is left empty, and the checks that need it
// are not made.
struct LineRules {
    QDate start{};         // TDate
    QDate end{};           // TDate, not before start
    QString ownLocator{};  // PWWLo, upper case
    double band = 0;       // the program's band that PBand names; 0 for a band it does not keep
    const ContestType* type = nullptr;  // the contest type that a log of the band is read as
};

// A QSO line and its 1-based line number in the file.
struct QsoLine {
    int number{};
    QString text{};
};

// What the QSO lines add up to.
struct LineSums {
    int lines = 0;
    int markedDuplicates = 0;      // lines with the mark "D"
    std::optional<qint64> points;  // the points fields added up; none when one is no number
    int squares = 0;               // different squares on lines that are no duplicates
    int exchanges = 0;             // different received exchanges on lines that are no duplicates
};

// Checks every QSO line, and the marks and points of each against the lines before it.
LineSums checkQsoLines(const std::vector<QsoLine>& lines, const LineRules& rules,
                       Findings& findings);

// A header key's value and its 1-based line.
struct HeaderValue {
    int line{};
    QString value{};
};
// The value of a header key; none when the key is missing or has no value.
using HeaderLookup = std::function<std::optional<HeaderValue>(const char* key)>;

// The claimed totals against the lines' sums: CQSOs, CQSOP, CWWLs with CWWLB, CExcs with CExcB
// where exchanges score, CDXCs with CDXCB and CToSc.
void checkTotals(const HeaderLookup& header, const LineSums& sums, Findings& findings);

// Whether the text has the form of a call sign: a prefix of a letter and up to two more
// characters (or a digit and one or two letters), a number, a suffix that ends with a letter,
// and up to two parts of one to six letters or digits before or after it, each set off by "/"
// ("OH/DL1ABC", "OH2AAA/P", "9A1A/MM"); 3 to 14 characters in all. Letters of either case.
bool isCallSign(const QString& text);

// A value as the findings show it: 'KP2LE'.
inline QString quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// "a;b;c" with exactly `count` whole numbers of digits only; none for anything else.
std::optional<std::vector<qint64>> wholeNumbers(const QString& text, int count);

}  // namespace io::edi_check
