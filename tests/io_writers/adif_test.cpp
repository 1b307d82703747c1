/*
 * Drives the ADIF writer with a generated log, encodes its lines to bytes and reads them back with
 * the parser from adif_check.h. Each record is checked against the format rules and then field by
 * field against the QSO row at the same index, so the writer must keep the order of the rows.
 * Smaller table tests cover the checker itself, the propagation codes and the QSL letters.
 */
#include <gtest/gtest.h>

#include <set>

#include "adif_check.h"
#include "fixtures.h"
#include "io/adif_writer.h"
#include "io/text_codec.h"

namespace {

using adif_check::AdifField;
using adif_check::AdifRecord;
using adif_check::parseAdif;
using adif_check::valueOf;

// Every band and every propagation mode of the program, bands ADIF has no name for here, rows
// without a band (empty, or 0 from an imported log), modes that ADIF has and has not, empty
// values, every mix of QSL letters, and remarks with Finnish letters and angle brackets.
io::SavedLog everyBandAndMode() {
    const std::optional<double> bands[] = {50,   144,   433,   1296, 2300,         3400,
                                           5670, 10000, 24000, 70,   std::nullopt, 0};
    const char* modes[] = {"", "SSB", "CW", "FM", "S.B", "cw", "USB"};
    const char* muodot[] = {"Aurora", "AuroraE", "EME", "Es", "Heard", "MS", "Tropo", "Sat", ""};
    const char* qsls[] = {"", "L", "H", "S", "SH", "SL", "HL", "LS"};
    // A remark of <EOR> shows whether lengths are right: with a declared length of 0 the parser
    // would take it for the end of the record. "Sää <hyvä>" must count as 10 single bytes, not the
    // 13 of its UTF-8 form.
    const char* remarks[] = {"", "Sää <hyvä>", "<EOR>", "a:b>c"};
    io::SavedLog log = fixtures::standardLog();
    log.qsos.clear();
    // The running index picks the cycled values, 12 bands by 9 propagation names giving 108 rows.
    // Row 10, for example, has band 144, AuroraE, mode FM, QSL letter H and the remark <EOR>.
    int i = 0;
    for (const auto& band : bands) {
        for (const char* muoto : muodot) {
            // Every fifth row has a null time, yet recordProblems wants a valid four-digit TIME_ON
            // from it too. The 30 seconds of the other rows must not reach the file.
            log.qsos.push_back({.Pvm = QDate(2001, 6, 1).addDays(i),
                                .Utc = (i % 5 == 0) ? QTime() : QTime(i % 24, (7 * i) % 60, 30),
                                .Kutsu = QStringLiteral("OH%1A").arg(i),
                                .Mode = modes[i % 7],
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
    // Fatal on a mismatch, because the loop uses one index for both lists and would otherwise pair
    // records with the wrong rows or run past the end.
    ASSERT_EQ(file->records.size(), log.qsos.size());

    std::set<QByteArray> bands;
    std::set<QByteArray> modes;
    for (size_t r = 0; r < file->records.size(); ++r) {
        const AdifRecord& record = file->records[r];
        const io::QsoValues& qso = log.qsos[r];
        SCOPED_TRACE("record " + std::to_string(r + 1));
        for (const std::string& problem : adif_check::recordProblems(record)) {
            ADD_FAILURE() << problem;
        }
        std::set<QByteArray> names;
        for (const AdifField& field : record) names.insert(field.name);
        for (const char* always :
             {"QSO_DATE", "TIME_ON", "CALL", "GRIDSQUARE", "QSL_SENT", "QSL_RCVD", "COMMENT"}) {
            EXPECT_TRUE(names.count(always)) << always;
        }
        EXPECT_EQ(valueOf(record, "CALL"), qso.Kutsu.toLatin1());
        // encodeLines adds CR LF, so dropping two bytes leaves the remark in the single-byte form
        // that the file holds.
        EXPECT_EQ(valueOf(record, "COMMENT").value_or(""), io::encodeLines({qso.Huom}).chopped(2));
        EXPECT_EQ(QDate::fromString(QString::fromLatin1(*valueOf(record, "QSO_DATE")),
                                    QStringLiteral("yyyyMMdd")),
                  qso.Pvm);

        // A row without a band has neither FREQ nor BAND; a band ADIF has no name for has FREQ.
        const bool withBand = qso.Band && *qso.Band != 0;
        EXPECT_EQ(names.count("FREQ"), withBand ? 1u : 0u);
        const auto band = valueOf(record, "BAND");
        if (band) {
            bands.insert(*band);
        } else {
            EXPECT_TRUE(!withBand || *qso.Band == 70);
        }
        // A mode ADIF does not know is left out rather than written as something else.
        const auto mode = valueOf(record, "MODE");
        // Of the modes above, the empty one, S.B and USB must leave MODE out, while cw counts as
        // known and must come out as CW.
        EXPECT_EQ(mode.has_value(), adif_check::isAdifMode(qso.Mode.toLatin1()))
            << qso.Mode.toStdString();
        if (mode) {
            EXPECT_EQ(*mode, qso.Mode.toUpper().toLatin1());
        }

        const auto propagation = valueOf(record, "PROP_MODE");
        if (propagation) {
            modes.insert(*propagation);
        } else {
            EXPECT_TRUE(qso.Muoto == "Heard" || qso.Muoto.isEmpty()) << qso.Muoto.toStdString();
        }
        EXPECT_EQ(names.count("RST_SENT"), qso.Rsta.isEmpty() ? 0u : 1u);
        EXPECT_EQ(names.count("RST_RCVD"), qso.Rsts.isEmpty() ? 0u : 1u);
    }
    // The parser upper-cases field names but not values, so the letter case of the band names is
    // checked here too. 433 gives 70cm, while 70 adds nothing to the set, being expected to carry
    // FREQ alone.
    EXPECT_EQ(bands, (std::set<QByteArray>{"6m", "2m", "70cm", "23cm", "13cm", "9cm", "6cm", "3cm",
                                           "1.25cm"}));
    EXPECT_EQ(modes, (std::set<QByteArray>{"AUR", "AUE", "EME", "ES", "MS", "TR", "SAT"}));
}

// The check itself: what the standard refuses in FREQ and MODE, and that both may be left out.
TEST(AdifCheck, RefusesAnEmptyOrZeroFrequencyAndAModeOutsideTheList) {
    // These three fields are enough for a record without problems, so each count below comes from
    // the fields added after them.
    const QByteArray head = "<QSO_DATE:8>20010603<TIME_ON:4>0905<CALL:5>OH1AA";
    const struct {
        QByteArray fields;
        size_t problems;
    } cases[] = {
        {"", 0},
        {"<BAND:2>2m<FREQ:3>144<MODE:3>SSB", 0},
        {"<FREQ:7>145.500<MODE:2>cw", 0},
        {"<FREQ:0>", 1},
        {"<FREQ:1>0", 1},
        {"<FREQ:3>0.0", 1},
        {"<MODE:0>", 1},
        {"<MODE:3>S.B", 1},
        {"<MODE:3>USB", 1},  // a submode of SSB, not a mode
        {"<BAND:4>70cm<FREQ:3>144", 1},
    };
    for (const auto& c : cases) {
        // The leading text makes the parser expect a header, which <EOH> must then close before
        // the first record.
        const QByteArray file = "Tiedosto\r\n<EOH>\r\n" + head + c.fields + "<EOR>\r\n";
        const std::vector<std::string> problems = adif_check::fileProblems(file);
        EXPECT_EQ(problems.size(), c.problems)
            << c.fields.toStdString() << ": " << (problems.empty() ? "" : problems.front());
    }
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
    // H means sent and S received; L gives R only when H is absent, so HL is Y. LHS shows that the
    // order of the letters does not matter.
    const struct {
        const char* qsl;
        const char* sent;
        const char* received;
    } cases[] = {{"", "N", "N"},   {"L", "R", "N"},  {"H", "Y", "N"},  {"S", "N", "Y"},
                 {"SH", "Y", "Y"}, {"SL", "R", "Y"}, {"HL", "Y", "N"}, {"LHS", "Y", "Y"}};
    for (const auto& c : cases) {
        io::SavedLog log = fixtures::standardLog();
        // With one row left, the last line written is that row's record.
        log.qsos.resize(1);
        log.qsos[0].Qsl = c.qsl;
        const QString record = io::adifLines(log).last();
        EXPECT_TRUE(record.contains(QStringLiteral("<QSL_SENT:1>%1<QSL_RCVD:1>%2<")
                                        .arg(QLatin1String(c.sent), QLatin1String(c.received))))
            << c.qsl << ": " << record.toStdString();
    }
}

}  // namespace
