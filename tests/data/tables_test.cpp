// The delivered table files as the build makes them: structure, versions and initial content.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "sqlite_reader.h"

namespace tables_test {
namespace {

// The type is the declared text, compared letter for letter, so VARCHAR(20) and VARCHAR(30) differ
// even though SQLite enforces neither length.
struct ColumnDef {
    std::string name;
    std::string type;
};

// The table name serves three purposes: file name, SQL table name and test name suffix. The order
// of the columns matters, that of the indexes does not.
struct TableCase {
    std::string table;
    std::vector<ColumnDef> columns;
    // Each index as "name [unique] (column collation, ...)".
    std::vector<std::string> indexes;
    friend void PrintTo(const TableCase& c, std::ostream* out) { *out << c.table; }
};

// The list is built on the first call, because the suite instantiation below may ask for it while
// static objects are still being initialised.
const std::vector<TableCase>& tableCases() {
    static const std::vector<TableCase> cases = {
        {"kisa",
         {{"Kisanumero", "FLOAT"},
          {"Pvm", "DATE"},
          {"Kisanimi", "VARCHAR(50)"},
          {"Tyyppi", "VARCHAR(20)"},
          {"Mode", "VARCHAR(5)"},
          {"Section", "VARCHAR(10)"},
          {"Kuntia", "FLOAT"},
          {"Ruutuja", "FLOAT"},
          {"Points", "FLOAT"},
          {"Kuntapoints", "FLOAT"},
          {"Ruutupoints", "FLOAT"},
          {"Totalpoints", "FLOAT"},
          {"Bestqrb", "FLOAT"},
          {"Betqrbst", "VARCHAR(10)"},
          {"Call", "VARCHAR(20)"},
          {"Wwl", "VARCHAR(20)"},
          {"Kokoonpano", "VARCHAR(30)"}},
         {"Table1Index1 unique (Kisanumero BINARY)", "paivays (Pvm NOCASE)",
          "kisatyyppi (Tyyppi BINARY)", "call (Call BINARY)", "pvm (Pvm BINARY)",
          "kisanimi (Kisanimi BINARY)", "tyyppi (Tyyppi BINARY)",
          "totalpoints (Totalpoints BINARY)"}},
        {"kisarivi",
         {{"Kisanumero", "FLOAT"}, {"Kusonumero", "FLOAT"}, {"Utc", "TIME"},
          {"Utcloppu", "TIME"},    {"Qra", "VARCHAR(6)"},   {"Kutsu", "VARCHAR(10)"},
          {"Pvm", "DATE"},         {"Mode", "VARCHAR(5)"},  {"Rsta", "VARCHAR(4)"},
          {"Rsts", "VARCHAR(4)"},  {"Qrb", "FLOAT"},        {"Pist", "FLOAT"},
          {"Band", "FLOAT"},       {"Ohc", "FLOAT"},        {"Qth", "VARCHAR(20)"},
          {"Huom", "VARCHAR(50)"}, {"Qsl", "VARCHAR(10)"},  {"Uusi", "VARCHAR(1)"},
          {"Tupla", "VARCHAR(1)"}, {"Qte", "FLOAT"},        {"Muoto", "VARCHAR(6)"}},
         {"Table2Index1 unique (Kisanumero BINARY, Kusonumero BINARY)",
          "kunnat (Band NOCASE, Pvm NOCASE, Ohc NOCASE)",
          "workitut (Muoto NOCASE, Pvm NOCASE, Qra NOCASE)", "quuasal (Qsl NOCASE)",
          "kunta (Ohc NOCASE)", "pisteet (Pist NOCASE)", "saaturst (Rsts NOCASE)",
          "annetturst (Rsta NOCASE)", "paivays (Pvm NOCASE)", "call (Kutsu NOCASE)",
          "kello (Utc NOCASE)", "matka (Qrb NOCASE)", "loka (Qra NOCASE)"}},
        {"asema",
         {{"Tunnus", "VARCHAR(10)"},     {"Operaattori", "VARCHAR(50)"},
          {"Lahiosoite", "VARCHAR(50)"}, {"Osoite", "VARCHAR(50)"},
          {"Kunta", "VARCHAR(50)"},      {"Kuntanumero", "FLOAT"},
          {"Lokaattori", "VARCHAR(6)"},  {"Hasl", "FLOAT"},
          {"Longitudi", "VARCHAR(10)"},  {"Latitudi", "VARCHAR(10)"},
          {"Tx", "VARCHAR(20)"},         {"Txpa", "VARCHAR(20)"},
          {"Rx", "VARCHAR(20)"},         {"Ant", "VARCHAR(20)"},
          {"Vfo", "VARCHAR(20)"},        {"Output", "FLOAT"},
          {"Firstrf", "VARCHAR(20)"},    {"Hagl", "FLOAT"},
          {"Raosr1", "VARCHAR(50)"},     {"Raosr2", "VARCHAR(50)"},
          {"Oprc", "VARCHAR(10)"},       {"Oosr2", "VARCHAR(50)"},
          {"Pn", "VARCHAR(20)"},         {"Kotip", "VARCHAR(30)"},
          {"Maa", "VARCHAR(20)"},        {"Puh", "VARCHAR(20)"},
          {"Kbbs", "VARCHAR(20)"},       {"Gmt", "TIME"},
          {"Valiaika", "FLOAT"},         {"Tangentti", "BOOLEAN"},
          {"Kolumnit", "FLOAT"},         {"Ylamarginaali", "FLOAT"},
          {"Vasenmarginaali", "FLOAT"},  {"Korkeus", "FLOAT"},
          {"Alamarginaali", "FLOAT"},    {"Oikeamarginaali", "FLOAT"},
          {"Portti", "VARCHAR(4)"},      {"Valinta1", "FLOAT"},
          {"Valinta2", "FLOAT"},         {"Valinta3", "FLOAT"},
          {"Valinta4", "FLOAT"}},
         {}},
        {"ruudut", {{"Ruutu", "VARCHAR(4)"}, {"X", "FLOAT"}, {"Y", "FLOAT"}}, {}},
        {"kunnat", {{"Kuntanumero", "FLOAT"}, {"Kunta", "VARCHAR(30)"}}, {}},
        {"varustus",
         {{"Kokoonpano", "VARCHAR(30)"},
          {"Kutsu", "VARCHAR(20)"},
          {"Lokaattori", "VARCHAR(6)"},
          {"Hasl", "FLOAT"},
          {"Hagl", "FLOAT"},
          {"Osr1", "VARCHAR(50)"},
          {"Osr2", "VARCHAR(50)"},
          {"Kunta", "VARCHAR(30)"},
          {"Tx", "VARCHAR(30)"},
          {"Txpw", "VARCHAR(30)"},
          {"Rx", "VARCHAR(30)"},
          {"Ant", "VARCHAR(30)"},
          {"Long", "VARCHAR(30)"},
          {"Lat", "VARCHAR(30)"},
          {"Kuntanumero", "FLOAT"}},
         {}},
    };
    return cases;
}

// std::get throws when the value has another storage class, so a NULL or a number where text is
// due fails the test instead of being converted.
std::string text(const Value& v) {
    return std::get<std::string>(v);
}
long long integer(const Value& v) {
    return std::get<long long>(v);
}

class DeliveredTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(DeliveredTable, HasTheFieldsInFileOrderWithTheirTypesAndNoConstraints) {
    const TableCase& c = GetParam();
    Reader db(tableFile(c.table));
    const auto info = db.rows(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {c.table});
    // The loop indexes both lists with the same i, so a difference in length has to end the test
    // here.
    ASSERT_EQ(info.size(), c.columns.size());
    for (std::size_t i = 0; i < info.size(); ++i) {
        SCOPED_TRACE(c.table + " column " + std::to_string(i));
        EXPECT_EQ(text(info[i][0]), c.columns[i].name);
        EXPECT_EQ(text(info[i][1]), c.columns[i].type);
        EXPECT_EQ(integer(info[i][2]), 0) << "NOT NULL";
        // Value{} is the monostate, meaning that the column has no default at all. A default of 0
        // or of an empty string would be reported as text and fail.
        EXPECT_EQ(info[i][3], Value{}) << "DEFAULT";
        EXPECT_EQ(integer(info[i][4]), 0) << "the key is an index, not a PRIMARY KEY clause";
    }
}

TEST_P(DeliveredTable, HasExactlyItsIndexesWithTheirColumnsAndCollations) {
    const TableCase& c = GetParam();
    Reader db(tableFile(c.table));
    std::vector<std::string> actual;
    for (const auto& index :
         db.rows("SELECT name, \"unique\" FROM pragma_index_list(?)", {c.table})) {
        // Builds the same notation as the expected list. For kisarivi's unique index on two
        // columns the result is "Table2Index1 unique (Kisanumero BINARY, Kusonumero BINARY)".
        std::string described = text(index[0]) + (integer(index[1]) ? " unique (" : " (");
        // The xinfo variant is used because it reports collations. It also lists the rowid that
        // SQLite appends to an index, and key = 1 filters that out; seqno puts the columns in
        // index order.
        const auto keys = db.rows(
            "SELECT name, coll, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno",
            {index[0]});
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k > 0) described += ", ";
            described += text(keys[k][0]) + " " + text(keys[k][1]);
            // No expected string contains DESC, so a descending column shows up as a mismatch.
            if (integer(keys[k][2])) described += " DESC";
        }
        actual.push_back(described + ")");
    }
    std::vector<std::string> expected = c.indexes;
    // The order in which SQLite lists indexes is not part of the check, so both sides are sorted.
    // Comparing whole lists also catches extra indexes, such as the automatic one SQLite makes for
    // a UNIQUE clause.
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(actual, expected);
}

