#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The about window "Tietoja ohjelmasta": the splash window's picture with the program's name and
// version over it, as the splash window shows them, a small picture and "OK".
class TAbout : public QDialog {
  public:
    TAbout();

    // The menu command "Apua" > "Tietoja ohjelmasta": shows the window modally.
    void openFromMenu();

    // Handlers.
    void FormActivate();  // shows the program's name and version
    void Button1Click();  // "OK"

    QLabel* Image1;  // the background picture, from the first showing on
    QLabel* Label1;  // the program's name
    QLabel* Label2;  // the version text
    QLabel* Image2;  // the small picture below the texts
    QPushButton* Button1;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

extern TAbout* About;
