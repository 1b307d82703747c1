#pragma once

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <QByteArray>

#include "platform/loader/on_demand_library.h"

namespace radio {

// The functions of Hamlib that the program calls, opened from libhamlib.so.4 when a radio, a
// rotator or the settings' model lists first need them: the program starts, and runs without
// the devices, where Hamlib is not installed.
// clang-format off
#define RADIO_HAMLIB_FUNCTIONS(X) \
    X(rig_cleanup) \
    X(rig_close) \
    X(rig_get_freq) \
    X(rig_get_mode) \
    X(rig_init) \
    X(rig_list_foreach) \
    X(rig_load_all_backends) \
    X(rig_open) \
    X(rig_set_cache_timeout_ms) \
    X(rig_set_conf) \
    X(rig_set_debug) \
    X(rig_token_lookup) \
    X(rot_cleanup) \
    X(rot_close) \
    X(rot_get_position) \
    X(rot_init) \
    X(rot_list_foreach) \
    X(rot_load_all_backends) \
    X(rot_open) \
    X(rot_set_conf) \
    X(rot_set_position) \
    X(rot_token_lookup)

struct Hamlib {
    explicit Hamlib(loader::OnDemandLibrary& library) { RADIO_HAMLIB_FUNCTIONS(LOADER_RESOLVE) }
    RADIO_HAMLIB_FUNCTIONS(LOADER_MEMBER)
};
// clang-format on

// The library, opened on the first call from any thread. Throws tbl::EngineError naming the
// file where it is missing.
const Hamlib& hamlib();

// For a test of a machine without Hamlib: the file opened in place of libhamlib.so.4. Takes
// effect only before the first call of hamlib().
void useHamlibFile(const QByteArray& file);

}  // namespace radio
