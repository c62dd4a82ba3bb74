/*
 * Stores 0 under the session's race count key at creation.
 */
#include "game/race/session_data.h"

#include "game/progression/serialization_manager.h"

namespace game {

void SessionData::OnCreate() { SerializationManager::SaveFile(SESSION_RACES_KEY, 0); }

}  // namespace game
