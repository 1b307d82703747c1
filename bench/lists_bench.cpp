#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include "db/statistics.h"
#include "shown_program.h"

namespace {

// The program shown on 100,000 QSO rows in 200 contests.
class ListsProgram : public ShownProgram {
  public:
    ListsProgram() : ShownProgram(200, 500) {}

    // "QSO-lista", with `inList` run once the list's modal loop runs; the list closes after it.
    void inQsoList(const std::function<void(Tkusolista&)>& inList) {
        TKilpalomake& main = window();
        QTimer::singleShot(0, kusolista, [&inList] {
            kusolista->DBGrid1->viewport()->repaint();
            inList(*kusolista);
            kusolista->reject();
        });
        kusolista->QSOlista(
            {&main, [&main](bool attached) { main.DBGrid1->setAttached(attached); }});
    }
};

// From "QSO-lista" to the list drawn over all rows, modal and ready for the operator.
void OpenQsoList(benchmark::State& state) {
    ListsProgram program;
    for (auto _ : state) {
        program.inQsoList([&state](Tkusolista& list) {
            benchmark::DoNotOptimize(list.DBGrid1->model()->rowCount());
            state.PauseTiming();
        });
        state.ResumeTiming();
    }
}
BENCHMARK(OpenQsoList)->Unit(benchmark::kMillisecond);

// The same and the list closed again: the normal view and the main window's grid back on their
// contest.
void OpenAndCloseQsoList(benchmark::State& state) {
    ListsProgram program;
    for (auto _ : state) {
        program.inQsoList(
            [](Tkusolista& list) { benchmark::DoNotOptimize(list.DBGrid1->model()->rowCount()); });
    }
}
BENCHMARK(OpenAndCloseQsoList)->Unit(benchmark::kMillisecond);

// A click on a title of the open list: the 100,000 rows ordered by the call or by the date, in
// turn, and the rows on view drawn.
void TitleClick(benchmark::State& state) {
    ListsProgram program;
    program.inQsoList([&state](Tkusolista& list) {
        int title = 0;
        for (auto _ : state) {
            list.DBGrid1TitleClick(title);
            list.DBGrid1->viewport()->repaint();
            title = 1 - title;
        }
    });
}
BENCHMARK(TitleClick)->Unit(benchmark::kMillisecond);

// One key typed into the search of the open list, found nowhere: every row is looked at.
void SearchKeyNotFound(benchmark::State& state) {
    ListsProgram program;
    program.inQsoList([&state](Tkusolista& list) {
        const QString typed[] = {QStringLiteral("OH9"), QStringLiteral("OH9Z")};
        int n = 0;
        for (auto _ : state) {
            list.teksti->setText(typed[n++ % 2]);
            list.DBGrid1->viewport()->repaint();
        }
    });
}
BENCHMARK(SearchKeyNotFound)->Unit(benchmark::kMillisecond);

// The statistics text over all 100,000 rows, the main window's grid suspended meanwhile.
void StatisticsReport(benchmark::State& state) {
    ListsProgram program;
    for (auto _ : state) {
        const QStringList lines =
            statistics::report(program.data(), QDate(1999, 12, 31), QDate(2001, 12, 31));
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(StatisticsReport)->Unit(benchmark::kMillisecond);

}  // namespace
