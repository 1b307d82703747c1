// The program's own REG1TEST files checked as a robot checks them: what the logging computes
// (distances, points, marks, totals) and what the writer writes agree with the check.
#include "commands_fixture.h"
#include "io/edi_check.h"
#include "io/save_log.h"
#include "io/text_codec.h"

namespace {

using commands_test::Commands;
using commands_test::fileBytes;
using commands_test::u;

class SaveCheck : public Commands {
  protected:
    // A contest of the type over midnight, every QSO with its reports and locator, logged from
    // the entry line; then a duplicate typed into the grid with real-time entry on, which
    // stamps it with the time of day.
    void loggedContest(const QString& type) {
        data->Table1.append();
        data->Table1Kisanimi->setAsString(type);
        data->Table1Tyyppi->setAsString(type);
        data->Table1Mode->setAsString("SSB");
        data->Table1Section->setAsString("Yleinen");
        data->Table1Pvm->setAsDate(QDate(2001, 6, 3));
        data->Table1.post();
        const PendingQso qsos[] = {
            {"OH1AA", "3.6.2001", "18:05", "SSB", "59", "57", "91", "KP10AB"},
            {"OH3BB/P", "3.6.2001", "18:30", "CW", "599", "579", "837", "KP21CD"},
            {"OH6EE", "3.6.2001", "19:30", "SSB", "59", "59", "", "KP21AA"},   // a worked square
            {"OH2ZZ", "3.6.2001", "23:59", "FM", "59", "59", "91", "KP20LF"},  // 5 km
            {"ES1DD", "4.6.2001", "00:10", "SSB", "55", "53", "", "KO29JK"},   // after midnight
        };
        for (const PendingQso& qso : qsos) ASSERT_EQ(logQso(*data, qso), LogResult::Stored);
        tbl::Table& rows = data->Table2;
        data->hooks.reaali = [] { return true; };
        rows.append();
        data->Table2Kutsu->setAsString("OH1AA");
        rows.checkBrowseMode();
        ASSERT_EQ(data->Table2Tupla->asString(), "D");
        rows.edit();
        data->Table2Rsta->setAsString("59");
        data->Table2Rsts->setAsString("59");
        data->Table2Qra->setAsString("KP10AB");
        rows.post();
    }

    std::vector<io::Finding> savedAndChecked() {
        const QString path = dir.path("loki.edi");
        io::saveLog(*data, path, 1);
        return io::checkEdi(io::decodeLines(fileBytes(path)));
    }
};

TEST_F(SaveCheck, TheLogOfEveryOneBandContestTypeChecksClean) {
    for (const char* type : {"VHF-testi", "50 MHz testi", "1,3 GHz-testi", "UHF-testi",
                             "UHF-torstaitesti", "Gigatesti (2GHz-)"}) {
        SCOPED_TRACE(type);
        loggedContest(u(type));
        ASSERT_EQ(data->Table2.recordCount(), 6);
        for (const io::Finding& finding : savedAndChecked()) {
            ADD_FAILURE() << io::findingText(finding).toStdString();
        }
    }
}

// A QSO without reports or a locator is one that a robot does not count: the check says so of
// the lines that the operator left so.
TEST_F(SaveCheck, WhatTheOperatorLeftOutIsTold) {
    vhfContest();  // its two last rows without reports, the last one without a locator too
    QStringList told;
    for (const io::Finding& finding : savedAndChecked()) {
        EXPECT_EQ(finding.severity, io::Severity::Varoitus);
        told << QString::number(finding.line) + ' ' + finding.field;
    }
    EXPECT_EQ(told,
              QStringList({"44 lähetetty raportti", "44 vastaanotettu raportti",
                           "45 lähetetty raportti", "45 vastaanotettu raportti", "45 lokaattori"}));
}

// One file holds one band. The microwave contest writes its rows of every band under
// "PBand=432 MHz", so a robot scores them all as 432 MHz QSOs: the check tells of each line
// whose band factor makes its points differ.
TEST_F(SaveCheck, AMicrowaveLogOnSeveralBandsIsScoredAsTheBandItsHeaderNames) {
    loggedContest(u("Mikroaaltotesti"));
    tbl::Table& rows = data->Table2;
    rows.first();
    rows.edit();
    data->Table2Band->setAsFloat(10000);  // 162 km at five points a kilometre
    rows.post();
    std::vector<io::Finding> findings = savedAndChecked();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(io::findingText(findings[0]),
              u("rivi 40: varoitus: QSO-rivin pisteet ovat 810, mutta 162 km:n etäisyydestä "
                "KP20LE–KP10AB lasketaan 162"));
}

}  // namespace
