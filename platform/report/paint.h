#pragma once

#include <QString>

#include "platform/report/pages.h"

class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace rpt {

// Draws what the page holds, `pixelsPerMm` device pixels to a millimetre, with the paper's top
// left corner at the painter's origin. The sheet itself is the device's (paper, or the preview's
// white page).
void paintPage(QPainter& painter, const Page& page, double pixelsPerMm);

// Every page on the device, a sheet each, measured from the paper's corner: the device must
// draw on the whole sheet (a printer in full-page mode, a PDF writer without margins). False
// when the device does not take the job.
bool paintPages(const Pages& pages, QPagedPaintDevice& device);

// The pages as a PDF document on `out`, with their document name as its title. False when the
// device cannot be written.
bool writePdf(const Pages& pages, QIODevice& out);

}  // namespace rpt
