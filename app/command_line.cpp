/*
 * Runs the program's commands without opening a window. The raw argument bytes are parsed into one
 * Arguments value, runCommandLine refuses commands that exclude each other, and a single run
 * function does the work. Each of these checks its own options before it opens the data module, so
 * a wrong command line fails before any table is touched. Results go to standard output and
 * complaints to standard error. A thrown Usage ends with the usage lines and status 2; other
 * exceptions end with their message and status 1.
 */
#include "app/command_line.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/server_copy.h"
#include "app/working_directory.h"
#include "db/awards.h"
#include "db/kisadata.h"
#include "db/qsl_labels.h"
#include "db/qso_selection.h"
#include "db/statistics.h"
#include "io/edi_check.h"
#include "io/gcmwin_files.h"
#include "io/import_log.h"
#include "io/other_readers.h"
#include "io/save_log.h"
#include "io/square_list.h"
#include "io/text_codec.h"
#include "platform/controls/qt_translations.h"
#include "platform/report/render.h"
#include "platform/table/text_format.h"
#include "reports/awardianomus.h"
#include "reports/liuska.h"
#include "reports/pdf_file.h"
#include "reports/tarrat.h"
#include "reports/workitut2.h"
#include "windows/map_picture.h"
#include "windows/program_title.h"

