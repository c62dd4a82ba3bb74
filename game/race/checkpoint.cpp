/*
 * Prepares a timed checkpoint when it is created: its index comes from the object's name and then
 * selects the seconds it adds from the current stage's list. If either step fails, the value
 * already set on the component stays.
 */
#include "game/race/checkpoint.h"

#include <charconv>
#include <string>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"

namespace game {

void Checkpoint::OnCreate() {
    if (checkpointType != CheckpointType::TimeCheckpoint) return;
    const std::string& name = Object().name;
    const std::string prefix = TIME_CHECKPOINT_PREFIX;
    std::string rest = name;
    // "Checkpoint(TimeCheckpoint)_3" leaves "3"; a name without the prefix is parsed whole.
    if (const auto at = rest.find(prefix); at != std::string::npos) rest.erase(at, prefix.size());
    int parsed = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
    // Parsing stops at the first character that is not part of the number, so the end check is
    // what refuses "3b".
    if (error != std::errc() || end != rest.data() + rest.size()) {
        engine::Log::Warning("Checkpoint '{}' has no index in its name; using {}", name, index);
    } else {
        index = parsed;
    }
    const StageInfo* stage = StageManager::currentStage;
    if (stage != nullptr && stage->mode == StageInfo::Modes::Checkpoints && index >= 0 &&
        static_cast<std::size_t>(index) < stage->checkPointTimes.size())
        timeToAdd = stage->checkPointTimes[static_cast<std::size_t>(index)];
}

}  // namespace game
