#pragma once

// Keying lines that record what PTT does with them, all in one log:
//   "open Com1", "Com1 keyed", "Com1 released", "close Com1".

#include <QSet>
#include <QStringList>
#include <memory>

#include "keyer/ptt_line.h"

class LineLog {
  public:
    QStringList events;
    // Lines whose opening fails, and lines whose keying fails.
    QSet<QString> refusedOpens, refusedKeying;

    keyer::LineOpener opener() {
        return [this](const QString& portti) -> std::unique_ptr<keyer::PttLine> {
            if (refusedOpens.contains(portti)) {
                throw keyer::PortError(portti + QStringLiteral(": ") +
                                       keyer::portReport(QStringLiteral("Error accessing "
                                                                        "specified device"),
                                                         2));
            }
            events << QStringLiteral("open ") + portti;
            return std::make_unique<Line>(*this, portti);
        };
    }
    // What came after the given number of events.
    QStringList since(qsizetype count) const { return events.mid(count); }

  private:
    class Line : public keyer::PttLine {
      public:
        Line(LineLog& log, QString portti) : log_(log), portti_(std::move(portti)) {}
        ~Line() override { log_.events << QStringLiteral("close ") + portti_; }
        void setKeyed(bool keyed) override {
            if (log_.refusedKeying.contains(portti_)) {
                throw keyer::PortError(portti_ + QStringLiteral(": ") +
                                       keyer::portReport(QStringLiteral("EscapeCommFunction "
                                                                        "failure"),
                                                         5));
            }
            log_.events << portti_ +
                               (keyed ? QStringLiteral(" keyed") : QStringLiteral(" released"));
        }

      private:
        LineLog& log_;
        QString portti_;
    };
};
