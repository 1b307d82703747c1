#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

// For the start-up benchmark, which times whole processes: with the environment variable
// TUISKURI_QUIT_AT_FIRST_PAINT set, the program writes kPaintedLine on its standard output
// once its main window has been painted for the first time, and ends. Without the variable
// nothing changes. Header only, so that the benchmark's bare Qt window uses the same marker.
class QuitAtFirstPaint : public QObject {
  public:
    static constexpr char kVariable[] = "TUISKURI_QUIT_AT_FIRST_PAINT";
    static constexpr char kPaintedLine[] = "painted\n";

    static void watch(QWidget& window) {
        if (qEnvironmentVariableIsSet(kVariable)) {
            window.installEventFilter(new QuitAtFirstPaint(&window));
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted_) return false;
        painted_ = true;
        // The window's children paint in the same pass: the line goes out after it.
        QTimer::singleShot(0, [] {
            std::fputs(kPaintedLine, stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return false;
    }

  private:
    explicit QuitAtFirstPaint(QObject* parent) : QObject(parent) {}
    bool painted_ = false;
};
