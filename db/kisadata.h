#pragma once

#include <QString>

#include "db/hooks.h"
#include "platform/table/errors.h"
#include "platform/table/query.h"
#include "platform/table/table.h"

// A table file that is missing, unreadable, not a database, read-only or held by another copy
// of the program: start-up ends with this message.
class TableOpenError : public tbl::EngineError {
  public:
    TableOpenError(const QString& file, const QString& reason);
    const QString& file() const { return file_; }

  private:
    QString file_;
};

// The data module: the six tables of the working directory and the free query, open for the
// whole run. Every window works on these same table objects, so a current record is shared.
class TKisadata {
  public:
    // Opens the six table files of the directory and holds them against other programs.
    explicit TKisadata(const QString& directory);
    ~TKisadata();
    TKisadata(const TKisadata&) = delete;
    TKisadata& operator=(const TKisadata&) = delete;

    static const QStringList& tableFiles();
    const QString& directory() const { return directory_; }

    // The QSO table linked to the current contest, primary order, filtering off and the
    // contest's own filter installed.
    void restoreNormalView();
    // Closes the contest, QSO and station tables, storing a pending edit first.
    void closeTables();

    tbl::Database db;
    tbl::Table Table1;  // kisa: contests
    tbl::Table Table2;  // kisarivi: QSO rows
    tbl::Table Table3;  // asema: station and settings
    tbl::Table Table4;  // ruudut: map squares
    tbl::Table Table5;  // kunnat: municipalities
    tbl::Table Table6;  // varustus: equipment configurations
    tbl::Query kusot;
    Hooks hooks;

    // Field objects with the properties the program relies on.
    tbl::Field *Table1Kisanumero, *Table1Pvm, *Table1Kisanimi, *Table1Tyyppi, *Table1Mode,
        *Table1Section, *Table1Kuntia, *Table1Ruutuja, *Table1Points, *Table1Kuntapoints,
        *Table1Ruutupoints, *Table1Totalpoints, *Table1Bestqrb, *Table1Betqrbst, *Table1Call,
        *Table1Wwl, *Table1Kokoonpano;
    tbl::Field *Table2Kisanumero, *Table2Kusonumero, *Table2Utc, *Table2Utcloppu, *Table2Qra,
        *Table2Kutsu, *Table2Pvm, *Table2Mode, *Table2Rsta, *Table2Rsts, *Table2Qrb, *Table2Band,
        *Table2Ohc, *Table2Qth, *Table2Huom, *Table2Qsl, *Table2Uusi, *Table2Tupla, *Table2Muoto,
        *Table2Pist, *Table2kunta;
    tbl::Field *Table3Hasl, *Table3Ant, *Table3Gmt, *Table3Raosr1;
    tbl::Field *Table5Kuntanumero, *Table5Kunta;
    tbl::Field *Table6Kokoonpano, *Table6Kutsu, *Table6Lokaattori;

  private:
    void openFiles();
    void setUpFields();

    QString directory_;
};

// The one data module of the running program (set when it is created).
extern TKisadata* Kisadata;
