#pragma once

#include <optional>
#include <vector>

#include "db/server/fetched.h"
#include "platform/table/sqlite.h"
#include "platform/table/table.h"

class TKisadata;

namespace shared {

// Applies records of the server to the replica (inside the caller's transaction). A QSO row of the
// contest on show goes through the QSO table object, so that its view changes by that row
// alone (the grid, the repeat check and the square marks follow it); other rows and the contest
// records are written into the files, and the contest table is read again once at the end. No
// event of the program runs for them: they were stored, marked and totalled where they were
// logged. The current contest and QSO row stay current.
class ReplicaRows {
  public:
    explicit ReplicaRows(TKisadata& data);
    ~ReplicaRows();
    ReplicaRows(const ReplicaRows&) = delete;
    ReplicaRows& operator=(const ReplicaRows&) = delete;

    void applyQso(const Fetched::Record& r);
    void applyContest(const Fetched::Record& r);
    // Every record of the replica replaced by the server's.
    void replaceAll(const Fetched& fetched);
    // After the commit: the contest table read again when its records changed.
    void finish();

  private:
    void applyInView(const Fetched::Record& r);
    void writeFile(const tbl::Table& table, const QString& where, const std::vector<QVariant>& key,
                   const Fetched::Record& r);
    int viewRowOf(double qso) const;

    TKisadata& data_;
    struct Quiet;
    std::unique_ptr<Quiet> quiet_;
    tbl::Bookmark back_;
    bool contestsChanged_ = false;
    bool rereadQsos_ = false;
};

}  // namespace shared
