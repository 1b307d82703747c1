#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "platform/server/server_address.h"

// A PostgreSQL server of the test's own: a cluster made with initdb in a temporary folder,
// started on 127.0.0.1 at a free port and stopped at the end. PostgreSQL refuses to run as
// root, so as root the server runs as the user nobody, who then owns the folder.
class PgServer {
  public:
    // None when the server's programs are not installed.
    static std::unique_ptr<PgServer> start();
    ~PgServer();

    pg::ServerAddress address() const;
    // An immediate stop, as a crash or a pulled cable is, and a start on the same port.
    void kill();
    void restart();

  private:
    PgServer(QString bin, int port);
    void run(const QString& program, const QStringList& arguments) const;

    QString bin_;
    int port_;
    QTemporaryDir dir_;
};
