#pragma once

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace help {

// The help's context numbers: a window that has a page of its own opens the help at its number.
enum Context : int {
    Contents = 1,  // the contents page
    QsoList = 2,   // "QSO-lista"
};

// The page of a context number. A number without a page gives a page name that no page has, so
// that the window shows its message of a missing page rather than another page.
QUrl pageOf(int context);

}  // namespace help

// The text browser of the help window: a page that is not in the help is answered with a Finnish
// message that names it, not with an empty window.
class HelpBrowser : public QTextBrowser {
  public:
    explicit HelpBrowser(QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;
};

// The help window "Tuiskuri ohje": the Finnish help pages, built into the program as resources,
// with links between them, "Sisällys", "Edellinen", "Seuraava" and "Sulje".
class TOhje : public QWidget {
  public:
    explicit TOhje(QWidget* owner);

    // Shows the page of the context number and brings the window to the front.
    void showContext(int context);
    void showPage(const QUrl& page);

    HelpBrowser* Selain;
    QPushButton *Sisallys, *Edellinen, *Seuraava, *Sulje;
};

// The help window of the window that `from` is in, opened at the page of `context`. Each asking
// window has a help window of its own, its child: it can be used over a modal window, and it
// goes with its window.
TOhje& showHelp(QWidget* from, int context);
