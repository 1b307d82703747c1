#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "db/backup_line.h"
#include "db/filters.h"
#include "db/hooks.h"
#include "db/totals_mark.h"
#include "platform/table/errors.h"
#include "platform/table/query.h"
#include "platform/table/table.h"

class ContestIndex;
class QsoSelection;
enum class LocatorSource;

// A table file that is missing, unreadable, not a database, read-only or held by another program
// (another copy of this one included): start-up ends with this message, whose reason has the
// causes and the form of the table engine's errors.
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
    // Opens the six table files of the directory and holds them against other programs. With a
    // contest directory, the contest and QSO files are those of that one (a shared log's
    // replica, db/server/shared_log.h).
    explicit TKisadata(const QString& directory, const QString& contestDirectory = {});
    ~TKisadata();
    TKisadata(const TKisadata&) = delete;
    TKisadata& operator=(const TKisadata&) = delete;

    static const QStringList& tableFiles();
    const QString& directory() const { return directory_; }

    // The normal view of the QSO table: linked to the current contest, primary order, filtering
    // off and the contest's own filter installed. Other selections go through QsoSelection
    // (db/qso_selection.h), which puts this view back.
    void restoreNormalView();
    // Whether the QSO table shows the current contest's rows in QSO-number order, all of them.
    bool qsoViewIsNormal() const;
    // Closes the contest, QSO and station tables, storing a pending edit and pending totals
    // first.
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
    FilterParams params;
    std::unique_ptr<ContestIndex> contestIndex;

    // Values that the record events keep between events.
    int viimeKisa = 1;
    int viimeKunta = 0;
    int viimeKuso = 0;
    QVariant edellinenPvm, edellinenBand;  // as the fields hold them
    QString edellinenMuoto;
    LocatorSource locatorSource;

    // The backup file of QSO rows in the working directory.
    QString backupFile() const;
    // The current contest's type, as its rules read it.
    QString contestType() const;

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

    // All-or-nothing work on the tables: tbl::Transaction whose rollback (a failed commit
    // included) reads the views again from the files and goes back to the contest and QSO row
    // that were current when it began.
    tbl::Transaction transaction();

    // A pass over many rows: the recalculation, the own-locator change, the rows of an import.
    // One transaction (inside one already open, part of that one), and the totals computed once
    // when the outermost pass ends: in its transaction, or for a pass that the operator waits for
    // in the grid (Follow) shown at once and stored after it, as F2's totals are (TotalsFollow).
    // finish() ends it on the normal path and throws when the totals or the commit fail; when the
    // commit fails, nothing of the pass is stored and the views are read again from the files. A
    // pass left without finish() (an exception) does with its work as it was made to:
    class RowPass {
      public:
        enum class OnThrow {
            // Stores what was done, and reports a failure of that through hooks.showError.
            Keep,
            // Leaves nothing of it: the files (inside another pass or a transaction, back to
            // where the pass began) and the views as they were when it began.
            Undo,
        };
        enum class Totals { Inside, Follow };
        explicit RowPass(TKisadata& data, OnThrow onThrow = OnThrow::Keep,
                         Totals totals = Totals::Inside);
        ~RowPass();
        RowPass(const RowPass&) = delete;
        RowPass& operator=(const RowPass&) = delete;

        void finish();

      private:
        void end();

        TKisadata& data_;
        tbl::Bookmark contest_, row_;
        bool ownsTransaction_;
        bool raisesPageCache_;
        bool totalsPendingBefore_;
        std::optional<tbl::Transaction> undo_;  // the level of an Undo pass
        Totals totals_;
        bool open_ = true;
    };
    bool inRowPass() const { return passDepth_ > 0; }
    void deferTotals() { totalsPending_ = true; }

    // F2's store of a QSO row, which the operator waits for, is one commit: while the guard lives
    // (around the row's post), the row's totals are shown in the contest record at once and
    // stored after it, on the main window's next turn of its event loop (hooks.totalsPending runs
    // storePendingTotals). A mark in the working directory (TotalsMark) covers the time between:
    // the next start stores that contest's totals again. Without the hook (the command line,
    // tests without a window), inside a transaction, or when the mark cannot be made, the totals
    // are stored at once.
    class TotalsFollow {
      public:
        explicit TotalsFollow(TKisadata& data);
        ~TotalsFollow();
        TotalsFollow(const TotalsFollow&) = delete;
        TotalsFollow& operator=(const TotalsFollow&) = delete;

      private:
        TKisadata& data_;
    };
    bool totalsFollow() const { return totalsFollow_; }
    // The totals shown wait for the window's turn.
    void storeTotalsSoon();
    bool totalsWaiting() const { return totalsPending_ && !inRowPass(); }
    // The window's turn: the pending totals stored; a failure is shown through hooks.showError
    // and leaves the mark for the next start.
    void storePendingTotals() noexcept;
    // The backup line of a QSO row, in a pass to the file that stays open until the pass ends.
    void appendBackup(const BackupValues& values);

    // Runs work from a destructor or a clean-up path: an error is shown through
    // hooks.showError instead of thrown. Returns whether the work succeeded.
    bool attempt(const std::function<void()>& work) noexcept;

  private:
    friend class QsoSelection;

    void openFiles();
    void holdLastAttached();
    void setUpFields();
    // A pass keeps the QSO rows' pages in memory until it commits: a page cache that spills in
    // the middle of a transaction syncs the journal at each spill.
    void raisePageCache();
    void restorePageCache() noexcept;
    // The totals that the mark says a run left behind, stored again.
    void repairTotals() noexcept;
    TotalsMark totalsMark() const;
    bool markTotalsToFollow();
    // The current contest's pending totals are stored: its mark goes.
    void pendingTotalsStored();
    // After a rollback: the views show what the files hold, at the contest and QSO row given.
    void rereadViews(const tbl::Bookmark& contest, const tbl::Bookmark& row) noexcept;

    // Where a table file is.
    QString pathOf(const QString& file) const;

    QString directory_;
    QString contestDirectory_;
    int passDepth_ = 0;
    bool totalsPending_ = false;
    bool totalsFollow_ = false;
    std::optional<double> markedContest_;  // whose totals the mark in the directory is for
    std::optional<BackupAppender> passBackup_;
    int pageCache_ = 0;  // the QSO file's cache size outside passes, as PRAGMA cache_size has it
    QsoSelection* qsoSelection_ = nullptr;  // the innermost selection in place
    bool qsoFieldOrder_ = false;            // a selection orders the QSO rows by field names
};

// The one data module of the running program (set when it is created).
extern TKisadata* Kisadata;