TEST_P(DeliveredTable, IsAFinishedVersionOneFileHoldingOnlyItsOwnTable) {
    const TableCase& c = GetParam();
    const auto file = tableFile(c.table);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal")) << "unfinished write";
    Reader db(file);
    // Both the version and write-ahead logging are recorded in the database file itself, so these
    // queries see what the file was left with. A damaged file can make integrity_check return
    // several rows, in which case value throws and the test fails as well.
    EXPECT_EQ(db.value("PRAGMA user_version"), Value{1LL});
    EXPECT_EQ(db.value("PRAGMA journal_mode"), Value{std::string("delete")});
    EXPECT_EQ(db.value("PRAGMA integrity_check"), Value{std::string("ok")});
    // Indexes have entries in sqlite_schema too, hence the filter on type. SQLite's own helper
    // tables, such as sqlite_stat1 left by ANALYZE, would be counted and fail the test.
    const auto tables = db.rows("SELECT name FROM sqlite_schema WHERE type IN ('table', 'view')");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(text(tables[0][0]), c.table);
    // An ordinary rowid table: the engine may address rows by rowid.
    EXPECT_NO_THROW(db.rows("SELECT rowid FROM " + c.table));
}

// The lambda names the instances after their tables, as in Tables/DeliveredTable.<test>/kisa.
// googletest requires these suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, DeliveredTable, ::testing::ValuesIn(tableCases()),
                         [](const auto& info) { return info.param.table; });

