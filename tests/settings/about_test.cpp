#include "settings_fixture.h"

namespace {

using namespace settings_test;

TEST(About, ShowsTheSplashNameAndVersionEvenAsTheFirstWindowOpened) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.start());  // the main window not shown yet
    QString name, version;
    whenModal([] { return About; },
              [&] {
                  name = About->Label1->text();
                  version = About->Label2->text();
                  click(About->Button1);
              });
    About->openFromMenu();
    EXPECT_EQ(name, "Tuiskuri");
    EXPECT_EQ(version, "v 14.02.2001");
    EXPECT_FALSE(About->isVisible());
    EXPECT_EQ(About->windowTitle(), "Tietoja ohjelmasta");
}

}  // namespace
