// The help window in the running program: "Apua" > "Tuiskuri ohje" and F1 in the main window
// open the contents, the QSO list's "Apua?" opens the QSO list's page.

#include <QTest>

#include "lists_test.h"
#include "logging_window.h"
#include "windows/ohje.h"

namespace {

using app_test::LoggingWindow;

const QUrl kContents("qrc:/ohje/index.html");

// The help window of `window`, when one has been opened.
TOhje* helpOf(const QWidget& window) {
    // Only direct children count, so a help window that belongs to another window, such as the QSO
    // list, is not taken for this one's. Null means that none has been opened.
    return window.findChild<TOhje*>("Ohje", Qt::FindDirectChildrenOnly);
}

TEST(HelpWindow, TheMenuAndF1InTheMainWindowOpenTheContents) {
    // Each way gets its own LoggingWindow, so the second pass cannot succeed with the help window
    // that the first one opened.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F1" : "Apua > Tuiskuri ohje");
        LoggingWindow w;
        w.start();
        ASSERT_EQ(helpOf(w.window()), nullptr);
        if (byKey) {
            w.press(Qt::Key_F1);
        } else {
            // Triggers the menu's action directly, without opening the menu.
            w.session->find<QAction>("Tuiskuriohje1")->trigger();
        }
        TOhje* help = helpOf(w.window());
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), "Tuiskuri ohje");
        EXPECT_EQ(help->Selain->source(), kContents);
        EXPECT_TRUE(help->Selain->toPlainText().contains("Sisällys"));
        w.expectNoErrors();
    }
}

TEST(HelpWindow, ALinkOpensItsPageAndTheButtonsGoBack) {
    LoggingWindow w;
    w.start();
    w.press(Qt::Key_F1);
    TOhje* help = helpOf(w.window());
    ASSERT_NE(help, nullptr);
    // Stands in for a click on a link: the browser's history is now the contents, then
    // kirjaus.html, which the buttons below walk back and forth.
    help->Selain->setSource(QUrl("qrc:/ohje/kirjaus.html"));
    EXPECT_TRUE(help->Selain->toPlainText().contains("Lokiin F2"));
    // A disabled button would ignore the click, and the failure would then show up only as a wrong
    // page.
    ASSERT_TRUE(help->Edellinen->isEnabled());
    QTest::mouseClick(help->Edellinen, Qt::LeftButton);
    EXPECT_EQ(help->Selain->source(), kContents);
    QTest::mouseClick(help->Seuraava, Qt::LeftButton);
    EXPECT_EQ(help->Selain->source(), QUrl("qrc:/ohje/kirjaus.html"));
    QTest::mouseClick(help->Sisallys, Qt::LeftButton);
    EXPECT_EQ(help->Selain->source(), kContents);
}

TEST(HelpWindow, ApuaInTheQsoListOpensTheQsoListPage) {
    WorkDir dir;
    lists_test::addLogs(dir);
    app_test::Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    // An ASSERT inside the lambda leaves only the lambda, not the test. The flag is set on its
    // last line, so it shows that the whole body ran.
    bool opened = false;
    EXPECT_TRUE(lists_test::inQsoList(session, [&](Tkusolista& list) {
        ASSERT_TRUE(list.Button1->isEnabled());
        QTest::mouseClick(list.Button1, Qt::LeftButton);
        TOhje* help = helpOf(list);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->Selain->source(), help::pageOf(help::QsoList));
        EXPECT_TRUE(help->Selain->toPlainText().contains("QSO-rajaus"));
        opened = true;
    }));
    EXPECT_TRUE(opened);
    EXPECT_EQ(helpOf(session.window()), nullptr) << "the main window's help was not asked";
}

}  // namespace
