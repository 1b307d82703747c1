// tuiskuri --map: the same drawing as the window's, written as a PNG picture, with the count and
// the squares outside the map on standard output.

#include <QFile>
#include "map_test.h"
#include "program_run.h"

namespace {

using map_test::addQsos;

using Outcome = ProgramRun;

// Holds no open tables itself: the rows are put into the files first, the program runs on the
// directory, and only windowPicture() opens the log, for as long as it draws.
class MapCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // Contest 3 has the higher number but the earlier date. The program run without --contest
        // is expected to draw contest 3, so the later date of contest 2 must not decide.
        app_test::addContest(dir, {2, "2024-06-04", "UHF-testi", "UHF-testi", "KP20LE", 0});
        app_test::addContest(dir, {3, "2024-05-07", "VHF-testi", "VHF-testi", "KP20LE", 0});
        addQsos(dir, {
                         {2, 1, "KP30AA", 433, "SAT"},
                         {2, 2, "IO91AA", 433},
                         {2, 3, "JO65HP", 5670},
                         {3, 1, "KP20LE"},
                         {3, 2, "KP20AA"},
                         {3, 3, "IO91WV"},
                         {3, 4, "KP1"},
                     });
    }

    // Every run writes to the same picture path; the extra arguments go last.
    Outcome map(const QString& what, QStringList more = {}) {
        return runProgram(QStringList{"--map", what, "--png", png(), "--dir", dir.path()} + more);
    }

    // The picture that the window shows for the choice, drawn here once the program has ended.
    QImage windowPicture(const locmap::MapRequest& request, int contest = 3) {
        TKisadata data(dir.path());
        // The choice "kisa" draws the contest that is current in Table1, so the row must be found
        // before drawing. For the other choices it makes no difference to the expected picture.
        EXPECT_TRUE(data.Table1.locate("Kisanumero", double(contest)));
        // A new picture for each call, so no colours remain from an earlier case.
        locmap::MapPicture picture;
        picture.draw(data, request);
        return picture.composed();
    }

    QString png() const { return dir.path("kartta.png"); }

    WorkDir dir;
};

TEST_F(MapCommand, DrawsEachChoiceAsTheWindowDoesAndPrintsTheCountAndTheOutsideSquares) {
    struct Case {
        QString what;
        QStringList more;
        locmap::MapRequest request;
        int contest;
        QString out;
    };
    // The number counts different squares, also those outside the map, while the names below it
    // come once for each QSO outside. In "kaikki" KP20, KP30, JO65, IO91 and KP1 make 5, and IO91
    // is printed twice for its two QSOs. KP1 is printed only for a band. A band without QSOs still
    // gives a picture, with 0 squares.
    const Case cases[] = {
        {"kisa", {}, {locmap::MapChoice::CurrentContest}, 3, "3 ruutua\nIO91\n"},
        {"kisa", {"--contest", "2"}, {locmap::MapChoice::CurrentContest}, 2, "3 ruutua\nIO91\n"},
        {"kaikki", {}, {locmap::MapChoice::AllQsos}, 3, "5 ruutua\nIO91\nIO91\n"},
        {"SAT", {}, {locmap::MapChoice::Satellite}, 3, "1 ruutua\n"},
        {"144", {}, {locmap::MapChoice::Band, 144}, 3, "3 ruutua\nIO91\nKP1\n"},
        {"5670", {}, {locmap::MapChoice::Band, 5670}, 3, "1 ruutua\n"},
        {"24000", {}, {locmap::MapChoice::Band, 24000}, 3, "0 ruutua\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.what + " " + c.more.join(' ')).toStdString());
        // Without this a run that wrote nothing could pass on the picture of the case before.
        QFile::remove(png());
        const Outcome outcome = map(c.what, c.more);
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
        const QImage written(png(), "PNG");
        ASSERT_EQ(written.size(), QSize(600, 600));
        // QImage's comparison also takes the pixel format into account, and a picture read from a
        // PNG need not come back in the format that was drawn.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
                  windowPicture(c.request, c.contest));
    }
}

// A pixel of the square's cell that the overlay leaves clear.
QPoint clearPixelOf(const char* square) {
    // The overlay covers the cells with its own drawing, so a fixed point in a cell could show
    // that instead of the cell's colour. The cell is searched row by row for the first fully
    // transparent pixel. The square must be one on the map, as its cell is used unchecked.
    const QImage overlay = locmap::MapPicture().overlay();
    const QRect inside = map_test::cellInterior(*geo::map::cellOf(square));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qAlpha(overlay.pixel(x, y)) == 0) return {x, y};
        }
    }
    ADD_FAILURE() << square << " is covered";
    return {};
}

