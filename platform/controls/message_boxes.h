#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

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

// Replace what the two do; an empty sink brings the box back. Each returns the sink that was in
// use.
using InformationSink = std::function<void(QWidget* parent, const QString& message)>;
using ConfirmSink = std::function<QMessageBox::StandardButton(
    QWidget* parent, const QString& question, QMessageBox::StandardButtons buttons)>;
InformationSink setInformationSink(InformationSink sink);
ConfirmSink setConfirmSink(ConfirmSink sink);

}  // namespace msg
