/*
 * Loads the sound module on demand and makes players through its one entry function. The library
 * and the entry are kept in statics, so later calls only make another player.
 */
#include "keyer/sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/loader/on_demand_library.h"

namespace keyer {

namespace {

QString& moduleFolder() {
    static QString folder = QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                                .filePath(QStringLiteral(TUISKURI_MODULE_PATH)));
    return folder;
}

}  // namespace

Player* loadPlayer(QObject* parent) {
    // The path is fixed when this first runs. An initialiser that throws leaves its static unset,
    // so the next call tries again.
    static loader::OnDemandLibrary module(
        QFile::encodeName(QDir(moduleFolder()).filePath(QStringLiteral(TUISKURI_SOUND_MODULE))),
        QStringLiteral("Voicebugin äänten soitto"),
        QStringLiteral("tuiskuri ja sen tarvitsema Qt Multimedian paketti libqt6multimedia6"));
    static const auto make =
        module.function<decltype(&::tuiskuri_sound_player)>("tuiskuri_sound_player");
    return make(parent);
}

void useModuleFolder(const QString& folder) {
    moduleFolder() = folder;
}

}  // namespace keyer
