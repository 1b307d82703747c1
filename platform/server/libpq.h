#pragma once

#include <libpq-fe.h>

#include "platform/loader/on_demand_library.h"

namespace pg {

// The functions of the PostgreSQL client library that the program calls, opened from libpq.so.5
// when the shared log first connects: the program starts, and runs without a shared log, where
// the library is not installed.
// clang-format off
#define PG_LIBPQ_FUNCTIONS(X) \
    X(PQclear) \
    X(PQcmdTuples) \
    X(PQconnectPoll) \
    X(PQconnectStartParams) \
    X(PQconnectdbParams) \
    X(PQconsumeInput) \
    X(PQerrorMessage) \
    X(PQescapeIdentifier) \
    X(PQexec) \
    X(PQexecParams) \
    X(PQfinish) \
    X(PQfreemem) \
    X(PQgetisnull) \
    X(PQgetlength) \
    X(PQgetvalue) \
    X(PQnfields) \
    X(PQnotifies) \
    X(PQntuples) \
    X(PQresultStatus) \
    X(PQsocket) \
    X(PQstatus)

struct Libpq {
    explicit Libpq(loader::OnDemandLibrary& library) { PG_LIBPQ_FUNCTIONS(LOADER_RESOLVE) }
    PG_LIBPQ_FUNCTIONS(LOADER_MEMBER)
};
// clang-format on

// The library, opened on the first call. Throws ServerError naming the file where it is missing.
const Libpq& libpq();

}  // namespace pg