namespace {

// The exit statuses are promised to the operator at the end of kHelp, so the numbers and that text
// change together. kFailed also stands for a --check that ran to its end but found errors in the
// log.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Printed to standard output by --help. The literal is read back with QString::fromUtf8, so its
// bytes must be UTF-8 for the Finnish letters to come out right. An option added to parse() is not
// described here by itself: this text and kUsageLines are both kept by hand.
const char kHelp[] =
    "Käyttö:\n"
    "  tuiskuri [--dir HAKEMISTO] [--server URL]\n"
    "      Käynnistää lokiohjelman työhakemiston taulutiedostoilla. --server avaa\n"
    "      usean työpisteen yhteisen lokin PostgreSQL-palvelimelta (URL muotoa\n"
    "      postgresql://käyttäjä@kone:portti/tietokanta) tuiskuri.ini-tiedoston\n"
    "      [palvelin]-ryhmän sijaan.\n"
    "  tuiskuri --export edi|txt|adi --contest N --output TIEDOSTO [--dir HAKEMISTO]\n"
    "      Tallentaa kilpailun N lokin tiedostoon: edi REG1TEST-muodossa, txt\n"
    "      tekstilokina tai adi ADIF-muodossa. Aiempi tiedosto vaihtuu vasta, kun\n"
    "      tallennus on onnistunut.\n"
    "  tuiskuri --export gcmwin [--dir HAKEMISTO]\n"
    "      Kirjoittaa kaikkien kilpailujen lokaattorit GCMWin-ohjelmalle työhakemiston\n"
    "      tiedostoihin gcmsat.log (satelliitti-QSOt), gcm50.log, gcm144.log,\n"
    "      gcm433.log ja gcm1296.log.\n"
    "  tuiskuri --export ruudut --band B --from PVM --to PVM [--isot|--kaikki]\n"
    "           --output TIEDOSTO [--dir HAKEMISTO]\n"
    "      Tallentaa kaikkien kilpailujen bandin B workitut ruudut aikaväliltä\n"
    "      tiedostoon: QSOt alkupäivän jälkeen loppupäivään asti.\n"
    "  tuiskuri --import edi|raiku|tessu|lokkari|rastas TIEDOSTO [--year VVVV]\n"
    "           [--equipment NIMI] [--dir HAKEMISTO]\n"
    "      Lukee lokitiedoston uudeksi kilpailuksi ja tulostaa sen numeron ja\n"
    "      QSO-rivien määrän. Muodot: edi (REG1TEST), raiku (.asc), tessu (.tes),\n"
    "      lokkari (.log) ja rastas (.log).\n"
    "  tuiskuri --report loki --contest N --pdf TIEDOSTO [--dir HAKEMISTO]\n"
    "      Tallentaa kilpailun N lokiliuskan PDF-tiedostoksi tulostettavaksi tai\n"
    "      lähetettäväksi. Aiempi tiedosto vaihtuu vasta, kun tallennus on onnistunut.\n"
    "  tuiskuri --report tarrat-luvatut|tarrat-kaikki [--contest N] [--teksti TEKSTI]\n"
    "           --pdf TIEDOSTO [--dir HAKEMISTO]\n"
    "      Tallentaa QSO-tarrat PDF-tiedostoksi: tarrat-luvatut QSO:ille, joille\n"
    "      QSL on luvattu, tarrat-kaikki kaikille. Kilpailun N QSO:t QSO-numeron\n"
    "      (luvatut) tai kutsun mukaan, ilman valitsinta --contest kaikkien lokien\n"
    "      QSO:t kutsun mukaan. TEKSTI tulee jokaisen tarran neljännelle riville.\n"
    "  tuiskuri --report oha-vhf-144|oha-uhf-432|oha-vhf --pdf TIEDOSTO [--dir HAKEMISTO]\n"
    "      Tallentaa OHA-awardianomuksen PDF-tiedostoksi kaikkien lokien QSO:ista,\n"
    "      joista QSL on saatu: oha-vhf-144 ja oha-uhf-432 ruuduittain, oha-vhf\n"
    "      asemittain etäisyyspisteineen.\n"
    "  tuiskuri --map kisa|kaikki|sat|BANDI [--contest N] --png TIEDOSTO\n"
    "           [--dir HAKEMISTO]\n"
    "      Piirtää lokaattorikartan PNG-kuvaksi (600 x 600) ja tulostaa ruutujen\n"
    "      määrän (\"17 ruutua\") ja sen jälkeen kartan ulkopuoliset ruudut, yksi\n"
    "      riville. kisa: kilpailun N QSOt (ilman valitsinta --contest uusimman\n"
    "      kilpailun), kaikki: kaikkien kilpailujen QSOt, sat: satelliitti-QSOt,\n"
    "      BANDI: yhden bandin QSOt (50, 144, 433, 1296, 2300, 3400, 5670, 10000\n"
    "      tai 24000).\n"
    "  tuiskuri --check TIEDOSTO.edi\n"
    "      Tarkistaa EDI-tiedoston kuten kilpailurobotit ja tulostaa huomautukset\n"
    "      riveittäin: \"rivi 42: virhe: ...\". Virhe on vika, jonka takia robotti\n"
    "      hylkää lokin; varoitus on kohta, jossa robotin tulos voi poiketa\n"
    "      lokissa ilmoitetusta. Paluuarvo on 1, kun virheitä on.\n"
    "  tuiskuri --report ruudut --band B --from PVM --to PVM [--isot|--kaikki]\n"
    "           --pdf TIEDOSTO [--dir HAKEMISTO]\n"
    "      Tallentaa workittujen ruutujen listan PDF-tiedostoksi.\n"
    "  tuiskuri --tilasto --from PVM --to PVM [--dir HAKEMISTO]\n"
    "      Tulostaa ruutukisatilaston kaikista kilpailuista: bandeittain workitut\n"
    "      ruudut ja pisimmät tropo-, aurora- ja Es-yhteydet. Mukana ovat QSOt\n"
    "      alkupäivän jälkeen loppupäivään asti (alkupäivä ei kuulu mukaan).\n"
    "  tuiskuri --push-server URL --contest N [--dir HAKEMISTO]\n"
    "  tuiskuri --pull-server URL --contest N [--dir HAKEMISTO]\n"
    "      Kopioi kilpailun N QSOineen työhakemiston tauluista palvelimen yhteiseen\n"
    "      lokiin (push) tai sieltä takaisin (pull), yhtenä kokonaisuutena. URL on\n"
    "      muotoa postgresql://käyttäjä@kone:portti/tietokanta; salasana luetaan\n"
    "      tiedostosta ~/.pgpass.\n"
    "  tuiskuri --help\n"
    "      Näyttää tämän ohjeen.\n"
    "\n"
    "Valitsimet:\n"
    "  --dir HAKEMISTO   työhakemisto, jossa taulutiedostot ovat. Oletus on nykyinen\n"
    "                    hakemisto, jos siinä on taulutiedostoja, muuten $TUISKURI_DIR\n"
    "                    tai ~/Tuiskuri, joka tehdään ensimmäisellä kerralla ohjelman\n"
    "                    taulutiedostoista. Komentojen --dir-hakemistoa ei tehdä.\n"
    "  --year VVVV       Tessu-lokin QSO:iden vuosi (oletus: 2000)\n"
    "  --equipment NIMI  EDI-tuonnissa luetaan tiedostosta myös laitteistokokoonpano,\n"
    "                    lisätään se kokoonpanoihin tällä nimellä ja päivitetään\n"
    "                    aseman tiedot; ilman valitsinta niihin ei kosketa\n"
    "  --teksti TEKSTI   QSO-tarrojen vapaavalintainen teksti (oletus: tyhjä)\n"
    "  --band B          workittujen ruutujen bandi kokonaisina megahertseinä (144)\n"
    "  --from, --to PVM  aikavälin alku- ja loppupäivä muodossa p.k.vvvv\n"
    "  --isot            ruudut neljällä merkillä (KP14; oletus), --kaikki koko\n"
    "                    lokaattorilla (KP14RA); otsikossa on uusimman kilpailun\n"
    "                    kutsu ja lokaattori\n"
    "\n"
    "Paluuarvo on 0, kun komento onnistui, 1, kun se epäonnistui, ja 2, kun\n"
    "komentorivi oli virheellinen. Virheet kerrotaan virhetulosteessa.\n";

// What a wrong command line is answered with, after the message that says what is wrong.
const char kUsageLines[] =
    "käyttö: tuiskuri [--dir HAKEMISTO] [--server URL]\n"
    "        tuiskuri --export edi|txt|adi --contest N --output TIEDOSTO [--dir HAKEMISTO]\n"
    "        tuiskuri --export gcmwin [--dir HAKEMISTO]\n"
    "        tuiskuri --export ruudut --band B --from PVM --to PVM [--isot|--kaikki] "
    "--output TIEDOSTO [--dir HAKEMISTO]\n"
    "        tuiskuri --import MUOTO TIEDOSTO [--year VVVV] [--equipment NIMI] "
    "[--dir HAKEMISTO]\n"
    "        tuiskuri --report loki --contest N --pdf TIEDOSTO [--dir HAKEMISTO]\n"
    "        tuiskuri --report tarrat-luvatut|tarrat-kaikki [--contest N] [--teksti TEKSTI]\n"
    "                 --pdf TIEDOSTO [--dir HAKEMISTO]\n"
    "        tuiskuri --report oha-vhf-144|oha-uhf-432|oha-vhf --pdf TIEDOSTO "
    "[--dir HAKEMISTO]\n"
    "        tuiskuri --map kisa|kaikki|sat|BANDI [--contest N] --png TIEDOSTO "
    "[--dir HAKEMISTO]\n"
    "        tuiskuri --check TIEDOSTO.edi\n"
    "        tuiskuri --report ruudut --band B --from PVM --to PVM [--isot|--kaikki] "
    "--pdf TIEDOSTO [--dir HAKEMISTO]\n"
    "        tuiskuri --tilasto --from PVM --to PVM [--dir HAKEMISTO]\n"
    "        tuiskuri --push-server|--pull-server URL --contest N [--dir HAKEMISTO]\n"
    "        tuiskuri --help\n";

// Writes UTF-8 whatever the locale is, and adds no line end of its own. The length is counted in
// bytes after the conversion, since a letter such as ä takes two. The flush after each text keeps
// the lines of standard output and standard error in the order they were told when both go to the
// same place.
void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// For results only, so that output sent to a file or another program holds no error texts; those
// go through complain().
void tell(const QString& text) {
    print(stdout, text + QLatin1Char('\n'));
}

// The program's name in front tells whose message it is when several programs share one error
// stream.
void complain(const QString& text) {
    print(stderr, QStringLiteral("tuiskuri: ") + text + QLatin1Char('\n'));
}

// Thrown for a command line that cannot be run; the text says what is wrong.
struct Usage {
    QString message;
};

// Holds the command line as text, before any number, date or band in it is checked; the run
// functions convert what they use, so that the message can name the command. An empty optional
// means that the option was not given, which differs from an empty value: "--teksti=" leaves text
// set to an empty string. The refusals test for presence, so an empty value counts as given there
// too.
struct Arguments {
    bool help = false;
    std::optional<QString> exportFormat;
    std::optional<QString> importKind;
    // The one argument without an option name; parse() fills it only after --import has been seen.
    std::optional<QString> importFile;
    std::optional<QString> contest;
    std::optional<QString> output;
    std::optional<QString> dir;
    std::optional<QString> year;
    std::optional<QString> equipment;
    std::optional<QString> report;
    std::optional<QString> pdf;
    std::optional<QString> map;
    std::optional<QString> png;
    std::optional<QString> checkFile;
    std::optional<QString> text;
    std::optional<QString> band;
    std::optional<QString> from;
    std::optional<QString> to;
    bool isot = false;
    bool kaikki = false;
    bool statistics = false;  // --tilasto
    // Both may be set after parsing; runServerCopy refuses that.
    std::optional<QString> pushServer, pullServer;
};

// The bytes as text, with every byte that is not part of a UTF-8 character (and every control
// character) shown as \xNN, so that the operator sees which name was meant.
QString escapedBytes(const QByteArray& bytes) {
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = uchar(bytes[i]);
        // Bytes below 0x80 are characters by themselves. For others the loop tries two to four
        // bytes and stops at the first length that is valid UTF-8, never reading past the end;
        // zero left in length means that no character starts here. The bytes 6B E4 73 come out as
        // k\xE4s: E4 73 is not valid, so only E4 is escaped and the reading goes on from 73.
        qsizetype length = byte < 0x80 ? 1 : 0;
        for (qsizetype n = 2; length == 0 && n <= 4 && i + n <= bytes.size(); ++n) {
            if (QByteArrayView(bytes.constData() + i, n).isValidUtf8()) length = n;
        }
        if (length == 0 || byte < 0x20 || byte == 0x7f) {
            // Padded to two digits, so a line feed shows as \x0A and cannot break the message into
            // two lines.
            text += QStringLiteral("\\x") +
                    QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            // Only one byte is passed over, because the next one may start a valid character.
            ++i;
            continue;
        }
        text += QString::fromUtf8(bytes.constData() + i, length);
        i += length;
    }
    return text;
}

