#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <set>

#include "fixtures.h"
#include "io/adif_writer.h"
#include "io/text_codec.h"

namespace {

// A reader of ADI files made from the ADIF 3.1.4 specification, independent of the writer:
// - a file that does not begin with "<" has a header, which ends with <EOH>;
// - a data specifier is <F:L> or <F:L:T> followed by L characters of data; F is case-insensitive;
// - a record is a run of data specifiers ending with <EOR>; text between specifiers is ignored.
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

std::optional<AdifFile> parseAdif(const QByteArray& bytes, std::string* error) {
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

std::optional<QByteArray> valueOf(const AdifRecord& record, const char* name) {
    std::optional<QByteArray> value;
    for (const AdifField& field : record) {
        if (field.name == name) value = field.value;
    }
    return value;
}

// Enumerations of ADIF 3.1.4. Bands with their edges in MHz.
const std::map<QByteArray, std::pair<double, double>> kBands = {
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
const std::set<QByteArray> kPropagationModes = {
    "AS",       "AUE", "AUR", "BS",  "ECH", "EME", "ES", "F2",  "FAI", "GWAVE",
    "INTERNET", "ION", "IRL", "LOS", "MS",  "RPT", "RS", "SAT", "TEP", "TR"};
const std::set<QByteArray> kQslSent = {"Y", "N", "R", "Q", "I"};
const std::set<QByteArray> kQslRcvd = {"Y", "N", "R", "I"};  // V is import-only

// Every band and every propagation mode of the program, bands ADIF has no name for here, empty
// values, every mix of QSL letters, and remarks with Finnish letters and angle brackets.
io::SavedLog everyBandAndMode() {
    const std::optional<double> bands[] = {50,   144,   433,   1296, 2300,        3400,
                                           5670, 10000, 24000, 70,   std::nullopt};
    const char* muodot[] = {"Aurora", "AuroraE", "EME", "Es", "Heard", "MS", "Tropo", "Sat", ""};
    const char* qsls[] = {"", "L", "H", "S", "SH", "SL", "HL", "LS"};
    const char* remarks[] = {"", "Sää <hyvä>", "<EOR>", "a:b>c"};
    io::SavedLog log = fixtures::standardLog();
    log.qsos.clear();
    int i = 0;
    for (const auto& band : bands) {
        for (const char* muoto : muodot) {
            log.qsos.push_back({.Pvm = QDate(2001, 6, 1).addDays(i),
                                .Utc = (i % 5 == 0) ? QTime() : QTime(i % 24, (7 * i) % 60, 30),
                                .Kutsu = QStringLiteral("OH%1A").arg(i),
                                .Mode = i % 4 == 0 ? "" : "SSB",
                                .Rsta = i % 3 == 0 ? "" : "59",
                                .Rsts = i % 2 == 0 ? "" : "57",
                                .Ohc = 91,
                                .Qra = i % 6 == 0 ? "" : "KP20LE",
                                .Pist = 10,
                                .Uusi = "",
                                .Tupla = "",
                                .Band = band,
                                .Muoto = muoto,
                                .Qrb = 10,
                                .Qsl = qsls[i % 8],
                                .Huom = QString::fromUtf8(remarks[i % 4])});
            ++i;
        }
    }
    return log;
}

TEST(Adif, EveryRecordReadsBackUnderTheStandard) {
    const io::SavedLog log = everyBandAndMode();
    const QByteArray bytes = io::encodeLines(io::adifLines(log));
    std::string error;
    const auto file = parseAdif(bytes, &error);
    ASSERT_TRUE(file) << error;

    EXPECT_TRUE(file->preamble.startsWith("This ADIF file created by Tuiskuri\r\n"));
    EXPECT_EQ(valueOf(file->header, "ADIF_VER"), "3.1.4");
    EXPECT_EQ(valueOf(file->header, "PROGRAMID"), "Tuiskuri");
    ASSERT_EQ(file->records.size(), log.qsos.size());

    std::set<QByteArray> bands;
    std::set<QByteArray> modes;
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    for (size_t r = 0; r < file->records.size(); ++r) {
        const AdifRecord& record = file->records[r];
        const io::QsoValues& qso = log.qsos[r];
        SCOPED_TRACE("record " + std::to_string(r + 1));
        std::set<QByteArray> names;
        for (const AdifField& field : record) {
            EXPECT_TRUE(names.insert(field.name).second) << "twice: " << field.name.toStdString();
            // The length matches when the data is followed directly by the next tag or the end
            // of the line, and holds no line end of its own.
            EXPECT_TRUE(field.following.startsWith('<') || field.following == "\r\n")
                << field.name.toStdString() << " followed by " << field.following.toStdString();
            EXPECT_FALSE(field.value.contains('\r') || field.value.contains('\n'));
        }
        for (const char* always : {"QSO_DATE", "TIME_ON", "CALL", "FREQ", "MODE", "GRIDSQUARE",
                                   "QSL_SENT", "QSL_RCVD", "COMMENT"}) {
            EXPECT_TRUE(names.count(always)) << always;
        }
        EXPECT_EQ(valueOf(record, "CALL"), qso.Kutsu.toLatin1());
        EXPECT_EQ(valueOf(record, "COMMENT").value_or(""), io::encodeLines({qso.Huom}).chopped(2));

        const QDate date = QDate::fromString(QString::fromLatin1(*valueOf(record, "QSO_DATE")),
                                             QStringLiteral("yyyyMMdd"));
        EXPECT_TRUE(date.isValid() && date.year() >= 1930);
        EXPECT_EQ(date, qso.Pvm);
        const QByteArray time = valueOf(record, "TIME_ON").value_or("");
        EXPECT_TRUE(time.size() == 4 &&
                    QTime::fromString(QString::fromLatin1(time), "HHmm").isValid())
            << time.toStdString();

        const auto band = valueOf(record, "BAND");
        const QByteArray freq = valueOf(record, "FREQ").value_or("");
        if (band) {
            bands.insert(*band);
            const auto range = kBands.find(band->toUpper());
            ASSERT_NE(range, kBands.end()) << band->toStdString();
            ASSERT_TRUE(number.match(QString::fromLatin1(freq)).hasMatch()) << freq.toStdString();
            const double mhz = freq.toDouble();
            EXPECT_TRUE(mhz >= range->second.first && mhz <= range->second.second)
                << freq.toStdString() << " MHz outside " << band->toStdString();
        } else {
            EXPECT_TRUE(!qso.Band || *qso.Band == 70);
        }
        if (!freq.isEmpty()) {
            EXPECT_TRUE(number.match(QString::fromLatin1(freq)).hasMatch()) << freq.toStdString();
        }

        const auto mode = valueOf(record, "PROP_MODE");
        if (mode) {
            modes.insert(*mode);
            EXPECT_TRUE(kPropagationModes.count(mode->toUpper())) << mode->toStdString();
        } else {
            EXPECT_TRUE(qso.Muoto == "Heard" || qso.Muoto.isEmpty()) << qso.Muoto.toStdString();
        }
        EXPECT_TRUE(kQslSent.count(valueOf(record, "QSL_SENT").value_or("").toUpper()));
        EXPECT_TRUE(kQslRcvd.count(valueOf(record, "QSL_RCVD").value_or("").toUpper()));
        EXPECT_EQ(names.count("RST_SENT"), qso.Rsta.isEmpty() ? 0u : 1u);
        EXPECT_EQ(names.count("RST_RCVD"), qso.Rsts.isEmpty() ? 0u : 1u);
    }
    EXPECT_EQ(bands, (std::set<QByteArray>{"6m", "2m", "70cm", "23cm", "13cm", "9cm", "6cm", "3cm",
                                           "1.25cm"}));
    EXPECT_EQ(modes, (std::set<QByteArray>{"AUR", "AUE", "EME", "ES", "MS", "TR", "SAT"}));
}

TEST(Adif, PropagationModesAreAdifCodes) {
    const struct {
        const char* muoto;
        const char* code;
    } cases[] = {{"Tropo", "TR"}, {"Aurora", "AUR"}, {"AuroraE", "AUE"},
                 {"EME", "EME"},  {"Es", "ES"},      {"MS", "MS"},
                 {"Sat", "SAT"},  {"Heard", ""},     {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(io::adifPropagationMode(c.muoto), c.code) << c.muoto;
}

TEST(Adif, QslLettersGiveSentAndReceived) {
    const struct {
        const char* qsl;
        const char* sent;
        const char* received;
    } cases[] = {{"", "N", "N"},   {"L", "R", "N"},  {"H", "Y", "N"},  {"S", "N", "Y"},
                 {"SH", "Y", "Y"}, {"SL", "R", "Y"}, {"HL", "Y", "N"}, {"LHS", "Y", "Y"}};
    for (const auto& c : cases) {
        io::SavedLog log = fixtures::standardLog();
        log.qsos.resize(1);
        log.qsos[0].Qsl = c.qsl;
        const QString record = io::adifLines(log).last();
        EXPECT_TRUE(record.contains(QStringLiteral("<QSL_SENT:1>%1<QSL_RCVD:1>%2<")
                                        .arg(QLatin1String(c.sent), QLatin1String(c.received))))
            << c.qsl << ": " << record.toStdString();
    }
}

}  // namespace
