// Qt's own dialogs speak Finnish: the save dialog and the question boxes.

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "logging_window.h"

namespace {

using namespace app_test;

// The texts of the dialog's buttons and labels as shown, without the marks of their letters.
QStringList shownTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // isVisibleTo() leaves out buttons that are hidden inside the dialog, whether or not the
        // dialog itself is on the screen. text() returns a copy, so removing the mark does not
        // change the button.
        if (button->isVisibleTo(&dialog)) texts << button->text().remove('&');
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&dialog)) texts << label->text().remove('&');
    }
    return texts;
}

// Runs `look` on the modal dialog that `command` opens, then closes the dialog as its cancel.
template <class Dialog>
bool inDialog(const std::function<void()>& command, const std::function<void(Dialog&)>& look) {
    bool seen = false;
    // Set before the command, because the command blocks inside the dialog's own event loop, and
    // it is that loop which runs the timer.
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        look(*dialog);
        // Ends the dialog's event loop; until then command() below does not return.
        dialog->reject();
    });
    command();
    return seen;
}

TEST(FinnishDialogs, TheSaveDialogIsFinnish) {
    LoggingWindow w;
    w.start("VHF-testi", "SSB", 2);
    const bool seen = inDialog<QFileDialog>(
        [&] { w.session->find<QAction>("MuodostaIDEfile1")->trigger(); },
        [](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Tallenna nimellä");
            const QStringList texts = shownTexts(dialog);
            for (const char* text :
                 {"Tallenna", "Peru", "Lähde:", "Tiedostonimi:", "Tiedostotyyppi:"}) {
                EXPECT_TRUE(texts.contains(text))
                    << text << " in " << texts.join(", ").toStdString();
            }
            // A single English button would show that Qt's own texts were left untranslated.
            EXPECT_FALSE(texts.contains("Save")) << texts.join(", ").toStdString();
        });
    EXPECT_TRUE(seen);
    w.expectNoErrors();
}

TEST(FinnishDialogs, AQuestionIsAnsweredKylläOrEi) {
    LoggingWindow w;
    w.start("VHF-testi", "SSB", 2);
    // With an empty sink the prepared answers are out of use and the real box opens.
    msg::setConfirmSink({});  // the question box itself
    const bool seen =
        inDialog<QMessageBox>([&] { w.session->find<QAction>("Poista2")->trigger(); },
                              [](QMessageBox& box) {
                                  QStringList buttons;
                                  for (const QAbstractButton* button : box.buttons())
                                      buttons << button->text();
                                  // The order of the buttons depends on the platform's style, so
                                  // they are sorted before the comparison.
                                  buttons.sort();
                                  EXPECT_EQ(buttons, (QStringList{"&Ei", "&Kyllä"}));
                                  // No is the default, so that a stray Enter does not delete the
                                  // row.
                                  EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
                              });
    EXPECT_TRUE(seen);
    EXPECT_EQ(w.storedRows(), 2) << "the box was closed as its cancel";
    w.expectNoErrors();
}

}  // namespace
