#pragma once

// The auxiliary windows and report forms whose content is not built yet. Each is created once at
// start-up with its class, form name and caption, so that the program's structure is complete;
// as a window gets its content, its class moves to a file of its own.

#include <QSize>
#include <QString>
#include <QWidget>

// An empty top-level window with its form name (objectName), caption and starting client size
// (an empty size leaves the platform's default).
class PendingWindow : public QWidget {
  public:
    PendingWindow(const QString& formName, const QString& caption, QSize clientSize = {});
};

// clang-format off
class TQsotasemaan : public PendingWindow { public: TQsotasemaan() : PendingWindow(QStringLiteral("Qsotasemaan"), QStringLiteral("Qsot tämän aseman kanssa")) {} };
class Ttilasto : public PendingWindow { public: Ttilasto() : PendingWindow(QStringLiteral("tilasto"), QStringLiteral("Tilastoa")) {} };
class Tawardianomus : public PendingWindow { public: Tawardianomus() : PendingWindow(QStringLiteral("awardianomus"), QString()) {} };
class TForm1 : public PendingWindow { public: TForm1() : PendingWindow(QStringLiteral("Form1"), QStringLiteral("Lokaattorikartta")) {} };
class Tkusolista : public PendingWindow { public: Tkusolista() : PendingWindow(QStringLiteral("kusolista"), QStringLiteral("QSO-lista")) {} };
class TTarrat : public PendingWindow { public: TTarrat() : PendingWindow(QStringLiteral("Tarrat"), QString()) {} };
class TVBlomake : public PendingWindow { public: TVBlomake() : PendingWindow(QStringLiteral("VBlomake"), QStringLiteral("Voicebug")) {} };
class Tpvmvali : public PendingWindow { public: Tpvmvali() : PendingWindow(QStringLiteral("pvmvali"), QStringLiteral("Valitse aikaväli"), {224, 171}) {} };
// clang-format on

// The instances, set by start-up as it creates them (null before and after the run).
extern TQsotasemaan* Qsotasemaan;
extern Ttilasto* tilasto;
extern Tawardianomus* awardianomus;
extern TForm1* Form1;
extern Tkusolista* kusolista;
extern TTarrat* Tarrat;
extern TVBlomake* VBlomake;
extern Tpvmvali* pvmvali;
