#include "app/saved_log_check.h"

#include <QFileInfo>

#include "app/kilpalomake.h"
#include "db/kisadata.h"
#include "io/edi_check.h"
#include "io/text_codec.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "windows/tarkistus.h"

namespace {

// The message names this many "virhe" findings at most; the window lists them all.
constexpr qsizetype kNamedErrors = 10;

QString refusalMessage(const QString& fileName, const std::vector<io::Finding>& findings) {
    QStringList errors;
    for (const io::Finding& finding : findings) {
        if (finding.severity == io::Severity::Virhe) errors << io::findingText(finding);
    }
    QString message = QStringLiteral(
                          "Loki on tallennettu tiedostoon %1, mutta kilpailurobotti "
                          "hylkää sen näiden virheiden takia:\n")
                          .arg(fileName) +
                      errors.mid(0, kNamedErrors).join(QLatin1Char('\n'));
    if (errors.size() > kNamedErrors) {
        message += QStringLiteral("\n… ja %1 muuta virhettä").arg(errors.size() - kNamedErrors);
    }
    return message + QStringLiteral("\nKaikki huomautukset ovat tarkistusikkunassa.");
}

// The QSO rows of the file, in the order of its QSO lines: the rows of the QSO table that the
// save has just written.
std::vector<tbl::Bookmark> savedRows(const TKisadata& data) {
    std::vector<tbl::Bookmark> rows;
    for (int row = 0; row < data.Table2.recordCount(); ++row) {
        rows.push_back({data.Table2.rowidAt(row)});
    }
    return rows;
}

// Selects the QSO's row in the grid and brings the main window to the front.
void selectQso(TKilpalomake& window, TKisadata& data, const tbl::Bookmark& row) {
    ctl::guarded(&window, [&] {
        if (!data.Table2.gotoBookmark(row)) return;  // since deleted, or another contest shown
        window.show();
        window.raise();
        window.activateWindow();
        window.DBGrid1->setFocus();
    });
}

}  // namespace

void checkSavedLog(TKilpalomake& window, TKisadata& data, const QString& path) {
    const std::vector<io::Finding> findings = io::checkEdi(io::decodeLines(io::readFile(path)));
    // The main window's findings window, made at the first check that finds anything.
    auto* earlier =
        window.findChild<TTarkistus*>(QStringLiteral("Tarkistus"), Qt::FindDirectChildrenOnly);
    if (findings.empty()) {
        if (earlier) earlier->close();
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    TTarkistus& list = earlier ? *earlier : *new TTarkistus(&window);
    list.chooseQso = [&window, &data, rows = savedRows(data)](int qso) {
        if (qso < int(rows.size())) selectQso(window, data, rows[size_t(qso)]);
    };
    list.showFindings(fileName, findings);
    list.show();
    list.raise();
    if (io::refusedByRobot(findings)) msg::information(&window, refusalMessage(fileName, findings));
}
