#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

// The splash window shown while start-up creates the windows and opens the tables: the mast
// picture with the product name, the version, the step label and the progress bar.
class TStartti : public QWidget {
  public:
    TStartti();

    QLabel* Mastonkuva;  // the background picture
    QLabel* Label2;      // "Tuiskuri"
    QLabel* Label3;      // the version
    QLabel* Label6;      // "Odota, ladataan ohjelmaa..."
    QLabel* Label1;      // what is being created
    QProgressBar* baari;
};

extern TStartti* Startti;
