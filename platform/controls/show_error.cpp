/*
 * Reports errors in a critical message box or through a stored replacement, and wraps handlers so
 * that their exceptions end up there.
 */
#include "platform/controls/show_error.h"

#include <QMessageBox>
#include <exception>

#include "platform/table/errors.h"

namespace ctl {

namespace {

ErrorSink& sink() {
    static ErrorSink current;
    return current;
}

}  // namespace

void showError(QWidget* parent, const QString& message) {
    if (sink()) {
        sink()(parent, message);
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Virhe"), message);
}

ErrorSink setErrorSink(ErrorSink replacement) {
    ErrorSink previous = std::move(sink());
    sink() = std::move(replacement);
    return previous;
}

// The first matching handler wins, so the table engine's two types stand before std::exception:
// one stays silent, the other shows its own message().
bool guarded(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const tbl::SilentAbort&) {
    } catch (const tbl::EngineError& e) {
        showError(parent, e.message());
    } catch (const std::exception& e) {
        showError(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

}  // namespace ctl
