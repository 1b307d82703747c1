#pragma once

#include "platform/report/pages.h"
#include "platform/report/report.h"

namespace rpt {

// Renders every page of the report from its data source as the table now stands: the report's
// before-print callback first (so that its counters start again), then the bands, row by row.
// The table's pending edit is stored first; its bound controls and its scroll event rest while
// the rows are walked, and it is left on the row it was on. Throws FontMissing
// (text_metrics.h) before anything is walked when the report font is not installed.
Pages render(Report& report);

}  // namespace rpt
