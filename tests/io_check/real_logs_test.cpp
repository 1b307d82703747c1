// The contest logs of a 2016 VHF/UHF contest as their programs wrote them, checked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "io/edi_check.h"
#include "io/text_codec.h"
#include "platform/table/cp1252.h"
#include "testdata.h"

namespace {

QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return io::decodeLines(file.readAll());
}

TEST(RealEdiLogs, EveryFileIsCheckedAndItsFindingsRecorded) {
    const QDir dir = testdata::folder("edi");
    if (!testdata::present(dir)) return;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    QFile report(QStringLiteral(REAL_LOG_FINDINGS));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&report);
    for (const QString& name : names) {
        const QStringList lines = fileLines(dir.filePath(name));
        const std::vector<io::Finding> findings = io::checkEdi(lines);
        out << "== " << name << ": " << findings.size() << "\n";
        for (const io::Finding& f : findings) out << io::findingText(f) << "\n";
    }
}

}  // namespace
