#pragma once

#include <QLabel>
#include <QPixmap>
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

// The splash's background: a guyed radio mast with a yagi against a winter evening sky.
QPixmap drawMastonkuva(QSize size);

extern TStartti* Startti;
