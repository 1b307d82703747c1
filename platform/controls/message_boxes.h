#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

// The program's messages and questions. Each goes through a replaceable sink, so that a test
// reads the message and gives the answer that the operator would.
namespace msg {

// Shows the message in an information box and waits for OK.
void information(QWidget* parent, const QString& message);

// How a confirmation box looks: its caption and the button that Enter presses (No, so that Enter
// alone never confirms a deletion). NoButton leaves that to the box, as the standard question box
// does: no button is the default, and Enter presses the focused one.
struct Asking {
    QString title = QStringLiteral("Vahvista");
    QMessageBox::StandardButton defaultButton = QMessageBox::No;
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
