// The main window's command that empties the logbook for a fresh start.

#include "app/kilpalomake.h"
#include "db/emptying.h"
#include "db/kisadata.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "windows/asematiedot.h"

void TKilpalomake::Tietokantojentyhjennys1Click() {
    if (!data_) return;
    const auto buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    const QString questions[] = {
        QStringLiteral("Olet tuhoamassa kaikkia asetus, kilpailu- ja kusotietoja. Siis kaikki "
                       "tuhohtuu. Oletko nyt aivan varma?"),
        QStringLiteral("Siis aivan täysin varma? Kun painat yes, tyhjennys alkaa!"),
    };
    for (const QString& question : questions) {
        if (msg::confirm(this, question, buttons) != QMessageBox::Yes) return;
    }
    const bool emptied = ctl::guarded(this, [this] {
        // What was being typed into a table that is about to be emptied goes with it.
        data_->Table2.cancel();
        data_->Table1.cancel();
        emptyDatabase(*data_);
    });
    if (!emptied) return;
    msg::information(this, QStringLiteral("Tyhjennetty. Tarkista asetuksesi!"));
    if (Asematiedot) Asematiedot->openModeless();
}