// Qt takes file names as UTF-8: a name in other bytes would be read or written as another name.
// `option` is the option that the bytes are the value of; empty for the file to import.
void requireUtf8(const QByteArray& bytes, const QString& option) {
    if (bytes.isValidUtf8()) return;
    const QString shown = escapedBytes(bytes);
    // These options name files or folders and get the message about a path; for other options the
    // message names the option, since its value need not be a path.
    if (option.isEmpty() || option == QLatin1String("--output") ||
        option == QLatin1String("--dir") || option == QLatin1String("--pdf") ||
        option == QLatin1String("--png")) {
        throw Usage{QStringLiteral("polku ei ole UTF-8-muotoinen: %1").arg(shown)};
    }
    throw Usage{QStringLiteral("valitsimen %1 arvo ei ole UTF-8-muotoinen: %2").arg(option, shown)};
}

// The arguments after the program's name as the shell gave them; each is read as UTF-8.
Arguments parse(const QList<QByteArray>& raw) {
    QStringList args;
    // args and raw keep the same indexes throughout. The decoded text is used for comparing and
    // storing, while the bytes are kept for requireUtf8: after decoding, a bad byte has already
    // become a replacement character and could not be shown.
    for (const QByteArray& bytes : raw) args << QString::fromUtf8(bytes);
    Arguments a;
    // Pointers to members let one loop fill all the options: the name finds the pointer, and
    // a.*pointer reaches the field. A new option with a value needs a field in Arguments and a row
    // here; without the row it is answered as an unknown option.
    const QHash<QString, std::optional<QString> Arguments::*> valued{
        {QStringLiteral("--export"), &Arguments::exportFormat},
        {QStringLiteral("--import"), &Arguments::importKind},
        {QStringLiteral("--contest"), &Arguments::contest},
        {QStringLiteral("--output"), &Arguments::output},
        {QStringLiteral("--dir"), &Arguments::dir},
        {QStringLiteral("--year"), &Arguments::year},
        {QStringLiteral("--equipment"), &Arguments::equipment},
        {QStringLiteral("--report"), &Arguments::report},
        {QStringLiteral("--pdf"), &Arguments::pdf},
        {QStringLiteral("--map"), &Arguments::map},
        {QStringLiteral("--png"), &Arguments::png},
        {QStringLiteral("--check"), &Arguments::checkFile},
        {QStringLiteral("--teksti"), &Arguments::text},
        {QStringLiteral("--band"), &Arguments::band},
        {QStringLiteral("--from"), &Arguments::from},
        {QStringLiteral("--to"), &Arguments::to},
        {QStringLiteral("--push-server"), &Arguments::pushServer},
        {QStringLiteral("--pull-server"), &Arguments::pullServer},
    };
    // Switches that take no value. Giving one twice does no harm, unlike an option with a value.
    const QHash<QString, bool Arguments::*> flags{
        {QStringLiteral("--isot"), &Arguments::isot},
        {QStringLiteral("--kaikki"), &Arguments::kaikki},
        {QStringLiteral("--tilasto"), &Arguments::statistics},
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString name = args[i];
        std::optional<QString> value;
        QByteArray valueBytes;
        // Splits at the first equals sign only, so "--dir=/a=b" gives the name --dir and the value
        // /a=b. The bytes are cut in the same way, since the sign is a single byte in UTF-8 too.
        // An argument that does not begin with two hyphens is left whole, so a file to import may
        // have an equals sign in its name.
        if (name.startsWith(QLatin1String("--")) && name.contains(QLatin1Char('='))) {
            value = name.mid(name.indexOf(QLatin1Char('=')) + 1);
            valueBytes = raw[i].mid(raw[i].indexOf('=') + 1);
            name.truncate(name.indexOf(QLatin1Char('=')));
        }
        // Parsing goes on after --help, so an unknown option beside it still ends as a usage
        // error.
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            a.help = true;
            continue;
        }
        // A switch written with a value, such as "--isot=1", does not match here; it is not in the
        // other table either, and so ends as an unknown option.
        if (const auto flag = flags.constFind(name); flag != flags.constEnd() && !value) {
            a.*(flag.value()) = true;
            continue;
        }
        const auto option = valued.constFind(name);
        if (option == valued.constEnd()) {
            // A bare argument is taken as the file to import only when --import came earlier and
            // no file has been taken yet. A second one, or one before --import, is refused as
            // superfluous. A file whose name begins with a hyphen must be given with a folder in
            // front, such as ./-loki.edi.
            if (a.importKind && !a.importFile && !name.startsWith(QLatin1Char('-'))) {
                requireUtf8(raw[i], {});
                a.importFile = name;
                continue;
            }
            throw Usage{name.startsWith(QLatin1Char('-'))
                            ? QStringLiteral("tuntematon valitsin %1").arg(name)
                            : QStringLiteral("ylimääräinen argumentti %1").arg(name)};
        }
        if (!value) {
            // The next option is not a value: "--export --dir x" lacks the format.
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))) {
                throw Usage{QStringLiteral("valitsimelta %1 puuttuu arvo").arg(name)};
            }
            // The index moves forward here, so the next line reads the bytes of the value and not
            // of the option's name, and the loop does not meet the value again as an argument.
            value = args[++i];
            valueBytes = raw[i];
        }
        requireUtf8(valueBytes, name);
        std::optional<QString>& slot = a.*(option.value());
        // Presence is tested, not content, so "--dir= --dir x" is refused too. A repeated option
        // never silently replaces the earlier value.
        if (slot) throw Usage{QStringLiteral("valitsin %1 on annettu kahdesti").arg(name)};
        slot = *value;
    }
    return a;
}

