#pragma once
// The markers drawn over the 3D cars in a race: a pointer over each rival and its driver's name tag,
// projected from the world each frame and kept off the HUD's boxes. The HUD itself is widgets, drawn
// with every other screen.

#include <vector>

#include "engine/math.h"
#include "frontend/scene_renderer.h"

struct ImDrawList;
struct ImFont;

namespace game {
class RacerNameTag;
class RacerPointer;
}  // namespace game

namespace frontend {

class RaceMarkers {
public:
    // Fonts of the three sizes, smallest first (bold).
    void SetFonts(ImFont* small, ImFont* medium, ImFont* large) {
        fonts_[0] = small;
        fonts_[1] = medium;
        fonts_[2] = large;
    }
    // Draws the markers of the race running in the active scene, if its HUD is up. `view` projects them.
    void Draw(ImDrawList& list, int width, int height, const ViewSetup& view);

private:
    struct Ui;
    // `keepClear` lists the HUD's boxes (min x, min y, max x, max y) that markers must not cover.
    void DrawMarkers(Ui& ui, const ViewSetup& view, const float (*keepClear)[4], int keepClearCount);

    ImFont* fonts_[3] = {};
    std::vector<game::RacerPointer*> pointers_;
    std::vector<game::RacerNameTag*> tags_;
};

}  // namespace frontend
