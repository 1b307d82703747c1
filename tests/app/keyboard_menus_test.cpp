// The menus from the keyboard: Alt and a menu's underlined letter, and F10.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "logging_window.h"
#include "windows/vali.h"

namespace {

using namespace app_test;

// The letter that opens an item with Alt, or that chooses it in its open menu.
QKeySequence mnemonicOf(const QAction* action) {
    return QKeySequence::mnemonic(action->text());
}

// Every item of the menu bar, of each menu and of the grid's popup menu has its own letter.
void expectOwnLetters(const QList<QAction*>& actions, const QString& where) {
    QList<QKeySequence> seen;
    for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QKeySequence letter = mnemonicOf(action);
        EXPECT_FALSE(letter.isEmpty())
            << where.toStdString() << ": " << action->text().toStdString();
        EXPECT_FALSE(seen.contains(letter))
            << where.toStdString() << ": " << action->text().toStdString() << " takes "
            << letter.toString().toStdString() << " again";
        seen << letter;
        if (action->menu()) expectOwnLetters(action->menu()->actions(), action->text());
    }
}

class KeyboardMenus : public ::testing::Test {
  protected:
    void SetUp() override { w.start(); }
    QMenuBar* bar() const { return w.session->find<QMenuBar>("MainMenu1"); }
    // The menu that is open now; null when none is.
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static void closeMenus() {
        while (QMenu* menu = openMenu()) QTest::keyClick(menu, Qt::Key_Escape);
    }

    LoggingWindow w;
};

TEST_F(KeyboardMenus, EveryMenuAndItemHasALetterOfItsOwn) {
    expectOwnLetters(bar()->actions(), "menu bar");
    expectOwnLetters(w.session->find<QMenu>("Oikeanappi1")->actions(), "grid");
}

TEST_F(KeyboardMenus, AltAndTheLetterOpenTheMenuAndTypeNothingIntoTheEntryLine) {
    QLineEdit* entry = w.edit("Edit1");
    for (QAction* title : bar()->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        entry->setFocus();
        QTest::keyClicks(entry, "OH9QZX");
        const QKeySequence letter = mnemonicOf(title);
        ASSERT_FALSE(letter.isEmpty());
        QTest::keyClick(entry, Qt::Key(letter[0].key()), Qt::AltModifier);
        EXPECT_EQ(openMenu(), title->menu());
        closeMenus();
        EXPECT_EQ(entry->text(), "OH9QZX") << "the letter is not typed";
        entry->clear();
    }
    // A letter that no menu takes is not typed either.
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(entry->text(), "");
    QTest::keyClick(entry, Qt::Key_Z);
    EXPECT_EQ(entry->text(), "Z") << "without Alt it is";
}

TEST_F(KeyboardMenus, AnItemsLetterInTheOpenMenuRunsIt) {
    ASSERT_FALSE(vali->isVisible());
    w.edit("Edit1")->setFocus();
    QTest::keyClick(w.edit("Edit1"), Qt::Key_O, Qt::AltModifier);  // "Toiminnot"
    ASSERT_NE(openMenu(), nullptr);
    QTest::keyClick(openMenu(), Qt::Key_L);  // "Lokaattorilaskennat"
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_TRUE(vali->isVisible());
}

TEST_F(KeyboardMenus, F10OpensTheMenuBarWhereverTheFocusIsInTheMainWindow) {
    for (const char* control : {"Edit1", "DBGrid1", "DBEdit12"}) {
        SCOPED_TRACE(control);
        w.session->find<QWidget>(control)->setFocus();
        w.press(Qt::Key_F10);
        ASSERT_NE(openMenu(), nullptr);
        EXPECT_EQ(openMenu()->objectName(), "Tiedosto1");
        EXPECT_EQ(bar()->activeAction(), bar()->actions().first());
        closeMenus();
    }
}

// F10 is the main window's own key: in another window it opens no menu of the main window, so
// that a window can give it a meaning of its own.
TEST_F(KeyboardMenus, F10InAnotherWindowLeavesTheMainMenusClosed) {
    vali->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vali));
    QTest::keyClick(vali->Edit10, Qt::Key_F10);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(bar()->activeAction(), nullptr);
}

}  // namespace
