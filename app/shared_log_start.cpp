/*
 * Settles at startup which server, if any, holds the log, and shows in the main window whether it
 * can be reached. An address from the command line wins over the one in the settings.
 */
#include "app/shared_log_start.h"

#include <QLabel>
#include <QMenuBar>
#include <QPointer>

#include "app/kilpalomake.h"
#include "db/server/shared_log.h"

std::optional<QString> takeServerOption(int& argc, char** argv) {
    // Stops one short of the end, so a last "--server" without a URL stays among the arguments.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) != "--server") continue;
        const QString url = QString::fromLocal8Bit(argv[i + 1]);
        // Closes the gap of two: of four arguments, with the option at 1, the one at 3 moves to 1
        // and argc becomes 2.
        for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        return url;
    }
    return std::nullopt;
}

std::optional<pg::ServerAddress> chosenServer(const std::optional<QString>& url,
                                              const QString& directory) {
    if (url) return pg::ServerAddress::fromUrl(*url);
    return pg::ServerAddress::fromSettings(directory);
}

void showServerState(TKilpalomake& window, shared::SharedLog& log) {
    auto* away = new QLabel(QStringLiteral("Ei yhteyttä palvelimeen"), &window);
    away->setObjectName(QStringLiteral("palvelinPoissa"));
    away->setStyleSheet(QStringLiteral("color: red; font-weight: bold; padding: 0 8px;"));
    window.menuBar()->setCornerWidget(away, Qt::TopRightCorner);
    away->setVisible(!log.connected());
    // The window owns the label, so the guarded pointer turns null if the label is destroyed
    // before the log stops calling.
    log.onConnectionChanged = [away = QPointer<QLabel>(away)](bool connected) {
        if (away) away->setVisible(!connected);
    };
}
