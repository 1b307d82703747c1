#include "platform/server/libpq.h"

#include "platform/server/pg.h"

namespace pg {

const Libpq& libpq() {
    static loader::OnDemandLibrary library("libpq.so.5",
                                           QStringLiteral("Lokin jakaminen palvelimen kautta"),
                                           QStringLiteral("libpq5"));
    try {
        static const Libpq functions(library);
        return functions;
    } catch (const tbl::EngineError& e) {
        // The shared log's own error, so that its retries and messages take this one too.
        throw ServerError(e.message());
    }
}

}  // namespace pg
