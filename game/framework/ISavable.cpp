/*
 * Ties a savable's destruction to its removal from the list.
 */
#include "game/framework/ISavable.h"

#include "game/save/SavableList.h"

namespace VelkGames::Systems {

// Derived parts are already gone here, so Forget must not call the savable's virtuals.
ISavable::~ISavable() { Save::SavableList::Forget(this); }

}  // namespace VelkGames::Systems
