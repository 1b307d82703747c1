#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <optional>

#include "db/map_rows.h"
#include "windows/map_picture.h"

class TKisadata;

// The locator map "Lokaattorikartta": the worked squares painted on a map of northern Europe,
// for the current contest, for all QSOs, for the satellite QSOs or for one band; the squares
// that the map does not cover listed beside it, and the number of worked squares. The main
// window's menu opens it modally on the current contest; the combo box redraws it in place.
// The square under the mouse pointer is named in a tooltip with its QSOs ("KP14: 3 QSO"), and
// "Tallenna kuva" saves the map as a PNG picture.
class TForm1 : public QDialog {
  public:
    TForm1();

    // The current-contest drawing; shows the window modally when it is not shown yet.
    void Lokaattorikarttatmkisa1Click();
    // The all-QSOs, satellite and band drawings.
    void Lokaattorikartta1Click(const locmap::MapRequest& request, const QString& caption);
    // Runs the combo box's chosen item.
    void ComboBox1Change();
    void FormShow();
    void Button1Click();  // "Sulje"
    void Button2Click();  // "Tallenna kuva"

    // "KP14: 3 QSO": the square of the map's pixel and the QSOs of the last drawing in it;
    // empty off the map.
    QString squareTip(QPoint pixel) const;

    QScrollArea* ScrollBox1;
    QLabel* Image2;  // the grid layer, where the squares are painted
    QLabel* Image1;  // the overlay: geography and labels
    QLabel* Label1;
    QListWidget* ListBox1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QPushButton* Button2;
    QPushButton* Button1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* createMap();
    QLayout* createSideColumn();
    // Both drawings: the picture, the outside list and the count, in place.
    void draw(const locmap::MapRequest& request);
    // The map's pictures, decoded on first use and laid on the layers then: most runs never
    // open the map, and the decoding is a tenth of the start.
    locmap::MapPicture& picture();

    TKisadata* data_;
    std::optional<locmap::MapPicture> picture_;
    QHash<QString, int> qsosBySquare_;
};

// The instance, set by start-up as it creates it.
extern TForm1* Form1;
