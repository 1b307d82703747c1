#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <array>
#include <chrono>

#include "app/close_on_signals.h"
#include "app/command_line.h"
#include "app/first_paint.h"
#include "app/log_files.h"
#include "app/shared_log_start.h"
#include "app/working_directory.h"
#include "keyer/port_lines.h"
#include "keyer/station_settings.h"
#include "platform/controls/qt_translations.h"
#include "platform/controls/show_error.h"

#include "windows/entry_line_return.h"
#include "windows/program_title.h"

namespace {

// The preview's "PDF" asks with the save command's dialog.
std::optional<QString> askPdfPath(QWidget* parent, const QString& directory,
                                  const QString& fileName) {
    const std::optional<files::Choice> choice =
        files::askSavePath(parent, {.title = QStringLiteral("Tallenna PDF-tiedostoksi"),
                                    .directory = directory,
                                    .fileName = fileName,
                                    .filters = {QStringLiteral("PDF-tiedosto (*.pdf)")}});
    if (!choice) return std::nullopt;
    return choice->path;
}

// Creates a window and publishes it under its instance name.
template <class Window>
void create(std::unique_ptr<Window>& owner, Window*& instance) {
    owner = std::make_unique<Window>();
    instance = owner.get();
}

// PTT on the ports that the station record names, with F12 in the main window.
void createPtt(Tuiskuri& t) {
    TKisadata& data = *t.Kisadata;
    t.Ptt = std::make_unique<keyer::Ptt>(
        [&data] { return keyer::pttSettings(data); }, &keyer::openLine,
        [](const QString& message) { ctl::showError(QApplication::activeWindow(), message); });
    t.PttKey = std::make_unique<keyer::PttKey>(*t.Ptt);
    t.Kilpalomake->attachPtt(*t.Ptt, *t.PttKey);
    t.Asematiedot->portChoices = &keyer::portChoices;
}

struct Step {
    int position;
    const char16_t* label;
    void (*create)(Tuiskuri& program, const QString& directory);
};

// The splash's steps in creation order; position 16 is not used.
const std::array<Step, 20> steps{{
    {1, u"QSOt asemaan", [](Tuiskuri& t, const QString&) { create(t.Qsotasemaan, Qsotasemaan); }},
    {2, u"Tilastot", [](Tuiskuri& t, const QString&) { create(t.tilasto, tilasto); }},
    {3, u"Asematiedot", [](Tuiskuri& t, const QString&) { create(t.Asematiedot, Asematiedot); }},
    {4, u"Awardianomus", [](Tuiskuri& t, const QString&) { create(t.awardianomus, awardianomus); }},
    {5, u"Tietokannat",
     [](Tuiskuri& t, const QString& directory) {
         t.Kisadata = t.server
                          ? std::make_unique<TKisadata>(
                                directory, shared::SharedLog::prepareReplica(directory, *t.server))
                          : std::make_unique<TKisadata>(directory);
         if (t.server) t.sharedLog = std::make_unique<shared::SharedLog>(*t.Kisadata, *t.server);
         t.Kilpalomake->attachData(*t.Kisadata);
         if (t.sharedLog) showServerState(*t.Kilpalomake, *t.sharedLog);
         createPtt(t);
         t.awardianomus->attachData(*t.Kisadata);
     }},
    {6, u"EDI-tiedoston avaus", [](Tuiskuri& t, const QString&) { create(t.Ediavaus, Ediavaus); }},
    {7, u"Esikatselu",
     [](Tuiskuri& t, const QString&) {
         create(t.Esikatselu, Esikatselu);
         t.Esikatselu->setPdfPathQuestion(askPdfPath);
         back::installF11(*t.Esikatselu);
     }},
    {8, u"Lokaattorikartta", [](Tuiskuri& t, const QString&) { create(t.Form1, Form1); }},
    {9, u"Kilpailulista", [](Tuiskuri& t, const QString&) { create(t.Kisahaku, Kisahaku); }},
    {10, u"UTC-kello", [](Tuiskuri& t, const QString&) { create(t.Kello, Kello); }},
    {11, u"Kuntarekisteri", [](Tuiskuri& t, const QString&) { create(t.kuntarek, kuntarek); }},
    {12, u"Välimatkan laskenta", [](Tuiskuri& t, const QString&) { create(t.vali, vali); }},
    {13, u"QSO-lista", [](Tuiskuri& t, const QString&) { create(t.kusolista, kusolista); }},
    {14, u"Tarratulostus",
     [](Tuiskuri& t, const QString&) {
         t.Tarrat = std::make_unique<TTarrat>(*t.Kisadata);
         Tarrat = t.Tarrat.get();
     }},
    {15, u"Suunnannäyttö", [](Tuiskuri& t, const QString&) { create(t.Suunta, Suunta); }},
    {17, u"Workitut ruudut", [](Tuiskuri& t, const QString&) { create(t.workitut2, workitut2); }},
    {18, u"Lokiliuska",
     [](Tuiskuri& t, const QString&) {
         t.liuska = std::make_unique<Tliuska>(*t.Kisadata, programLine());
         liuska = t.liuska.get();
     }},
    {19, u"PVM-valinta", [](Tuiskuri& t, const QString&) { create(t.Datevalinta, Datevalinta); }},
    {20, u"Voicebug",
     [](Tuiskuri& t, const QString&) {
         create(t.VBlomake, VBlomake);
         t.VBlomake->attach(*t.Ptt, *t.PttKey, *t.Kisadata);
     }},
    {21, u"About-ruutu", [](Tuiskuri& t, const QString&) { create(t.About, About); }},
}};

void showStartupError(const QString& message) {
    QMessageBox::critical(nullptr, QStringLiteral("Tuiskuri"), message);
}

// A signal closes the main window as the operator does. A modal dialog open at that moment is
// closed first, as its cancel, and the close waits until the command under it has returned to
// the message loop, so that no command is cut short in the middle. When the close is refused
// (a pending edit that cannot be stored: its error has been shown), the program ends anyway.
void closeOnSignal(TKilpalomake& window) {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    if (QThread::currentThread()->loopLevel() > 1) {
        using namespace std::chrono_literals;
        QTimer::singleShot(20ms, &window, [&window] { closeOnSignal(window); });
        return;
    }
    if (!window.close()) QCoreApplication::exit(1);
}

}  // namespace

