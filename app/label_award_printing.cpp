// The main window's commands that print QSL labels and award applications through the preview.

#include "app/kilpalomake.h"
#include "db/awards.h"
#include "db/kisadata.h"
#include "db/qsl_labels.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "reports/awardianomus.h"
#include "reports/esikatselu.h"
#include "reports/tarrat.h"

void TKilpalomake::QSOtarrojentulostus1Click() {
    printLabels(labels::Run::PromisedThisLog);
}

void TKilpalomake::QSOtarratluvatuillekaikistakisoista1Click() {
    printLabels(labels::Run::PromisedAllLogs);
}

void TKilpalomake::QSOtarratkaikilletstkisasta1Click() {
    printLabels(labels::Run::AllThisLog);
}

void TKilpalomake::QSOtarratkaikillekaikistakisoista1Click() {
    printLabels(labels::Run::AllAllLogs);
}

void TKilpalomake::Awardianomus1Click() {
    printAward(awards::Award::Vhf144);
}

void TKilpalomake::OHAUHF4331Click() {
    printAward(awards::Award::Uhf432);
}

void TKilpalomake::OHAVHF1Click() {
    printAward(awards::Award::Distance);
}

// Shared path of the four label commands; the run alone decides which QSOs are printed. It does
// nothing until attachData() has set data_ and both the preview and the label report exist.
void TKilpalomake::printLabels(labels::Run run) {
    if (!data_ || !Esikatselu || !Tarrat) return;
    ctl::guarded(this, [this, run] {
        // Edits still in the bound controls are stored first, so that the labels are picked from
        // what the operator sees in the grid.
        storePendingEdits();
        // Settings that cannot be laid out are refused before the operator types the text.
        labels::sheetOf(data_->Table3);
        const std::optional<QString> text = msg::askText(
            this, QStringLiteral("Vapaavalintainen teksti"), QStringLiteral("Teksti:"));
        // Cancel prints the labels without the text.
        Tarrat->setFreeText(text.value_or(QString()));
        // The free text must be set before this call, which takes the report straight to the
        // preview.
        Tarrat->TarratPreview(*Esikatselu, labels::selectionOf(run));
    });
}

void TKilpalomake::printAward(awards::Award award) {
    // The application report needs more than to exist: it must also be attached, or the command
    // does nothing.
    if (!data_ || !Esikatselu || !awardianomus || !awardianomus->attached()) return;
    ctl::guarded(this, [this, award] {
        storePendingEdits();
        // The award goes to both the report and the selection below, and the two must agree.
        awardianomus->setAward(award);
        Esikatselu->showReport(awardianomus->report(), awards::selectionOf(award), {});
    });
}
