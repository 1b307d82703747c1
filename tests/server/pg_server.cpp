#include "pg_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDirIterator>
#include <stdexcept>

namespace {

QString serverBinaries() {
    QStringList found;
    QDirIterator versions("/usr/lib/postgresql", QDir::Dirs | QDir::NoDotAndDotDot);
    while (versions.hasNext()) {
        const QString bin = versions.next() + "/bin";
        if (QFile::exists(bin + "/initdb") && QFile::exists(bin + "/pg_ctl")) found << bin;
    }
    found.sort();
    return found.isEmpty() ? QString() : found.last();
}

// A port that nothing listens on now.
int freePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    close(s);
    return ntohs(a.sin_port);
}

}  // namespace

std::unique_ptr<PgServer> PgServer::start() {
    const QString bin = serverBinaries();
    if (bin.isEmpty()) return nullptr;
    std::unique_ptr<PgServer> server(new PgServer(bin, freePort()));
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(server->dir_.path().toLocal8Bit().constData(), nobody->pw_uid,
                             nobody->pw_gid) != 0) {
            throw std::runtime_error("cannot give the server's folder to nobody");
        }
    }
    server->run("initdb", {"-D", server->dir_.filePath("data"), "-A", "trust", "-U", "postgres",
                           "--no-sync", "-E", "UTF8", "--locale", "C"});
    server->restart();
    return server;
}

PgServer::PgServer(QString bin, int port) : bin_(std::move(bin)), port_(port) {}

PgServer::~PgServer() {
    try {
        kill();
    } catch (const std::exception&) {
        // Stopped already.
    }
}

void PgServer::run(const QString& program, const QStringList& arguments) const {
    QProcess p;
    QStringList line = arguments;
    QString command = bin_ + "/" + program;
    if (geteuid() == 0) {
        line = QStringList{"-u", "nobody", "--", command} + arguments;
        command = "runuser";
    }
    p.setWorkingDirectory(dir_.path());
    p.start(command, line);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        throw std::runtime_error((program + " failed: " + p.readAllStandardError()).toStdString());
    }
}

void PgServer::kill() {
    run("pg_ctl", {"-D", dir_.filePath("data"), "-m", "immediate", "-w", "stop"});
}

void PgServer::restart() {
    run("pg_ctl", {"-D", dir_.filePath("data"), "-l", dir_.filePath("log"), "-w", "-o",
                   QString("-p %1 -k %2 -c listen_addresses=127.0.0.1").arg(port_).arg(dir_.path()),
                   "start"});
}

pg::ServerAddress PgServer::address() const {
    return {"127.0.0.1", QString::number(port_), "postgres", "postgres"};
}
