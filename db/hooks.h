#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <type_traits>

#include "platform/table/subscription.h"

// What the logbook's rules read from the windows and write to them. The windows fill these in at
// start-up with attach(); tests fill them with fakes. An empty hook reads as false / does nothing.
struct Hooks {
    // Check boxes of the main window and its logging flag.
    std::function<bool()> reaali;            // real-time entry
    std::function<bool()> viisysi;           // default reports 599 / 59
    std::function<bool()> qrahaku;           // locator look-up from earlier logs
    std::function<bool()> kirjausKaynnissa;  // a QSO is being logged from the entry line
    std::function<bool()> mainWindowShowing;

    // Windows written to.
    std::function<void(const QString&)> setQraEcho;      // main window's locator echo Edit9
    std::function<void(const QString&)> setQtfEcho;      // main window's bearing echo Edit10
    std::function<void(const QString&)> setQrbEcho;      // main window's distance echo Edit11
    std::function<void(const QString&)> setBearingText;  // bearing window's label, "89 ast"
    std::function<void(const QString&)> setOwnLocator;   // distance window's own-locator edit
    std::function<QString()> valiOwnLocator;             // distance window's own locator text
    std::function<QString()> valiOtherLocator;           // distance window's other locator text
    std::function<void(const QString& lat, const QString& lon, const QString& otherLat,
                       const QString& otherLon)>
        setValiCoordinates;
    std::function<void(const QString& distance, const QString& bearing)> setValiResult;
    std::function<void(const QString&)> setCaption;  // main window's caption
    std::function<void()> showGridColumns;           // columns of the contest type
    // The station history window, if shown: the call being worked.
    std::function<void(const QString&)> refreshStationHistory;
    std::function<void(const QString&)> setGridHint;  // QSO grid's tooltip
    std::function<void()> beep;
    // The contest's totals wait to be stored: the main window calls
    // TKisadata::storePendingTotals on its next turn of the event loop. Empty: stored at once.
    std::function<void()> totalsPending;
    // Another contest became current while the main window shows: the window reads the
    // contest's index in slices on its idle turns (ContestIndex::buildSome), so that the first
    // F2 does not wait for it. Empty: the index is read when first asked.
    std::function<void()> contestIndexWanted;
    std::function<void(const QString&)> showError;  // standard error box

    // The clock, so that tests can fix the time.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Fills a hook until the subscription ends, when the hook is empty again: a window keeps the
    // subscriptions of the hooks it fills, so that no hook calls into a window that is gone.
    template <class Signature>
    static tbl::Subscription attach(std::function<Signature>& hook,
                                    std::type_identity_t<std::function<Signature>> action) {
        hook = std::move(action);
        return tbl::Subscription([&hook] { hook = nullptr; });
    }

    static bool ask(const std::function<bool()>& hook) { return hook && hook(); }
    static void tell(const std::function<void(const QString&)>& hook, const QString& text) {
        if (hook) hook(text);
    }
    static void run(const std::function<void()>& hook) {
        if (hook) hook();
    }
};