// A name without its folder (and a missing --dir) is looked up in the current directory, whose
// path Qt would read as another path when it is not UTF-8.
void requireUtf8CurrentDirectory(const Arguments& a) {
    // An option that was not given is not relative; the missing --dir is tested separately below.
    const auto relative = [](const std::optional<QString>& path) {
        return path && QDir::isRelativePath(*path);
    };
    // The current directory matters unless --dir is given as a full path and no other file name is
    // relative. With --dir /data and --output loki.edi it is still checked, because loki.edi is
    // looked up there.
    if (a.dir && !relative(a.dir) && !relative(a.output) && !relative(a.importFile) &&
        !relative(a.pdf) && !relative(a.png)) {
        return;
    }
    const QByteArray current = QByteArray::fromStdString(std::filesystem::current_path().native());
    if (current.isValidUtf8()) return;
    // An EngineError and not a Usage: the command line itself is well formed, so the operator gets
    // this message and status 1 without the usage lines.
    throw tbl::EngineError(QStringLiteral("nykyisen hakemiston polku ei ole UTF-8-muotoinen: %1; "
                                          "anna --dir ja tiedostot täydellisinä polkuina")
                               .arg(escapedBytes(current)));
}

// The directory of --dir as it is: a command names the directory it works on, and a mistyped
// name fails rather than making an empty logbook. Without --dir, the window's choice.
QString directoryOf(const Arguments& a) {
    // The name is passed on as given, with no test here of whether the folder exists.
    if (a.dir) return *a.dir;
    QString failure;
    const std::optional<QString> chosen =
        workdir::prepare(std::nullopt, [&failure](const QString& message) { failure = message; });
    if (!chosen) throw tbl::EngineError(failure);
    return *chosen;
}

// The working directory's data module, with the error box of the rules told on standard error.
struct OpenData {
    // The hook can be set only when data has been constructed. What goes wrong while it is being
    // constructed reaches the operator as an exception, if one is thrown, and not through
    // complain().
    explicit OpenData(const Arguments& a) : data(directoryOf(a)) {
        data.hooks.showError = [](const QString& message) { complain(message); };
    }
    TKisadata data;
};

int contestNumberOf(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    // toInt fails on an empty text, on other characters and on a number too large for an int; zero
    // and negative numbers are refused on top of that. "12" gives 12, while "12a", "0" and "-3"
    // are usage errors. Callers do this before opening the tables.
    if (!ok || number <= 0) {
        throw Usage{QStringLiteral("kilpailun numero \"%1\" ei ole kelvollinen").arg(text)};
    }
    return number;
}

// Makes contest `number` the current one; false (told on standard error, naming what was not
// done) when there is none.
bool goToContest(TKisadata& data, int number, const QString& notDone) {
    // On success Table1 stays on the found contest, and the caller's next steps work from that
    // position. The number is passed as a double for the comparison with the field.
    if (data.Table1.locate(QStringLiteral("Kisanumero"), double(number))) return true;
    complain(QStringLiteral("kilpailua numero %1 ei ole; %2").arg(number).arg(notDone));
    return false;
}

// --- The locator lists: GCMWin files and the worked squares list ---

bool hasSquareListOptions(const Arguments& a) {
    // The two switches count as well as the three options with values, so each one is refused by
    // commands that have no list of squares.
    return a.band || a.from || a.to || a.isot || a.kaikki;
}

void refuseSquareListOptions(const Arguments& a) {
    if (!hasSquareListOptions(a)) return;
    throw Usage{
        QStringLiteral("valitsimet --band, --from, --to, --isot ja --kaikki kuuluvat "
                       "workittujen ruutujen listaan (ruudut)")};
}

// The lists span every contest: they take no contest, and nothing of an import.
void refuseContestAndImportOptions(const Arguments& a, const QString& command) {
    if (a.importFile || a.year || a.equipment) {
        throw Usage{QStringLiteral("valitsimet --year ja --equipment kuuluvat tuontiin")};
    }
    if (a.contest) {
        throw Usage{QStringLiteral("%1 kattaa kaikki kilpailut; valitsin --contest ei kuulu "
                                   "siihen")
                        .arg(command)};
    }
}

// A missing option and an unreadable date are both usage errors, with messages of their own: the
// first names the command and the option, the second repeats the text that was given. The caller
// gets a date only when the text could be read.
QDate dateOption(const std::optional<QString>& text, const char* option, const QString& command) {
    if (!text) {
        throw Usage{QStringLiteral("%1 tarvitsee valitsimen %2 PVM").arg(command, option)};
    }
    const std::optional<QDate> date = tbl::text::parseDate(*text);
    if (!date) {
        throw Usage{
            QStringLiteral("päivämäärä \"%1\" ei ole muotoa p.k.vvvv (esim. 3.6.2001)").arg(*text)};
    }
    return *date;
}

// Checks everything that the export and the report of the list share; what differs, --output or
// --pdf, is left to the caller. It needs no open tables.
io::SquareListChoice squareListChoiceOf(const Arguments& a, const QString& command) {
    refuseContestAndImportOptions(a, command);
    if (!a.band) throw Usage{QStringLiteral("%1 tarvitsee valitsimen --band B").arg(command)};
    try {
        // Called only for its check; the value it returns is not used. Its ConversionError is
        // turned into a Usage, so that a bad band ends with the usage lines and status 2 like
        // other wrong options.
        filters::wholeBand(*a.band);
    } catch (const tbl::ConversionError& e) {
        throw Usage{e.message()};
    }
    if (a.isot && a.kaikki) throw Usage{QStringLiteral("anna joko --isot tai --kaikki")};
    // The members are initialised in the order written, so with both dates missing the message is
    // about --from. Since --isot and --kaikki cannot both be set here, bigSquares follows from
    // --kaikki alone: with --isot or with neither it is true, with --kaikki false.
    return {.band = a.band->trimmed(),
            .from = dateOption(a.from, "--from", command),
            .to = dateOption(a.to, "--to", command),
            .bigSquares = !a.kaikki};
}

// The data module on the contest that the program opens on, whose call and locator head the
// worked squares list.
struct OpenOnNewest : OpenData {
    // The base class has opened the tables by the time the body runs, so Table1 can be moved to
    // its last row.
    explicit OpenOnNewest(const Arguments& a) : OpenData(a) { data.Table1.last(); }
};

