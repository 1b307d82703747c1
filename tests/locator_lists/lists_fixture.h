#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <memory>
#include <ostream>

#include "db/kisadata.h"
#include "io/square_list.h"
#include "io/text_codec.h"
#include "locator_log.h"
#include "workdir.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace lists_test {

inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray expectedFile(const QString& name) {
    QFile file(QStringLiteral(TUISKURI_SOURCE_DIR "/tests/locator_lists/expected/") + name);
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << name.toStdString();
    return file.readAll();
}

// The file's bytes are the expected file's; otherwise the first line that differs is named.
inline void expectSameFile(const QByteArray& written, const QString& expectedName) {
    const QByteArray expected = expectedFile(expectedName);
    if (written == expected) return;
    const QStringList want = io::decodeLines(expected);
    const QStringList got = io::decodeLines(written);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = want.value(i, QStringLiteral("<none>"));
        const QString g = got.value(i, QStringLiteral("<none>"));
        if (w != g) {
            ADD_FAILURE() << expectedName.toStdString() << " line " << i + 1 << "\n expected: ["
                          << w.toStdString() << "]\n written:  [" << g.toStdString() << "]";
            return;
        }
    }
    ADD_FAILURE() << expectedName.toStdString() << ": the line ends or the code page differ";
}

// The range that the tests choose: after 3.5.2024 up to and including 1.6.2024.
inline io::SquareListChoice range144(bool bigSquares = true) {
    return {.band = "144",
            .from = QDate(2024, 5, 3),
            .to = QDate(2024, 6, 1),
            .bigSquares = bigSquares};
}

// The fixture log in a fresh working directory, opened on its newest contest (3) as the
// program opens, with the error box of the rules caught.
class LocatorLog : public ::testing::Test {
  protected:
    LocatorLog() {
        locator_log::write(dir.path());
        open();
    }
    void open() {
        data = std::make_unique<TKisadata>(dir.path());
        data->hooks.showError = [this](const QString& text) { errors << text; };
        data->Table1.last();
    }
    void close() { data.reset(); }

    // The QSO table in its normal view on contest 3's four QSOs.
    void expectNormalView() const {
        EXPECT_TRUE(data->qsoViewIsNormal());
        EXPECT_EQ(data->Table2.recordCount(), 4);
        EXPECT_FALSE(data->Table2.controlsDisabled());
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    QStringList errors;
};

}  // namespace lists_test
