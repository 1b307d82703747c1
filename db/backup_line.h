#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// The backup of QSO rows in "varmuus.txt": one line of eleven values separated by "/".
struct BackupValues {
    QString call;
    QDate date;        // an empty date is written as the zero date 30.12.1899
    QTime start, end;  // an empty time is written as midnight
    QString mode, sent, received;
    std::optional<double> municipality;  // empty is written as 0
    QString locator;
    std::optional<double> distance;  // empty is written as 0
    double points = 0;
};

QString backupLine(const BackupValues& values);

// The backup file open for appending lines in Windows-1252 with CR LF: opened at the first line
// and closed by close() or the destructor, so that a pass over many rows opens it once. The lines
// go to the file in blocks of many lines (the rows of a pass are committed together anyway),
// and all that is left at close().
// A failure throws tbl::EngineError naming the file and the cause in Finnish ("levy on täynnä").
// Lines written in part are cut off again, so the file keeps whole lines; a close that reports
// data lost on the way (a network disk) cuts the file back to where it was before the first line.
class BackupAppender {
  public:
    explicit BackupAppender(QString path) : path_(std::move(path)) {}
    ~BackupAppender();
    BackupAppender(const BackupAppender&) = delete;
    BackupAppender& operator=(const BackupAppender&) = delete;

    void append(const BackupValues& values);
    void close();

  private:
    void open();
    void flush();

    QString path_;
    int fd_ = -1;
    qint64 start_ = 0;  // the size before the first line
    qint64 end_ = 0;    // the size after the last whole line written
    QByteArray waiting_;
};

// One line, the file opened and closed for it.
void appendBackupLine(const QString& path, const BackupValues& values);
