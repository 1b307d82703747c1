#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// The file dialogs and the year box of the save and open commands. Each goes through a
// replaceable sink, so that a test chooses the file and the filter entry as the operator would.
namespace files {

// The file chosen in a dialog and the 1-based index of the filter entry selected when it closed.
struct Choice {
    QString path;
    int filterIndex{};
};

// What a file dialog is asked with.
struct Request {
    QString title;      // empty: the platform's own caption
    QString directory;  // initial directory
    QString fileName;   // proposed name (save only)
    QStringList filters;
};

// The save dialog: asks before replacing an existing file. nullopt when cancelled.
std::optional<Choice> askSavePath(QWidget* parent, const Request& request);
// The open dialog: an existing file. nullopt when cancelled.
std::optional<Choice> askOpenPath(QWidget* parent, const Request& request);
// A one-line input box with the caption, prompt and default text; cancelling gives the default.
QString askText(QWidget* parent, const QString& caption, const QString& prompt,
                const QString& defaultText);

// Replace what the three do; an empty sink brings the dialog back. Each returns the sink that
// was in use.
using PathSink = std::function<std::optional<Choice>(QWidget* parent, const Request& request)>;
using TextSink = std::function<QString(QWidget* parent, const QString& caption,
                                       const QString& prompt, const QString& defaultText)>;
PathSink setSavePathSink(PathSink sink);
PathSink setOpenPathSink(PathSink sink);
TextSink setTextSink(TextSink sink);

}  // namespace files
