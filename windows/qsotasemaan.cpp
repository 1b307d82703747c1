#include "windows/qsotasemaan.h"

#include <QVBoxLayout>
#include <algorithm>

#include "db/kisadata.h"
#include "platform/controls/look.h"
#include "platform/controls/show_error.h"
#include "windows/entry_line_return.h"
#include "windows/list_windows.h"

TQsotasemaan* Qsotasemaan = nullptr;

namespace {

// The QSO list's columns, Pist narrowed to make room for the form ("Muoto") before QSL.
std::vector<ctl::GridColumn> historyColumns() {
    std::vector<ctl::GridColumn> columns = qsoListColumns();
    const auto named = [&columns](const char* field) {
        return std::ranges::find(columns, QString::fromLatin1(field), &ctl::GridColumn::field);
    };
    named("Pist")->width = 30;
    columns.insert(named("Qsl"), ctl::GridColumn{.field = "Muoto", .title = "Muoto", .width = 50});
    return columns;
}

}  // namespace

TQsotasemaan::TQsotasemaan() {
    setObjectName(QStringLiteral("Qsotasemaan"));
    setWindowTitle(QStringLiteral("Qsot tämän aseman kanssa"));
    setFont(ctl::windowFont());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    resize(639, 164);

    Paivitys = new QTimer(this);
    Paivitys->setObjectName(QStringLiteral("Paivitys"));
    Paivitys->setSingleShot(true);
    Paivitys->setInterval(0);
    connect(Paivitys, &QTimer::timeout, this, [this] {
        if (isVisible() && wanted_ != call_) haeAsema(wanted_);
    });
    // F11 goes back to the entry line; the history stays open beside the main window.
    back::installF11(*this);
}

bool TQsotasemaan::bindData() {
    if (data_) return true;
    data_ = Kisadata;
    if (!data_) return false;
    DBGrid1 = new QueryGrid(data_->kusot, data_->Table2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFont(ctl::arialFont(13));
    DBGrid1->setColumns(historyColumns());
    layout()->addWidget(DBGrid1);
    // A move of the QSO table and a call typed on the entry line name the call being worked.
    historyHook_ = Hooks::attach(data_->hooks.refreshStationHistory, [this](const QString& call) {
        if (!isVisible()) return;
        wanted_ = call;
        Paivitys->start();
    });
    return true;
}

void TQsotasemaan::QSOtasemaan() {
    if (!bindData()) return;
    haeAsema(data_->Table2Kutsu->asString());
    show();
    raise();
}

void TQsotasemaan::haeAsema(const QString& call) {
    if (!bindData()) return;
    ctl::guarded(this, [&] {
        tbl::Query& kusot = data_->kusot;
        kusot.close();
        // The call's case-insensitive index finds the candidates; the exact match picks.
        kusot.setSql(QStringLiteral("SELECT * FROM kisarivi.kisarivi WHERE Kutsu = ?1 COLLATE "
                                    "NOCASE AND Kutsu = ?1 ORDER BY Kisanumero, Kusonumero"),
                     {call});
        kusot.open();
        call_ = wanted_ = call;
    });
}
