#pragma once

#include <QVariant>
#include <optional>
#include <vector>

namespace pg {
class Connection;
}
namespace tbl {
class Table;
}

namespace shared {

// A record as the server holds it now, or its absence: the record was deleted.
struct Fetched {
    struct Record {
        double contest = 0;
        QVariant qso;  // empty for a contest record
        std::optional<std::vector<QVariant>> values;
    };
    qint64 last = 0;     // the server's last change, which these records include
    bool whole = false;  // every record of the server (the first fetch)
    std::vector<Record> contests, qsos;
};

// The records that the changes after `since` touched, as they are now, in one snapshot; with
// `since` below zero, every record. The tables give the fields and their types.
Fetched fetchChanges(pg::Connection& c, qint64 since, const tbl::Table& contests,
                     const tbl::Table& qsos);

}  // namespace shared
