#include "db/kisadata.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "db/contest_events.h"
#include "db/contest_index.h"
#include "db/locator_entry.h"
#include "db/qso_events.h"
#include "db/totals.h"

TKisadata* Kisadata = nullptr;

namespace {

QString schemaOf(const QString& file) {
    return QFileInfo(file).completeBaseName();
}

// Why a table file cannot be opened: an error of the table engine without the file it names,
// which the open error names itself.
QString reasonOf(const tbl::EngineError& e) {
    const auto* storage = dynamic_cast<const tbl::StorageError*>(&e);
    return storage ? storage->reason() : e.message();
}

}  // namespace

TableOpenError::TableOpenError(const QString& file, const QString& reason)
    : tbl::EngineError(
          QStringLiteral("Taulutiedostoa %1 ei voi avata: %2\n\n"
                         "Käynnistä ohjelma työhakemistossa, jossa ovat taulutiedostot %3 "
                         "(README kertoo, miten työhakemisto tehdään).")
              .arg(file, reason, TKisadata::tableFiles().join(QStringLiteral(", ")))),
      file_(file) {}

const QStringList& TKisadata::tableFiles() {
    static const QStringList files{QStringLiteral("kisa.db"),   QStringLiteral("kisarivi.db"),
                                   QStringLiteral("asema.db"),  QStringLiteral("ruudut.db"),
                                   QStringLiteral("kunnat.db"), QStringLiteral("varustus.db")};
    return files;
}

TKisadata::TKisadata(const QString& directory, const QString& contestDirectory)
    : Table1(db, QStringLiteral("main"), QStringLiteral("kisa")),
      Table2(db, QStringLiteral("kisarivi"), QStringLiteral("kisarivi")),
      Table3(db, QStringLiteral("asema"), QStringLiteral("asema")),
      Table4(db, QStringLiteral("ruudut"), QStringLiteral("ruudut")),
      Table5(db, QStringLiteral("kunnat"), QStringLiteral("kunnat")),
      Table6(db, QStringLiteral("varustus"), QStringLiteral("varustus")),
      kusot(db),
      contestIndex(std::make_unique<ContestIndex>(*this)),
      locatorSource(LocatorSource::WindowOwn),
      directory_(QDir(directory).absolutePath()),
      contestDirectory_(contestDirectory.isEmpty() ? directory_
                                                   : QDir(contestDirectory).absolutePath()) {
    openFiles();
    setUpFields();
    Table2.RowWritten = [this](tbl::Table&, qint64 rowid, tbl::RowWrite write) {
        contestIndex->rowWritten(rowid, write);
    };
    repairTotals();
    Kisadata = this;
}

QString TKisadata::pathOf(const QString& file) const {
    const bool contest = file == tableFiles().at(0) || file == tableFiles().at(1);
    return QDir(contest ? contestDirectory_ : directory_).filePath(file);
}

TKisadata::~TKisadata() {
    storePendingTotals();
    if (Kisadata == this) Kisadata = nullptr;
}

