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
class Tkusolista : public PendingWindow { public: Tkusolista() : PendingWindow(QStringLiteral("kusolista"), QStringLiteral("QSO-lista")) {} };
class Tpvmvali : public PendingWindow { public: Tpvmvali() : PendingWindow(QStringLiteral("pvmvali"), QStringLiteral("Valitse aikaväli"), {224, 171}) {} };
// clang-format on

// The instances, set by start-up as it creates them (null before and after the run).
extern TQsotasemaan* Qsotasemaan;
extern Ttilasto* tilasto;
extern Tkusolista* kusolista;
extern Tpvmvali* pvmvali;
