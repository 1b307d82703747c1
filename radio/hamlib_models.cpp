#include "radio/hamlib_models.h"

#include "platform/table/errors.h"
#include "radio/hamlib.h"

#include <algorithm>
#include <clocale>
#include <mutex>

namespace radio {

void loadHamlib() {
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        // Hamlib switches the numeric locale to "C" around each number it reads or writes, and
        // puts back the name it read before, which the switch itself has freed: with "C"
        // already in place nothing is freed, and the program's own numbers go through QLocale.
        setlocale(LC_NUMERIC, "C");
        try {
            const Hamlib& h = hamlib();
            h.rig_set_debug(RIG_DEBUG_NONE);
            h.rig_load_all_backends();
            h.rot_load_all_backends();
        } catch (const tbl::EngineError&) {
            // Hamlib is missing: the loader keeps the failure, and each device and model list
            // that asks for the library reports it in its own place.
        }
    });
}

std::vector<std::pair<const char*, QByteArray>> hamlibConf(const DeviceSettings& settings,
                                                           const char* pathToken) {
    // Hamlib's own waits are long for a contest: a device that has not answered in a second is
    // lost for now, and the back-off tries it again.
    std::vector<std::pair<const char*, QByteArray>> conf;
    if (!settings.device.isEmpty()) conf.emplace_back(pathToken, settings.device.toUtf8());
    if (settings.speed > 0) conf.emplace_back("serial_speed", QByteArray::number(settings.speed));
    conf.emplace_back("timeout", "1000");
    conf.emplace_back("retry", "0");
    return conf;
}

namespace {

// One entry of a model list; Hamlib's walk goes on while this returns 1.
template <class Caps, auto modelNumber>
int addModel(const Caps* caps, rig_ptr_t list) {
    static_cast<std::vector<Model>*>(list)->push_back({int(caps->*modelNumber),
                                                       QString::fromLatin1(caps->mfg_name),
                                                       QString::fromLatin1(caps->model_name)});
    return 1;
}

}  // namespace

std::vector<Model> models(Device device) {
    loadHamlib();
    std::vector<Model> list;
    if (device == Device::Rig) {
        hamlib().rig_list_foreach(addModel<rig_caps, &rig_caps::rig_model>, &list);
    } else {
        hamlib().rot_list_foreach(addModel<rot_caps, &rot_caps::rot_model>, &list);
    }
    std::sort(list.begin(), list.end(),
              [](const Model& a, const Model& b) { return a.number < b.number; });
    return list;
}

int networkModel(Device device) {
    return device == Device::Rig ? int(RIG_MODEL_NETRIGCTL) : int(ROT_MODEL_NETROTCTL);
}

}  // namespace radio
