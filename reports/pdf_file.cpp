/*
 * Checks the target, writes the PDF into a temporary file and puts that in place of `path` only at
 * the commit, turning a failure on the way into one exception.
 */
#include "reports/pdf_file.h"

#include <QDir>
#include <QSaveFile>

#include "io/protected_files.h"
#include "platform/report/paint.h"
#include "platform/table/errors.h"

namespace reports {

void savePdf(const TKisadata& data, const rpt::Pages& pages, const QString& path) {
    io::refuseProtectedTarget(data, path);
    QSaveFile file(path);
    const auto failed = [&](const QString& cause) {
        return tbl::EngineError(QStringLiteral("Tiedostoa %1 ei voi tallentaa: %2")
                                    .arg(QDir::toNativeSeparators(path), cause));
    };
    if (!file.open(QIODevice::WriteOnly)) throw failed(file.errorString());
    // Flushed before the commit, which would put a file that did not fit in place as empty.
    if (!rpt::writePdf(pages, file) || !file.flush()) {
        // Rendering can fail without a device error, hence the second text. The cause is read
        // before cancelWriting(), which sets an error of its own.
        const QString cause = file.error() != QFileDevice::NoError
                                  ? file.errorString()
                                  : QStringLiteral("PDF-tiedostoa ei voitu muodostaa");
        file.cancelWriting();
        throw failed(cause);
    }
    if (!file.commit()) throw failed(file.errorString());
}

}  // namespace reports
