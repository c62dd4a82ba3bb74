#pragma once
// Whether the player's car is under a track-limit or collision penalty right now; keeps the HUD drawer
// free of the car's headers.

namespace frontend {

bool PlayerCarPenalised();

}  // namespace frontend
