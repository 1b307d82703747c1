/*
 * Keeps the settings of the rig and the rotator in one ini file, where both use the same keys and
 * only the group tells them apart.
 */
#include "radio/device_settings.h"

#include <QDir>
#include <QSettings>

namespace radio {

namespace {

QString groupOf(Device device) {
    return device == Device::Rig ? QStringLiteral("radio") : QStringLiteral("roottori");
}

}  // namespace

QString settingsPath(const QString& directory) {
    return QDir(directory).filePath(QStringLiteral("tuiskuri.ini"));
}

DeviceSettings readSettings(const QString& directory, Device device) {
    QSettings file(settingsPath(directory), QSettings::IniFormat);
    file.beginGroup(groupOf(device));
    DeviceSettings settings;
    // A missing file or key gives the defaults: model 0, which counts as not configured, and
    // polling on. Text that is no number also reads as 0.
    settings.model = file.value(QStringLiteral("malli"), 0).toInt();
    settings.device = file.value(QStringLiteral("laite")).toString();
    settings.speed = file.value(QStringLiteral("nopeus"), 0).toInt();
    settings.polling = file.value(QStringLiteral("kysely"), true).toBool();
    return settings;
}

QString writeSettings(const QString& directory, Device device, const DeviceSettings& settings) {
    const QString path = settingsPath(directory);
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(groupOf(device));
    file.setValue(QStringLiteral("malli"), settings.model);
    file.setValue(QStringLiteral("laite"), settings.device);
    file.setValue(QStringLiteral("nopeus"), settings.speed);
    file.setValue(QStringLiteral("kysely"), settings.polling);
    file.endGroup();
    // QSettings holds changes in memory and writes them later; sync() forces the write now, so
    // that the status below tells whether it succeeded.
    file.sync();
    if (file.status() == QSettings::NoError) return {};
    return QStringLiteral(
               "Asetustiedostoon %1 ei voitu kirjoittaa radion ja roottorin "
               "asetuksia: tarkista, että tiedostoon saa kirjoittaa")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace radio