// Every file is checked before anything is written: it exists, it is an SQLite database of the
// right table, and the directory can take the journal. Then each file is held for this run.
void TKisadata::openFiles() {
    for (const QString& file : tableFiles()) {
        const QFileInfo info(pathOf(file));
        if (!info.exists()) throw TableOpenError(file, QStringLiteral("tiedostoa ei ole"));
        if (!info.isReadable() || !info.isWritable()) {
            throw TableOpenError(file, QStringLiteral("ei luku- ja kirjoitusoikeutta"));
        }
    }
    if (!QFileInfo(directory_).isWritable()) {
        throw TableOpenError(tableFiles().first(),
                             QStringLiteral("hakemistoon %1 ei voi kirjoittaa").arg(directory_));
    }
    QString current = tableFiles().first();
    try {
        db.open(pathOf(current));
        // In this mode the connection keeps every lock it takes until it is closed.
        db.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        for (const QString& file : tableFiles()) {
            current = file;
            const QString schema =
                file == tableFiles().first() ? QStringLiteral("main") : schemaOf(file);
            if (schema != QLatin1String("main")) db.attach(pathOf(file), schema);
            tbl::Statement probe(db, QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master "
                                                    "WHERE type = 'table' AND name = ?1")
                                         .arg(schema));
            probe.bind(1, schemaOf(file));
            if (!probe.step() || probe.column(0).toInt() != 1) {
                throw tbl::EngineError(
                    QStringLiteral("tiedostossa ei ole taulua %1").arg(schemaOf(file)));
            }
            db.exec(QStringLiteral("PRAGMA \"%1\".journal_mode = DELETE").arg(schema));
            db.exec(QStringLiteral("PRAGMA \"%1\".synchronous = FULL").arg(schema));
            holdLastAttached();
        }
    } catch (const TableOpenError&) {
        throw;
    } catch (const tbl::EngineError& e) {
        db.close();
        throw TableOpenError(current, reasonOf(e));
    }
}

// Takes the exclusive lock of the file attached last, and keeps it: no other program, another
// copy of this one included, can read or write the file while this one runs. The transaction
// that takes the lock is rolled back, so that nothing is written: a committed one over several
// files writes a super-journal first, which a full disk refuses, and the log could not even be
// opened to be saved elsewhere. The files attached before are held already, so a lock of another
// program fails here on the file that it holds.
void TKisadata::holdLastAttached() {
    db.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    db.exec(QStringLiteral("ROLLBACK"));
}

