#pragma once

#include <QString>
#include <optional>
#include <set>

// Scoring rules by contest type: QSO points, points per new square and per municipality.
namespace scoring {

// The band of every QSO row of the single-band types (50, 144 or 433 MHz); none for the others.
std::optional<double> bandOfType(const QString& type);
// Points of one new square for the type ("VHF-testi" 500, "UHF-testi" 300, ...).
int pointsPerSquare(const QString& type);
// Points of one municipality: 100 in "UHF-torstaitesti", otherwise 0.
int pointsPerMunicipality(const QString& type);
// Band factor of the QSO points; the microwave contest has factors of its own.
int bandFactor(double band, const QString& type);

struct QsoScore {
    bool duplicate = false;  // Tupla "D"
    bool hasQrb = false;
    double qrb = 0;
    double band = 0;
};
double qsoPoints(const QsoScore& qso, const QString& type);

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
// Sums the rows in QSO-number order.
class TotalsCounter {
  public:
    explicit TotalsCounter(QString type) : type_(std::move(type)) {}
    void add(const QsoScore& score, double ohc, bool newSquare, const QString& call);
    Totals result() const;

  private:
    QString type_;
    Totals totals_;
    std::set<double> municipalities_;
    bool haveBest_ = false;
};

}  // namespace scoring
