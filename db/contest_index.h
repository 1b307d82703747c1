#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include "db/scoring.h"
#include "platform/table/table.h"

class TKisadata;

// The calls that worked each square (the first four characters of a locator) on each band.
class SquareCalls {
  public:
    void add(const QVariant& band, const QString& call, const QString& qra);
    // Whether another station on the band has a locator that begins with the four-character
    // square.
    bool workedByAnother(const QVariant& band, const QString& call, const QString& square) const;
    void clear() { calls_.clear(); }

  private:
    QHash<QString, QHash<QString, int>> calls_;
};

// What logging a QSO asks of all the rows of the current contest (has this call been worked on
// this band, has another station worked this square, the totals), kept from one question to the
// next. It follows the QSO view: a row appended at the end is added to it, any other change of
// the view builds it again.
class ContestIndex {
  public:
    int workedOnBand(TKisadata& data, const QString& call, const QVariant& band);
    bool squareWorkedByAnother(TKisadata& data, const QVariant& band, const QString& call,
                               const QString& square);
    scoring::Totals totals(TKisadata& data);

  private:
    void sync(TKisadata& data);
    void add(TKisadata& data, const tbl::Table::Values& row);

    qint64 changes_ = -1;
    int rows_ = 0;
    qint64 lastRowid_ = 0;
    const ContestType* type_ = nullptr;
    QHash<QString, int> calls_;  // call and band
    SquareCalls squares_;
    scoring::TotalsCounter counter_{contestTypeOf(QString())};
};

// The key of a band: its number, or empty.
QString bandKey(const QVariant& band);