void TKisadata::setUpFields() {
    Table2.hiddenColumns = {QStringLiteral("Pist"), QStringLiteral("Qte")};
    Table3.hiddenColumns = {
        QStringLiteral("Kunta"),     QStringLiteral("Kuntanumero"), QStringLiteral("Lokaattori"),
        QStringLiteral("Longitudi"), QStringLiteral("Latitudi"),    QStringLiteral("Tx"),
        QStringLiteral("Txpa"),      QStringLiteral("Rx"),          QStringLiteral("Vfo"),
        QStringLiteral("Output"),    QStringLiteral("Hagl"),        QStringLiteral("Valinta1"),
        QStringLiteral("Valinta2"),  QStringLiteral("Valinta3"),    QStringLiteral("Valinta4")};

    Table2Pist = &Table2.addCalculatedField(QStringLiteral("Pist"), tbl::FieldType::Float);
    Table2kunta = &Table2.addLookupField(QStringLiteral("kunta"), tbl::FieldType::String, 30,
                                         Table5, QStringLiteral("Ohc"),
                                         QStringLiteral("Kuntanumero"), QStringLiteral("Kunta"));
    // Linked before it opens, so that it reads only the current contest's rows.
    Table2.setMasterSource(&Table1);
    Table2.setMasterFields(QStringLiteral("Kisanumero"));
    for (tbl::Table* table : {&Table1, &Table2, &Table3, &Table4, &Table5, &Table6}) {
        try {
            table->open();
        } catch (const tbl::EngineError& e) {
            throw TableOpenError(table->tableName() + QStringLiteral(".db"), reasonOf(e));
        }
    }

    auto f = [](tbl::Table& t, const char* name) { return &t.field(QString::fromLatin1(name)); };
    Table1Kisanumero = f(Table1, "Kisanumero");
    Table1Pvm = f(Table1, "Pvm");
    Table1Kisanimi = f(Table1, "Kisanimi");
    Table1Tyyppi = f(Table1, "Tyyppi");
    Table1Mode = f(Table1, "Mode");
    Table1Section = f(Table1, "Section");
    Table1Kuntia = f(Table1, "Kuntia");
    Table1Ruutuja = f(Table1, "Ruutuja");
    Table1Points = f(Table1, "Points");
    Table1Kuntapoints = f(Table1, "Kuntapoints");
    Table1Ruutupoints = f(Table1, "Ruutupoints");
    Table1Totalpoints = f(Table1, "Totalpoints");
    Table1Bestqrb = f(Table1, "Bestqrb");
    Table1Betqrbst = f(Table1, "Betqrbst");
    Table1Call = f(Table1, "Call");
    Table1Wwl = f(Table1, "Wwl");
    Table1Kokoonpano = f(Table1, "Kokoonpano");

    Table2Kisanumero = f(Table2, "Kisanumero");
    Table2Kusonumero = f(Table2, "Kusonumero");
    Table2Utc = f(Table2, "Utc");
    Table2Utcloppu = f(Table2, "Utcloppu");
    Table2Qra = f(Table2, "Qra");
    Table2Kutsu = f(Table2, "Kutsu");
    Table2Pvm = f(Table2, "Pvm");
    Table2Mode = f(Table2, "Mode");
    Table2Rsta = f(Table2, "Rsta");
    Table2Rsts = f(Table2, "Rsts");
    Table2Qrb = f(Table2, "Qrb");
    Table2Band = f(Table2, "Band");
    Table2Ohc = f(Table2, "Ohc");
    Table2Qth = f(Table2, "Qth");
    Table2Huom = f(Table2, "Huom");
    Table2Qsl = f(Table2, "Qsl");
    Table2Uusi = f(Table2, "Uusi");
    Table2Tupla = f(Table2, "Tupla");
    Table2Muoto = f(Table2, "Muoto");

    Table3Hasl = f(Table3, "Hasl");
    Table3Ant = f(Table3, "Ant");
    Table3Gmt = f(Table3, "Gmt");
    Table3Raosr1 = f(Table3, "Raosr1");
    Table5Kuntanumero = f(Table5, "Kuntanumero");
    Table5Kunta = f(Table5, "Kunta");
    Table6Kokoonpano = f(Table6, "Kokoonpano");
    Table6Kutsu = f(Table6, "Kutsu");
    Table6Lokaattori = f(Table6, "Lokaattori");

    Table1Bestqrb->displayFormat = QStringLiteral("0 km");
    Table2Qrb->displayFormat = QStringLiteral("0 km");
    Table1Betqrbst->rightAligned = true;
    Table2Kutsu->editMask = tbl::EditMask(QStringLiteral(">cccccccccc;1; "));
    Table2Qra->editMask = tbl::EditMask(QStringLiteral(">AA99AA;1;_"));
    for (tbl::Field* time : {Table2Utc, Table2Utcloppu}) {
        time->displayFormat = QStringLiteral("hhmm");
        time->editMask = tbl::EditMask(QStringLiteral("!90:00;1;_"));
    }
    Table2Ohc->displayFormat = QStringLiteral("000");
    Table5Kuntanumero->displayFormat = QStringLiteral("000");

    Table2.setFilterCallback(filters::emuoto());
    installContestEvents(*this);
    installQsoEvents(*this);
    restoreNormalView();
}

QString TKisadata::backupFile() const {
    return QDir(directory_).filePath("varmuus.txt");
}

QString TKisadata::contestType() const {
    return Table1Tyyppi->asString();
}

tbl::Transaction TKisadata::transaction() {
    const tbl::Bookmark contest = Table1.bookmark();
    const tbl::Bookmark row = Table2.bookmark();
    return tbl::Transaction(db, [this, contest, row] { rereadViews(contest, row); });
}

// Inside another pass or a transaction the work of a Keep pass simply belongs to it: such a pass
// never undoes its own part, so it needs no level of its own. An Undo pass has one, a savepoint
// when it is inside another. The pass that opens the transaction raises the page cache for it.
TKisadata::RowPass::RowPass(TKisadata& data, OnThrow onThrow, Totals totals)
    : data_(data),
      contest_(data.Table1.bookmark()),
      row_(data.Table2.bookmark()),
      ownsTransaction_(onThrow == OnThrow::Keep && data.db.transactionDepth() == 0),
      raisesPageCache_(data.db.transactionDepth() == 0),
      totalsPendingBefore_(data.totalsPending_),
      totals_(totals) {
    if (raisesPageCache_) data_.raisePageCache();
    if (onThrow == OnThrow::Undo) {
        undo_.emplace(data_.db, [this] { data_.rereadViews(contest_, row_); });
    } else if (ownsTransaction_) {
        data_.db.begin();
    }
    ++data_.passDepth_;
}

