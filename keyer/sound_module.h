#pragma once

#include <QString>

#include "keyer/player.h"

class QObject;

// The entry of the voice keyer's sound module tuiskuri_sound (keyer/media_player.cpp): a player
// on Qt Multimedia, a child of `parent`, which owns it. Qt Multimedia and the libraries of
// the sound system below it are loaded with the module, when the voice keyer first shows, and not
// at the program's start.
extern "C" keyer::Player* tuiskuri_sound_player(QObject* parent);

namespace keyer {

// The sound module's player, a child of `parent` that goes with it; the module is opened on the
// first call from the program's module folder (tuiskuri in the library folder beside its bin).
// Throws tbl::EngineError naming the module where it, or Qt Multimedia that it needs, cannot be
// opened.
Player* loadPlayer(QObject* parent);

// For the tests, which run from another folder than the program: the folder of the modules.
// Takes effect only before the first call of loadPlayer().
void useModuleFolder(const QString& folder);

}  // namespace keyer
