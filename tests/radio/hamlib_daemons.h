#pragma once

// Hamlib's own dummy rig (rigctld -m 1) or dummy rotator (rotctld -m 1) on 127.0.0.1 at a free
// port, for as long as the object lives, and its command-line client to set or read it the way
// another program would.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

class HamlibDaemon {
  public:
    enum Kind { Rig, Rotator };

    // At a free port, or at the port of a daemon that has been stopped.
    explicit HamlibDaemon(Kind kind, quint16 port = 0) : kind_(kind), port_(port) {
        if (port_ == 0) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port_ = probe.serverPort();
        }
        daemon_.start(kind == Rig ? "rigctld" : "rotctld",
                      {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port_)});
        EXPECT_TRUE(daemon_.waitForStarted()) << "rigctld/rotctld: install libhamlib-utils";
        EXPECT_TRUE(QTest::qWaitFor([this] { return listening(); }, 5000));
    }
    ~HamlibDaemon() { stop(); }
    HamlibDaemon(const HamlibDaemon&) = delete;
    HamlibDaemon& operator=(const HamlibDaemon&) = delete;

    // The device's "host:port", as the settings name it.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    quint16 port() const { return port_; }

    // rigctl or rotctl on the network model with the commands; its answer, line by line.
    QStringList ask(const QStringList& commands) const {
        QProcess client;
        client.start(kind_ == Rig ? "rigctl" : "rotctl",
                     QStringList{"-m", "2", "-r", address()} + commands);
        EXPECT_TRUE(client.waitForFinished(10000));
        EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
        return QString::fromUtf8(client.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    void stop() {
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.kill();
        daemon_.waitForFinished();
    }

  private:
    bool listening() const {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        return socket.waitForConnected(200);
    }

    Kind kind_;
    quint16 port_;
    QProcess daemon_;
};
