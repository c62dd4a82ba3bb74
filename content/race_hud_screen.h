#pragma once
// The race HUD: position and lap top-left with the running order under them, times top-right, the
// mode's read-out top-centre, speed bottom-centre above the advert banner, the countdown, race messages,
// wrong-way and penalty signs, the view switch and the touch pads. Widgets on a canvas under the race
// screen's own (its pause and failure pop-ups cover the HUD); RaceHudSetter fills them.

namespace engine {
class Scene;
}

namespace content {

void BuildRaceHud(engine::Scene& scene);

}  // namespace content
