#pragma once

#include <QString>

class TKisadata;

// Where a distance and bearing calculation comes from, and so where its results go.
enum class LocatorSource {
    WindowOwn,    // the distance window's own locator
    WindowOther,  // the distance window's other locator
    QsoRow,       // the current QSO row's locator: the row's distance
    Echo,         // the main window's locator echo: the echo fields
};

// The one calculation of distance and bearing that the distance window, the QSO rows and the
// entry line share. `text` is the other locator for the QsoRow and Echo sources. Returns false
// when it stopped without a result: an incomplete or invalid locator on either side. The
// bearing window shows every result.
bool lokaattorinselvitys(TKisadata& data, LocatorSource source, const QString& text = {});

// A locator typed into a six-place edit is complete when its sixth place is not blank.
bool completeLocatorText(const QString& text);
