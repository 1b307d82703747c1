// Makes one of the table files delivered with the program from its schema and its initial content.
//
//   make_tables <table> <schema.sql> <output.db> [<kunnat.csv>]
//   make_tables pictures <coast.txt> <borders.txt> <grid.png> <overlay.png>
//
// The second form draws the locator map's two pictures (map_pictures.h). An existing output is
// deleted first; the file is then written fresh in one transaction. On any failure the half-made
// file is removed, a message goes to stderr and the exit status is 1.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/generator/map_pictures.h"
#include "geo/map_projection.h"

namespace {

namespace fs = std::filesystem;

// Thrown by the helpers below with a finished message; main catches it, puts the table's name in
// front and turns it into exit status 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A field value: empty (NULL), a number, a boolean or a text.
using Value = std::variant<std::monostate, double, bool, std::string>;

// The name goes into the SQL text as it stands, while the value is bound to a parameter and so
// needs no quoting.
struct Column {
    std::string name;
    Value value;
};

// Owns the database handle; it cannot be copied, since two owners would close the same handle.
// Closing with a transaction still open rolls it back, which is how a throw between BEGIN and
// COMMIT in make ends.
class Connection {
  public:
    explicit Connection(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails, and the message belongs
            // to it, so the text is copied before the close. The handle is null only when there
            // was no memory for it.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // The destructor does not run for a constructor that throws, so the handle has to be
            // closed here.
            sqlite3_close(db_);
            db_ = nullptr;
            throw Failure(file.string() + ": " + message);
        }
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs every statement in the string, so a whole schema file can be passed at once. SQLite
    // allocates the error text, which is copied into the exception and then freed.
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw Failure(message);
        }
    }

    // One row; the columns not named stay NULL.
    void insert(const std::string& table, const std::vector<Column>& columns) {
        // Builds the two lists side by side, one mark for each name: Kuntanumero and Kunta give
        // "INSERT INTO kunnat (Kuntanumero, Kunta) VALUES (?, ?)".
        std::string names;
        std::string marks;
        for (const auto& column : columns) {
            if (!names.empty()) {
                names += ", ";
                marks += ", ";
            }
            names += column.name;
            marks += '?';
        }
        const std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw Failure(sqlite3_errmsg(db_));
        }
        int rc = SQLITE_OK;
        // The first failed bind ends the loop and leaves its code in rc; the step is then skipped
        // and the check after the finalize throws.
        for (std::size_t i = 0; i < columns.size() && rc == SQLITE_OK; ++i) {
            // SQLite numbers parameters from 1, the vector from 0.
            const int index = static_cast<int>(i) + 1;
            const Value& value = columns[i].value;
            if (std::holds_alternative<double>(value)) {
                rc = sqlite3_bind_double(stmt, index, std::get<double>(value));
            } else if (std::holds_alternative<bool>(value)) {
                rc = sqlite3_bind_int(stmt, index, std::get<bool>(value) ? 1 : 0);
            } else if (std::holds_alternative<std::string>(value)) {
                const auto& text = std::get<std::string>(value);
                // The length is given in bytes, and SQLITE_TRANSIENT makes SQLite take its own
                // copy of the text.
                rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_null(stmt, index);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        // Taken before the finalize, which must run on success and failure alike and may change
        // the connection's last error.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        // A finished INSERT steps to SQLITE_DONE, so SQLITE_OK is no success at this point.
        if (rc != SQLITE_DONE) throw Failure(table + ": " + message);
    }

  private:
    sqlite3* db_ = nullptr;
};

// Returns the bytes unchanged; binary mode keeps a carriage return, which fillKunnat strips
// itself.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure(file.string() + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Decodes UTF-8 and checks that every character can be written in Windows-1252, as every text of
// the tables must. Returns the number of characters.
std::size_t windows1252Length(std::string_view utf8) {
    // The characters that Windows-1252 has besides printable ASCII and U+00A0 to U+00FF, which the
    // range tests below cover.
    static const std::set<char32_t> upperHalf = {
        0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
        0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    std::size_t count = 0;
    // The body moves i past a whole sequence while count grows by one, so "Ähtäri" is 8 bytes but
    // 6 characters.
    for (std::size_t i = 0; i < utf8.size(); ++count) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            throw Failure("invalid UTF-8");
        }
        // Lead bytes 0xC0 and 0xC1 could only spell ASCII in two bytes, which UTF-8 forbids. The
        // second test catches a sequence cut off by the end of the text: a two-byte lead at index
        // 5 of 6 bytes gives 5 + 1 >= 6.
        if ((extra > 0 && lead < 0xC2) || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            throw Failure("invalid UTF-8");
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) throw Failure("invalid UTF-8");
            // Each continuation byte adds six bits: 0xC3 0xA4 starts as 0x03 and becomes 0xC0 |
            // 0x24 = 0xE4, the letter ä.
            c = (c << 6) | (next & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Control characters fail too, a tab among them.
        const bool writable =
            (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF) || upperHalf.count(c) > 0;
        if (!writable) throw Failure("character not in Windows-1252");
    }
    return count;
}

