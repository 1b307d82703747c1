#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/startup.h"
#include "bench_workdir.h"

namespace {

// The program shown with the locator map open beside it, on `contests` contests of `rows` QSOs
// each; the locators spread over the whole map and beyond it (fields J and K, O to Q: JO00 to
// JO19 lie south of the map), every twentieth QSO over a satellite.
class ShownMap {
  public:
    ShownMap(int contests, int rows) : dir_(contests, rows) {
        tbl::Database db;
        db.open(dir_.path("kisarivi.db"));
        db.exec(
            "UPDATE kisarivi SET Qra = char(74 + Kusonumero % 2) || char(79 + Kusonumero / 2 % 3) "
            "|| (Kusonumero / 6 % 10) || (Kusonumero / 60 % 10) || substr(Qra, 5, 2), "
            "Muoto = CASE WHEN Kusonumero % 20 = 0 THEN 'Sat' ELSE 'Tropo' END");
        db.close();
        program_ = startTuiskuri(dir_.path());
        program_->Kilpalomake->show();
        Form1->show();
        QApplication::processEvents();
    }
    // Chooses an item of the map's combo box, as the operator does; the map is redrawn in place.
    void choose(int item) {
        Form1->ComboBox1->setCurrentIndex(item);
        Form1->ComboBox1Change();
    }

  private:
    BenchDir dir_;
    std::unique_ptr<Tuiskuri> program_;
};

// "Kaikki QSOt": every QSO of 200 contests, 100,000 in all.
void AllQsosOfTwoHundredContests(benchmark::State& state) {
    ShownMap map(200, 500);
    for (auto _ : state) {
        map.choose(0);
        benchmark::DoNotOptimize(Form1->Label2->text());
    }
}
BENCHMARK(AllQsosOfTwoHundredContests)->Unit(benchmark::kMillisecond);

// "Aktiivinen kilpailu": the current contest of 5,000 QSOs, among 20 such contests.
void CurrentContestOfFiveThousandQsos(benchmark::State& state) {
    ShownMap map(20, 5000);
    for (auto _ : state) {
        map.choose(1);
        benchmark::DoNotOptimize(Form1->Label2->text());
    }
}
BENCHMARK(CurrentContestOfFiveThousandQsos)->Unit(benchmark::kMillisecond);

}  // namespace
