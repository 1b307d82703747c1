#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/first_paint.h"
#include "app/startup.h"
#include "bench_workdir.h"

namespace {

// A program started in a directory as the user starts it, with this process's environment (the
// offscreen platform) and the first-paint marker on; its standard output and error come through
// a pipe.
class Child {
  public:
    Child(const char* program, const QString& directory, const char* argument = nullptr) {
        if (pipe(pipe_) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipe_[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_[0]);
        posix_spawn_file_actions_addclose(&actions, pipe_[1]);
        const QByteArray dir = QFile::encodeName(directory);
        posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
        std::vector<std::string> environment{std::string(QuitAtFirstPaint::kVariable) + "=1"};
        for (char** e = environ; *e; ++e) environment.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
        const int spawned = posix_spawn(&pid_, program, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_[1]);
        if (spawned != 0) {
            close(pipe_[0]);
            throw std::runtime_error(std::string("cannot start ") + program);
        }
    }
    ~Child() { close(pipe_[0]); }

    // Reads until the marker; false when the program ended or stayed silent for a minute
    // without painting (a message box waiting for a click, for example), and it is killed then.
    bool waitForMarker() {
        pollfd out{pipe_[0], POLLIN, 0};
        while (output_.find(QuitAtFirstPaint::kPaintedLine) == std::string::npos) {
            char buffer[256];
            const ssize_t n = poll(&out, 1, 60000) == 1 ? read(pipe_[0], buffer, sizeof buffer) : 0;
            if (n <= 0) {
                kill(pid_, SIGKILL);
                return false;
            }
            output_.append(buffer, size_t(n));
        }
        return true;
    }

    // Waits for the end; true for a normal exit. maxRss is the most memory it held, in MB.
    bool wait(double* maxRss) {
        int status = 0;
        rusage usage{};
        wait4(pid_, &status, 0, &usage);
        *maxRss = double(usage.ru_maxrss) / 1024.0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const std::string& output() const { return output_; }

  private:
    int pipe_[2] = {-1, -1};
    pid_t pid_ = 0;
    std::string output_;
};

struct ChildRun {
    double paintedSeconds = 0;
    double maxRssMegabytes = 0;
};

// From exec to the marker of the first paint, and the memory of the whole run.
ChildRun runUntilPainted(const char* program, const QString& directory,
                         const char* argument = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    Child child(program, directory, argument);
    const bool painted = child.waitForMarker();
    const auto paintedAt = std::chrono::steady_clock::now();
    ChildRun run{std::chrono::duration<double>(paintedAt - start).count()};
    if (!child.wait(&run.maxRssMegabytes) || !painted) {
        throw std::runtime_error(std::string(program) +
                                 " ended without painting: " + child.output());
    }
    return run;
}

// From exec to the main window painted, as a whole process, with the newest contest of N rows
// (the delivered general log before it is empty), beside a bare Qt window and a furnished one
// (bare_window.cpp) started the same way in the same iteration; the memory is each process's
// most.
void StartToMainWindowPainted(benchmark::State& state) {
    BenchDir dir(1, int(state.range(0)));
    double bare = 0, furnished = 0, program = 0, memory = 0, bareMemory = 0;
    for (auto _ : state) {
        try {
            const ChildRun floor = runUntilPainted(TUISKURI_BARE_WINDOW, dir.path());
            const ChildRun window = runUntilPainted(TUISKURI_BARE_WINDOW, dir.path(), "furnished");
            const ChildRun run = runUntilPainted(TUISKURI_PROGRAM, dir.path());
            state.SetIterationTime(run.paintedSeconds);
            bare += floor.paintedSeconds;
            furnished += window.paintedSeconds;
            program += run.paintedSeconds;
            memory = std::max(memory, run.maxRssMegabytes);
            bareMemory = std::max(bareMemory, floor.maxRssMegabytes);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["bare_ms"] = 1000 * bare / double(state.iterations());
    state.counters["x_bare"] = program / bare;
    state.counters["furnished_ms"] = 1000 * furnished / double(state.iterations());
    state.counters["x_furnished"] = program / furnished;
    state.counters["rss_MB"] = memory;
    state.counters["bare_rss_MB"] = bareMemory;
}
BENCHMARK(StartToMainWindowPainted)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Moving from the empty general log to the newest contest, of N rows, until the main window
// has painted it.
void MoveToContest(benchmark::State& state) {
    BenchDir dir(1, int(state.range(0)));
    const auto program = startTuiskuri(dir.path());
    tbl::Table& contests = program->Kisadata->Table1;
    program->Kilpalomake->show();
    QApplication::processEvents();
    for (auto _ : state) {
        contests.first();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        contests.last();
        QApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = program->Kisadata->Table2.recordCount();
}
BENCHMARK(MoveToContest)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
