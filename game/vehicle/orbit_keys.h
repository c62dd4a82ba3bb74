#pragma once
// The keys that swing a follow camera around its target: 1 or F1 -> 60 degrees, 2 or F2 -> -60,
// 3 or F3 -> 0, 4 or F4 -> 180.

namespace game::OrbitKeys {

// Sets `yaw` when one of the keys went down this frame; leaves it otherwise.
void Read(float& yaw);

}  // namespace game::OrbitKeys