// An Undo pass's level rolls back after this, as undo_ goes; the totals that were pending when
// the pass began are still to be computed, those of its own work are not.
TKisadata::RowPass::~RowPass() {
    if (!open_) return;
    if (undo_) {
        --data_.passDepth_;
        data_.totalsPending_ = totalsPendingBefore_;
        if (raisesPageCache_) data_.restorePageCache();
        // The lines of rows that are not stored go to the file, which its owner cuts back.
        if (data_.passDepth_ == 0) data_.passBackup_.reset();
        return;
    }
    data_.attempt([this] { end(); });
}

void TKisadata::RowPass::finish() {
    if (open_) end();
}

// The totals of the outermost pass, then the commit, then the rest of the pass's backup lines
// written. A Keep pass commits also when the totals fail; an Undo pass then leaves its level to
// roll back.
void TKisadata::RowPass::end() {
    open_ = false;
    std::exception_ptr failed;
    const bool outermost = --data_.passDepth_ == 0;
    const bool totals = outermost && data_.totalsPending_;
    const bool follow =
        totals && totals_ == Totals::Follow && ownsTransaction_ && data_.markTotalsToFollow();
    if (totals) data_.totalsPending_ = false;
    if (totals && !follow) {
        try {
            recomputeTotals(data_);
        } catch (...) {
            failed = std::current_exception();
        }
    }
    try {
        if (undo_ && !failed) undo_->commit();
        if (ownsTransaction_) data_.db.commit();
    } catch (const tbl::EngineError&) {
        if (raisesPageCache_) data_.restorePageCache();
        if (ownsTransaction_) data_.rereadViews(contest_, row_);
        if (outermost) data_.passBackup_.reset();
        throw;
    }
    if (raisesPageCache_) data_.restorePageCache();
    if (follow) {
        try {
            showTotals(data_);
            data_.storeTotalsSoon();
        } catch (...) {
            failed = std::current_exception();
        }
    } else if (totals && !failed) {
        data_.pendingTotalsStored();
    }
    if (outermost && data_.passBackup_) {
        // As a backup line outside a pass, a file error is shown and stops nothing.
        data_.attempt([this] { data_.passBackup_->close(); });
        data_.passBackup_.reset();
    }
    if (failed) std::rethrow_exception(failed);
}

// Room for the pages of a few hundred thousand rows with their indexes; SQLite takes the memory
// only as pages are read, and gives it back when the size is set down again.
void TKisadata::raisePageCache() {
    tbl::Statement size(db, QStringLiteral("PRAGMA kisarivi.cache_size"));
    pageCache_ = size.step() ? size.column(0).toInt() : -2000;
    db.exec(QStringLiteral("PRAGMA kisarivi.cache_size = -262144"));
}

void TKisadata::restorePageCache() noexcept {
    attempt([this] { db.exec(QStringLiteral("PRAGMA kisarivi.cache_size = %1").arg(pageCache_)); });
}

void TKisadata::appendBackup(const BackupValues& values) {
    if (!inRowPass()) {
        appendBackupLine(backupFile(), values);
        return;
    }
    if (!passBackup_) passBackup_.emplace(backupFile());
    passBackup_->append(values);
}

TotalsMark TKisadata::totalsMark() const {
    return TotalsMark(QDir(directory_).filePath(QStringLiteral("summat.kesken")));
}

TKisadata::TotalsFollow::TotalsFollow(TKisadata& data) : data_(data) {
    data_.totalsFollow_ = data_.db.transactionDepth() == 0 && data_.markTotalsToFollow();
}

