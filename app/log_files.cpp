// The main window's log file commands: "Tallenna..." writes the current contest's log to a file,
// "Avaa..." reads a log file into a new contest. The formats are in io/; these handlers ask for
// the file, show the progress and report what went wrong.

#include "app/log_files.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

#include "app/kilpalomake.h"
#include "app/saved_log_check.h"
#include "db/kisadata.h"
#include "io/import_log.h"
#include "io/other_readers.h"
#include "io/reg1test_writer.h"
#include "io/save_log.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "windows/ediavaus.h"

namespace files {

namespace {

// The sink is a function-local static, created on the first call and handed out by reference, so
// that the setter below replaces the very object that askSavePath() tests. It starts empty, which
// means the real dialog.
PathSink& savePathSink() {
    static PathSink current;
    return current;
}

PathSink& openPathSink() {
    static PathSink current;
    return current;
}

TextSink& textSink() {
    static TextSink current;
    return current;
}

// The extension of a filter entry's pattern ("REG1TEST (*.edi)" gives "edi"); empty for "*.*".
QString suffixOf(const QString& filter) {
    // The last "*." counts: "REG1TEST (*.edi)" leaves "edi)", and the closing bracket is then cut.
    // An entry with several patterns gives the suffix of its last one. "*.*" leaves "*", which is
    // turned into no suffix below.
    const qsizetype star = filter.lastIndexOf(QLatin1String("*."));
    if (star < 0) return {};
    QString suffix = filter.mid(star + 2);
    suffix.chop(suffix.endsWith(QLatin1Char(')')) ? 1 : 0);
    return suffix == QLatin1String("*") ? QString() : suffix;
}

// Both dialogs run here; save adds the suffix handling and the proposed name. The result carries
// the filter entry as well as the path, because the callers choose the file format by it.
std::optional<Choice> runDialog(QWidget* parent, const Request& request, bool save) {
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(request.filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension gets the selected entry's.
        const auto followFilter = [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(suffixOf(filter));
        };
        // The signal comes when the selected entry changes, not for the entry the dialog opens
        // with, so the next line applies the first filter by hand.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
        if (!request.filters.isEmpty()) followFilter(request.filters.first());
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The list position is made 1-based: the first entry gives 1, and an entry not found (-1)
    // gives 0.
    const int index = int(request.filters.indexOf(dialog.selectedNameFilter()));
    return Choice{dialog.selectedFiles().first(), index + 1};
}

}  // namespace

std::optional<Choice> askSavePath(QWidget* parent, const Request& request) {
    if (savePathSink()) return savePathSink()(parent, request);
    return runDialog(parent, request, true);
}

std::optional<Choice> askOpenPath(QWidget* parent, const Request& request) {
    if (openPathSink()) return openPathSink()(parent, request);
    return runDialog(parent, request, false);
}

QString askText(QWidget* parent, const QString& caption, const QString& prompt,
                const QString& defaultText) {
    // A sink replaces the box altogether, so its answer is returned as it is. With the box, ok
    // tells cancelling from an emptied field: OK on an empty field returns an empty text,
    // cancelling returns the default.
    if (textSink()) return textSink()(parent, caption, prompt, defaultText);
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : defaultText;
}

PathSink setSavePathSink(PathSink sink) {
    // The old sink is moved out before the new one takes its place, so a caller can keep the
    // returned value and pass it back later to restore it.
    PathSink previous = std::move(savePathSink());
    savePathSink() = std::move(sink);
    return previous;
}

PathSink setOpenPathSink(PathSink sink) {
    PathSink previous = std::move(openPathSink());
    openPathSink() = std::move(sink);
    return previous;
}

TextSink setTextSink(TextSink sink) {
    TextSink previous = std::move(textSink());
    textSink() = std::move(sink);
    return previous;
}

}  // namespace files

namespace {

// The progress bar of a file command: shown while it lives, then at 0 and hidden, whichever
// way the command ends.
class ProgressShown {
  public:
    // The bar belongs to the window and is only borrowed here, so it must outlive this object.
    explicit ProgressShown(QProgressBar* bar) : bar_(bar) {
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->show();
    }
    ~ProgressShown() {
        bar_->setValue(0);
        bar_->hide();
    }
    // A copy would hide the bar in its own destructor while the command still runs.
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    void step(int done, int total) {
        // A range of 0 to 0 would make Qt show a busy indicator, so an empty log gets the range 0
        // to 1. QProgressBar ignores a value above its maximum, hence the cap: step(130, 120)
        // shows 120.
        bar_->setMaximum(std::max(total, 1));
        bar_->setValue(std::min(done, bar_->maximum()));
    }