// The members then go in reverse order: the windows before the data module that their controls
// are bound to.
Tuiskuri::~Tuiskuri() {
    back::setToEntryLine({});
    ::Kilpalomake = nullptr;
    ::Startti = nullptr;
    ::pvmvali = nullptr;
    ::Qsotasemaan = nullptr;
    ::tilasto = nullptr;
    ::Asematiedot = nullptr;
    ::awardianomus = nullptr;
    ::Ediavaus = nullptr;
    ::Esikatselu = nullptr;
    ::Form1 = nullptr;
    ::Kisahaku = nullptr;
    ::Kello = nullptr;
    ::kuntarek = nullptr;
    ::vali = nullptr;
    ::kusolista = nullptr;
    ::Tarrat = nullptr;
    ::Suunta = nullptr;
    ::workitut2 = nullptr;
    ::liuska = nullptr;
    ::Datevalinta = nullptr;
    ::VBlomake = nullptr;
    ::About = nullptr;
    ::Kaaviot = nullptr;
}

std::unique_ptr<Tuiskuri> startTuiskuri(const QString& directory, const StartupHooks& hooks) {
    // The application's title, and the names under which the operator's settings are kept
    // (the main window's place). A display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Tuiskuri"));
    QApplication::setOrganizationName(QStringLiteral("Tuiskuri"));

    auto program = std::make_unique<Tuiskuri>();
    program->server = hooks.server;
    create(program->Kilpalomake, ::Kilpalomake);
    // F11 in every window comes back to its entry line.
    back::setToEntryLine([main = program->Kilpalomake.get()] { main->focusEntryLine(); });
    create(program->Startti, ::Startti);
    create(program->pvmvali, ::pvmvali);

    TStartti& splash = *program->Startti;
    splash.show();
    for (const Step& step : steps) {
        splash.Label1->setText(QString::fromUtf16(step.label));
        splash.baari->setValue(step.position);
        splash.repaint();
        try {
            step.create(*program, directory);
        } catch (const tbl::EngineError& e) {
            splash.close();
            (hooks.showError ? hooks.showError : showStartupError)(e.message());
            return nullptr;
        }
        if (hooks.step) hooks.step(splash.baari->value(), splash.Label1->text());
    }
    // The charts are made when first opened: most runs never show them.
    program->Kilpalomake->chartsWindow = [t = program.get()] {
        if (!t->Kaaviot) create(t->Kaaviot, ::Kaaviot);
        return t->Kaaviot.get();
    };
    splash.close();
    return program;
}

int runTuiskuri(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop shows the windows under the desktop entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tuiskuri"));
    // Qt has taken its own options out of the arguments; the windows take only --dir and
    // --server.
    const std::optional<QString> dirOption = workdir::takeDirOption(argc, argv);
    const std::optional<QString> serverOption = takeServerOption(argc, argv);
    if (argc > 1) return refuseWindowArguments(argc, argv);
    ctl::installQtTranslations(app);
    const std::optional<QString> directory = workdir::prepare(dirOption, showStartupError);
    if (!directory) return 1;
    QDir::setCurrent(*directory);  // where the file dialogs open
    StartupHooks start;
    try {
        start.server = chosenServer(serverOption, *directory);
    } catch (const tbl::EngineError& e) {
        showStartupError(e.message());
        return 2;
    }
    const std::unique_ptr<Tuiskuri> program = startTuiskuri(*directory, start);
    if (!program) return 1;
    return runMainWindow(*program);
}

int runMainWindow(Tuiskuri& program) {
    TKilpalomake& window = *program.Kilpalomake;
    const CloseOnSignals onSignals([&window] { closeOnSignal(window); });
    QuitAtFirstPaint::watch(window);
    window.show();
    return QApplication::exec();
}