// The one record of a table, every field as stored; fields not named must be NULL.
void expectSingleRecord(const std::string& table, const std::map<std::string, Value>& expected) {
    Reader db(tableFile(table));
    const auto names = db.rows("SELECT name FROM pragma_table_info(?)", {table});
    const auto records = db.rows("SELECT * FROM " + table);
    ASSERT_EQ(records.size(), 1u) << table;
    ASSERT_EQ(records[0].size(), names.size());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = text(names[i][0]);
        seen.insert(name);
        const auto it = expected.find(name);
        // Variants are equal only if the type matches too: a stored INTEGER 1 does not equal 1.0.
        // The literals in the expected maps therefore state the storage class as well as the
        // value.
        EXPECT_EQ(records[0][i], it == expected.end() ? Value{} : it->second)
            << table << "." << name;
    }
    // Without this pass a misspelt name in the expected map would never be looked up, and its
    // value would go unchecked.
    for (const auto& [name, value] : expected) EXPECT_TRUE(seen.count(name)) << "no field " << name;
}

// FLOAT columns have REAL affinity and store whole numbers as REAL, hence 3.0 for Kolumnit.
// BOOLEAN gets NUMERIC affinity and keeps an integer, hence 0LL for Tangentti. The time in Gmt
// does not look like a number, so it stays text.
TEST(DeliveredRecords, StationRecordHoldsTheStartingSettings) {
    expectSingleRecord("asema", {{"Hasl", 1.0},
                                 {"Ant", std::string("2")},
                                 {"Gmt", std::string("02:00:00.000")},
                                 {"Kolumnit", 3.0},
                                 {"Korkeus", 34.9},
                                 {"Ylamarginaali", 5.0},
                                 {"Alamarginaali", 10.0},
                                 {"Vasenmarginaali", 5.0},
                                 {"Oikeamarginaali", 0.0},
                                 {"Tangentti", 0LL},
                                 {"Portti", std::string("Com1")}});
}