  private:
    QProgressBar* bar_;
};

// The entries keep their order, because the index of the chosen one is later read as the file
// format.
QStringList filterList(const auto& entries) {
    QStringList list;
    for (const char16_t* entry : entries) list << QString::fromUtf16(entry);
    return list;
}

// A text field of the station record; empty when the field or the record is missing.
QString stationText(const TKisadata& data, const char* name) {
    const tbl::Field* field = data.Table3.findField(QString::fromLatin1(name));
    return field && !data.Table3.isEmpty() ? field->asString() : QString();
}

}  // namespace

void TKilpalomake::MuodostaIDEfile1Click() {
    if (!data_) return;
    // Declared outside the guarded block, so that the bar is reset and hidden on every way out,
    // cancelling included.
    ProgressShown progress(ProgressBar1);
    ctl::guarded(this, [&] {
        storePendingEdits();
        const files::Request request{
            .title = {},
            .directory = stationText(*data_, "Raosr1"),
            .fileName =
                io::proposedFileName(stationText(*data_, "Oprc"), data_->Table1Tyyppi->asString(),
                                     data_->Table1Pvm->asDate()),
            .filters = filterList(io::kSaveFilters),
        };
        progress.step(0, data_->Table2.recordCount());
        const std::optional<files::Choice> choice = files::askSavePath(this, request);
        if (!choice || choice->path.isEmpty()) return;
        io::saveLog(*data_, choice->path, choice->filterIndex,
                    [&progress](int done, int total) { progress.step(done, total); });
        // The format follows from the filter entry and the path together, so the same pair that
        // was given to saveLog() is asked again here. Files of other formats are not checked.
        if (io::saveFormatOf(choice->filterIndex, choice->path) == io::SaveFormat::Reg1test) {
            checkSavedLog(*this, *data_, choice->path);
        }
    });
}

void TKilpalomake::ToolButton8Click() {
    if (!data_) return;
    // Declared outside the guarded block to carry the answer out of it. If storing the edits or
    // the dialog fails, the command ends before any import.
    std::optional<files::Choice> choice;
    if (!ctl::guarded(this, [&] {
            storePendingEdits();
            choice = files::askOpenPath(
                this, {.title = QStringLiteral("EDI-tiedoston tuonti tietokantaan"),
                       .directory = stationText(*data_, "Raosr1"),
                       .fileName = {},
                       .filters = filterList(io::kOpenFilters)});
        })) {
        return;
    }
    if (!choice || choice->path.isEmpty()) return;
    // The 1-based filter index is cast straight to the import kind, so io::kOpenFilters and
    // io::ImportKind must keep the same order.
    const auto kind = io::ImportKind(choice->filterIndex);

    ProgressShown progress(ProgressBar1);
    ctl::guarded(this, [&] {
        io::ImportOptions options;
        if (kind == io::ImportKind::Tessu) {
            // Cancelling the year box gives its default, so the import goes on with "2000".
            options.tessuYear = io::readTessuYear(
                files::askText(this, QStringLiteral("Vuosiluku"),
                               QStringLiteral("Miltä vuodelta loki on?"), QStringLiteral("2000")));
        }
        // This is a callback for the importer, with three answers: no value when the operator
        // declines the equipment data, an empty name when Ediavaus does not exist, otherwise the
        // name typed.
        options.equipmentName = [this]() -> std::optional<QString> {
            const QMessageBox::StandardButton answer = msg::confirm(
                this,
                QStringLiteral("Luetaanko tiedostosta myös laitteistokokoonpanotiedot ja "
                               "lisätään kokoonpanoihin?"),
                QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes) return std::nullopt;
            if (!Ediavaus) return QString();
            // "Peruuta" stops the import before anything is stored.
            std::optional<QString> name = Ediavaus->askName();
            // The exception leaves through importLogFile() and ends the guarded block, so neither
            // the shortfall note nor the format message is shown.
            if (!name) throw tbl::SilentAbort();
            return name;
        };
        // A file of the wrong format is told in a plain information box here and does not reach
        // guarded() as an error.
        try {
            const io::ImportResult result =
                io::importLogFile(*data_, kind, choice->path, options,
                                  [&progress](int done, int total) { progress.step(done, total); });
            const QString shortfall = io::shortfallNote(result);
            if (!shortfall.isEmpty()) {
                msg::information(
                    this, QFileInfo(choice->path).fileName() + QStringLiteral(": ") + shortfall);
            }
        } catch (const io::WrongFormat& e) {
            msg::information(this, e.message());
        }
    });
    // The new contest, or the one that stayed current, with its columns and caption.
    ctl::guarded(this, [this] {
        // This runs in a guarded block of its own, whatever the outcome of the import above.
        turhatpois();
        setWindowTitle(contestCaption());
    });
}
