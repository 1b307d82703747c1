#pragma once

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "app/idle_index_build.h"
#include "platform/controls/db_combo_box.h"
#include "platform/controls/db_edit.h"
#include "platform/controls/db_grid.h"
#include "platform/controls/db_lookup_combo_box.h"

class TKisadata;
class RadioPanel;
class TKaaviot;
namespace keyer {
class Ptt;
class PttKey;
}  // namespace keyer
struct PendingQso;
struct LogOutcome;
namespace labels {
enum class Run;
}
namespace awards {
enum class Award;
}
namespace entry {
struct Echo;
}

// The contest logging window: the current contest's header and totals, its QSO rows in the
// grid, the free-form entry line with its echo fields, the menus and the toolbar.
//
// It is created before the data module and touches no table until attachData() has bound its
// controls to the data module's tables; the bound controls exist from then on.
class TKilpalomake : public QMainWindow {
  public:
    TKilpalomake();
    ~TKilpalomake() override;

    // Creates the controls bound to the contest, QSO and configuration tables and fills the
    // data module's hooks with this window's check boxes, flags and fields.
    void attachData(TKisadata& data);
    // F12 keys the transmitter in this window, and `Lahetys` shows PTT's state
    // (app/transmitter.cpp).
    void attachPtt(keyer::Ptt& ptt, keyer::PttKey& key);
    // The charts window that "Kaaviot" shows, made by start-up on first use; none without it.
    std::function<TKaaviot*()> chartsWindow;
    // The rig and the rotator of the working directory's tuiskuri.ini, started again after the
    // settings window (app/radio_link.cpp).
    RadioPanel& radio() const { return *radio_; }
    // Ctrl+K: turns the antenna to the bearing of the echoed locator, or of the current QSO
    // row's when the grid has the focus.
    void kaannaAntenni();

    // Commands and events.
    void FormShow();
    void FormActivate();
    void FormClose();
    void Lopetus1Click();
    // Brings this window to the front with the focus in the entry line (F11 in every window).
    void focusEntryLine();
    void ToolButton13Click();

    // --- Contest management (app/contest_management.cpp) ---
    void ToolButton1Click();        // new contest
    void ToolButton4Click();        // delete the current contest
    void ToolButton2Click();        // choose a contest from the list
    void ToolButton14Click();       // go to the newest contest
    void KisatyyppiChange();        // the contest type was changed
    void DBLookupComboBox1Click();  // a configuration was chosen
    void Laskeuudelleen1Click();    // "Laske uudelleen"
    // --- end of contest management ---
    // --- Log files (app/log_files.cpp) ---
    void MuodostaIDEfile1Click();  // "Tallenna...": the current contest's log to a file
    void ToolButton8Click();       // "Avaa...": a log file into a new contest
    // --- end of log files ---
    void Tulostus1Click();  // "Loki" and "Tulostus": the log slip in the preview
    // --- QSL labels and award applications (app/label_award_printing.cpp) ---
    void QSOtarrojentulostus1Click();                  // labels: promised, this log
    void QSOtarratluvatuillekaikistakisoista1Click();  // labels: promised, all logs
    void QSOtarratkaikilletstkisasta1Click();          // labels: all, this log
    void QSOtarratkaikillekaikistakisoista1Click();    // labels: all, all logs
    void Awardianomus1Click();                         // "OHA VHF 144"
    void OHAUHF4331Click();                            // "OHA UHF 432"
    void OHAVHF1Click();                               // "OHA VHF"
    // --- end of QSL labels and award applications ---
    // --- Locator lists (app/locator_lists.cpp) ---
    void LOGdump1Click();              // "GCMWin vienti": the locator files of every contest
    void Workitutruudutlista1Click();  // "Workitut ruudut-lista": the date-range window
    // The band of the locator map and the locator exports in MHz; 0: all bands.
    int mapBand = 0;
    // --- end of locator lists ---
    // Shows the grid columns of the contest type shown in Kisatyyppi.
    void turhatpois();

