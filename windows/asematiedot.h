#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "platform/controls/db_check_box.h"
#include "platform/controls/db_combo_box.h"
#include "platform/controls/db_edit.h"

class TKisadata;
class RadioTab;

// The settings window "Asetukset": the station and settings record of asema.db on the tabs
// "Operaattori", "Muut asetukset" and "QSO-tarrat", and the equipment configurations of
// varustus.db, one at a time, on the tab "Radioamatööriasema".
//
// It is created at start-up before the data module, so its bound controls are made when it is
// first opened (or by attachData); until then they are null. The asema.db record stays in
// editing while the window is open, and everything is stored when it closes, however it is
// closed.
class TAsematiedot : public QDialog {
  public:
    TAsematiedot();

    // The menu command "Tiedosto" > "Asetukset": puts the asema.db record into editing (an
    // empty table gets its first record this way) and shows the window modally.
    void openFromMenu();
    // The window shown not modally, as the database emptying leaves it for the operator to fill
    // in: the same preparation, then shown.
    void openModeless();
    // What the menu command does before the window is shown: binds the controls to the data
    // module on first use and puts the asema.db record into editing. False when the table
    // refused (the error has been shown).
    bool prepare();
    // Binds the controls to the data module's station and configuration tables.
    void attachData(TKisadata& data);
    // The choices of the port `Portti`, asked again at every opening (adapters come and go);
    // unset, the five fixed ones.
    std::function<QStringList()> portChoices;

    // Handlers.
    void FormCreate();
    void Button1Click();  // "OK"
    // Stores the asema.db record and the shown configuration and reads both tables again, so
    // that they are on their first record. False when a typed value was refused or a store
    // failed: the window then stays open.
    bool FormClose();
    void edellinen();     // "Edellinen"
    void seuraava();      // "Seuraava"
    void Button2Click();  // "Lisää" (Button4): a new, empty configuration
    void Button3Click();  // "Poista" (Button5): the shown configuration, after a Yes

    QTabWidget* PageControl1;
    QWidget* TabSheet2;    // "Operaattori"
    QWidget* TabSheet1;    // "Radioamatööriasema"
    QWidget* TabSheet3;    // "Muut asetukset"
    QWidget* TabSheet4;    // "QSO-tarrat"
    RadioTab* TabSheet5;   // "Radio ja roottori": the working directory's tuiskuri.ini
    QPushButton* Button1;  // "OK"
    // The configuration buttons "Edellinen", "Seuraava", "Lisää" and "Poista".
    QPushButton *Button2, *Button3, *Button4, *Button5;

    // "Operaattori", asema.db.
    ctl::DBEdit *DBEdit2 = nullptr, *DBEdit20 = nullptr, *DBEdit3 = nullptr, *DBEdit24 = nullptr,
                *DBEdit4 = nullptr, *DBEdit18 = nullptr, *DBEdit19 = nullptr, *DBEdit25 = nullptr,
                *DBEdit26 = nullptr, *DBEdit11 = nullptr;
    ctl::DBComboBox* DBComboBox3 = nullptr;  // Raosr2: licence class
    // "Radioamatööriasema", the current varustus.db record.
    ctl::DBEdit *DBEdit1 = nullptr, *DBEdit37 = nullptr, *DBEdit38 = nullptr, *DBEdit39 = nullptr,
                *DBEdit36 = nullptr, *DBEdit35 = nullptr, *DBEdit34 = nullptr, *DBEdit33 = nullptr,
                *DBEdit32 = nullptr, *DBEdit31 = nullptr, *DBEdit30 = nullptr, *DBEdit29 = nullptr,
                *DBEdit28 = nullptr, *DBEdit17 = nullptr, *DBEdit16 = nullptr;
    // "Muut asetukset", asema.db.
    ctl::DBEdit *DBEdit12 = nullptr, *DBEdit15 = nullptr, *DBEdit10 = nullptr;
    ctl::DBCheckBox *DBCheckBox1 = nullptr, *DBCheckBox2 = nullptr, *DBCheckBox3 = nullptr;
    ctl::DBComboBox* DBComboBox2 = nullptr;  // Portti
    // "QSO-tarrat", asema.db.
    ctl::DBComboBox* DBComboBox1 = nullptr;  // Kolumnit
    ctl::DBEdit *DBEdit6 = nullptr, *DBEdit5 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr,
                *DBEdit9 = nullptr, *DBEdit13 = nullptr;

    // Every way of closing (OK, Esc, the window's close button, F11) ends here.
    void done(int result) override;

  private:
    void bindOperator(TKisadata& data);
    void bindStation(TKisadata& data);
    void bindOther(TKisadata& data);
    void bindLabels(TKisadata& data);
    // Writes what the operator typed into the bound controls; false when a text was refused.
    bool commitControls();

    TKisadata* data_ = nullptr;
    // Where the bound controls go on each tab.
    QGridLayout *operatorGrid_, *stationGrid_, *otherGrid_, *labelsGrid_;
};

extern TAsematiedot* Asematiedot;
