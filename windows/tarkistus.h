#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <vector>

#include "io/edi_check.h"

// The findings window "EDI-tiedoston tarkistus": what the check of a saved EDI file found, one
// finding a row (line, severity, field, message), with a count of each severity above them.
// A double click on a finding of a QSO line chooses that QSO; the main window then selects its
// row in the grid. The window is not modal: the operator corrects the log with it open.
class TTarkistus : public QWidget {
  public:
    explicit TTarkistus(QWidget* parent = nullptr);

    // Lists the findings of the file named, replacing the earlier ones.
    void showFindings(const QString& fileName, const std::vector<io::Finding>& findings);

    // Called with the 0-based place of the chosen QSO among the file's QSO lines.
    std::function<void(int qso)> chooseQso;

    // Events.
    void ListaDoubleClick(int row);

    QLabel* Yhteenveto;  // "loki.edi: 1 virhe, 2 varoitusta"
    QTableWidget* Lista;
    QPushButton* Button1;  // "Sulje"

  private:
    std::vector<io::Finding> findings_;
};
