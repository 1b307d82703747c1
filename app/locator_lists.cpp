// The main window's locator list commands: the GCMWin files of the whole log, and the
// date-range window of the worked squares list.

#include "app/datevalinta.h"
#include "app/kilpalomake.h"
#include "db/kisadata.h"
#include "io/gcmwin_files.h"
#include "platform/controls/show_error.h"

void TKilpalomake::LOGdump1Click() {
    if (!data_) return;
    ctl::guarded(this, [this] {
        storePendingEdits();
        data_->params.hakuBand = QString::number(mapBand);
        // The map follows the export band by band, so it is left on the last one.
        io::writeGcmwinFiles(*data_, [this](int band) { mapBand = band; });
    });
}

void TKilpalomake::Workitutruudutlista1Click() {
    if (!Datevalinta) return;
    Datevalinta->show();
    Datevalinta->raise();
    Datevalinta->activateWindow();
}