// The next commit, the caller's own, may go without the totals when a window stores them on its
// next turn and the mark for them is made.
bool TKisadata::markTotalsToFollow() {
    const QVariant contest = Table1Kisanumero->value();
    if (!hooks.totalsPending || !contest.isValid()) return false;
    if (!markedContest_) {
        if (!totalsMark().set(contest.toDouble())) return false;
        markedContest_ = contest.toDouble();
    }
    return *markedContest_ == contest.toDouble();
}

TKisadata::TotalsFollow::~TotalsFollow() {
    data_.totalsFollow_ = false;
    // Nothing follows (the row was not stored): no mark stays behind.
    if (!data_.totalsPending_) data_.pendingTotalsStored();
}

void TKisadata::pendingTotalsStored() {
    if (markedContest_ && *markedContest_ == Table1Kisanumero->value().toDouble()) {
        totalsMark().clear();
        markedContest_.reset();
    }
}

void TKisadata::storeTotalsSoon() {
    if (totalsPending_) return;  // the window's turn is coming already
    totalsPending_ = true;
    Hooks::run(hooks.totalsPending);
}

void TKisadata::storePendingTotals() noexcept {
    // A pass stores them when it ends.
    if (!totalsPending_ || inRowPass()) return;
    totalsPending_ = false;
    if (attempt([this] { recomputeTotals(*this); })) pendingTotalsStored();
}

// The contest is visited for its totals, and the view goes back to the contest it was on.
void TKisadata::repairTotals() noexcept {
    const TotalsMark mark = totalsMark();
    if (!mark.exists()) return;
    const auto contest = mark.contest();
    if (!contest) {
        mark.clear();
        return;
    }
    const tbl::Bookmark back = Table1.bookmark();
    const bool repaired = attempt([&] {
        if (Table1.locate(QStringLiteral("Kisanumero"), *contest)) recomputeTotals(*this);
    });
    attempt([&] { Table1.gotoBookmark(back); });
    if (repaired) mark.clear();
}

bool TKisadata::attempt(const std::function<void()>& work) noexcept {
    try {
        work();
        return true;
    } catch (const tbl::SilentAbort&) {
    } catch (const tbl::EngineError& e) {
        Hooks::tell(hooks.showError, e.message());
    } catch (const std::exception& e) {
        Hooks::tell(hooks.showError, QStringLiteral("Odottamaton virhe: %1").arg(e.what()));
    }
    return false;
}

// What was being edited is dropped: it was made on records that may no longer be as stored.
void TKisadata::rereadViews(const tbl::Bookmark& contest, const tbl::Bookmark& row) noexcept {
    contestIndex->forget();
    attempt([&] {
        for (tbl::Table* table : {&Table1, &Table2, &Table3, &Table4, &Table5, &Table6}) {
            if (!table->active()) continue;
            table->cancel();
            table->refresh();
        }
        // The windows follow the contest that is current again (caption, grid columns).
        if (!Table1.gotoBookmark(contest)) Table1.first();
        Table2.gotoBookmark(row);
    });
}

void TKisadata::restoreNormalView() {
    Table2.setFiltered(false);
    Table2.setFilterCallback(filters::Table2FilterRecord(*this));
    if (Table2.masterFields().compare(QLatin1String("Kisanumero"), Qt::CaseInsensitive) != 0) {
        Table2.setMasterFields(QStringLiteral("Kisanumero"));
    }
    // The order is sorted again only when a selection changed it.
    if (!Table2.indexName().isEmpty() || qsoFieldOrder_) {
        Table2.setIndexName(QString());
        qsoFieldOrder_ = false;
    }
}

bool TKisadata::qsoViewIsNormal() const {
    return Table2.masterFields().compare(QLatin1String("Kisanumero"), Qt::CaseInsensitive) == 0 &&
           !Table2.filtered() && Table2.indexName().isEmpty() && !qsoFieldOrder_;
}

void TKisadata::closeTables() {
    storePendingTotals();
    for (tbl::Table* table : {&Table1, &Table2, &Table3}) {
        if (table->active()) table->close();
    }
}
