#include "platform/loader/on_demand_library.h"

#include <dlfcn.h>

#include "platform/table/errors.h"

namespace loader {

OnDemandLibrary::OnDemandLibrary(QByteArray file, QString neededBy, QString package)
    : file_(std::move(file)), neededBy_(std::move(neededBy)), package_(std::move(package)) {}

void* OnDemandLibrary::address(const char* name) {
    std::call_once(opening_, [this] { open(); });
    if (!handle_) throw tbl::EngineError(failure_);
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) {
        throw tbl::EngineError(
            QStringLiteral("%1 tarvitsee kirjaston %2, josta puuttuu %3 (%4). Kirjasto on eri "
                           "versio kuin se, jonka paketti %5 asentaa.")
                .arg(neededBy_, QString::fromLocal8Bit(file_), QString::fromLatin1(name),
                     QString::fromLocal8Bit(dlerror()), package_));
    }
    return found;
}

void OnDemandLibrary::open() {
    // Every reference resolved now: a library that lacks one of its own dependencies fails
    // here with the name of that one, not later in the middle of a call.
    handle_ = dlopen(file_.constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    failure_ = QStringLiteral(
                   "%1 tarvitsee kirjaston %2, jota ei voitu avata: %3. Kirjaston "
                   "asentaa paketti %4.")
                   .arg(neededBy_, QString::fromLocal8Bit(file_), QString::fromLocal8Bit(dlerror()),
                        package_);
}

}  // namespace loader
