#pragma once

namespace pg {
class Connection;
}

namespace shared {

// Makes the contest and QSO tables on the server when the database has none, with the fields
// and index names of the table files, and the change log that the positions follow: the
// counter tuiskuri.muutos, whose row every writer locks first (so the changes are numbered in
// the order they are committed), and tuiskuri.muutokset, the keys that each change touched.
// Two positions starting at once make them once.
void createServerTables(pg::Connection& c);

// Settings of a session that the value texts rely on (ISO dates, exact floats).
void setUpSession(pg::Connection& c);

}  // namespace shared