// kunnat.csv: "number;name" a line, UTF-8, no header.
void fillKunnat(Connection& db, const fs::path& csv) {
    std::istringstream lines(readFile(csv));
    // Numbers seen so far, for finding duplicates and for noticing a list without any entry.
    std::set<long> numbers;
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so that messages give the line as an editor
        // shows it.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto where = [&] { return csv.string() + ":" + std::to_string(lineNumber) + ": "; };
        // Only the first semicolon divides the line; a later one stays in the name.
        const auto semicolon = line.find(';');
        if (semicolon == std::string::npos) throw Failure(where() + "no ';'");
        const std::string digits = line.substr(0, semicolon);
        const std::string name = line.substr(semicolon + 1);
        // With one to three plain digits, the stol below can neither throw nor overflow.
        if (digits.empty() || digits.size() > 3 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            throw Failure(where() + "the number is not of 1 to 3 digits");
        }
        const long number = std::stol(digits);
        // Compared as numbers, so "005" after "5" is a duplicate.
        if (!numbers.insert(number).second) throw Failure(where() + "the number occurs twice");
        std::size_t length = 0;
        // The decoder knows nothing of files, so its message is thrown again with the file and
        // line in front.
        try {
            length = windows1252Length(name);
        } catch (const Failure& e) {
            throw Failure(where() + e.what());
        }
        // The limit counts characters, not bytes; an empty name has length 0 and is refused here.
        if (length == 0 || length > 30)
            throw Failure(where() + "the name is not of 1 to 30 characters");
        db.insert("kunnat", {{"Kuntanumero", static_cast<double>(number)}, {"Kunta", name}});
    }
    // A file that is empty or holds blank lines alone is a failure, not an empty table.
    if (numbers.empty()) throw Failure(csv.string() + ": no municipalities");
}

// One row per square of the locator map, at the centre pixel of its cell.
void fillRuudut(Connection& db) {
    for (const auto& square : geo::map::allSquares()) {
        const auto centre = geo::map::squareCentre(square.text());
        // The centre is optional; a square without one stops the run, so the table cannot come out
        // with a square missing.
        if (!centre) throw Failure("square off the map: " + std::string(square.text()));
        db.insert("ruudut",
                  {{"Ruutu", std::string(square.text())}, {"X", centre->x}, {"Y", centre->y}});
    }
}

// The configuration that new contests start from.
void fillVarustus(Connection& db) {
    // The standard log written by fillKisa carries this same text in its own Kokoonpano, so change
    // the two together.
    db.insert("varustus", {{"Kokoonpano", std::string("Perus")}});
}

// The station and settings record, with the settings a first start needs: backup on, start on the
// newest contest, local time two hours ahead of UTC, three QSL labels across, PTT
// switching off.
void fillAsema(Connection& db) {
    db.insert("asema", {{"Hasl", 1.0},
                        {"Ant", std::string("2")},
                        {"Gmt", std::string("02:00:00.000")},
                        {"Kolumnit", 3.0},
                        {"Korkeus", 34.9},
                        {"Ylamarginaali", 5.0},
                        {"Alamarginaali", 10.0},
                        {"Vasenmarginaali", 5.0},
                        {"Oikeamarginaali", 0.0},
                        {"Tangentti", false},
                        {"Portti", std::string("Com1")}});
}

// The standard log, the general log that is not a contest.
void fillKisa(Connection& db) {
    db.insert("kisa", {{"Kisanumero", 1.0},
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

// A file that does not exist is no error to fs::remove; only a deletion that really fails throws.
void removeFile(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    if (error) throw Failure(file.string() + ": cannot delete: " + error.message());
}

// The schema and the rows go into one transaction. When anything throws, db is closed during the
// unwinding, before main deletes the output.
void make(const std::string& table, const fs::path& schema, const fs::path& output,
          const fs::path& csv) {
    const std::string sql = readFile(schema);
    if (table == "kunnat" && csv.empty()) throw Failure("kunnat needs the municipality list");

    removeFile(output);
    // SQLite would take a journal left by an interrupted run as belonging to the new file and
    // might roll it back into it.
    removeFile(fs::path(output.string() + "-journal"));

    Connection db(output);
    // Set before BEGIN, as the mode cannot change inside a transaction. In this mode the journal
    // is deleted at the commit, which leaves a single file to deliver.
    db.exec("PRAGMA journal_mode = DELETE");
    db.exec("BEGIN");
    db.exec(sql);
    if (table == "kunnat") {
        fillKunnat(db, csv);
    } else if (table == "ruudut") {
        fillRuudut(db);
    } else if (table == "varustus") {
        fillVarustus(db);
    } else if (table == "asema") {
        fillAsema(db);
    } else if (table == "kisa") {
        fillKisa(db);
    } else if (table != "kisarivi") {
        // The name kisarivi passes without a fill function, so that file holds what the schema
        // makes and no more. Any other unlisted name ends here, with the transaction uncommitted.
        throw Failure("unknown table " + table);
    }
    db.exec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the argument count, because this form takes other arguments and checks them
    // itself.
    if (argc >= 2 && std::string_view(argv[1]) == "pictures") return makeMapPictures(argc, argv);
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: make_tables <table> <schema.sql> <output.db> [<kunnat.csv>]\n";
        // Status 2 means wrong usage, with no file touched; status 1 means that making the table
        // failed.
        return 2;
    }
    const std::string table = argv[1];
    const fs::path output = argv[3];
    try {
        // Without a fifth argument the list's path is empty, which make refuses for kunnat and
        // ignores for the other tables.
        make(table, argv[2], output, argc == 5 ? fs::path(argv[4]) : fs::path());
    } catch (const std::exception& e) {
        std::cerr << "make_tables: " << table << ": " << e.what() << '\n';
        // The error-code form of remove does not throw, so a file that was never made cannot hide
        // the failure just reported.
        std::error_code ignored;
        fs::remove(output, ignored);
        fs::remove(fs::path(output.string() + "-journal"), ignored);
        return 1;
    }
    return 0;
}
