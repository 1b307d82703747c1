// The main window's free-form entry line: reading a line into the echo fields, the lookups that
// the echoed values start, and logging the echoed QSO.

#include <optional>

#include "app/entry/token_classifier.h"
#include "app/kilpalomake.h"
#include "app/radio_panel.h"
#include "db/contest_type.h"
#include "db/kisadata.h"
#include "db/locator_entry.h"
#include "db/logging.h"
#include "db/qso_events.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "platform/table/text_format.h"

void TKilpalomake::connectEntryLine() {
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(Edit8, &QLineEdit::textChanged, this, [this] { Edit8Change(); });
    connect(Edit9, &QLineEdit::textChanged, this, [this] { Edit9Change(); });
    connect(DBEdit12, &QLineEdit::textChanged, this, [this] { DBEdit12Change(); });
    // edit12 follows the QSO table's current row between the echoes of a municipality.
    rowListener_ = data_->Table2.addListener([this](tbl::Change change, int field) {
        if (change == tbl::Change::Record || change == tbl::Change::DataSet ||
            (change == tbl::Change::Field && field == data_->Table2Ohc->index())) {
            showRowMunicipality();
        }
    });
    showRowMunicipality();
}

void TKilpalomake::setQslRequested(bool on) {
    qslRequested_ = on;
    // Off, the marker is drawn in the button face colour and cannot be seen.
    QPalette palette = qsl->palette();
    palette.setColor(QPalette::WindowText,
                     on ? QColor(0, 128, 0) : this->palette().button().color());
    qsl->setPalette(palette);
}

// --- the line -----------------------------------------------------------------------------

void TKilpalomake::Edit1KeyPress() {
    if (!data_) return;
    tallentamatta->clear();
    ctl::guarded(this, [this] { Edit1Change(); });
}

void TKilpalomake::Edit1Change() {
    if (viisysi->isChecked() && Edit6->text().isEmpty() && Edit7->text().isEmpty()) {
        const QString report = data_->Table1Mode->asString() == QLatin1String("CW")
                                   ? QStringLiteral("599")
                                   : QStringLiteral("59");
        Edit6->setText(report);
        Edit7->setText(report);
    }
    // Token by token, so that a value echoed later replaces what an earlier token's lookup
    // proposed: in "KP14RA OH9QZX" the call's stored locator wins, in "OH9QZX KP14RA" the typed.
    for (const QString& token : entry::splitTokens(Edit1->text())) {
        applyToken(entry::classifyLine(token));
    }
    Edit1->clear();
    showModeEcho();
}

void TKilpalomake::applyToken(const entry::Echo& echo) {
    const std::pair<const std::optional<QString>*, QLineEdit*> fields[] = {
        {&echo.call, Edit2}, {&echo.date, Edit3},     {&echo.time, Edit4},
        {&echo.sent, Edit6}, {&echo.received, Edit7}, {&echo.municipality, Edit8},
    };
    for (const auto& [value, edit] : fields) {
        if (*value) edit->setText(**value);
    }
    if (echo.locator) setQraEcho(*echo.locator, QraOrigin::Typed);
    if (echo.mode) modeToken_ = *echo.mode;
    for (int i = 0; i < echo.qslToggles; ++i) setQslRequested(!qslRequested_);
}

// --- echo lookups -------------------------------------------------------------------------

void TKilpalomake::Edit2Change() {
    const QString call = Edit2->text();
    if (!data_ || call.isEmpty()) return;
    // A locator proposed for another call, or clicked in another call's row, is not this one's.
    if (qraOrigin_ != QraOrigin::Typed && qraCall_ != call) clearQraEcho();
    ctl::guarded(this, [&] {
        if (qrahaku->isChecked()) {
            // A first QSO without a locator proposes nothing: it would only erase a typed one.
            const QString qra = firstLocatorOf(*data_, call).value_or(QString());
            if (!qra.isEmpty()) setQraEcho(qra, QraOrigin::Proposed, call);
            Hooks::tell(data_->hooks.refreshStationHistory, call);
        }
        if (!contestTypeOf(data_->contestType()).marksDuplicates) return;
        if (workedOnBand(*data_, call, rememberedBand()) >= 1) {
            Hooks::run(data_->hooks.beep);
            msg::information(this, QStringLiteral("Asema on jo workittu!"));
        }
    });
}

