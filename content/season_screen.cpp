#include "content/season_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/screen_builder.h"
#include "content/track_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/ui/level_setter.h"
#include "game/ui/re_open_season.h"
#include "game/ui/season_setter.h"
#include "game/ui/story_manager.h"
#include "game/ui/toggle_sprite.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vector2;

// The stage grid: four stages to a row, the championship read left to right, top to bottom. It fills the
// room between the title and the advert banner, each card a cell of it, so the rows shrink on a wide
// phone (a screen only 644 units tall at 2400x1080) and every card stays on screen and clear of the
// banner.
constexpr int GRID_COLUMNS = 4;
constexpr float GRID_GAP = 22.0f;
constexpr float GRID_TOP = 96.0f;
constexpr float GRID_SIDE = 40.0f;
// The card's name fills the room above its stars and right of its number.
constexpr float CARD_NUMBER_ROOM = 64.0f;
constexpr float CARD_STARS_ROOM = 54.0f;
// Its foot just above the advert banner: on a 16:9 or 4:3 screen the whole card then fits under the
// wallet bar (centred, or raised from the middle, it covered the bar's experience figures); only a
// screen too short for the card and both bars (a wide phone) has its top over the bar.
constexpr Vector2 STAGE_POPUP_SIZE{980, 552};
constexpr float STAGE_POPUP_FOOT = BANNER_ROOM + 4.0f;
constexpr Vector2 OUTLINE_SIZE{340, 260};
// Metres between the points of a drawn track outline: plenty for a picture a few hundred units wide.
constexpr float OUTLINE_SPACING = 12.0f;
constexpr float OUTLINE_MARGIN = 0.08f;  // share of the picture left free around the outline
constexpr const char* FINAL_STORY = "final";
constexpr const char* SEASON_STORY = "season";

// Star toggles that show their state as a star picture, in a row under `parent`.
std::vector<engine::Toggle*> StarRow(engine::Scene& scene, SceneObject& parent, const Place& place,
                                     float starSize) {
    SceneObject& row = Group(scene, parent, "Stars", place);
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        engine::Image& star =
            Panel(scene, row, "Star" + std::to_string(i),
                  At(CENTRE, {(i - 1) * starSize * 1.1f, 0}, {starSize, starSize}), Palette::TEXT, "starOff");
        star.raycastTarget = false;  // the stars belong to the button under them
        // Out of the pointer's reach rather than not interactable, which would draw the star greyed out.
        auto& toggle = star.Object().AddComponent<engine::Toggle>();
        toggle.raycastTarget = false;
        auto& sprite = star.Object().AddComponent<game::ToggleSprite>();
        sprite.onSprite = "starOn";
        sprite.offSprite = "starOff";
        toggles.push_back(&toggle);
    }
    return toggles;
}

