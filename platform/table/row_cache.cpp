/*
 * Ages rows a whole generation at a time instead of tracking each use: put() fills recent_, and
 * find() looks there first and moves nothing.
 */
#include "platform/table/row_cache.h"

namespace tbl {

const RowCache::Values* RowCache::find(qint64 rowid) const {
    if (const auto it = recent_.find(rowid); it != recent_.end()) return &it->second;
    if (const auto it = older_.find(rowid); it != older_.end()) return &it->second;
    return nullptr;
}

const RowCache::Values& RowCache::put(qint64 rowid, Values values) {
    if (const auto it = recent_.find(rowid); it != recent_.end()) {
        it->second = std::move(values);
        return it->second;
    }
    // Keeps a row in one map at most.
    older_.erase(rowid);
    if (recent_.size() >= kGeneration) {
        // The 513th row finds 512 here; moving the map hands over its nodes, so those rows keep
        // their address.
        older_ = std::move(recent_);
        recent_.clear();
    }
    return recent_.emplace(rowid, std::move(values)).first->second;
}

void RowCache::erase(qint64 rowid) {
    recent_.erase(rowid);
    older_.erase(rowid);
}

void RowCache::clear() {
    recent_.clear();
    older_.clear();
}

}  // namespace tbl
