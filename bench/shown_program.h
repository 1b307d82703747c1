#pragma once

#include <QApplication>
#include <functional>
#include <memory>

#include "app/startup.h"
#include "bench_workdir.h"

// The program started and its main window shown on a working directory of generated contests;
// `prepare` writes into the directory before the start (settings, for one).
class ShownProgram {
  public:
    ShownProgram(int contests, int rowsPerContest,
                 const std::function<void(const QString& directory)>& prepare = {})
        : dir_(contests, rowsPerContest) {
        if (prepare) prepare(dir_.path());
        program_ = startTuiskuri(dir_.path());
        program_->Kilpalomake->show();
        QApplication::processEvents();
    }
    TKilpalomake& window() { return *program_->Kilpalomake; }
    TKisadata& data() { return *program_->Kisadata; }

  private:
    BenchDir dir_;
    std::unique_ptr<Tuiskuri> program_;
};