    // The free-form entry line and its echo fields.
    void Edit1KeyPress();  // Enter in the entry line
    void Edit1Change();    // reads the line into the echo fields
    void Edit2Change();    // locator proposal, station history, duplicate warning
    void Edit8Change();    // municipality name
    void Edit9Change();    // distance and bearing
    void DBEdit12Change();
    // Logging the echoed QSO (F2) and clearing the echo fields (F5).
    void button1click();
    void Telous();
    bool qslRequested() const { return qslRequested_; }

    // The QSO grid.
    bool DBGrid1KeyPress(QKeyEvent* event);  // true when the key was used
    void DBGrid1CellClick(int column);
    void DBGrid1Enter();
    void Poista1Click();

    // Commands that open other windows, and the emptying of the logbook.
    void Lokaattorilaskennat1Click();
    void UTCkello1Click();
    void Suunta1Click();
    void Tietokantojentyhjennys1Click();
    void Asemantiedot1Click();       // settings, modal
    void Suomenkunnat1Click();       // municipality register
    void Tuiskuriohje1Click();       // the help at its contents (also F1)
    void Tietojaohjelmasta1Click();  // about, modal
    void Kaaviot1Click();            // the current contest's charts
    void QSOtasemaan1Click();        // the station history of the current QSO's call
    void QSOlista1Click();           // the QSOs of all contests, modal
    void Tilastoa1Click();           // the statistics of a date range
    void VoicebugClick();            // the voice keyer
    // "Tuiskuri - " + contest name + " " + contest date, as the header shows them.
    QString contestCaption() const;

    // Set by the logging command while it moves the echo fields into a QSO row.
    bool kirjausKaynnissa = false;

    // Menu bar and its items.
    QMenuBar* MainMenu1;
    QAction *Asemantiedot1, *LataaEDItiedosto1, *MuodostaIDEfile1;
    QMenu* Tulosta1;
    QAction *Tulostus1, *QSOtarrojentulostus1, *QSOtarratluvatuillekaikistakisoista1,
        *QSOtarratkaikilletstkisasta1, *QSOtarratkaikillekaikistakisoista1, *Workitutruudutlista1,
        *OHAVHF2, *OHAVHF1442, *OHAVHF4321, *Tietokantojentyhjennys1, *Lopetus1;
    QAction *Liskilpailu1, *Poistakilpailu1, *Etsikilpailulistasta1, *Laskeuudelleen1;
    QAction* Poista2;
    QAction *Voicebug, *QSOlista1, *Lokaattorikartta1, *Lokaattorilaskennat1, *UTCkello1, *Suunta1,
        *Suomenkunnat1, *LOGdump1, *Tilastoa1, *Kaaviot1, *QSOtasemaan1;
    QAction *Tuiskuriohje1, *Tietojaohjelmasta1;
    // The grid's popup menu.
    QMenu* Oikeanappi1;
    QAction* Poista1;

    // Toolbar, left to right.
    QToolBar* ToolBar1;
    QToolButton *ToolButton1, *ToolButton4, *ToolButton8, *ToolButton6, *ToolButton2, *ToolButton13,
        *ToolButton14, *ToolButton3, *ToolButton5, *ToolButton7, *ToolButton9, *ToolButton11,
        *ToolButton12, *ToolButton10;
    QProgressBar* ProgressBar1;

    // Contest header, bound to the contest record (null until attachData).
    ctl::DBComboBox* dbedit3 = nullptr;  // Section
    ctl::DBEdit* DBEdit1 = nullptr;      // Pvm
    ctl::DBComboBox* DBEdit2 = nullptr;  // Kisanimi
    ctl::DBComboBox* Kisatyyppi = nullptr;
    ctl::DBComboBox* DBComboBox1 = nullptr;              // Mode
    ctl::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Kokoonpano

    // QSO rows of the current contest.
    ctl::DBGrid* DBGrid1 = nullptr;

    // Free-form entry line and its echo fields.
    QLineEdit* Edit1;
    QLineEdit *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit11, *Edit10;
    QLineEdit* edit12;  // municipality name: of the echoed number, or of the current QSO row
    QLabel* qsl;
    // A red line under the echoes: a QSO that F2 did not store, until the next Enter.
    QLabel* tallentamatta;
    // The status area's warning of a full or nearly full disk; the status bar is hidden without.
    QLabel* levytila;
    // Reads the working directory's free space again into the status area (at start and after
    // every logging).
    void showDiskSpace();

