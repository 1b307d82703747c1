#pragma once

#include <QString>
#include <stdexcept>

namespace tbl {

// An error of the table engine or of the storage below it. The handler that the window
// system called shows its text in the standard error box.
class EngineError : public std::runtime_error {
  public:
    explicit EngineError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// An error of SQLite on a table file, in the one form of platform/table/error_text.h:
// "kisarivi.db: levy on täynnä; … (database or disk is full)".
class StorageError : public EngineError {
  public:
    StorageError(const QString& file, const QString& cause, const QString& engineText);
    // The table file (or files) concerned, as the message names them.
    const QString& file() const { return file_; }
    // The message after the file: the cause with SQLite's own text.
    const QString& reason() const { return reason_; }

  private:
    QString file_;
    QString reason_;
};

// A value that does not convert to its field's type (a date, a time, a number).
class ConversionError : public EngineError {
  public:
    using EngineError::EngineError;
};

// Incomplete input: the operation and its caller stop without a message.
class SilentAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "silent abort"; }
};

}  // namespace tbl
