#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>

namespace loader {

// A shared library that the program opens the first time a feature uses it, so that the program
// starts without loading it and runs where it is missing until that feature is asked for. It is
// opened once per process, from whichever thread comes first; a failure is kept and reported
// again to every later use, without a second try.
class OnDemandLibrary {
  public:
    // `file`: the name the dynamic linker looks for ("libpq.so.5") or a path; `neededBy`: what
    // needs it, as the start of a sentence ("Radion ja roottorin ohjaus"); `package`: the Debian
    // package that installs it.
    OnDemandLibrary(QByteArray file, QString neededBy, QString package);
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

    // The library's function `name`, of the type `F` that its header declares. Throws
    // tbl::EngineError naming the file when the library cannot be opened or lacks the function.
    template <class F>
    F function(const char* name) {
        return reinterpret_cast<F>(address(name));
    }

  private:
    void* address(const char* name);
    void open();

    QByteArray file_;
    QString neededBy_, package_;
    std::once_flag opening_;
    void* handle_ = nullptr;
    QString failure_;
};

}  // namespace loader

// A table of a library's functions, each written once in a list macro `LIST(X)` that calls
// X(name) per function: LOADER_MEMBER declares the member `name` with the type of the C
// function ::name, so that the library's own header checks every call, and LOADER_RESOLVE, in
// the table's constructor, takes it from the OnDemandLibrary `library`.
#define LOADER_MEMBER(name) decltype(&::name) name;
#define LOADER_RESOLVE(name) name = library.function<decltype(&::name)>(#name);