int runGcmwinExport(const Arguments& a) {
    const QString command = QStringLiteral("--export gcmwin");
    refuseContestAndImportOptions(a, command);
    refuseSquareListOptions(a);
    // The names and the folder of these files are not chosen on the command line, so an option
    // that names a file is refused rather than ignored.
    if (a.output || a.pdf) {
        throw Usage{QStringLiteral("%1 kirjoittaa tiedostonsa työhakemistoon; anna hakemisto "
                                   "valitsimella --dir")
                        .arg(command)};
    }
    OpenData open(a);
    QStringList files;
    // The files have been written when the loop starts; the loop only gathers each name and its
    // number of locators for the single line told at the end.
    for (const io::GcmwinFile& file : io::writeGcmwinFiles(open.data)) {
        files << QStringLiteral("%1 %2").arg(file.name).arg(file.locators);
    }
    tell(QStringLiteral("GCMWin-tiedostot kirjoitettu hakemistoon %1, lokaattoreita: %2.")
             .arg(QDir::toNativeSeparators(open.data.directory()),
                  files.join(QStringLiteral(", "))));
    return kDone;
}

int runSquareListExport(const Arguments& a) {
    const QString command = QStringLiteral("--export ruudut");
    const io::SquareListChoice choice = squareListChoiceOf(a, command);
    if (!a.output)
        throw Usage{QStringLiteral("%1 tarvitsee valitsimen --output TIEDOSTO").arg(command)};
    if (a.pdf) throw Usage{QStringLiteral("valitsin --pdf kuuluu raporttiin (--report)")};
    OpenOnNewest open(a);
    // The call returns the counts for the message, so the squares and QSOs told are those that the
    // saving itself counted.
    const io::SquareList list = io::saveSquareList(open.data, choice, *a.output);
    tell(QStringLiteral("Workitut ruudut tallennettu tiedostoon %1, ruutuja %2, QSOja %3.")
             .arg(QDir::toNativeSeparators(*a.output))
             .arg(list.squares)
             .arg(list.qsos));
    return kDone;
}

int runSquareListReport(const Arguments& a) {
    const QString command = QStringLiteral("--report ruudut");
    const io::SquareListChoice choice = squareListChoiceOf(a, command);
    if (!a.pdf) throw Usage{QStringLiteral("%1 tarvitsee valitsimen --pdf TIEDOSTO").arg(command)};
    if (a.output) throw Usage{QStringLiteral("raportti tallennetaan valitsimella --pdf TIEDOSTO")};
    OpenOnNewest open(a);
    Tworkitut2 list(open.data);
    list.setChoice(choice);
    // The selection lives only inside this lambda: it is made before render() and gone before the
    // PDF is saved. That is why the number of QSOs below is taken from the report's own progress
    // and not from a record count.
    const rpt::Pages pages = [&] {
        const QsoSelection rows(open.data, io::squareListView(open.data, choice));
        return rpt::render(list.report());
    }();
    reports::savePdf(open.data, pages, *a.pdf);
    tell(QStringLiteral("Workittujen ruutujen lista tallennettu tiedostoon %1, sivuja %2, QSOja "
                        "%3.")
             .arg(QDir::toNativeSeparators(*a.pdf))
             .arg(pages.count())
             .arg(list.report().progress().rows));
    return kDone;
}

// --- end of the locator lists ---

int runExport(const Arguments& a) {
    // The numbers are the filter values that io::saveLog is given. They are not consecutive, so
    // they must not be worked out from the position in this list.
    const QHash<QString, int> filters{
        {QStringLiteral("edi"), 1}, {QStringLiteral("txt"), 2}, {QStringLiteral("adi"), 4}};
    // The format may be written in capitals, but the error message repeats it as it was typed. The
    // two formats that span all contests leave here, before --contest is required.
    const QString format = a.exportFormat->toLower();
    if (format == QLatin1String("gcmwin")) return runGcmwinExport(a);
    if (format == QLatin1String("ruudut")) return runSquareListExport(a);
    if (!filters.contains(format)) {
        throw Usage{QStringLiteral("tallennusmuoto \"%1\" ei kelpaa; muodot ovat edi, txt, adi, "
                                   "gcmwin ja ruudut")
                        .arg(*a.exportFormat)};
    }
    refuseSquareListOptions(a);
    if (!a.contest) throw Usage{QStringLiteral("--export tarvitsee valitsimen --contest N")};
    if (!a.output) throw Usage{QStringLiteral("--export tarvitsee valitsimen --output TIEDOSTO")};
    if (a.importFile || a.year || a.equipment) {
        throw Usage{QStringLiteral("valitsimet --year ja --equipment kuuluvat tuontiin")};
    }
    if (a.pdf) throw Usage{QStringLiteral("valitsin --pdf kuuluu raporttiin (--report)")};
    const int number = contestNumberOf(*a.contest);

    OpenData open(a);
    TKisadata& data = open.data;
    // Must come before the saving: saveLog is not given the contest's number, only the data module
    // standing on that contest.
    if (!goToContest(data, number, QStringLiteral("mitään ei tallennettu"))) return kFailed;
    io::saveLog(data, *a.output, filters.value(format));
    tell(QStringLiteral("Kilpailu %1 tallennettu tiedostoon %2, QSO-rivejä %3.")
             .arg(number)
             .arg(QDir::toNativeSeparators(*a.output))
             .arg(data.Table2.recordCount()));
    return kDone;
}

