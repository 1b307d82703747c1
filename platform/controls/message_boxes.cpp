/*
 * Shows the program's messages, questions and text prompts in Qt's modal boxes, unless a
 * replacement function is stored for that kind of box. A replacement takes over completely: it
 * gets the call's parent and texts, and its answer is returned unchanged. Each kind keeps its
 * replacement in a function-local static, which the setters swap and the showing functions test at
 * every call, so a swap counts from the next call on.
 */
#include "platform/controls/message_boxes.h"

#include <QInputDialog>

namespace msg {

namespace {

InformationSink& informationSink() {
    static InformationSink current;
    return current;
}

ConfirmSink& confirmSink() {
    static ConfirmSink current;
    return current;
}

TextSink& textSink() {
    static TextSink current;
    return current;
}

}  // namespace

void information(QWidget* parent, const QString& message) {
    if (informationSink()) {
        informationSink()(parent, message);
        return;
    }
    QMessageBox::information(parent, QStringLiteral("Tuiskuri"), message);
}

QMessageBox::StandardButton confirm(QWidget* parent, const QString& question,
                                    QMessageBox::StandardButtons buttons, const Asking& asking) {
    // The sink is not given `asking`, so a replacement cannot see the caption.
    if (confirmSink()) return confirmSink()(parent, question, buttons);
    QMessageBox box(QMessageBox::Question, asking.title, question, buttons, parent);
    // With Yes, No and Cancel, Escape answers Cancel; with Yes and No it answers No.
    box.setEscapeButton(buttons & QMessageBox::Cancel ? QMessageBox::Cancel : QMessageBox::No);
    if (buttons & QMessageBox::No) box.setDefaultButton(QMessageBox::No);
    const int answer = box.exec();
    return answer == 0 ? QMessageBox::NoButton : QMessageBox::StandardButton(answer);
}

std::optional<QString> askText(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& initial) {
    if (textSink()) return textSink()(parent, caption, prompt, initial);
    bool confirmed = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, &confirmed);
    // The flag, not the text, tells a cancel apart: an empty text that was confirmed comes back as
    // an empty string.
    if (!confirmed) return std::nullopt;
    return text;
}

InformationSink setInformationSink(InformationSink sink) {
    // A moved-from std::function has an unspecified content, so the slot must be assigned before
    // it is tested again.
    InformationSink previous = std::move(informationSink());
    informationSink() = std::move(sink);
    return previous;
}

ConfirmSink setConfirmSink(ConfirmSink sink) {
    ConfirmSink previous = std::move(confirmSink());
    confirmSink() = std::move(sink);
    return previous;
}

TextSink setTextSink(TextSink sink) {
    TextSink previous = std::move(textSink());
    textSink() = std::move(sink);
    return previous;
}

}  // namespace msg