// In a contest on one band every row is on that band, whichever row was handled last (a row of
// another contest, say). Otherwise the band of the QSO row that the call or locator rules
// handled last, which is the band the operator works on.
QVariant TKilpalomake::rememberedBand() const {
    if (const auto band = contestTypeOf(data_->contestType()).newQsoBand) return *band;
    if (const auto band = radio_->band()) return *band;
    const auto band = tbl::text::parseNumber(data_->params.hakuBand);
    return band ? QVariant(*band) : QVariant();
}

void TKilpalomake::Edit8Change() {
    if (!data_) return;
    ctl::guarded(this, [this] {
        bool whole = false;
        const int number = Edit8->text().toInt(&whole);
        if (data_->Table5.locate(QStringLiteral("Kuntanumero"), double(whole ? number : 0))) {
            edit12->setText(data_->Table5Kunta->asString());
        } else {
            edit12->clear();
        }
    });
}

void TKilpalomake::showRowMunicipality() {
    edit12->setText(data_->Table2.active() ? data_->Table2kunta->asString() : QString());
}

void TKilpalomake::setQraEcho(const QString& locator, QraOrigin origin, const QString& call) {
    qraOrigin_ = origin;
    qraCall_ = call;
    Edit9->setText(locator);
}

void TKilpalomake::clearQraEcho() {
    setQraEcho(QString(), QraOrigin::Typed);
    Edit10->clear();
    Edit11->clear();
}

void TKilpalomake::Edit9Change() {
    if (!data_ || Edit9->text().isEmpty()) return;
    ctl::guarded(this, [this] { lokaattorinselvitys(*data_, LocatorSource::Echo, Edit9->text()); });
}

void TKilpalomake::DBEdit12Change() {
    if (isVisible()) Hooks::tell(data_->hooks.setOwnLocator, DBEdit12->text());
}

// --- logging ------------------------------------------------------------------------------

PendingQso TKilpalomake::pendingQso() const {
    PendingQso qso;
    qso.call = Edit2->text();
    qso.date = Edit3->text();
    qso.time = Edit4->text();
    qso.mode = modeToken_.isEmpty() ? radio_->mode() : modeToken_;
    qso.band = radio_->band();
    qso.sent = Edit6->text();
    qso.received = Edit7->text();
    qso.municipality = Edit8->text();
    qso.locator = Edit9->text();
    qso.qslRequested = qslRequested_;
    return qso;
}

void TKilpalomake::button1click() {
    if (!data_) return;
    kirjausKaynnissa = true;
    std::optional<LogOutcome> result;
    ctl::guarded(this, [&] {
        tbl::Table& rows = data_->Table2;
        if (!DBGrid1->commitEditor()) throw tbl::SilentAbort();
        // A new grid row that nobody typed into is not stored by logging either.
        if (rows.state() == tbl::State::Insert && !rows.modified()) rows.cancel();
        storePendingEdits();
        result = logQso(*data_, pendingQso());
    });
    if (result == LogResult::NoCall) {
        msg::information(this, QStringLiteral("Kutsu on pakollinen!"));
    } else if (result) {
        // Stored, or a repeat that was stored nowhere: either way this QSO is done.
        if (result == LogResult::Duplicate) tellNotStored(Edit2->text(), *result);
        clearEntry();
    }
    ctl::guarded(this, [this] { data_->Table2.last(); });
    kirjausKaynnissa = false;
    showDiskSpace();
}

// Said where the operator looks, without a box to answer: the next line goes on at once.
void TKilpalomake::tellNotStored(const QString& call, const LogOutcome& outcome) {
    const QString band =
        outcome.band.isEmpty() ? QString() : QStringLiteral(" bandilla ") + outcome.band;
    tallentamatta->setText(call + QStringLiteral(" on jo workittu") + band +
                           QStringLiteral(" — QSOta ei tallennettu"));
}

void TKilpalomake::Telous() {
    if (!data_) return;
    ctl::guarded(this, [this] {
        tbl::Table& rows = data_->Table2;
        const tbl::Bookmark row = rows.bookmark();
        clearEntry();
        if (row.valid() && rows.bookmark().rowid != row.rowid) rows.gotoBookmark(row);
    });
}

void TKilpalomake::clearEntry() {
    modeToken_.clear();
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) {
        edit->clear();
    }
    clearQraEcho();
}