int runImport(const Arguments& a) {
    const QHash<QString, io::ImportKind> kinds{
        {QStringLiteral("edi"), io::ImportKind::Edi},
        {QStringLiteral("raiku"), io::ImportKind::Raiku},
        {QStringLiteral("tessu"), io::ImportKind::Tessu},
        {QStringLiteral("lokkari"), io::ImportKind::Lokkari},
        {QStringLiteral("rastas"), io::ImportKind::Rastas},
    };
    const QString name = a.importKind->toLower();
    if (!kinds.contains(name)) {
        throw Usage{QStringLiteral("tiedostomuoto \"%1\" ei kelpaa; muodot ovat edi, raiku, "
                                   "tessu, lokkari ja rastas")
                        .arg(*a.importKind)};
    }
    const io::ImportKind kind = kinds.value(name);
    if (!a.importFile) throw Usage{QStringLiteral("--import tarvitsee luettavan tiedoston")};
    if (a.contest || a.output || a.pdf) {
        throw Usage{
            QStringLiteral("valitsimet --contest, --output ja --pdf kuuluvat tallennukseen")};
    }
    refuseSquareListOptions(a);
    // These two are tested against the kind of the file because only one kind takes each: with
    // "--import raiku" neither --year nor --equipment would have any effect, so both are refused.
    if (a.equipment && kind != io::ImportKind::Edi) {
        throw Usage{QStringLiteral("valitsin --equipment kuuluu EDI-tuontiin")};
    }
    if (a.year && kind != io::ImportKind::Tessu) {
        throw Usage{QStringLiteral("valitsin --year kuuluu Tessu-tuontiin")};
    }

    // A field is filled only when its option was given; otherwise the default of ImportOptions
    // stays. The year is read before the tables are opened.
    io::ImportOptions options;
    if (a.year) options.tessuYear = io::readTessuYear(*a.year);
    // The name is wanted as a function, which here gives the fixed text with no question to the
    // operator. The lambda holds a copy of its own and so does not depend on the Arguments.
    if (a.equipment) options.equipmentName = [name = *a.equipment] { return name; };

    OpenData open(a);
    try {
        const io::ImportResult result = io::importLogFile(open.data, kind, *a.importFile, options);
        const QString shortfall = io::shortfallNote(result);
        // The note is joined on only when there is one: contest 12 with 40 rows reads "Kilpailu 12
        // tuotu, QSO-rivejä 40." and a shortfall follows the 40 after a semicolon.
        tell(QStringLiteral("Kilpailu %1 tuotu, QSO-rivejä %2%3.")
                 .arg(result.contest)
                 .arg(result.qsos)
                 .arg(shortfall.isEmpty() ? QString() : QStringLiteral("; ") + shortfall));
        return kDone;
    } catch (const io::ImportStopped& e) {
        complain(e.message());
        // Contest number 0 means that no contest was created. Otherwise the contest exists with
        // the rows stored before the error: with 12 and 40 the message says that contest 12 has 40
        // rows. Nothing is removed here.
        if (e.stored().contest == 0) {
            complain(QStringLiteral("tuonti keskeytyi; kilpailua ei luotu"));
        } else {
            complain(QStringLiteral("tuonti keskeytyi; kilpailuun %1 tallennettiin virhettä "
                                    "edeltävät %2 QSO-riviä")
                         .arg(e.stored().contest)
                         .arg(e.stored().qsos));
        }
        return kFailed;
    }
}

// The options that a report takes besides --pdf and --dir.
struct ReportOptions {
    // Optional means that the report works both ways and decides by itself what a missing
    // --contest stands for.
    enum class Contest { Required, Refused, Optional } contest;
    bool text;  // --teksti
};

// What every report command needs and refuses.
void requireReportOptions(const Arguments& a, ReportOptions takes) {
    using Contest = ReportOptions::Contest;
    // When this function returns, the caller may read *a.pdf, and with Required also *a.contest,
    // without testing them again. It reads *a.report for one of its messages, so it may be called
    // only for a --report command. When several options are wrong, the first test that fails gives
    // the message.
    if (takes.contest == Contest::Required && !a.contest) {
        throw Usage{QStringLiteral("--report tarvitsee valitsimen --contest N")};
    }
    if (takes.contest == Contest::Refused && a.contest) {
        throw Usage{
            QStringLiteral("--report %1 kattaa kaikki lokit; valitsin --contest ei kuulu siihen")
                .arg(*a.report)};
    }
    refuseSquareListOptions(a);
    if (!takes.text && a.text) {
        throw Usage{
            QStringLiteral("valitsin --teksti kuuluu QSO-tarroihin (tarrat-luvatut, "
                           "tarrat-kaikki)")};
    }
    if (!a.pdf) throw Usage{QStringLiteral("--report tarvitsee valitsimen --pdf TIEDOSTO")};
    if (a.output) throw Usage{QStringLiteral("raportti tallennetaan valitsimella --pdf TIEDOSTO")};
    if (a.importFile || a.year || a.equipment) {
        throw Usage{QStringLiteral("valitsimet --year ja --equipment kuuluvat tuontiin")};
    }
}

int runLogSlip(const Arguments& a) {
    requireReportOptions(a, {.contest = ReportOptions::Contest::Required, .text = false});
    const int number = contestNumberOf(*a.contest);

    OpenData open(a);
    TKisadata& data = open.data;
    // The contest is made current before the slip is built, because the slip is given the data
    // module and no number.
    if (!goToContest(data, number, QStringLiteral("mitään ei tulostettu"))) return kFailed;
    Tliuska slip(data, programLine());
    // The pages are made in full before savePdf is called, so an exception while drawing leaves
    // the target file untouched, and the number of pages is known for the message.
    const rpt::Pages pages = rpt::render(slip.report());
    reports::savePdf(data, pages, *a.pdf);
    tell(QStringLiteral("Kilpailun %1 lokiliuska tallennettu tiedostoon %2, sivuja %3, QSO-rivejä "
                        "%4.")
             .arg(number)
             .arg(QDir::toNativeSeparators(*a.pdf))
             .arg(pages.count())
             .arg(data.Table2.recordCount()));
    return kDone;
}

// The labels of the menu's command: of contest N with --contest, of all logs without.
int runLabels(const Arguments& a, bool promisedOnly) {
    requireReportOptions(a, {.contest = ReportOptions::Contest::Optional, .text = true});
    // Empty means all logs. A bad number is a usage error already here, before the tables are
    // opened.
    const std::optional<int> number =
        a.contest ? std::optional(contestNumberOf(*a.contest)) : std::nullopt;
    using labels::Run;
    // Two questions choose one of four runs: whether only promised QSLs are wanted, and whether a
    // contest was named. "--report tarrat-luvatut --contest 12" gives PromisedThisLog; the same
    // without --contest gives PromisedAllLogs.
    const Run run = promisedOnly ? (number ? Run::PromisedThisLog : Run::PromisedAllLogs)
                                 : (number ? Run::AllThisLog : Run::AllAllLogs);

    OpenData open(a);
    TKisadata& data = open.data;
    // Without a number Table1 is left where opening put it, since the runs for all logs name no
    // contest.
    if (number && !goToContest(data, *number, QStringLiteral("mitään ei tulostettu"))) {
        return kFailed;
    }
    TTarrat labelReport(data);
    labelReport.setFreeText(a.text.value_or(QString()));
    // Kept under a name so that it lasts through render() and the record count below; an unnamed
    // temporary would be destroyed at the end of this line, before a single label was drawn.
    const QsoSelection rows(data, labels::selectionOf(run));
    const rpt::Pages pages = rpt::render(labelReport.report());
    reports::savePdf(data, pages, *a.pdf);
    tell(QStringLiteral("QSO-tarrat tallennettu tiedostoon %1, arkkeja %2, tarroja %3.")
             .arg(QDir::toNativeSeparators(*a.pdf))
             .arg(pages.count())
             .arg(data.Table2.recordCount()));
    return kDone;
}

