#include "db/contest_index.h"

#include "db/kisadata.h"
#include "platform/table/value_access.h"

QString bandKey(const QVariant& band) {
    return band.isValid() ? QString::number(tbl::numberOf(band), 'g', 17) : QString();
}

namespace {

QString callKey(const QString& call, const QVariant& band) {
    return call + QLatin1Char('|') + bandKey(band);
}

QString squareKey(const QVariant& band, const QString& square) {
    return bandKey(band) + QLatin1Char('|') + square;
}

}  // namespace

void SquareCalls::add(const QVariant& band, const QString& call, const QString& qra) {
    if (!qra.isEmpty()) ++calls_[squareKey(band, qra.left(4))][call];
}

bool SquareCalls::workedByAnother(const QVariant& band, const QString& call,
                                  const QString& square) const {
    const auto byAnother = [&call](const QHash<QString, int>& calls) {
        for (auto c = calls.constBegin(); c != calls.constEnd(); ++c) {
            if (c.key() != call && c.value() > 0) return true;
        }
        return false;
    };
    const QString key = squareKey(band, square);
    if (square.size() >= 4) {
        const auto it = calls_.constFind(key);
        return it != calls_.constEnd() && byAnother(*it);
    }
    // A square cut short: every square that begins with it, on the same band.
    for (auto it = calls_.constBegin(); it != calls_.constEnd(); ++it) {
        if (it.key().startsWith(key) && byAnother(*it)) return true;
    }
    return false;
}

void ContestIndex::sync(TKisadata& data) {
    const tbl::Table& t = data.Table2;
    // The rows are counted again when the rules change, not only the text.
    const ContestType* type = &contestTypeOf(data.contestType());
    const bool appended = type == type_ && t.viewChanges() == changes_ + 1 &&
                          t.recordCount() == rows_ + 1 &&
                          (rows_ == 0 || t.rowidAt(rows_ - 1) == lastRowid_);
    if (t.viewChanges() == changes_ && type == type_ && t.recordCount() == rows_) return;
    if (!appended) {
        calls_.clear();
        squares_.clear();
        counter_ = scoring::TotalsCounter(*type);
        rows_ = 0;
    }
    for (int row = rows_; row < t.recordCount(); ++row) add(data, row);
    rows_ = t.recordCount();
    lastRowid_ = rows_ > 0 ? t.rowidAt(rows_ - 1) : 0;
    changes_ = t.viewChanges();
    type_ = type;
}

void ContestIndex::add(TKisadata& data, int row) {
    const tbl::Table& t = data.Table2;
    const QVariant& band = t.storedValue(row, *data.Table2Band);
    const QString& call = tbl::textOf(t.storedValue(row, *data.Table2Kutsu));
    const QString& qra = tbl::textOf(t.storedValue(row, *data.Table2Qra));
    const QVariant& qrb = t.storedValue(row, *data.Table2Qrb);
    ++calls_[callKey(call, band)];
    squares_.add(band, call, qra);
    counter_.add({tbl::textOf(t.storedValue(row, *data.Table2Tupla)) == QLatin1String("D"),
                  qrb.isValid(), tbl::numberOf(qrb), tbl::numberOf(band)},
                 tbl::numberOf(t.storedValue(row, *data.Table2Ohc)),
                 tbl::textOf(t.storedValue(row, *data.Table2Uusi)) == QLatin1String("N"), call);
}

int ContestIndex::workedOnBand(TKisadata& data, const QString& call, const QVariant& band) {
    sync(data);
    return calls_.value(callKey(call, band));
}

bool ContestIndex::squareWorkedByAnother(TKisadata& data, const QVariant& band, const QString& call,
                                         const QString& square) {
    sync(data);
    return squares_.workedByAnother(band, call, square);
}

scoring::Totals ContestIndex::totals(TKisadata& data) {
    sync(data);
    return counter_.result();
}