TEST_F(MapCommand, PaintsTheCellsUnderTheOverlay) {
    // KP30 is lime because its only QSO is by satellite; KP20 and JO65 have ordinary QSOs and are
    // yellow, and KP28 has none and stays white.
    ASSERT_EQ(map("kaikki").status, 0);
    const QImage written(png(), "PNG");
    EXPECT_EQ(written.pixel(clearPixelOf("KP20")), locmap::kYellow);
    EXPECT_EQ(written.pixel(clearPixelOf("KP30")), locmap::kLime);
    EXPECT_EQ(written.pixel(clearPixelOf("JO65")), locmap::kYellow);
    EXPECT_EQ(written.pixel(clearPixelOf("KP28")), locmap::kWhite);
}

TEST_F(MapCommand, RefusesWrongCommandLinesAndWritesNothing) {
    struct Case {
        QStringList args;
        int status;
        QString message;
    };
    const QString png = this->png();
    const QString d = dir.path();
    // Status 2 is for arguments that are wrong in themselves or together. Status 1 is for those
    // well formed but impossible in this directory: a contest that does not exist, or a picture
    // name that the program keeps for its own file.
    const Case cases[] = {
        {{"--map", "432", "--png", png, "--dir", d},
         2,
         "tuiskuri: kartta \"432\" ei kelpaa; kartat ovat kisa, kaikki, sat ja bandit 50, 144, "
         "433, 1296, 2300, 3400, 5670, 10000 ja 24000\n"},
        {{"--map", "kisa", "--dir", d}, 2, "tuiskuri: --map tarvitsee valitsimen --png TIEDOSTO\n"},
        {{"--map", "kaikki", "--contest", "2", "--png", png, "--dir", d},
         2,
         "tuiskuri: valitsin --contest kuuluu vain kartalle kisa\n"},
        {{"--map", "kisa", "--export", "edi", "--png", png, "--dir", d},
         2,
         "tuiskuri: --map annetaan ilman valitsimia --export, --import ja --report\n"},
        {{"--map", "kisa", "--contest", "9", "--png", png, "--dir", d},
         1,
         "tuiskuri: kilpailua numero 9 ei ole; kuvaa ei tehty\n"},
        {{"--map", "kisa", "--png", dir.path("varmuus.txt"), "--dir", d},
         1,
         "tuiskuri: varmuus.txt on Tuiskurin varmuustiedosto; valitse toinen nimi\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome outcome = runProgram(c.args);
        EXPECT_EQ(outcome.status, c.status);
        // Only the beginning is compared, so further text after the message does not matter.
        EXPECT_TRUE(outcome.err.startsWith(c.message)) << outcome.err.toStdString();
        EXPECT_EQ(outcome.out, "");
        // The last case names varmuus.txt as its picture instead of kartta.png, so both names are
        // checked after every run.
        EXPECT_FALSE(QFile::exists(png));
        EXPECT_FALSE(QFile::exists(dir.path("varmuus.txt")));
    }
}

TEST_F(MapCommand, NeverWritesOverATableFile) {
    QFile table(dir.path("kisa.db"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // The whole table is read before the run and compared after it, as the status and message
    // alone would not show a file already overwritten.
    const QByteArray before = table.readAll();
    table.close();
    const Outcome outcome =
        runProgram({"--map", "kisa", "--png", dir.path("kisa.db"), "--dir", dir.path()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tuiskuri: kisa.db on Tuiskurin taulutiedosto; valitse toinen nimi\n");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll(), before);
}

// A square of ruudut.db whose pixel is on a line is told on standard error, once.
TEST_F(MapCommand, TellsASquareThatCannotBePainted) {
    // Must be done before the program starts, since the program reads the squares' points from
    // this file.
    app_test::sql(dir.path("ruudut.db"), "UPDATE ruudut SET X = 375, Y = 330 WHERE Ruutu = 'KP20'");
    const Outcome outcome = map("kisa");
    EXPECT_EQ(outcome.status, 0);
    // KP20 still counts among the 3 squares and is not listed as outside: it is on the map, only
    // its point is unusable.
    EXPECT_EQ(outcome.out, "3 ruutua\nIO91\n");
    // The whole of standard error is compared. Contest 3 has two QSOs in KP20, so a message for
    // each QSO would fail here.
    EXPECT_EQ(outcome.err,
              "tuiskuri: ruudut.db: ruudun KP20 piste (375, 330) ei ole kartan valkoisen ruudun "
              "sisällä; ruutua ei voi värittää kartalle\n");
    EXPECT_EQ(QImage(png(), "PNG").pixel(clearPixelOf("KP20")), locmap::kWhite);
}

}  // namespace
