#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

// The program's messages and questions. Each goes through a replaceable sink, so that a test
// reads the message and gives the answer that the operator would.
namespace msg {

// Shows the message in an information box and waits for OK.
void information(QWidget* parent, const QString& message);

// How a confirmation box looks: its caption. Enter alone never confirms: No is the default
// button of every question that has one.
struct Asking {
    QString title = QStringLiteral("Vahvista");
};

// Asks in a confirmation box with these buttons; the answer is the button pressed (closing the
// box answers Cancel when there is one, otherwise No).
QMessageBox::StandardButton confirm(QWidget* parent, const QString& question,
                                    QMessageBox::StandardButtons buttons,
                                    const Asking& asking = {});

// Asks for one line of text in an input box with this caption and prompt, its field holding
// `initial`: the text when confirmed, nullopt when cancelled (or closed).
std::optional<QString> askText(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& initial = {});

// Replace what the three do; an empty sink brings the box back. Each returns the sink that was in
// use.
using InformationSink = std::function<void(QWidget* parent, const QString& message)>;
using ConfirmSink = std::function<QMessageBox::StandardButton(
    QWidget* parent, const QString& question, QMessageBox::StandardButtons buttons)>;
using TextSink = std::function<std::optional<QString>(
    QWidget* parent, const QString& caption, const QString& prompt, const QString& initial)>;
InformationSink setInformationSink(InformationSink sink);
ConfirmSink setConfirmSink(ConfirmSink sink);
TextSink setTextSink(TextSink sink);

}  // namespace msg