TEST(DeliveredRecords, DefaultConfigurationIsPerus) {
    expectSingleRecord("varustus", {{"Kokoonpano", std::string("Perus")}});
}

// Kokoonpano holds the same text, Perus, as the single varustus record, so the two expectations
// should change together. Section, Betqrbst, Call and Wwl are not named here and so must be NULL.
TEST(DeliveredRecords, StandardLogIsContestOne) {
    expectSingleRecord("kisa", {{"Kisanumero", 1.0},
                                {"Pvm", std::string("1990-01-01")},
                                {"Kisanimi", std::string("Vakioloki")},
                                {"Tyyppi", std::string("Vakioloki")},
                                {"Mode", std::string("SSB")},
                                {"Kuntia", 0.0},
                                {"Ruutuja", 0.0},
                                {"Points", 0.0},
                                {"Kuntapoints", 0.0},
                                {"Ruutupoints", 0.0},
                                {"Totalpoints", 0.0},
                                {"Bestqrb", 0.0},
                                {"Kokoonpano", std::string("Perus")}});
}

TEST(DeliveredRecords, QsoTableIsEmpty) {
    Reader db(tableFile("kisarivi"));
    EXPECT_EQ(db.value("SELECT count(*) FROM kisarivi"), Value{0LL});
}

// Counts the bytes that are not UTF-8 continuation bytes, which have the form 10xxxxxx. "Vöyri" is
// 6 bytes long but gives 5.
std::size_t utf8Characters(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(DeliveredMunicipalities, HoldEveryLineOfTheListAsNumberAndName) {
    std::ifstream csv(std::string(TUISKURI_SOURCE_DIR) + "/data/kunnat.csv", std::ios::binary);
    ASSERT_TRUE(csv);
    std::vector<Row> expected;
    // Lines are split at \n alone, so a \r before it would stay in the expected name. The
    // generator drops it, as the CRLF list in the last test shows, so this comparison needs
    // kunnat.csv to have plain \n line ends.
    for (std::string line; std::getline(csv, line);) {
        const auto semicolon = line.find(';');
        ASSERT_NE(semicolon, std::string::npos) << line;
        // The first semicolon splits the line and later ones would belong to the name. std::stod
        // yields a double because the FLOAT column comes back as REAL.
        expected.push_back({std::stod(line.substr(0, semicolon)), line.substr(semicolon + 1)});
    }
    Reader db(tableFile("kunnat"));
    // Rowid order makes the comparison cover the sequence of the records as well as their content.
    const auto stored = db.rows("SELECT Kuntanumero, Kunta FROM kunnat ORDER BY rowid");
    ASSERT_EQ(stored.size(), 462u);
    EXPECT_EQ(stored, expected);
    // SQLite does not enforce the 30 in VARCHAR(30), so the limit is checked here, in characters
    // and not bytes.
    for (const auto& row : stored) EXPECT_LE(utf8Characters(text(row[1])), 30u) << text(row[1]);
}

TEST(DeliveredMunicipalities, KnownNumbersGiveTheirNames) {
    // Names may repeat under different numbers, as Parainen and Vöyri do, so lookups go from
    // number to name.
    const std::vector<std::pair<double, std::string>> known = {
        {91, "Helsinki"},  {640, "Pieksänmaa"}, {478, "Maarianhamina"}, {573, "Parainen"},
        {445, "Parainen"}, {944, "Vöyri"},      {946, "Vöyri"},         {992, "Äänekoski"}};
    Reader db(tableFile("kunnat"));
    for (const auto& [number, name] : known) {
        // Comparing the whole result also demands exactly one record for the number.
        EXPECT_EQ(db.rows("SELECT Kunta FROM kunnat WHERE Kuntanumero = ?", {number}),
                  std::vector<Row>{Row{Value{name}}})
            << number;
    }
    // The previous test fixes the record count at 462, so 462 distinct numbers mean that none
    // occurs twice.
    EXPECT_EQ(db.value("SELECT count(DISTINCT Kuntanumero) FROM kunnat"), Value{462LL});
}

// The cell of a square, worked out here from the Maidenhead definition: column 0 at 0° E, row 0
// at 71°–72° N, 30 pixels a cell.
std::pair<int, int> expectedCell(const std::string& square) {
    // For KP20, K is letter 10, so west = 200 - 180 + 4 = 24; P is letter 15, so south = 150 - 90
    // + 0 = 60. That gives column 12 and row 71 - 60 = 11.
    const int west = (square[0] - 'A') * 20 - 180 + (square[2] - '0') * 2;
    const int south = (square[1] - 'A') * 10 - 90 + (square[3] - '0');
    // West is always even, so the division is exact, also for negative values: IP90 has west -2
    // and gives column -1, not 0.
    return {west / 2, 71 - south};
}

TEST(DeliveredSquares, EveryCellOfTheMapHasItsSquareAtTheCellCentre) {
    Reader db(tableFile("ruudut"));
    const auto rows = db.rows("SELECT Ruutu, X, Y FROM ruudut");
    ASSERT_EQ(rows.size(), 400u);
    std::set<std::pair<int, int>> cells;
    std::set<std::string> names;
    for (const auto& row : rows) {
        const std::string square = text(row[0]);
        // expectedCell reads four characters without checking the length, so a shorter name must
        // stop the test first.
        ASSERT_EQ(square.size(), 4u);
        names.insert(square);
        const auto [column, line] = expectedCell(square);
        ASSERT_TRUE(column >= 0 && column < 20 && line >= 0 && line < 20) << square;
        cells.insert({column, line});
        const double x = std::get<double>(row[1]);
        const double y = std::get<double>(row[2]);
        // The centre lies 15 pixels into a 30-pixel cell: column 12 gives 375, and the last
        // column, 19, gives 585. Whole numbers of this size are exact in a double, so no tolerance
        // is needed.
        EXPECT_EQ(x, column * 30 + 15) << square;
        EXPECT_EQ(y, line * 30 + 15) << square;
        EXPECT_TRUE(x >= 0 && x <= 599 && y >= 0 && y <= 599) << square;
    }
    EXPECT_EQ(names.size(), 400u);
    // The rows passed the range check for a 20 by 20 grid, so 400 different cells mean that none
    // is left uncovered.
    EXPECT_EQ(cells.size(), 400u);
}

TEST(DeliveredSquares, KnownSquaresLieAtTheirPixels) {
    struct Case {
        std::string square;
        double x, y;
    };
    // These pixels are written out by hand and do not go through expectedCell, so a mistake in
    // that formula cannot hide here. KO59 starts at 30° E and 59° N: column 15, row 12, pixel
    // 465,375.
    const std::vector<Case> cases = {
        {"KP20", 375, 345},  // Helsinki
        {"JQ01", 15, 15},    // north-west corner
        {"KQ91", 585, 15},   // north-east corner
        {"JO02", 15, 585},   // south-west corner
        {"KO92", 585, 585},  // south-east corner
        {"JP90", 285, 345},  // last of field J, first of field P
        {"KP00", 315, 345}, {"KO59", 465, 375},
    };
    Reader db(tableFile("ruudut"));
    for (const auto& c : cases) {
        EXPECT_EQ(db.rows("SELECT X, Y FROM ruudut WHERE Ruutu = ?", {c.square}),
                  (std::vector<Row>{{c.x, c.y}}))
            << c.square;
    }
    // The first four lie one cell outside the map, one on each side: row 20, row -1, column -1 and
    // column 20. KR00 starts at 80° N, which would be row -9.
    for (const std::string off : {"JO01", "JQ02", "IP90", "LP00", "KR00"}) {
        EXPECT_EQ(db.value("SELECT count(*) FROM ruudut WHERE Ruutu = ?", {off}), Value{0LL})
            << off;
    }
}

// The generator refuses a list it cannot deliver, and leaves no file behind, not even an older
// one of the same name.
class GeneratorRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs in parallel processes out of each other's
        // directory. It is emptied first in case an interrupted run with the same id left files
        // behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("make_tables_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes the list to a file, runs the generator through the shell and returns the raw status
    // from std::system, where 0 means success. The paths are in single quotes, so they may contain
    // spaces but no single quote; the table name is unquoted and must be a plain word.
    int run(const std::string& table, const std::string& csvContent) {
        const auto csv = dir_ / "kunnat.csv";
        // The temporary stream closes at the end of this statement, so the list is complete on
        // disk before the command starts.
        std::ofstream(csv, std::ios::binary) << csvContent;
        const std::string command = std::string("'") + MAKE_TABLES + "' " + table + " '" +
                                    TUISKURI_SOURCE_DIR + "/data/schema/" + table + ".sql' '" +
                                    output().string() + "' '" + csv.string() + "' 2>/dev/null";
        return std::system(command.c_str());
    }
    std::filesystem::path output() const { return dir_ / "out.db"; }

    std::filesystem::path dir_;
};