int runAward(const Arguments& a, awards::Award award) {
    requireReportOptions(a, {.contest = ReportOptions::Contest::Refused, .text = false});

    OpenData open(a);
    TKisadata& data = open.data;
    // The form is made without data, so the data module and the award are both given to it before
    // the report is rendered. The same award value also picks the rows, which keeps the form and
    // its contents in agreement.
    Tawardianomus form;
    form.attachData(data);
    form.setAward(award);
    const QsoSelection rows(data, awards::selectionOf(award));
    const rpt::Pages pages = rpt::render(form.report());
    reports::savePdf(data, pages, *a.pdf);
    tell(QStringLiteral("Awardianomus %1 tallennettu tiedostoon %2, sivuja %3, rivejä %4.")
             .arg(awards::nameOf(award), QDir::toNativeSeparators(*a.pdf))
             .arg(pages.count())
             .arg(form.lines()));
    return kDone;
}

int runReport(const Arguments& a) {
    using Run = std::function<int(const Arguments&)>;
    // One row for each report name. The lambdas bind the extra argument, so that every entry is
    // called in the same way. A new report needs its row here, and the error message below then
    // lists it without further changes; the help texts do not.
    const std::pair<const char*, Run> reports[] = {
        {"loki", runLogSlip},
        {"tarrat-luvatut", [](const Arguments& args) { return runLabels(args, true); }},
        {"tarrat-kaikki", [](const Arguments& args) { return runLabels(args, false); }},
        {"oha-vhf-144",
         [](const Arguments& args) { return runAward(args, awards::Award::Vhf144); }},
        {"oha-uhf-432",
         [](const Arguments& args) { return runAward(args, awards::Award::Uhf432); }},
        {"oha-vhf", [](const Arguments& args) { return runAward(args, awards::Award::Distance); }},
        {"ruudut", runSquareListReport},
    };
    QStringList names;
    for (const auto& [name, run] : reports) {
        // Names are collected only while nothing matches, so when the loop runs to its end the
        // list is complete and in the order of the table.
        if (a.report->toLower() == QLatin1String(name)) return run(a);
        names << QString::fromLatin1(name);
    }
    throw Usage{QStringLiteral("raportti \"%1\" ei kelpaa; raportit ovat %2")
                    .arg(*a.report, names.join(QStringLiteral(", ")))};
}

// Looks through the arguments as they are, before any parsing, and so works before an application
// object exists. It does not tell options from their values: a matching word counts wherever it
// stands after the program's name.
bool hasOption(int argc, char** argv, std::initializer_list<const char*> options) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : options) {
            const size_t length = std::strlen(option);
            // The character after the match must end the argument or be an equals sign: "--export"
            // and "--export=edi" match, "--exported" does not. It is read only when the whole
            // option matched, so the index stays within the argument.
            if (std::strncmp(argv[i], option, length) == 0 &&
                (argv[i][length] == '\0' || argv[i][length] == '=')) {
                return true;
            }
        }
    }
    return false;
}

// A report is drawn in the window system's fonts, on no screen; the other commands need no more
// than the core.
std::unique_ptr<QCoreApplication> applicationFor(int& argc, char** argv) {
    // argc is taken by reference because Qt keeps a reference to it for the life of the
    // application object; a copy local to this function would be gone too early.
    if (!hasOption(argc, argv, {"--report"})) return std::make_unique<QCoreApplication>(argc, argv);
    // Set before the QApplication is constructed, since the platform is chosen at that moment. A
    // value that the operator has already put in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

// The findings one a line, then how many of each; status 1 when a robot refuses the log.
int runCheck(const Arguments& a) {
    // The check reads one file and opens no data module, so a --dir has no meaning here and is
    // refused as well.
    if (a.contest || a.output || a.dir || a.year || a.equipment) {
        throw Usage{QStringLiteral("--check ottaa vain tarkistettavan tiedoston")};
    }
    const std::vector<io::Finding> findings =
        io::checkEdi(io::decodeLines(io::readFile(*a.checkFile)));
    qsizetype errors = 0;
    for (const io::Finding& finding : findings) {
        tell(io::findingText(finding));
        // Whatever is not a Virhe is counted as a warning by the subtraction below: five findings
        // with two errors give "virheitä 2, varoituksia 3". The size is cast first so that the
        // subtraction is done with signed numbers.
        if (finding.severity == io::Severity::Virhe) ++errors;
    }
    tell(QStringLiteral("%1: virheitä %2, varoituksia %3%4")
             .arg(QDir::toNativeSeparators(*a.checkFile))
             .arg(errors)
             .arg(qsizetype(findings.size()) - errors)
             .arg(errors > 0 ? QStringLiteral("; kilpailurobotti hylkää lokin") : QString()));
    return errors > 0 ? kFailed : kDone;
}

// Ends a wrong command line: what is wrong, how the program is called, where the help is.
int usageError(const QString& message) {
    complain(message);
    print(stderr, QString::fromUtf8(kUsageLines));
    complain(QStringLiteral("ohje: tuiskuri --help"));
    return kUsage;
}

// The map of --map: "kisa", "kaikki", "sat" or a band as stored.
locmap::MapRequest mapRequestOf(const QString& word) {
    const QString name = word.toLower();
    if (name == QLatin1String("kisa")) return {locmap::MapChoice::CurrentContest};
    if (name == QLatin1String("kaikki")) return {locmap::MapChoice::AllQsos};
    if (name == QLatin1String("sat")) return {locmap::MapChoice::Satellite};
    // The band is compared as text, so only the exact spelling matches: "144" is accepted, "0144"
    // and "144.0" are not. The same bands are listed in the error message below and in kHelp, and
    // all three places change together.
    for (const int band : {50, 144, 433, 1296, 2300, 3400, 5670, 10000, 24000}) {
        if (name == QString::number(band)) return {locmap::MapChoice::Band, band};
    }
    throw Usage{QStringLiteral("kartta \"%1\" ei kelpaa; kartat ovat kisa, kaikki, sat ja bandit "
                               "50, 144, 433, 1296, 2300, 3400, 5670, 10000 ja 24000")
                    .arg(word)};
}

int runMap(const Arguments& a) {
    const locmap::MapRequest request = mapRequestOf(*a.map);
    if (!a.png) throw Usage{QStringLiteral("--map tarvitsee valitsimen --png TIEDOSTO")};
    if (a.output || a.pdf || a.importFile || a.year || a.equipment) {
        throw Usage{QStringLiteral("kartalle kuuluvat vain valitsimet --contest, --png ja --dir")};
    }
    // The other maps do not depend on a contest, so a number given with them is refused rather
    // than ignored.
    if (a.contest && request.choice != locmap::MapChoice::CurrentContest) {
        throw Usage{QStringLiteral("valitsin --contest kuuluu vain kartalle kisa")};
    }
    const std::optional<int> number =
        a.contest ? std::optional<int>(contestNumberOf(*a.contest)) : std::nullopt;

    OpenData open(a);
    TKisadata& data = open.data;
    if (number && !goToContest(data, *number, QStringLiteral("kuvaa ei tehty"))) return kFailed;
    // Without --contest the last contest is made current, which is the one that "kisa" then draws.
    // For the other maps the move is harmless, as they choose their QSOs by the request.
    if (!number) data.Table1.last();
    locmap::MapPicture picture;
    // draw() comes first: it returns the counts told below and leaves in picture what composed()
    // then gives for saving. The lines are told only after the file has been saved, so a failed
    // saving prints no count.
    const locmap::MapRows rows = picture.draw(data, request);
    locmap::savePicture(data, picture.composed(), *a.png);
    tell(QString::number(rows.squareCount) + QStringLiteral(" ruutua"));
    for (const QString& square : rows.outside) tell(square);
    return kDone;
}

// --- The statistics ---

int runStatistics(const Arguments& a) {
    const QString command = QStringLiteral("--tilasto");
    refuseContestAndImportOptions(a, command);
    // The contest and import options were refused just above, and --teksti already in
    // runCommandLine, so this list holds only what is left.
    if (a.output || a.pdf || a.png || a.band || a.isot || a.kaikki) {
        throw Usage{QStringLiteral("--tilasto ottaa vain valitsimet --from, --to ja --dir")};
    }
    const QDate from = dateOption(a.from, "--from", command);
    const QDate to = dateOption(a.to, "--to", command);
    OpenData open(a);
    // The lines come ready for printing and are told one by one, in the order given.
    for (const QString& line : statistics::report(open.data, from, to)) tell(line);
    return kDone;
}

// --- The shared log ---

int runServerCopy(const Arguments& a) {
    // The only command that tests here, and not in runCommandLine, that it stands alone. --contest
    // is required in the same condition, so *a.contest can be read below.
    if ((a.pushServer && a.pullServer) || !a.contest || a.exportFormat || a.importKind ||
        a.report || a.map || a.checkFile || a.statistics) {
        throw Usage{
            QStringLiteral("anna --push-server URL tai --pull-server URL ja --contest N, "
                           "ilman muita komentoja")};
    }
    const int number = contestNumberOf(*a.contest);
    // The first argument is true for push and false for pull. One of the two URLs is set, because
    // runCommandLine calls this function only then, and the test above has refused both together.
    // The working directory is passed as a path, without an OpenData of this function's own.
    tell(copyContest(bool(a.pushServer), a.pushServer ? *a.pushServer : *a.pullServer, number,
                     directoryOf(a)));
    return kDone;
}

}  // namespace

