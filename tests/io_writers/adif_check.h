#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A reader of ADI files made from the ADIF 3.1.4 specification, independent of the writer:
// - a file that does not begin with "<" has a header, which ends with <EOH>;
// - a data specifier is <F:L> or <F:L:T> followed by L characters of data; F is case-insensitive;
// - a record is a run of data specifiers ending with <EOR>; text between specifiers is ignored.
// And the checks of a record's values against the standard's formats and enumerations.
namespace adif_check {

struct AdifField {
    QByteArray name{};  // upper case
    QByteArray value{};
    QByteArray following{};  // up to two bytes after the data
};
using AdifRecord = std::vector<AdifField>;
struct AdifFile {
    QByteArray preamble{};  // header text before its first data specifier
    AdifRecord header{};
    std::vector<AdifRecord> records{};
};

inline std::optional<AdifFile> parseAdif(const QByteArray& bytes, std::string* error) {
    AdifFile file;
    bool inHeader = !bytes.startsWith('<');
    AdifRecord record;
    qsizetype pos = 0;
    auto fail = [&](const std::string& what) {
        *error = what + " at byte " + std::to_string(pos);
        return std::nullopt;
    };
    const qsizetype first = bytes.indexOf('<');
    if (inHeader) file.preamble = bytes.left(first < 0 ? bytes.size() : first);
    while (true) {
        const qsizetype open = bytes.indexOf('<', pos);
        if (open < 0) break;
        const qsizetype close = bytes.indexOf('>', open);
        if (close < 0) return fail("unclosed tag");
        pos = open;
        const QByteArray tag = bytes.mid(open + 1, close - open - 1).toUpper();
        pos = close + 1;
        if (tag == "EOH") {
            if (!inHeader) return fail("<EOH> outside a header");
            inHeader = false;
            continue;
        }
        if (tag == "EOR") {
            if (inHeader) return fail("<EOR> in the header");
            file.records.push_back(record);
            record.clear();
            continue;
        }
        const QList<QByteArray> parts = tag.split(':');
        if (parts.size() < 2 || parts.size() > 3 || parts[0].isEmpty()) return fail("bad tag");
        bool ok = false;
        const qsizetype length = parts[1].toLongLong(&ok);
        if (!ok || length < 0 || parts[1].contains('-') || parts[1].contains('+')) {
            return fail("bad length");
        }
        if (pos + length > bytes.size()) return fail("data past the end");
        AdifField field{.name = parts[0],
                        .value = bytes.mid(pos, length),
                        .following = bytes.mid(pos + length, 2)};
        pos += length;
        (inHeader ? file.header : record).push_back(field);
    }
    if (inHeader) return fail("no <EOH>");
    if (!record.empty()) return fail("fields after the last <EOR>");
    return file;
}

inline std::optional<QByteArray> valueOf(const AdifRecord& record, const char* name) {
    std::optional<QByteArray> value;
    for (const AdifField& field : record) {
        if (field.name == name) value = field.value;
    }
    return value;
}

// Enumerations of ADIF 3.1.4. Bands with their edges in MHz.
inline const std::map<QByteArray, std::pair<double, double>> kBands = {
    {"2190M", {0.1357, 0.1378}}, {"630M", {0.472, 0.479}},  {"560M", {0.501, 0.504}},
    {"160M", {1.8, 2.0}},        {"80M", {3.5, 4.0}},       {"60M", {5.06, 5.45}},
    {"40M", {7.0, 7.3}},         {"30M", {10.1, 10.15}},    {"20M", {14.0, 14.35}},
    {"17M", {18.068, 18.168}},   {"15M", {21.0, 21.45}},    {"12M", {24.89, 24.99}},
    {"10M", {28.0, 29.7}},       {"8M", {40, 45}},          {"6M", {50, 54}},
    {"5M", {54.000001, 69.9}},   {"4M", {70, 71}},          {"2M", {144, 148}},
    {"1.25M", {222, 225}},       {"70CM", {420, 450}},      {"33CM", {902, 928}},
    {"23CM", {1240, 1300}},      {"13CM", {2300, 2450}},    {"9CM", {3300, 3500}},
    {"6CM", {5650, 5925}},       {"3CM", {10000, 10500}},   {"1.25CM", {24000, 24250}},
    {"6MM", {47000, 47200}},     {"4MM", {75500, 81000}},   {"2.5MM", {119980, 123000}},
    {"2MM", {134000, 149000}},   {"1MM", {241000, 250000}}, {"SUBMM", {300000, 7500000}},
};
inline const std::set<QByteArray> kModes = {
    "AM",     "ARDOP",   "ATV",  "CHIP",  "CLO",    "CONTESTI", "CW",     "DIGITALVOICE",
    "DOMINO", "DYNAMIC", "FAX",  "FM",    "FSK441", "FT8",      "HELL",   "ISCAT",
    "JT4",    "JT6M",    "JT9",  "JT44",  "JT65",   "MFSK",     "MSK144", "MT63",
    "OLIVIA", "OPERA",   "PAC",  "PAX",   "PKT",    "PSK",      "PSK2K",  "Q15",
    "QRA64",  "ROS",     "RTTY", "RTTYM", "SSB",    "SSTV",     "T10",    "THOR",
    "THRB",   "TOR",     "V4",   "VOI",   "WINMOR", "WSPR"};
inline const std::set<QByteArray> kPropagationModes = {
    "AS",       "AUE", "AUR", "BS",  "ECH", "EME", "ES", "F2",  "FAI", "GWAVE",
    "INTERNET", "ION", "IRL", "LOS", "MS",  "RPT", "RS", "SAT", "TEP", "TR"};
inline const std::set<QByteArray> kQslSent = {"Y", "N", "R", "Q", "I"};
inline const std::set<QByteArray> kQslRcvd = {"Y", "N", "R", "I"};  // V is import-only

// Whether a mode is in ADIF's list, as the standard reads enumerations: without regard to case.
inline bool isAdifMode(const QByteArray& mode) {
    return kModes.count(mode.toUpper()) > 0;
}

// What in a record breaks the standard; empty when nothing does. A record may leave out BAND,
// FREQ and MODE (a QSO without a band or with a mode ADIF has no name for), but a value it
// carries must be one of the standard's.
inline std::vector<std::string> recordProblems(const AdifRecord& record) {
    std::vector<std::string> problems;
    const auto problem = [&](const QByteArray& field, const std::string& what) {
        problems.push_back(field.toStdString() + ": " + what);
    };
    std::set<QByteArray> names;
    for (const AdifField& field : record) {
        if (!names.insert(field.name).second) problem(field.name, "twice");
        // The length matches when the data is followed directly by the next tag or the end of
        // the line, and holds no line end of its own.
        if (!field.following.startsWith('<') && field.following != "\r\n") {
            problem(field.name, "followed by " + field.following.toStdString());
        }
        if (field.value.contains('\r') || field.value.contains('\n'))
            problem(field.name, "line end");
    }

    const QDate date = QDate::fromString(
        QString::fromLatin1(valueOf(record, "QSO_DATE").value_or("")), QStringLiteral("yyyyMMdd"));
    if (!date.isValid() || date.year() < 1930) problem("QSO_DATE", "no date from 1930 on");
    const QByteArray time = valueOf(record, "TIME_ON").value_or("");
    if (time.size() != 4 || !QTime::fromString(QString::fromLatin1(time), "HHmm").isValid()) {
        problem("TIME_ON", "'" + time.toStdString() + "' is no HHMM");
    }

    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    const auto freq = valueOf(record, "FREQ");
    if (freq && (!number.match(QString::fromLatin1(*freq)).hasMatch() || freq->toDouble() <= 0)) {
        problem("FREQ", "'" + freq->toStdString() + "' is no frequency");
    }
    if (const auto band = valueOf(record, "BAND")) {
        const auto range = kBands.find(band->toUpper());
        if (range == kBands.end()) {
            problem("BAND", "'" + band->toStdString() + "' is no band");
        } else if (freq && (freq->toDouble() < range->second.first ||
                            freq->toDouble() > range->second.second)) {
            problem("FREQ", freq->toStdString() + " MHz is outside " + band->toStdString());
        }
    }
    if (const auto mode = valueOf(record, "MODE"); mode && !isAdifMode(*mode)) {
        problem("MODE", "'" + mode->toStdString() + "' is no mode");
    }
    if (const auto mode = valueOf(record, "PROP_MODE");
        mode && !kPropagationModes.count(mode->toUpper())) {
        problem("PROP_MODE", "'" + mode->toStdString() + "' is no propagation mode");
    }
    if (const auto sent = valueOf(record, "QSL_SENT"); sent && !kQslSent.count(sent->toUpper())) {
        problem("QSL_SENT", "'" + sent->toStdString() + "'");
    }
    if (const auto rcvd = valueOf(record, "QSL_RCVD"); rcvd && !kQslRcvd.count(rcvd->toUpper())) {
        problem("QSL_RCVD", "'" + rcvd->toStdString() + "'");
    }
    return problems;
}

// The problems of every record of a file, each prefixed with its record's number; a file that
// does not parse is one problem.
inline std::vector<std::string> fileProblems(const QByteArray& bytes) {
    std::string error;
    const auto file = parseAdif(bytes, &error);
    if (!file) return {error};
    std::vector<std::string> problems;
    for (size_t r = 0; r < file->records.size(); ++r) {
        for (const std::string& p : recordProblems(file->records[r])) {
            problems.push_back("record " + std::to_string(r + 1) + " " + p);
        }
    }
    return problems;
}

}  // namespace adif_check