TEST_F(GeneratorRun, RefusesMunicipalityListsThatCannotBeStored) {
    // The entries each break one rule. The first name is one character over the limit of 30, Ą is
    // valid UTF-8 but has no Windows-1252 code, and \xC3 opens a two-byte sequence that the line
    // end cuts short.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"name of 31 characters", "1;Abcdefghijabcdefghijabcdefghijk\n"},
        {"character outside Windows-1252", "1;Ąbc\n"},
        {"invalid UTF-8", "1;Ab\xC3\n"},
        {"number twice", "1;A\n1;B\n"},
        {"no separator", "1 A\n"},
        {"number not digits", "x1;A\n"},
        {"empty name", "1;\n"},
        {"empty list", ""},
    };
    for (const auto& [what, content] : cases) {
        // The old file is planted again for each case. Its absence afterwards shows that the
        // generator removed it, which a check in an empty directory could not tell.
        std::ofstream(output(), std::ios::binary) << "an older file";
        EXPECT_NE(run("kunnat", content), 0) << what;
        EXPECT_FALSE(std::filesystem::exists(output())) << what;
    }
}

TEST_F(GeneratorRun, ReplacesAnOlderFileWithAFreshOne) {
    {
        // The enclosing block closes the stream, so the text has reached the file before the
        // generator runs.
        std::ofstream old(output(), std::ios::binary);
        old << "not a database";
    }
    // SQLite can take a journal beside a database for an interrupted transaction and try to roll
    // it back, so a stale one must not survive next to the new file.
    std::ofstream(output().string() + "-journal", std::ios::binary) << "stale journal";
    // The CRLF line ends are deliberate: the names read back below must come without the \r.
    // Failure ends the test here, since there would be no database to open.
    ASSERT_EQ(run("kunnat", "91;Helsinki\r\n640;Pieksänmaa\r\n"), 0);
    EXPECT_FALSE(std::filesystem::exists(output().string() + "-journal"));
    Reader db(output());
    EXPECT_EQ(
        db.rows("SELECT Kuntanumero, Kunta FROM kunnat"),
        (std::vector<Row>{{91.0, std::string("Helsinki")}, {640.0, std::string("Pieksänmaa")}}));
    EXPECT_EQ(db.value("PRAGMA user_version"), Value{1LL});
}

}  // namespace
}  // namespace tables_test