    QCheckBox *viisysi, *Reaali, *qrahaku;
    QLabel* Lahetys;
    // The rig's frequency, its band where the contest has another, the rotator that is silent.
    QLabel *radiotila, *bandivaroitus, *roottoritila;
    QPushButton *Button1, *Button2;
    ctl::DBEdit* DBEdit11 = nullptr;  // own call
    ctl::DBEdit* DBEdit12 = nullptr;  // own locator

    // Totals of the contest record.
    ctl::DBEdit *DBEdit9 = nullptr, *DBEdit8 = nullptr, *DBEdit10 = nullptr, *DBEdit13 = nullptr,
                *DBEdit7 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr, *DBEdit6 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createMenus();
    // A label command: the free text asked, then the labels of the run in the preview.
    void printLabels(labels::Run run);
    // An award command: the application in the preview.
    void printAward(awards::Award award);
    // The window's size and position as the operator last left them.
    void restorePlace();
    void rememberPlace() const;
    void createToolBar();
    void createLayout();
    // F2, F5 and F11 wherever the focus is in this window, and Enter in the entry line.
    void connectKeys();
    void createStatusArea();
    void bindHeader(TKisadata& data);
    void bindGrid(TKisadata& data);
    void bindEchoAndTotals(TKisadata& data);
    void fillHooks(TKisadata& data);
    void connectCommands();
    // Contest management: its menu items, toolbar buttons and header controls.
    void connectContestCommands();
    void connectEntryLine();
    void connectGrid();
    // One token's echo, in the order in which its rules set the fields.
    void applyToken(const entry::Echo& echo);
    // Where the QRA echo's text came from. A proposed or clicked locator belongs to its call,
    // and goes with its distance and bearing when the call echo turns to another call; a
    // typed one is the operator's and stays.
    enum class QraOrigin { Typed, Proposed, Clicked };
    void setQraEcho(const QString& locator, QraOrigin origin, const QString& call = {});
    void clearQraEcho();
    // The red line after F2 on a repeat.
    void tellNotStored(const QString& call, const LogOutcome& outcome);
    void setQslRequested(bool on);
    // The TX indicator: grey with silver text, or red with white text while PTT is on.
    void showTx(bool on);
    // TX with the radio's labels beside and below it.
    QLayout* createTxRow(QWidget* parent);
    void attachRadio();
    // The mode echo: the mode token of the line, or the rig's mode, or the contest's.
    void showModeEcho();
    // Empties the entry line and the ten echo fields, and forgets a mode token.
    void clearEntry();
    PendingQso pendingQso() const;
    // The band that the duplicate warning tests the echoed call on.
    QVariant rememberedBand() const;
    // edit12 after a move of the QSO table: the looked-up name of the current row.
    void showRowMunicipality();
    // Writes what the user typed into bound controls, then stores the QSO row and the contest
    // record if they are being edited.
    void storePendingEdits();

    TKisadata* data_ = nullptr;
    bool shown_ = false;
    bool ending_ = false;
    bool qslRequested_ = false;
    QString modeToken_;  // "FM", "CW" or "SSB" from the entry line, until logged or cleared
    QraOrigin qraOrigin_ = QraOrigin::Typed;
    QString qraCall_;  // the call that a proposed or clicked locator belongs to
    tbl::Subscription rowListener_;
    tbl::Subscription pttIndicator_;
    std::unique_ptr<RadioPanel> radio_;
    IdleIndexBuild* indexBuild_ = nullptr;
    std::vector<tbl::Subscription> hooks_;  // the data module's hooks that this window fills

    // Places that the bound controls fill in attachData.
    QGridLayout* headerGrid_;
    QVBoxLayout* gridPlace_;
    QGridLayout* echoGrid_;
    QGridLayout* ownStationGrid_;
    QGridLayout* totalsGrid_;
};

extern TKilpalomake* Kilpalomake;
