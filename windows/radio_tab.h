#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include "radio/device_settings.h"

// One device of the tab "Radio ja roottori": Hamlib's model, chosen from Hamlib's own list with
// a filter line above it, the device or "host:port", the serial speed and polling on or off.
class DeviceBox : public QGroupBox {
  public:
    DeviceBox(radio::Device device, const QString& title, QWidget* parent);

    // The first call fills the model list.
    void showSettings(const radio::DeviceSettings& settings);
    radio::DeviceSettings settings() const;

    QLineEdit* haku;      // shows the models whose number, maker or name hold the text
    QListWidget* mallit;  // "Ei käytössä" first, then Hamlib's models by number
    QLineEdit* laite;     // "/dev/ttyUSB0" or "localhost:4532"
    QComboBox* nopeus;    // "Mallin oletus" or a speed in baud
    QCheckBox* kysely;    // polling on or off

  private:
    void fillModels();
    void filter(const QString& text);

    radio::Device device_;
};

// The tab "Radio ja roottori" of the settings window: the [radio] and [roottori] groups of the
// working directory's tuiskuri.ini.
class RadioTab : public QWidget {
  public:
    explicit RadioTab(QWidget* parent);

    void load(const QString& directory);
    // Empty when stored; otherwise the message naming the file.
    QString store(const QString& directory) const;

    DeviceBox *radio, *roottori;
};
