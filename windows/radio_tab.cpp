/*
 * Edits the Hamlib settings of a rig and a rotator in two identical boxes side by side. RadioTab
 * reads each device's settings from the directory and passes them to its box; storing collects
 * them from the boxes and writes them back. In the model list and the speed list, the number to be
 * saved travels as item data beside the visible text. Zero stands there for no device and for the
 * model's default speed.
 */
#include "windows/radio_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/table/errors.h"
#include "radio/hamlib_models.h"

namespace {

constexpr int kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

}  // namespace

DeviceBox::DeviceBox(radio::Device device, const QString& title, QWidget* parent)
    : QGroupBox(title, parent), device_(device) {
    haku = new QLineEdit(this);
    haku->setObjectName(QStringLiteral("haku"));
    haku->setPlaceholderText(QStringLiteral("Hae mallia (valmistaja, malli tai numero)"));
    haku->setClearButtonEnabled(true);
    mallit = new QListWidget(this);
    mallit->setObjectName(QStringLiteral("mallit"));
    laite = new QLineEdit(this);
    laite->setObjectName(QStringLiteral("laite"));
    laite->setPlaceholderText(QStringLiteral("/dev/ttyUSB0 tai localhost:4532"));
    nopeus = new QComboBox(this);
    nopeus->setObjectName(QStringLiteral("nopeus"));
    // The default has the data 0 and index 0, which shifts the speeds by one: 9600 is at index 4.
    nopeus->addItem(QStringLiteral("Mallin oletus"), 0);
    for (const int speed : kSpeeds) nopeus->addItem(QString::number(speed), speed);
    kysely = new QCheckBox(QStringLiteral("Kysy puolen sekunnin välein"), this);
    kysely->setObjectName(QStringLiteral("kysely"));

    // Captions above their fields: the two devices stand side by side in the window's width.
    mallit->setMinimumHeight(60);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(2);
    column->addWidget(new QLabel(QStringLiteral("Malli"), this));
    column->addWidget(haku);
    column->addWidget(mallit, 1);
    column->addWidget(new QLabel(QStringLiteral("Laite tai osoite"), this));
    column->addWidget(laite);
    column->addWidget(new QLabel(QStringLiteral("Nopeus (baud)"), this));
    column->addWidget(nopeus);
    column->addWidget(kysely);
    // Clearing the field from code also runs the filter, which showSettings() relies on.
    connect(haku, &QLineEdit::textChanged, this, [this](const QString& text) { filter(text); });
}

void DeviceBox::fillModels() {
    // Must stay the first row: filter() skips row 0 and showSettings() falls back to it. Giving
    // the item its list as parent appends it and hands over ownership.
    auto* none = new QListWidgetItem(QStringLiteral("Ei käytössä"), mallit);
    none->setData(Qt::UserRole, 0);
    std::vector<radio::Model> models;
    try {
        models = radio::models(device_);
    } catch (const tbl::EngineError& e) {
        // Without Hamlib only "Ei käytössä" can be chosen, and the list says why.
        auto* why = new QListWidgetItem(e.message(), mallit);
        // Without flags the row can be neither selected nor chosen. It carries no model number, so
        // it reads as 0, but a search for 0 stops at row 0 first.
        why->setFlags(Qt::NoItemFlags);
    }
    for (const radio::Model& model : models) {
        // Maker and name go in with one call, so that a percent sign in the maker's text is not
        // taken for a placeholder. Number 12, maker "Abc" and name "X1" give "12  Abc X1", the
        // text that the filter searches.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1  %2 %3").arg(model.number).arg(model.maker, model.name), mallit);
        item->setData(Qt::UserRole, model.number);
    }
}

void DeviceBox::filter(const QString& text) {
    // Starts at 1 so that the choice of no device stays visible whatever is typed. An empty text
    // is contained in every string and so shows all rows again.
    for (int row = 1; row < mallit->count(); ++row) {
        QListWidgetItem* item = mallit->item(row);
        item->setHidden(!item->text().contains(text, Qt::CaseInsensitive));
    }
}

void DeviceBox::showSettings(const radio::DeviceSettings& settings) {
    // Hamlib's list is read when the window first shows it, not at start-up.
    if (mallit->count() == 0) fillModels();
    // Removes an old filter first, which could otherwise hide the row about to be selected.
    haku->clear();
    // Remains the choice when no row has the saved model number.
    mallit->setCurrentRow(0);
    for (int row = 0; row < mallit->count(); ++row) {
        if (mallit->item(row)->data(Qt::UserRole).toInt() == settings.model) {
            mallit->setCurrentRow(row);
            break;
        }
    }
    mallit->scrollToItem(mallit->currentItem());
    laite->setText(settings.device);
    const int speed = nopeus->findData(settings.speed);
    // A saved speed that is not in the list, such as 14400, gives -1 from findData() and shows as
    // the default.
    nopeus->setCurrentIndex(speed >= 0 ? speed : 0);
    kysely->setChecked(settings.polling);
}

radio::DeviceSettings DeviceBox::settings() const {
    radio::DeviceSettings settings;
    if (const QListWidgetItem* item = mallit->currentItem()) {
        settings.model = item->data(Qt::UserRole).toInt();
    }
    settings.device = laite->text().trimmed();
    settings.speed = nopeus->currentData().toInt();
    settings.polling = kysely->isChecked();
    return settings;
}

RadioTab::RadioTab(QWidget* parent) : QWidget(parent) {
    radio = new DeviceBox(radio::Device::Rig, QStringLiteral("Radio"), this);
    radio->setObjectName(QStringLiteral("radio"));
    roottori = new DeviceBox(radio::Device::Rotator, QStringLiteral("Roottori"), this);
    roottori->setObjectName(QStringLiteral("roottori"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(radio);
    row->addWidget(roottori);
}

void RadioTab::load(const QString& directory) {
    // The member `radio` does not hide the namespace here, because a name before `::` is looked up
    // among namespaces and types only.
    radio->showSettings(radio::readSettings(directory, radio::Device::Rig));
    roottori->showSettings(radio::readSettings(directory, radio::Device::Rotator));
}

QString RadioTab::store(const QString& directory) const {
    const QString failed = radio::writeSettings(directory, radio::Device::Rig, radio->settings());
    // The rotator's group is written only after the rig's has succeeded, so the first failure is
    // the one reported.
    if (!failed.isEmpty()) return failed;
    return radio::writeSettings(directory, radio::Device::Rotator, roottori->settings());
}