// The track's centre line as fractions of a picture of `size`, north up, keeping its shape.
std::vector<Vector2> TrackOutline(const std::string& trackName, Vector2 size) {
    const auto track = LoadTrack(trackName);
    if (!track) return {};
    const std::vector<engine::Vector3> line = SampleCentreLine(*track, OUTLINE_SPACING);
    if (line.empty()) return {};
    float minX = line[0].x, maxX = line[0].x, minZ = line[0].z, maxZ = line[0].z;
    for (const engine::Vector3& p : line) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    const float usable = 1.0f - 2.0f * OUTLINE_MARGIN;
    const float scale = std::min(size.x * usable / std::max(maxX - minX, 1.0f),
                                 size.y * usable / std::max(maxZ - minZ, 1.0f));
    const Vector2 centre{(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f};
    std::vector<Vector2> points;
    points.reserve(line.size());
    for (const engine::Vector3& p : line)
        points.push_back(
            {0.5f + (p.x - centre.x) * scale / size.x, 0.5f - (p.z - centre.y) * scale / size.y});
    return points;
}

// Card `index` of `rows` rows takes its cell of the grid, less the gap (the outer cells' gaps are taken
// back by the grid's own margin, so the cards line up with the grid's edges).
void PlaceInCell(engine::UiRect& rect, int index, int rows) {
    const float column = static_cast<float>(index % GRID_COLUMNS);
    const float row = static_cast<float>(index / GRID_COLUMNS);
    rect.anchorMin = {column / GRID_COLUMNS, row / static_cast<float>(rows)};
    rect.anchorMax = {(column + 1.0f) / GRID_COLUMNS, (row + 1.0f) / static_cast<float>(rows)};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {-GRID_GAP, -GRID_GAP};
}

game::LevelSetter& StageButton(engine::Scene& scene, SceneObject& grid, const game::StageInfo& stage,
                               int index, int rows) {
    engine::Image& face = Panel(scene, grid, "StageButton_" + stage.id, {}, Palette::PANEL_LIGHT);
    PlaceInCell(*face.Object().GetComponent<engine::UiRect>(), index, rows);
    face.raycastTarget = true;
    ClickSound(face.Object().AddComponent<engine::Button>());
    Value(scene, face.Object(), "Number", At(TOP_LEFT, {14, 8}, {60, 36}), SMALL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::ACCENT)
        .text = std::to_string(index + 1);
    engine::Text& name = Value(scene, face.Object(), "Name", {}, SMALL_TEXT + 2);
    name.Object().GetComponent<engine::UiRect>()->Stretch(CARD_NUMBER_ROOM, 6, CARD_NUMBER_ROOM,
                                                          CARD_STARS_ROOM);
    auto& setter = face.Object().AddComponent<game::LevelSetter>();
    setter.level = &stage;
    setter.levelName = &name;
    setter.icon = &face;
    setter.unlockedTint = Palette::PANEL_LIGHT;
    setter.lockedTint = {0.22f, 0.23f, 0.27f, 0.96f};
    setter.starsToggle = StarRow(scene, face.Object(), At(BOTTOM, {0, -10}, {150, 40}), 36);
    return setter;
}

SceneObject& StoryPopUp(engine::Scene& scene, SceneObject& canvas, const std::string& id, int sentence,
                        game::StoryManager& stories) {
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, canvas, "Story_" + id, {860, 440}, &root);
    Panel(scene, panel, "Icon", At(TOP_LEFT, {32, 28}, {72, 72}), Palette::COIN, "trophy");
    Label(scene, panel, "Title", Id::STORY_TITLE, At(TOP, {0, 36}, {600, 60}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true, Palette::ACCENT);
    engine::Text& text = Value(scene, panel, "Text", At(CENTRE, {0, -4}, {780, 190}), SMALL_TEXT + 4,
                               TextAlignment::MiddleCenter, false);
    text.Object().SetActive(false);
    CloseOnClick(
        TextButton(scene, panel, "CloseButton", Id::CLOSE, At(BOTTOM, {0, -28}, {280, 80}), Palette::ACCENT),
        *root);
    stories.stories.push_back({id, root, &text, sentence});
    return *root;
}

// The stage pop-up's contents, wired to `setter`.
SceneObject& StagePopUp(engine::Scene& scene, SceneObject& season, game::SeasonSetter& setter) {
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, season, "StagePopUp", STAGE_POPUP_SIZE, &root);
    panel.GetComponent<engine::UiRect>()->Place(BOTTOM, BOTTOM, {0, -STAGE_POPUP_FOOT}, STAGE_POPUP_SIZE);
    setter.popUp = root;

    setter.flagIcon = &Panel(scene, panel, "Flag", At(TOP_LEFT, {36, 34}, {76, 56}), Palette::ACCENT, "flag");
    setter.stageName = &Value(scene, panel, "StageName", At(TOP_LEFT, {128, 28}, {540, 68}), MEDIUM_TEXT,
                              TextAlignment::MiddleLeft);
    setter.modeName = &Value(scene, panel, "Mode", At(TOP_LEFT, {40, 112}, {560, 40}), SMALL_TEXT + 4,
                             TextAlignment::MiddleLeft, true, Palette::ACCENT);
    setter.descriptionMode = &Value(scene, panel, "Description", At(TOP_LEFT, {40, 156}, {560, 90}),
                                    SMALL_TEXT, TextAlignment::UpperLeft, false, Palette::TEXT_DIM);

    // Targets: three, two and one stars for the positions the stage asks for.
    Label(scene, panel, "TargetsCaption", Id::SEASON_TARGETS, At(TOP_LEFT, {40, 262}, {300, 34}), SMALL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    for (int i = 0; i < 3; ++i) {
        const float y = 304.0f + i * 46.0f;
        for (int s = 0; s < 3 - i; ++s)
            Panel(scene, panel, "TargetStar", At(TOP_LEFT, {40 + s * 38.0f, y}, {34, 34}), Palette::TEXT,
                  "starOn")
                .raycastTarget = false;
        setter.targets.push_back(&Value(scene, panel, "Target" + std::to_string(i),
                                        At(TOP_LEFT, {160, y - 2}, {300, 38}), SMALL_TEXT,
                                        TextAlignment::MiddleLeft));
    }

    SceneObject& map =
        Panel(scene, panel, "Circuit", At(TOP_RIGHT, {-36, 34}, OUTLINE_SIZE), Palette::PANEL).Object();
    auto& outline = scene.CreateObject("Outline", &map).AddComponent<engine::Polyline>();
    outline.Object().AddComponent<engine::UiRect>().Stretch(0, 0, 0, 0);
    outline.color = Palette::TEXT;
    outline.thickness = 7.0f;
    setter.circuitIcon = &outline;
    for (const auto& stage : game::GuiManager::Stages())
        if (!setter.circuitOutlines.contains(stage->circuit))
            setter.circuitOutlines[stage->circuit] = TrackOutline(stage->sceneName, OUTLINE_SIZE);

    Label(scene, panel, "BestCaption", Id::SEASON_BEST, At(TOP_RIGHT, {-36, 310}, {OUTLINE_SIZE.x, 34}),
          SMALL_TEXT, TextAlignment::MiddleCenter, true, Palette::TEXT_DIM);
    setter.starsToggle = StarRow(scene, panel, At(TOP_RIGHT, {-36, 348}, {OUTLINE_SIZE.x, 64}), 60);

    engine::Button& play = TextButton(scene, panel, "PlayStageButton", Id::SEASON_PLAY,
                                      At(BOTTOM, {0, -30}, {340, 96}), Palette::GOOD);
    Panel(scene, play.Object(), "Gas", At(RIGHT, {-18, 0}, {48, 48}), Palette::TEXT, "gas").raycastTarget =
        false;
    setter.playButton = &play;
    play.focusFirst = true;  // Return races the stage, as a tap on the pop-up's big button does
    CloseOnClick(TextButton(scene, panel, "CloseButton", Id::CLOSE, At(BOTTOM_LEFT, {36, -38}, {220, 76}),
                            Palette::PANEL, SMALL_TEXT),
                 *root);
    return *root;
}

}  // namespace

