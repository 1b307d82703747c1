#pragma once

#include <QString>
#include <set>

#include "db/contest_type.h"

// Scoring of the QSOs and the totals by the rules of the contest type.
namespace scoring {

struct QsoScore {
    bool duplicate = false;  // Tupla "D"
    bool hasQrb = false;
    double qrb = 0;
    double band = 0;
};
// The distance times the band factor of the type; 10 for a QSO nearer than 10 km, nothing for a
// duplicate or a QSO without a distance.
double qsoPoints(const QsoScore& qso, const ContestType& type);

struct Totals {
    double points = 0;
    int squares = 0;
    int municipalities = 0;
    double squarePoints = 0;
    double municipalityPoints = 0;
    double totalPoints = 0;
    double bestQrb = 0;
    QString bestStation;  // of the first row (lowest QSO number) at the longest distance
};
// The totals that the type makes of a contest's sums (the points of its rows, its new squares
// and municipalities, its longest distance and that row's station): the square and
// municipality points and the grand total, with the distance rounded.
Totals scored(Totals sums, const ContestType& type);

// Sums the rows in QSO-number order.
class TotalsCounter {
  public:
    explicit TotalsCounter(const ContestType& type) : type_(&type) {}
    void add(const QsoScore& score, double ohc, bool newSquare, const QString& call);
    Totals result() const;

  private:
    const ContestType* type_;
    Totals totals_;
    std::set<double> municipalities_;
    bool haveBest_ = false;
};

}  // namespace scoring