bool isCommandLine(int argc, char** argv) {
    // These are the words that make a command line a command; --dir or --contest alone do not. A
    // new command must be added here as well as to the branches of runCommandLine.
    return hasOption(argc, argv,
                     {"--export", "--import", "--report", "--map", "--check", "--tilasto",
                      "--push-server", "--pull-server", "--help", "-h"});
}

// Ends in a usage error whatever the arguments are: parse() is called only to find a more exact
// message, such as an unknown option, and its result is dropped. At least one argument is
// required, since the last message quotes the first of them.
int refuseWindowArguments(int argc, char** argv) {
    QList<QByteArray> raw;
    for (int i = 1; i < argc; ++i) raw << QByteArray(argv[i]);
    try {
        parse(raw);
    } catch (const Usage& e) {
        return usageError(e.message);
    }
    // Options of the commands, without a command.
    return usageError(QStringLiteral("valitsin %1 ilman komentoa --export tai --import")
                          .arg(QString::fromUtf8(raw.first())));
}

int runCommandLine(int argc, char** argv) {
    // The bytes themselves: QCoreApplication would have decoded them already.
    QList<QByteArray> raw;
    // Copied before the application object is made, because Qt removes the options it knows itself
    // from argc and argv.
    for (int i = 1; i < argc; ++i) raw << QByteArray(argv[i]);
    const std::unique_ptr<QCoreApplication> app = applicationFor(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tuiskuri"));
    ctl::installQtTranslations(*app);
    try {
        const Arguments a = parse(raw);
        // Tested before the combinations, so --help answers even beside commands that exclude each
        // other, and works in a current directory whose path is not UTF-8.
        if (a.help) {
            print(stdout, QString::fromUtf8(kHelp));
            return kDone;
        }
        // From here on each command is tested against those already handled, so every pair is
        // covered once: --map against three, --check against four, --tilasto against five. A new
        // command continues the chain with all the earlier ones in its test. After this at most
        // one of these six is set, and the order of their branches below does not matter.
        if (a.exportFormat && a.importKind) {
            throw Usage{QStringLiteral("anna joko --export tai --import, ei molempia")};
        }
        if (a.report && (a.exportFormat || a.importKind)) {
            throw Usage{QStringLiteral("--report annetaan ilman valitsimia --export ja --import")};
        }
        if (a.map && (a.exportFormat || a.importKind || a.report)) {
            throw Usage{
                QStringLiteral("--map annetaan ilman valitsimia --export, --import ja "
                               "--report")};
        }
        if (a.checkFile && (a.exportFormat || a.importKind || a.report || a.map)) {
            throw Usage{QStringLiteral(
                "anna --check yksinään, ilman komentoja --export, --import, --report ja --map")};
        }
        if (a.statistics && (a.exportFormat || a.importKind || a.report || a.map || a.checkFile)) {
            throw Usage{
                QStringLiteral("anna --tilasto yksinään, ilman komentoja --export, --import, "
                               "--report, --map ja --check")};
        }
        if (a.text && !a.report) {
            throw Usage{QStringLiteral("valitsin --teksti kuuluu QSO-tarroihin (--report)")};
        }
        requireUtf8CurrentDirectory(a);
        // Has to stay first: the tests above know nothing of the server options, and runServerCopy
        // is what refuses other commands beside them. Placed after the export, "--export edi
        // --push-server URL" would run the export and silently skip the copying.
        if (a.pushServer || a.pullServer) return runServerCopy(a);
        if (a.exportFormat) return runExport(a);
        if (a.importKind) return runImport(a);
        if (a.report) return runReport(a);
        if (a.map) return runMap(a);
        if (a.checkFile) return runCheck(a);
        if (a.statistics) return runStatistics(a);
        // Reached when the options are valid but none of them is a command, for example with --dir
        // alone.
        throw Usage{QStringLiteral(
            "anna --export, --import, --report, --map, --check, --tilasto tai --help")};
    } catch (const Usage& e) {
        return usageError(e.message);
    } catch (const tbl::EngineError& e) {
        complain(e.message());
        return kFailed;
    } catch (const std::exception& e) {
        // The text of a general exception is taken to be in the locale's encoding, whereas the two
        // kinds above carry a QString.
        complain(QString::fromLocal8Bit(e.what()));
        return kFailed;
    }
}
