#pragma once

#include <QString>
#include <optional>

// The mark that a contest's stored totals may be behind its QSO rows: a small file in the working
// directory holding the contest's number, made before a row is committed whose totals follow in a
// commit of their own, and removed once they are stored. A start that finds it (the program ended
// between the two commits) stores that contest's totals again.
//
// The file is made before the row's commit and is not synced on its own, so that F2 waits for one
// fsync: on ext4 in its default ordered mode the row's fsync commits the file system's journal
// with the mark in it. A file system that orders its metadata otherwise may lose the mark in a
// power cut (not in a crash of the program), and the totals then stay behind until the next
// store or "Laske uudelleen".
class TotalsMark {
  public:
    explicit TotalsMark(QString path) : path_(std::move(path)) {}

    // Whether the mark could be made (false: the totals are then stored at once).
    bool set(double contest) const;
    bool exists() const;
    // The contest's number; none when the file does not hold one.
    std::optional<double> contest() const;
    void clear() const;

  private:
    QString path_;
};
