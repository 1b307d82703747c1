#pragma once

#include <QVariant>
#include <unordered_map>
#include <vector>

namespace tbl {

// The values of the rows that a table read from its file most recently, by rowid. Values put
// here stay at their address until at least kGeneration other rows have been put after them
// (or the row is put again, erased or the cache cleared): a pass may hold a reference to a
// value while it reads the rest of that row, and a grid finds its shown rows here again.
class RowCache {
  public:
    using Values = std::vector<QVariant>;
    static constexpr size_t kGeneration = 512;

    const Values* find(qint64 rowid) const;
    // Stores the row's values (in place of what it held) and returns them.
    const Values& put(qint64 rowid, Values values);
    void erase(qint64 rowid);
    void clear();

  private:
    // The newest rows, and the generation before them; a full newest generation pushes the
    // older one out.
    std::unordered_map<qint64, Values> recent_, older_;
};

}  // namespace tbl
