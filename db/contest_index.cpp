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
    if (qra.size() >= 4) ++calls_[squareKey(band, qra.left(4))][call];
}

bool SquareCalls::workedByAnother(const QVariant& band, const QString& call,
                                  const QString& square) const {
    const auto it = calls_.constFind(squareKey(band, square));
    if (it == calls_.constEnd()) return false;
    for (auto c = it->constBegin(); c != it->constEnd(); ++c) {
        if (c.key() != call && c.value() > 0) return true;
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
    t.forEachRow(
        {data.Table2Band, data.Table2Kutsu, data.Table2Qra, data.Table2Qrb, data.Table2Tupla,
         data.Table2Ohc, data.Table2Uusi},
        [&](int, const tbl::Table::Values& row) { add(data, row); }, rows_);
    rows_ = t.recordCount();
    lastRowid_ = rows_ > 0 ? t.rowidAt(rows_ - 1) : 0;
    changes_ = t.viewChanges();
    type_ = type;
}

void ContestIndex::add(TKisadata& data, const tbl::Table::Values& row) {
    const auto stored = [&](const tbl::Field* f) -> const QVariant& {
        return row[size_t(f->index())];
    };
    const QVariant& band = stored(data.Table2Band);
    const QString& call = tbl::textOf(stored(data.Table2Kutsu));
    const QString& qra = tbl::textOf(stored(data.Table2Qra));
    const QVariant& qrb = stored(data.Table2Qrb);
    ++calls_[callKey(call, band)];
    squares_.add(band, call, qra);
    counter_.add({tbl::textOf(stored(data.Table2Tupla)) == QLatin1String("D"), qrb.isValid(),
                  tbl::numberOf(qrb), tbl::numberOf(band)},
                 tbl::numberOf(stored(data.Table2Ohc)),
                 tbl::textOf(stored(data.Table2Uusi)) == QLatin1String("N"), call);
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
