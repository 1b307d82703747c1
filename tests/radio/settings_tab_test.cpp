// The tab "Radio ja roottori" of the settings window: Hamlib's models searched and chosen, the
// choice stored in the working directory's tuiskuri.ini, and the main window's rig started from
// it when the window closes.

#include <QListWidget>
#include <QSettings>

#include "app/radio_panel.h"
#include "hamlib_daemons.h"
#include "radio/device_settings.h"
#include "tests/app/logging_window.h"
#include "windows/radio_tab.h"

namespace {

// Drives the settings window by keystrokes and selections, then follows the stored choice to a
// running rig. A dummy daemon gets a known frequency first, the tab filters and picks a model,
// closing the form writes the ini file, and the main window connects from it. The tab is then
// opened again and compared with the file. This helper counts the rows that are not hidden,
// because the search hides rows and leaves them in the list.
int shownModels(const QListWidget* list) {
    int shown = 0;
    for (int row = 0; row < list->count(); ++row) shown += list->item(row)->isHidden() ? 0 : 1;
    return shown;
}

TEST(RadioSettingsTab, ChoosesAModelFromHamlibsListAndStoresItForTheRig) {
    HamlibDaemon daemon(HamlibDaemon::Rig);
    // Set before anything connects; this is the frequency awaited at the end as 50.150,0.
    daemon.ask({"F", "50150000", "M", "USB", "0"});
    app_test::LoggingWindow w;
    w.start("Vakioloki");
    {
        QSettings file(radio::settingsPath(w.dir.path()), QSettings::IniFormat);
        // A key of another group, checked after the form closes to show that storing the radio's
        // choice keeps it.
        file.setValue("palvelin/osoite", "db.example.org");
    }
    TAsematiedot& settings = *Asematiedot;
    ASSERT_TRUE(settings.prepare());
    EXPECT_EQ(settings.PageControl1->tabText(settings.PageControl1->indexOf(settings.TabSheet5)),
              "Radio ja roottori");
    DeviceBox& box = *settings.TabSheet5->radio;
    const int all = shownModels(box.mallit);
    EXPECT_GT(all, 100);
    EXPECT_EQ(box.mallit->currentItem()->text(), "Ei käytössä");

    QTest::keyClicks(box.haku, "rigctl");
    EXPECT_LT(shownModels(box.mallit), 5);
    QListWidgetItem* network = nullptr;
    // Row 0 is passed over, and the last row still visible wins when the search leaves several.
    for (int row = 1; row < box.mallit->count(); ++row) {
        if (!box.mallit->item(row)->isHidden()) network = box.mallit->item(row);
    }
    ASSERT_TRUE(network);
    // The space after the number keeps a model such as 20 or 201 from passing as model 2.
    EXPECT_TRUE(network->text().startsWith("2 ")) << network->text().toStdString();
    box.mallit->setCurrentItem(network);
    // The model was selected while the list was filtered; clearing the search must show the full
    // list again without losing that selection.
    box.haku->clear();
    EXPECT_EQ(shownModels(box.mallit), all);
    QTest::keyClicks(box.laite, daemon.address());
    box.kysely->setChecked(true);
    ASSERT_TRUE(settings.FormClose());

    const QSettings file(radio::settingsPath(w.dir.path()), QSettings::IniFormat);
    EXPECT_EQ(file.value("radio/malli").toInt(), 2);
    EXPECT_EQ(file.value("radio/laite").toString(), daemon.address());
    // The rotator was never touched in the tab, so it is stored as model 0.
    EXPECT_EQ(file.value("roottori/malli").toInt(), 0);
    EXPECT_EQ(file.value("palvelin/osoite").toString(), "db.example.org");

    w.window().radio().connectDevices();
    ASSERT_TRUE(w.window().radio().rig());
    w.window().radio().rig()->pollNow();
    // The reading arrives through the event loop, so the label is awaited for up to five seconds
    // and not compared at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w.session->find<QLabel>("radiotila")->text() == "50.150,0"; }, 5000));

    // Opened again, the tab shows what was stored.
    ASSERT_TRUE(settings.prepare());
    EXPECT_EQ(box.settings(), radio::readSettings(w.dir.path(), radio::Device::Rig));
    ASSERT_TRUE(settings.FormClose());
}

}  // namespace
