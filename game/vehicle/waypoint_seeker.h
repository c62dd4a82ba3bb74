#pragma once
// The driving assist. For now only its shared amount, which the sensitivity setting writes; the assist
// component itself comes with the driving-assist work.

namespace game {

class WaypointSeeker {
public:
    // The assist amount; 0 until an assist is created or the sensitivity setting loads it.
    static inline float helperAmount = 0.0f;
};

}  // namespace game
