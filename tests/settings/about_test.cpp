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

// The splash window's picture, behind the about window's texts too: a dark evening sky above,
// snow below; and the about window's small picture over it.
TEST(About, ShowsTheSplashPictureAndItsOwnSmallPicture) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.start());
    About->show();
    for (const QLabel* background : {About->Image1, Startti->Mastonkuva}) {
        SCOPED_TRACE(background->objectName().toStdString());
        const QImage image = background->pixmap().toImage();
        ASSERT_EQ(image.size(), background->size());
        const QColor sky = image.pixelColor(image.width() / 2, 2);
        const QColor snow = image.pixelColor(image.width() / 2, image.height() - 2);
        EXPECT_LT(sky.value(), 100);
        EXPECT_GT(sky.blue(), sky.red());
        EXPECT_GT(snow.value(), 200);
    }
    const QImage plate = About->Image2->pixmap().toImage();
    ASSERT_EQ(plate.size(), QSize(114, 41));
    const QColor between = plate.pixelColor(70, 15);  // between the arcs and the snowflakes
    EXPECT_EQ(between.alpha(), 255) << "a plate, not a hole";
    EXPECT_LT(between.value(), 150);
    About->close();
}

}  // namespace
