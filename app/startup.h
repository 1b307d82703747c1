#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/datevalinta.h"
#include "app/kilpalomake.h"
#include "app/startti.h"
#include "db/kisadata.h"
#include "db/server/shared_log.h"
#include "keyer/ptt.h"
#include "keyer/ptt_key.h"
#include "keyer/vblomake.h"
#include "reports/awardianomus.h"
#include "reports/esikatselu.h"
#include "reports/liuska.h"
#include "reports/tarrat.h"
#include "reports/workitut2.h"
#include "windows/about.h"
#include "windows/asematiedot.h"
#include "windows/ediavaus.h"
#include "windows/kaaviot.h"
#include "windows/kello.h"
#include "windows/kisahaku.h"
#include "windows/kuntarek.h"
#include "windows/kusolista.h"
#include "windows/lokaattorikartta.h"
#include "windows/pvmvali.h"
#include "windows/qsotasemaan.h"
#include "windows/suunta.h"
#include "windows/tilasto.h"
#include "windows/vali.h"

// Everything that start-up creates: the data module and the 22 windows (the charts when first
// opened). They live until the program ends; destroying this ends the run (the windows go
// first, then the data module).
struct Tuiskuri {
    Tuiskuri() = default;
    ~Tuiskuri();
    Tuiskuri(const Tuiskuri&) = delete;
    Tuiskuri& operator=(const Tuiskuri&) = delete;

    std::unique_ptr<TKisadata> Kisadata;      // first member, so destroyed last
    std::optional<pg::ServerAddress> server;  // of a shared log, when there is one
    std::unique_ptr<shared::SharedLog> sharedLog;
    // PTT outlives the windows: it releases the transmitter at the very end.
    std::unique_ptr<keyer::Ptt> Ptt;
    std::unique_ptr<keyer::PttKey> PttKey;
    std::unique_ptr<TKilpalomake> Kilpalomake;
    std::unique_ptr<TStartti> Startti;
    std::unique_ptr<Tpvmvali> pvmvali;
    std::unique_ptr<TQsotasemaan> Qsotasemaan;
    std::unique_ptr<Ttilasto> tilasto;
    std::unique_ptr<TAsematiedot> Asematiedot;
    std::unique_ptr<Tawardianomus> awardianomus;
    std::unique_ptr<TEdiavaus> Ediavaus;
    std::unique_ptr<TEsikatselu> Esikatselu;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TKisahaku> Kisahaku;
    std::unique_ptr<TKello> Kello;
    std::unique_ptr<Tkuntarek> kuntarek;
    std::unique_ptr<Tvali> vali;
    std::unique_ptr<Tkusolista> kusolista;
    std::unique_ptr<TTarrat> Tarrat;
    std::unique_ptr<TSuunta> Suunta;
    std::unique_ptr<Tworkitut2> workitut2;
    std::unique_ptr<Tliuska> liuska;
    std::unique_ptr<TDatevalinta> Datevalinta;
    std::unique_ptr<TVBlomake> VBlomake;
    std::unique_ptr<TAbout> About;
    std::unique_ptr<TKaaviot> Kaaviot;  // the contest's charts, made when first opened
};

struct StartupHooks {
    // Called after each step of the splash, with the position and label the splash shows.
    std::function<void(int position, const QString& label)> step;
    // Shows the message that ends start-up; by default the standard error box.
    std::function<void(const QString& message)> showError;
    // The server whose shared log the contest and QSO tables are; none for this position's own.
    std::optional<pg::ServerAddress> server;
};

// The start-up sequence up to the message loop: sets the application title, creates the main
// window, the splash and the 21 steps' windows with the data module on the tables of
// `directory`, and closes the splash. The main window is not shown yet: showing it runs its
// first-show and activate events. When the tables cannot be opened the message is shown, the
// windows made so far are destroyed and the result is empty. A QApplication must exist.
std::unique_ptr<Tuiskuri> startTuiskuri(const QString& directory, const StartupHooks& hooks = {});

// Shows the main window and runs the message loop until the program ends: by the operator's
// close, or by SIGTERM or SIGHUP, which close the main window the same way (pending edits
// stored, the files released). Returns the exit status.
int runMainWindow(Tuiskuri& program);

// The program: start-up in the current directory, then the main window and the message loop.
// Returns the exit status (1 when start-up ended on a table error).
int runTuiskuri(int argc, char** argv);
