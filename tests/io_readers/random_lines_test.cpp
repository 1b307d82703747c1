// Every reader fed with its own fixture cut, changed and padded at random: only WrongFormat and
// ImportError may come out, and what comes out keeps to the rows-before-the-failing-line rule.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <random>

#include "io/edi_reader.h"
#include "io/other_readers.h"
#include "readers_support.h"

namespace {

using io::ImportedLog;
using readers_test::fixtureLines;
using readers_test::q;

constexpr int kCases = 3000;

class Mutator {
  public:
    Mutator(std::uint32_t seed, QString alphabet) : random_(seed), alphabet_(std::move(alphabet)) {}

    QStringList mutate(QStringList lines, bool keepFirstLine) {
        const int changes = pick(1, 4);
        for (int i = 0; i < changes; ++i) change(lines, keepFirstLine);
        return lines;
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    QChar anyChar() { return alphabet_.at(pick(0, int(alphabet_.size()) - 1)); }
    QString anyLine() {
        QString line;
        for (int n = pick(0, 90); n > 0; --n) line += anyChar();
        return line;
    }

    void change(QStringList& lines, bool keepFirstLine) {
        const int first = keepFirstLine && lines.size() > 1 ? 1 : 0;
        if (lines.size() <= first) {
            lines << anyLine();
            return;
        }
        const int at = pick(first, int(lines.size()) - 1);
        QString& line = lines[at];
        const int pos = pick(0, int(line.size()));
        switch (pick(0, 6)) {
            case 0:
                line.truncate(pos);
                break;
            case 1:
                if (pos < line.size()) line[pos] = anyChar();
                break;
            case 2:
                line.insert(pos, anyChar());
                break;
            case 3:
                lines.removeAt(at);
                break;
            case 4:
                if (lines.size() < 60) lines.insert(at, lines[at]);
                break;
            case 5:
                if (lines.size() < 60) lines.insert(at, anyLine());
                break;
            default:
                lines = lines.mid(0, at);
                break;
        }
    }

    std::mt19937 random_;
    QString alphabet_;
};

// The rows of a read log: each from a later line than the one before, none past the end.
void expectRowsInFileOrder(const ImportedLog& log, qsizetype lastLine, const QString& input) {
    int previous = 0;
    for (const io::ImportedQso& row : log.qsos) {
        EXPECT_GT(row.line, previous) << input.toStdString();
        EXPECT_LE(row.line, lastLine) << input.toStdString();
        previous = row.line;
    }
}

struct ReaderCase {
    const char* name{};
    const char* fixture{};
    // Reads the lines; gives the number of the last line (Tessu: record) there is.
    std::function<ImportedLog(const QStringList&, qsizetype& lastLine)> read{};
    // Every line (record) before a failing one is a row, from the first (Tessu: the second).
    int firstRow{};
};

TEST(RandomLines, NoReaderThrowsAnythingElseAndTheRowsBeforeAFailureStay) {
    const QString letters = q("0123456789 ;.,[]=-/ABCDEFGHKLMNOPQRSTUVWXYZabcdfgksäÅ€\t");
    const QString control = letters + QChar(0x1A) + QLatin1Char('\r');
    const ReaderCase readers[] = {
        {"Raiku", "kesakisa.asc",
         [](const QStringList& lines, qsizetype& last) {
             last = lines.size();
             return io::readRaiku(lines);
         },
         1},
        {"Lokkari", "heinakisa.log",
         [](const QStringList& lines, qsizetype& last) {
             last = lines.size();
             return io::readLokkari(lines);
         },
         1},
        {"Rastas", "torstai.log",
         [](const QStringList& lines, qsizetype& last) {
             // The contest date is on line 4, also in a file that ends before it.
             last = std::max<qsizetype>(lines.size(), 4);
             return io::readRastas(lines);
         },
         0},
        {"Tessu", "syyskisa.tes",
         [](const QStringList& lines, qsizetype& last) {
             // Records are lines, or in a text without line ends runs of 80 characters.
             const QString text = lines.join(q("\r\n"));
             last = std::max<qsizetype>(lines.size(), text.size() / 80 + 1);
             return io::readTessu(text, 2001);
         },
         2},
    };
    std::uint32_t seed = 1;
    for (const ReaderCase& reader : readers) {
        SCOPED_TRACE(reader.name);
        Mutator mutator(seed++, control);
        const QStringList fixture = reader.fixture == QLatin1String("syyskisa.tes")
                                        ? readers_test::fixtureText(reader.fixture).split(q("\r\n"))
                                        : fixtureLines(reader.fixture);
        for (int n = 0; n < kCases; ++n) {
            const QStringList lines = mutator.mutate(fixture, false);
            const QString input = lines.join(QLatin1Char('\n'));
            qsizetype last = 0;
            try {
                const ImportedLog log = reader.read(lines, last);
                expectRowsInFileOrder(log, last, input);
            } catch (const io::ImportError& e) {
                EXPECT_GE(e.line(), 1) << input.toStdString();
                EXPECT_LE(e.line(), last) << input.toStdString();
                expectRowsInFileOrder(e.partial(), e.line() - 1, input);
                if (reader.firstRow > 0 && e.line() >= reader.firstRow) {
                    EXPECT_EQ(e.partial().qsos.size(), size_t(e.line() - reader.firstRow))
                        << input.toStdString();
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what() << " from " << input.toStdString();
            }
        }
    }
}

// Lines after the one with "QSORecords" that do not begin with "[", are longer than 10 and hold
// something besides ";" and blanks.
size_t qsoLinesOf(const QStringList& lines) {
    static const QRegularExpression separatorsOnly(QStringLiteral("^[;\\s]*$"));
    size_t count = 0;
    bool records = false;
    for (const QString& line : lines) {
        if (!records) {
            records = line.contains(q("QSORecords"));
        } else if (!line.startsWith(QLatin1Char('[')) && line.size() > 10 &&
                   !separatorsOnly.match(line).hasMatch()) {
            ++count;
        }
    }
    return count;
}

TEST(RandomLines, TheEdiReaderReadsEveryQsoLineOrNamesTheOneItCannot) {
    // No CR and no Ctrl-Z, which end a line or the file before the count here sees it.
    Mutator mutator(7, q("0123456789 ;.,[]=-/ABCDEFGHKLMNOPQRSTUVWXYZabcdfgksäÅ€\t"));
    const QStringList fixture = fixtureLines("tuiskuri_vhf.edi");
    for (int n = 0; n < kCases; ++n) {
        const QStringList lines = mutator.mutate(fixture, n % 10 != 0);
        const QString input = lines.join(QLatin1Char('\n'));
        const bool marked = !lines.isEmpty() && lines.first() == q("[REG1TEST;1]");
        try {
            const ImportedLog log = io::readEdi(lines);
            EXPECT_TRUE(marked) << input.toStdString();
            EXPECT_EQ(log.qsos.size(), qsoLinesOf(lines)) << input.toStdString();
            expectRowsInFileOrder(log, lines.size(), input);
        } catch (const io::WrongFormat&) {
            EXPECT_FALSE(marked) << input.toStdString();
        } catch (const io::ImportError& e) {
            EXPECT_TRUE(marked);
            EXPECT_GE(e.line(), 2) << input.toStdString();
            EXPECT_LE(e.line(), lines.size()) << input.toStdString();
            // The rows kept are those of every QSO line before the failing one.
            EXPECT_EQ(e.partial().qsos.size(), qsoLinesOf(lines.mid(0, e.line() - 1)))
                << input.toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << " from " << input.toStdString();
        }
    }
}

}  // namespace
