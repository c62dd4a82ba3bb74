#pragma once
// Whether the player's car is under a track-limit or collision penalty right now. A unit of its own:
// the car's header brings the keyed curve's engine::Key, which cannot meet the input's engine::Key.

namespace frontend {

bool PlayerCarPenalised();

}  // namespace frontend
