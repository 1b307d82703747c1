#include <functional>

#include "db/locator_entry.h"
#include "windows_test.h"

namespace {

// A window that goes before the data module takes the hooks it filled with it: the rules that
// read or write them afterwards find them empty, not a window that is gone.
class WindowHooks : public windows_test::Program {
  protected:
    // The distance to a locator echoed on the entry line: written to the main window's echoes,
    // the distance window and the bearing window.
    void echoLocator() {
        EXPECT_TRUE(lokaattorinselvitys(session.data(), LocatorSource::Echo, "KP24RA"));
    }

    // A QSO stored through the data module: its events ask the main window's check boxes and
    // write its grid hint.
    void storeQso() {
        tbl::Table& rows = session.data().Table2;
        rows.append();
        session.data().Table2Kutsu->setAsString("OH9QZX");
        rows.post();
    }
};

TEST_F(WindowHooks, AWindowGoneBeforeTheDataModuleLeavesNoHookIntoIt) {
    start();
    Tuiskuri& program = *session.program;
    const Hooks& hooks = session.data().hooks;
    struct Case {
        const char* window;
        std::function<void()> destroy;
        std::function<bool()> anyFilled;
    };
    const Case cases[] = {
        {"Suunta",
         [&] {
             program.Suunta.reset();
             Suunta = nullptr;
         },
         [&] { return bool(hooks.setBearingText); }},
        {"vali",
         [&] {
             program.vali.reset();
             vali = nullptr;
         },
         [&] {
             return hooks.valiOwnLocator || hooks.valiOtherLocator || hooks.setValiCoordinates ||
                    hooks.setValiResult || hooks.setOwnLocator;
         }},
        {"Kilpalomake",
         [&] {
             program.Kilpalomake.reset();
             Kilpalomake = nullptr;
         },
         [&] {
             return hooks.reaali || hooks.viisysi || hooks.qrahaku || hooks.kirjausKaynnissa ||
                    hooks.setQrbEcho || hooks.setQtfEcho || hooks.setGridHint || hooks.showError;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(c.anyFilled());
        c.destroy();
        EXPECT_FALSE(c.anyFilled());
        echoLocator();
        storeQso();
    }
}

}  // namespace