game::ReOpenSeason& BuildSeasonScreen(engine::Scene& scene, SceneObject& canvas,
                                      const SeasonScreenLinks& links) {
    SceneObject& season = Group(scene, canvas, "Season", {});
    season.GetComponent<engine::UiRect>()->Stretch(0, links.topMargin, 0, 0);
    StretchedPanel(scene, season, "Backdrop", Palette::BACKGROUND).raycastTarget = true;
    Label(scene, season, "Title", Id::MENU_SEASON, At(TOP_LEFT, {44, 18}, {420, 64}), MEDIUM_TEXT,
          TextAlignment::MiddleLeft, true);
    Label(scene, season, "Hint", Id::SEASON_CHOOSE, At(TOP, {60, 26}, {640, 48}), SMALL_TEXT,
          TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);

    auto& switcher = canvas.AddComponent<game::ReOpenSeason>();
    switcher.main = links.main;
    switcher.season = &season;
    switcher.story = SEASON_STORY;
    engine::Button& close = TextButton(scene, season, "CloseButton", Id::CLOSE,
                                       At(TOP_RIGHT, {-40, 14}, {220, 70}), Palette::PANEL_LIGHT, SMALL_TEXT);
    close.OnClick.Add<&game::ReOpenSeason::ShowMain>(&switcher);
    close.cancel = true;  // Escape or a pad's B goes back to the menu

    SceneObject& grid = Group(scene, season, "Stages", {});
    const float edge = GRID_SIDE - GRID_GAP * 0.5f;
    grid.GetComponent<engine::UiRect>()->Stretch(edge, GRID_TOP - GRID_GAP * 0.5f, edge,
                                                 BANNER_ROOM - GRID_GAP * 0.5f);
    const auto& stages = game::GuiManager::Stages();
    const int count = static_cast<int>(stages.size());
    const int rows = std::max((count + GRID_COLUMNS - 1) / GRID_COLUMNS, 1);
    for (int i = 0; i < count; ++i)
        switcher.levels.push_back(&StageButton(scene, grid, *stages[static_cast<std::size_t>(i)], i, rows));
    if (!switcher.levels.empty()) switcher.levels.back()->story = FINAL_STORY;

    auto& setter = season.AddComponent<game::SeasonSetter>();
    setter.poleRewardPanel = links.poleRewardPanel;
    setter.loading = links.loading;
    StagePopUp(scene, season, setter);

    auto& stories = canvas.AddComponent<game::StoryManager>();
    StoryPopUp(scene, canvas, SEASON_STORY, Id::STORY_SEASON, stories);
    StoryPopUp(scene, canvas, FINAL_STORY, Id::STORY_FINAL, stories);
    season.SetActive(false);
    return switcher;
}

}  // namespace content
