// Every question before something is deleted has No as its default: Enter alone in the real
// question box deletes nothing.

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "logging_window.h"
#include "platform/controls/db_grid.h"
#include "windows/asematiedot.h"
#include "windows/kuntarek.h"

namespace {

using namespace app_test;

// Presses Enter in the question box that `command` opens; the box's default button is noted.
QString enterInQuestion(const std::function<void()>& command) {
    // Returned unchanged when the command opens no question box, so the caller's comparison fails
    // with a text that says why.
    QString pressed = QStringLiteral("no box");
    // Queued before the command runs, because the command does not return while its question box
    // is open; the timer fires in the box's own event loop.
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // The '&' that marks the shortcut key is removed, so "&Ei" compares equal to "Ei".
        pressed = box->defaultButton() ? box->defaultButton()->text().remove('&') : "none";
        QTest::keyClick(box, Qt::Key_Return);
        // If Enter did not close the box, it is dismissed here; otherwise the command would wait
        // for an answer and the test would hang.
        if (box->isVisible()) box->reject();
    });
    command();
    return pressed;
}

int count(LoggingWindow& w, const char* table) {
    return w.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

TEST(DestructiveQuestions, EnterInTheQuestionDeletesNothing) {
    struct Case {
        const char* what;
        std::function<void(LoggingWindow&)> command;
        const char* table;                   // whose rows the command would delete
        // Does nothing by default, for the commands that are given from the main window itself.
        std::function<void()> open = [] {};  // the window of the command, before it
    };
    const Case cases[] = {
        {"QSO", [](LoggingWindow& w) { w.session->find<QAction>("Poista2")->trigger(); },
         "kisarivi.kisarivi"},
        {"contest",
         [](LoggingWindow& w) {
             QTest::mouseClick(w.session->find<QToolButton>("ToolButton4"), Qt::LeftButton);
         },
         "kisa"},
        {"logbook",
         [](LoggingWindow& w) { w.session->find<QAction>("Tietokantojentyhjennys1")->trigger(); },
         "kisa"},
        {"configuration",
         [](LoggingWindow&) { QTest::mouseClick(Asematiedot->Button5, Qt::LeftButton); },
         "varustus.varustus",
         [] {
             Asematiedot->openModeless();
             ASSERT_TRUE(QTest::qWaitForWindowActive(Asematiedot));
             Asematiedot->PageControl1->setCurrentWidget(Asematiedot->TabSheet1);
         }},
        {"municipality",
         [](LoggingWindow&) {
             QTest::keyClick(kuntarek->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
         },
         "kunnat.kunnat",
         [] {
             kuntarek->openFromMenu();
             ASSERT_TRUE(QTest::qWaitForWindowActive(kuntarek));
             // The grid gets the focus first, as Ctrl+Delete is sent to it as a key press.
             kuntarek->DBGrid1->setFocus();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggingWindow w;
        w.start("VHF-testi", "SSB", 2);
        // A Session installs a sink that answers in place of the box when it is built, so this has
        // to come after the start.
        msg::setConfirmSink({});  // the question box itself
        c.open();
        // Counted once the command's window is open, so the comparison covers the command alone.
        const int before = count(w, c.table);
        // The default button must be No, and the count below shows that Enter on it really left
        // the rows in place.
        EXPECT_EQ(enterInQuestion([&] { c.command(w); }), "Ei");
        EXPECT_EQ(count(w, c.table), before);
        w.expectNoErrors();
    }
}

}  // namespace
