// The loader's messages where a library cannot be opened or lacks a function, and the sound
// module missing from its folder.

#include <gtest/gtest.h>

#include <cstring>

#include "keyer/sound_module.h"
#include "platform/loader/on_demand_library.h"
#include "platform/table/errors.h"

namespace {

// The message of the error that `use` throws; empty when it throws none.
template <class Use>
QString failureOf(Use use) {
    // Only the engine's error is caught; an exception of another type goes on to the test
    // framework and fails the test.
    try {
        use();
    } catch (const tbl::EngineError& e) {
        return e.message();
    }
    return {};
}

// Creating the object does not fail although the library does not exist. The library is opened
// when a function is first asked for, so a program can start without it.
TEST(OnDemandLibrary, AMissingLibraryIsNamedWithWhatNeedsItAndItsPackageAtEachUse) {
    loader::OnDemandLibrary missing("libtuiskuri-ei-ole.so.1", QStringLiteral("Koeominaisuus"),
                                    QStringLiteral("tuiskuri-koe"));
    // Kept in a variable because it runs twice: the second failure must give the very same message
    // as the first, so a failed opening leaves nothing behind that changes the next one.
    const auto use = [&] { missing.function<decltype(&std::strlen)>("strlen"); };
    const QString first = failureOf(use);
    EXPECT_TRUE(
        first.startsWith("Koeominaisuus tarvitsee kirjaston libtuiskuri-ei-ole.so.1, "
                         "jota ei voitu avata: "))
        << first.toStdString();
    // This part is the system loader's own reason, passed on in its own words between the Finnish
    // sentences.
    EXPECT_TRUE(first.contains("libtuiskuri-ei-ole.so.1: cannot open shared object file"))
        << first.toStdString();
    EXPECT_TRUE(first.endsWith("Kirjaston asentaa paketti tuiskuri-koe.")) << first.toStdString();
    EXPECT_EQ(failureOf(use), first);
}

TEST(OnDemandLibrary, GivesTheLibrarysFunctionAndNamesOneThatItLacks) {
    loader::OnDemandLibrary libc("libc.so.6", QStringLiteral("Koeominaisuus"),
                                 QStringLiteral("libc6"));
    // The template argument is the type of a pointer to the function, so the result can be called
    // directly; the call proves that the right function was found.
    const auto length = libc.function<decltype(&std::strlen)>("strlen");
    EXPECT_EQ(length("tuisku"), 6u);
    // The same library object is used after a success: a missing function is reported by its name,
    // and the message is not the one for a library that cannot be opened.
    const QString lacking =
        failureOf([&] { libc.function<decltype(&std::strlen)>("tuiskuri_ei_ole"); });
    EXPECT_TRUE(lacking.startsWith(
        "Koeominaisuus tarvitsee kirjaston libc.so.6, josta puuttuu tuiskuri_ei_ole ("))
        << lacking.toStdString();
}

TEST(SoundModule, AModuleMissingFromItsFolderIsNamedWithItsPath) {
    // The folder has to be set before loadPlayer, which looks for the module there. The message
    // must hold the full path, the folder with the module's file name added.
    keyer::useModuleFolder(QStringLiteral("/tuiskuri-ei-ole/lib/tuiskuri"));
    // The null argument is not put to use, because opening the module fails first.
    const QString failure = failureOf([] { keyer::loadPlayer(nullptr); });
    EXPECT_TRUE(
        failure.startsWith("Voicebugin äänten soitto tarvitsee kirjaston "
                           "/tuiskuri-ei-ole/lib/tuiskuri/tuiskuri_sound.so, jota ei "
                           "voitu avata"))
        << failure.toStdString();
}

}  // namespace
