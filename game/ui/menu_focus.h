#pragma once
// Whether the menus' keyboard and gamepad focus may take the keys this frame. While the player drives,
// the arrows steer and Escape pauses: the focus stays out of the way until a pop-up (the controls card,
// pause, failure, results) or a menu screen is up.

namespace game::MenuFocus {

bool TakesKeys();

}  // namespace game::MenuFocus
