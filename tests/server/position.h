#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <functional>
#include <memory>

#include "db/kisadata.h"
#include "db/logging.h"
#include "db/server/shared_log.h"
#include "workdir.h"

// One operating position on the shared log: a working directory of its own, its data module on
// the replica of the server, and the shared log attached. Made and used in one thread.
struct Position {
    explicit Position(const pg::ServerAddress& address)
        : data(std::make_unique<TKisadata>(
              dir.path(), shared::SharedLog::prepareReplica(dir.path(), address))) {
        Hooks& h = data->hooks;
        h.reaali = [] { return true; };
        h.viisysi = [] { return false; };
        h.qrahaku = [] { return false; };
        h.kirjausKaynnissa = [] { return true; };
        h.now = [] { return QDateTime::currentDateTime(); };
        h.showError = [this](const QString& text) { errors << text; };
        log = std::make_unique<shared::SharedLog>(*data, address);
        log->onConnectionChanged = [this](bool up) { changes << up; };
    }

    // Runs this thread's event loop until the condition holds; false after ten seconds.
    static bool until(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(10000);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    bool caughtUp() {
        return until([this] { return log->lastSeen() >= 0; });
    }

    // A new contest of the type, stored (on the server first) and current.
    void newContest(const QString& type) {
        data->Table1.append();
        data->Table1Kisanimi->setAsString(type);
        data->Table1Tyyppi->setAsString(type);
        data->Table1Mode->setAsString("SSB");
        data->Table1Wwl->setAsString("KP20LE");
        data->Table1.post();
    }

    bool show(double contest) {
        return until([&] { return data->Table1.locate("Kisanumero", contest); });
    }

    LogOutcome enter(const QString& call, const QString& locator) {
        PendingQso qso;
        qso.call = call;
        qso.sent = qso.received = "59";
        qso.locator = locator;
        return logQso(*data, qso);
    }

    int rows() const { return data->Table2.recordCount(); }

    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    std::unique_ptr<shared::SharedLog> log;
    QStringList errors;
    QList<bool> changes;
};
