/*
 * Builds the menu's 3D showroom and the garage interface over it, then connects the two. Car
 * templates are cut down to their looks and stood on one turntable in catalogue order, and
 * CarSelection receives that same list. GarageSetter is given pointers to the bars, texts and
 * buttons made here, while the upgrade manager and its clock live on an object outside the
 * garage's root and stay active when the garage closes. The showroom has to be built first,
 * because the selection, the dots and the camera manager use its objects. Opening and closing only
 * switch objects on or off and tell the camera manager which view to take.
 */
#include "content/garage_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "content/mesh_object.h"
#include "content/screen_builder.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/object_template.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/video_purchase.h"
#include "game/localisation/sentence_id.h"
#include "game/progression/car_selection.h"
#include "game/progression/clock_manager.h"
#include "game/progression/garage_cam_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/upgrade_manager.h"
#include "game/ui/garage_setter.h"
#include "game/vehicle/car_template_check.h"
#include "game/scenery/rotate_object.h"
#include "game/ui/row_layout.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::Image;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vector2;
using engine::Vector3;
using engine::Templates::ReadFloat;
using engine::Templates::ReadString;
using engine::Templates::ReadVector3;
using json = nlohmann::json;

// The showroom stands far from anything else the menu might ever place in its world.
constexpr Vector3 SHOWROOM{0, 0, 0};
constexpr float TURNTABLE_RADIUS = 3.4f;
constexpr float PLATE_HEIGHT = 0.3f;
// Shared by the three bars of a statistic, so their lengths compare on one scale.
constexpr float BAR_WIDTH = 250.0f;
constexpr float STATS_ROW = 118.0f;
// The statistics panel, held to the right edge.
constexpr Vector2 STATS_SIZE{440, 380};
// The next-car arrow is placed from this as well: its right edge is 24 + 440 + 12 = 476 units from
// the screen's right edge.
constexpr float STATS_RIGHT = 24.0f;
constexpr float POP_UP_WIDTH = 840.0f;
constexpr float POP_UP_HEIGHT = 470.0f;

// ---- the showroom ---------------------------------------------------------------------------------

engine::MeshPtr Disc(float radius, float height, engine::Color top, engine::Color side) {
    // The top is a fan of 48 wedges around the centre, and each wedge adds one quad of rim
    // reaching down to y = 0. There is no underside, so the disc has to stand on something. Angles
    // start at +z and run towards +x: wedge 12 begins at (radius, height, 0).
    auto mesh = std::make_shared<engine::Mesh>();
    constexpr int SEGMENTS = 48;
    for (int i = 0; i < SEGMENTS; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / SEGMENTS;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / SEGMENTS;
        const Vector3 p0{radius * std::sin(a0), height, radius * std::cos(a0)};
        const Vector3 p1{radius * std::sin(a1), height, radius * std::cos(a1)};
        // Alternate rings of tone so the turning reads.
        const engine::Color face = i % 2 == 0 ? top : engine::Color::Lerp(top, side, 0.25f);
        mesh->AddTriangle({0, height, 0}, p1, p0, face);
        mesh->AddQuad(p0, p1, {p1.x, 0, p1.z}, {p0.x, 0, p0.z}, side);
    }
    return mesh;
}

engine::MeshPtr TiledFloor(float half, float tile) {
    auto mesh = std::make_shared<engine::Mesh>();
    // The division is cut to a whole number. A half size of 40 with tiles of 2.5 gives 32 by 32
    // tiles from -40 to 40; a tile size that does not divide the floor evenly leaves a bare strip
    // at the +x and +z edges.
    const int count = static_cast<int>(2 * half / tile);
    for (int x = 0; x < count; ++x)
        for (int z = 0; z < count; ++z) {
            const float x0 = -half + x * tile, z0 = -half + z * tile;
            const engine::Color c =
                (x + z) % 2 == 0 ? engine::Color{0.20f, 0.22f, 0.27f} : engine::Color{0.25f, 0.27f, 0.32f};
            mesh->AddQuad({x0, 0, z0}, {x0, 0, z0 + tile}, {x0 + tile, 0, z0 + tile}, {x0 + tile, 0, z0}, c);
        }
    return mesh;
}

void MeshObject(engine::Scene& scene, SceneObject& parent, const char* name, engine::MeshPtr mesh, Vector3 at,
                float emission = 0.0f) {
    AddMeshObject(scene, name, &parent, std::move(mesh), engine::Layers::Default, emission)
        .GetTransform()
        .localPosition = at;
}

// A template's list under `key`; an empty one when it is missing or no list (a template written by hand
// must not stop the menu).
const json& List(const json& j, std::string_view key) {
    // Static because the function returns a reference: the empty list has to outlive the call. In
    // the other case the reference points into `j`, so the caller must keep `j` alive while using
    // it.
    static const json NONE = json::array();
    if (!j.is_object()) return NONE;
    const auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : NONE;
}

// The radius of a wheel's axle (front axle first), as the car's wheel visuals would scale it in a race.
float WheelRadius(const json& description, bool front) {
    // The first ArcadeCar component that has the wanted axle decides. The rear wheels take axle 1,
    // or axle 0 when the car lists only one. A radius of 0.35 with a visual scale of 1.2 gives
    // 0.42; with no such component or no axles the result is 0.3.
    for (const auto& component : List(description, "components")) {
        if (ReadString(component, "type", "") != "ArcadeCar") continue;
        const json& axles = List(component, "axles");
        const std::size_t index = front || axles.size() < 2 ? 0 : 1;
        if (index < axles.size())
            return ReadFloat(axles[index], "radius", 0.3f) * ReadFloat(axles[index], "visualScale", 1.0f);
    }
    return 0.3f;
}

// Only what a car looks like: its meshes, without body, physics or driving, with the wheels at their
// size. `lowest` receives the lowest point of its wheels, to stand it on the turntable.
json DisplayModel(const json& description, const json& car, float& lowest) {
    // Starts from a full copy, so name, position and other fields stay, then replaces the
    // components and the children. The function calls itself for each child, while `car` remains
    // the whole car's template, because the axles are described there and not in the wheels.
    json model = description;
    json kept = json::array();
    for (const auto& component : List(description, "components"))
        if (ReadString(component, "type", "") == "MeshRenderer") kept.push_back(component);
    model["components"] = kept;
    json children = json::array();
    for (const auto& child : List(description, "children")) {
        const std::string name = ReadString(child, "name", "");
        // Left out with everything beneath it.
        if (name == "BrakeFXGroup") continue;
        json shown = DisplayModel(child, car, lowest);
        // Both tests look at the start of the name: "WheelFL" counts as front, "WheelRL" as rear,
        // and so does any other name that begins with "Wheel" but not "WheelF".
        if (name.rfind("Wheel", 0) == 0) {
            // The radius replaces the template's own scale on all three axes. A wheel at height
            // 0.1 with a radius of 0.42 reaches down to -0.32, and `lowest` keeps the smallest
            // such value found in the whole tree.
            const float radius = WheelRadius(car, name.rfind("WheelF", 0) == 0);
            shown["scale"] = {radius, radius, radius};
            const float y = ReadVector3(child, "position", Vector3::Zero()).y;
            lowest = std::min(lowest, y - radius);
        }
        children.push_back(shown);
    }
    model["children"] = children;
    return model;
}

// The car's template when it can be shown: a car that could not race is left out of the showroom.
std::optional<json> ShowableTemplate(const std::string& key) {
    // Neither failure stops the menu: a template that does not load gives no model, and one that
    // fails the check is also logged with its problem.
    std::optional<json> description = engine::Resources::LoadJson("PlayerVehicles/" + key);
    if (!description) return std::nullopt;
    const std::string problem = game::CarTemplateCheck::Problem(*description);
    if (problem.empty()) return description;
    engine::Log::Error("Car template PlayerVehicles/{}.json cannot be shown: {}; the garage shows no model",
                       key, problem);
    return std::nullopt;
}

// The cars in catalogue order, each a model named after its key carrying its video purchase.
std::vector<SceneObject*> CarModels(engine::Scene& scene, SceneObject& turntable) {
    // A car without a showable template still gets an empty object under its key. The list
    // therefore has one entry per catalogue item, and an index means the same car in both.
    std::vector<SceneObject*> cars;
    for (const auto& item : game::GuiManager::Items()) {
        const auto description = ShowableTemplate(item->key);
        // Filled in by DisplayModel while the car is being built, so it may be read only after
        // that. It stays 0 for a car without a model or without wheels below its origin.
        float lowest = 0.0f;
        SceneObject& car = description
                               ? engine::Templates::Build(
                                     scene, DisplayModel(*description, *description, lowest), &turntable)
                               : scene.CreateObject(item->key, &turntable);
        // Set after the build, since a built template brings its own name.
        car.name = item->key;
        // Lifts the car until its lowest wheel touches the top of the plate: with a lowest point
        // of -0.32 the origin goes to 0.3 + 0.32 = 0.62.
        car.GetTransform().localPosition = {0, PLATE_HEIGHT - lowest, 0};
        car.AddComponent<game::VideoPurchase>().id = item->id;
        cars.push_back(&car);
    }
    return cars;
}

// Plain pointers to objects that were created in the scene; the struct owns none of them, and they
// are good only while those objects exist. The cars are in catalogue order.
struct Showroom {
    std::vector<SceneObject*> cars;
    engine::Transform* camera = nullptr;
    engine::Transform* mainPoint = nullptr;
    engine::Transform* garagePoint = nullptr;
};

Showroom BuildShowroom(engine::Scene& scene) {
    Showroom room;
    SceneObject& root = scene.CreateObject("Showroom");
    root.GetTransform().localPosition = SHOWROOM;
    MeshObject(scene, root, "Floor", TiledFloor(40, 2.5f), {0, 0, 0});
    const engine::Color wall{0.14f, 0.17f, 0.26f};
    auto back = std::make_shared<engine::Mesh>();
    // Boxes are given by centre and size. The wall stands from the floor to a height of 8 with its
    // front at z = 13.75; the orange strip spans 13.6 to 13.8, so it stands out from the wall
    // instead of sharing a surface with it.
    back->AddBox({0, 4, 14}, {40, 8, 0.5f}, wall);
    back->AddBox({0, 6.2f, 13.7f}, {24, 0.25f, 0.2f}, {1.0f, 0.55f, 0.12f});
    MeshObject(scene, root, "BackWall", back, {0, 0, 0});
    auto lamps = std::make_shared<engine::Mesh>();
    for (float x : {-8.0f, 0.0f, 8.0f}) lamps->AddBox({x, 7.6f, 6}, {3.0f, 0.12f, 0.6f}, {1, 0.96f, 0.86f});
    // The one mesh here with emission; the rest keep the default of 0.
    MeshObject(scene, root, "Lamps", lamps, {0, 0, 0}, 1.0f);

    SceneObject& turntable = scene.CreateObject("Turntable", &root);
    MeshObject(scene, turntable, "Plate",
               Disc(TURNTABLE_RADIUS, PLATE_HEIGHT, {0.55f, 0.58f, 0.64f}, {0.22f, 0.24f, 0.3f}), {0, 0, 0});
    // The plate and the cars are children of the turntable, so turning this one object turns them
    // all.
    turntable.AddComponent<game::RotateObject>();
    // A three-quarter view to start with.
    turntable.GetTransform().SetLocalEulerAngles({0, 215, 0});
    room.cars = CarModels(scene, turntable);

    // The two views are empty objects that only hold a position and a rotation for the camera
    // manager to use.
    SceneObject& mainPoint = scene.CreateObject("MainMenuView", &root);
    mainPoint.GetTransform().SetPositionAndRotation({0, 9, -24}, engine::Quaternion::Euler({14, 0, 0}));
    SceneObject& garagePoint = scene.CreateObject("GarageView", &root);
    // The car sits left of the screen's middle, clear of the statistics panel on the right.
    garagePoint.GetTransform().SetPositionAndRotation({3.4f, 3.0f, -10.5f},
                                                      engine::Quaternion::Euler({11, -3, 0}));
    SceneObject& camera = scene.CreateObject("MenuCamera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>().fieldOfView = 42.0f;
    // The camera starts on the main menu's view, so the menu is framed correctly before the garage
    // has ever been opened.
    camera.GetTransform().SetPositionAndRotation(mainPoint.GetTransform().Position(),
                                                 mainPoint.GetTransform().Rotation());
    room.camera = &camera.GetTransform();
    room.mainPoint = &mainPoint.GetTransform();
    room.garagePoint = &garagePoint.GetTransform();
    return room;
}

// ---- the car panel ---------------------------------------------------------------------------------

engine::Button& IconButton(engine::Scene& scene, SceneObject& parent, const char* name, const char* icon,
                           const Place& place) {
    // The face is both the picture and the area that takes the press. The icon is a child at 60
    // percent of the button's size, about 50 units on a button of 84.
    Image& face = Panel(scene, parent, name, place, Palette::PANEL_LIGHT);
    face.raycastTarget = true;
    Panel(scene, face.Object(), "Icon", At(CENTRE, {0, 0}, {place.size.x * 0.6f, place.size.y * 0.6f}),
          Palette::TEXT, icon);
    return face.Object().AddComponent<engine::Button>();
}

// A button showing a price with the currency's icon; `price` receives the number's text.
engine::Button& PriceButton(engine::Scene& scene, SceneObject& parent, const char* name, const char* icon,
                            engine::Color face, const Place& place, engine::Text** price) {
    // The icon takes 12 to 58 and the price the rest up to 12 from the right edge. On a button 160
    // wide that leaves 160 - 70 = 90 units for the number, so a wider icon needs a larger
    // deduction.
    Image& body = Panel(scene, parent, name, place, face);
    body.raycastTarget = true;
    Panel(scene, body.Object(), "Icon", At(LEFT, {12, 0}, {46, 46}), Palette::TEXT, icon);
    *price = &Value(scene, body.Object(), "Price", At(RIGHT, {-12, 0}, {place.size.x - 70, 50}),
                    MEDIUM_TEXT - 8, TextAlignment::MiddleRight);
    return body.Object().AddComponent<engine::Button>();
}

// Builds one statistic's row and stores its parts in the setter under the row's number, so the
// order here, speed, brakes, acceleration, has to be the order the setter counts in. Both tables
// hold three entries; a larger STAT_COUNT needs a name and a label for each new row.
void StatRow(engine::Scene& scene, SceneObject& panel, int row, game::GarageSetter& setter) {
    static constexpr const char* NAMES[] = {"Speed", "Brakes", "Accel"};
    static constexpr int LABELS[] = {Id::GARAGE_SPEED, Id::GARAGE_BRAKES, Id::GARAGE_ACCEL};
    const std::size_t i = static_cast<std::size_t>(row);
    const std::string name = NAMES[i];
    // Row tops fall at 20, 138 and 256. Each row is 108 high, so the last ends at 364 inside the
    // panel's 380.
    SceneObject& group =
        Group(scene, panel, name + "Row", At(TOP, {0, 20 + row * STATS_ROW}, {400, STATS_ROW - 10}));
    Label(scene, group, "Caption", LABELS[i], At(TOP_LEFT, {0, 0}, {220, 34}), SMALL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);

    // The limit behind, the upgraded value over it, the base value on top.
    auto& limit = Panel(scene, group, "Limit", At(TOP_LEFT, {0, 44}, {BAR_WIDTH, 20}), Palette::TRACK)
                      .Object()
                      .AddComponent<engine::Slider>();
    // A slider used as a gauge: the player must not be able to drag it.
    limit.interactable = false;
    setter.barStatsLimit[i] = &limit;
    Image& upgraded = Panel(scene, group, "Upgraded", At(TOP_LEFT, {0, 44}, {BAR_WIDTH, 20}), Palette::GOOD);
    setter.barStatsUpgrade[i] = &upgraded;
    Image& base = Panel(scene, group, "Base", At(TOP_LEFT, {0, 44}, {BAR_WIDTH, 20}), Palette::ACCENT);
    setter.barStatsBase[i] = &base;

    // The running upgrade's countdown and its finish price in gems, under the bar.
    engine::Text& time = Value(scene, group, "Time", At(TOP_LEFT, {0, 72}, {150, 30}), SMALL_TEXT,
                               TextAlignment::MiddleLeft, true, Palette::TEXT);
    setter.timeTexts[i] = &time;
    engine::Text& price = Value(scene, group, "FinishPrice", At(TOP_LEFT, {190, 72}, {60, 30}), SMALL_TEXT,
                                TextAlignment::MiddleRight, true, Palette::HARD_COIN);
    // A child of the price text, so hiding the price hides the gem too.
    Panel(scene, price.Object(), "Gem", At(RIGHT, {30, 0}, {26, 26}), Palette::TEXT, "gem");
    setter.priceTexts[i] = &price;

    SceneObject& holder = Group(scene, group, name + "Upgrade", At(TOP_RIGHT, {0, 30}, {130, 56}));
    setter.upgradeButtons[i] = &TextButton(scene, holder, "Upgrade" + name + "Button", Id::GARAGE_UPGRADE,
                                           At(CENTRE, {0, 0}, {130, 56}), Palette::GOOD, SMALL_TEXT);
}

void StatsPanel(engine::Scene& scene, SceneObject& root, game::GarageSetter& setter) {
    Image& panel = Panel(scene, root, "Stats", At(RIGHT, {-STATS_RIGHT, 10}, STATS_SIZE), Palette::PANEL);
    for (int row = 0; row < game::GarageSetter::STAT_COUNT; ++row)
        StatRow(scene, panel.Object(), row, setter);
}

void UnlockPanel(engine::Scene& scene, SceneObject& root, game::GarageSetter& setter) {
    // Opaque: it covers the selected car's badge.
    Image& panel = Panel(scene, root, "Unlock", At(BOTTOM, {-220, -BANNER_ROOM}, {780, 100}),
                         {0.15f, 0.20f, 0.34f, 1.0f});
    // Presses between the buttons stop at this panel instead of reaching what lies under it.
    panel.raycastTarget = true;
    auto& row = panel.Object().AddComponent<game::RowLayout>();
    row.fixed.push_back(
        &Panel(scene, panel.Object(), "Lock", At(LEFT, {18, 0}, {54, 54}), Palette::TEXT_DIM, "lock")
             .Object());
    row.fixed.push_back(&Label(scene, panel.Object(), "Locked", Id::GARAGE_LOCKED,
                               At(TOP_LEFT, {5, 6}, {88, 20}), SMALL_TEXT - 8, TextAlignment::MiddleCenter,
                               true, Palette::TEXT_DIM)
                             .Object());
    row.start = 96.0f;
    // The slots begin at 96, 266, 436 and 606 and are 160 wide with 10 between them; the last ends
    // at 766 in a panel of 780. FIRST is the same number as row.start above, so change the two
    // together.
    constexpr float SLOT = 170.0f, FIRST = 96.0f;
    const Place slots[] = {
        At(LEFT, {FIRST, 0}, {SLOT - 10, 80}), At(LEFT, {FIRST + SLOT, 0}, {SLOT - 10, 80}),
        At(LEFT, {FIRST + 2 * SLOT, 0}, {SLOT - 10, 80}), At(LEFT, {FIRST + 3 * SLOT, 0}, {SLOT - 10, 80})};
    setter.unlockCoins = &PriceButton(scene, panel.Object(), "BuyCoinsButton", "coin", Palette::ACCENT,
                                      slots[0], &setter.priceInCoins);
    setter.unlockHardCoins = &PriceButton(scene, panel.Object(), "BuyHardCoinsButton", "gem",
                                          {0.13f, 0.45f, 0.62f, 1.0f}, slots[1], &setter.priceInHardCoins);
    setter.unlockVideo = &TextButton(scene, panel.Object(), "BuyVideoButton", Id::GARAGE_UNLOCK_VIDEO,
                                     slots[2], Palette::GOOD, SMALL_TEXT);
    setter.unlockVideoPurchase = &PriceButton(scene, panel.Object(), "BuyVideosButton", "video",
                                              Palette::GOOD, slots[3], &setter.priceInVideos);
    // Asked once, while the garage is being built; nothing here asks again later.
    for (engine::Button* video : {setter.unlockVideo, setter.unlockVideoPurchase})
        video->interactable = game::RewardedVideo::Available();
}

// One text of the upgrade pop-up.
engine::Text& PopUpText(engine::Scene& scene, SceneObject& panel, const char* name, const Place& place,
                        int size, engine::Color color = Palette::TEXT,
                        TextAlignment alignment = TextAlignment::MiddleLeft, bool bold = true) {
    return Value(scene, panel, name, place, size, alignment, bold, color);
}

SceneObject& UpgradePopUp(engine::Scene& scene, SceneObject& root, game::GarageSetter& setter,
                          game::UpgradeManager& upgrades) {
    // PopUp hands back two objects: the panel, which the contents go into, and the root, which is
    // what gets shown and hidden.
    SceneObject* popUp = nullptr;
    SceneObject& panel = PopUp(scene, root, "UpgradePopUp", {POP_UP_WIDTH, POP_UP_HEIGHT}, &popUp);
    setter.upgradePopUp = popUp;
    Image& iconBack = Panel(scene, panel, "IconBack", At(TOP_LEFT, {28, 28}, {110, 110}), Palette::PANEL);
    setter.upgradeIcon =
        &Panel(scene, iconBack.Object(), "Icon", At(CENTRE, {0, 0}, {80, 80}), Palette::ACCENT);
    setter.upgradeType =
        &PopUpText(scene, panel, "Type", At(TOP_LEFT, {160, 30}, {400, 30}), SMALL_TEXT, Palette::ACCENT);
    setter.upgradeName = &PopUpText(scene, panel, "Name", At(TOP_LEFT, {160, 62}, {570, 50}), MEDIUM_TEXT);
    setter.upgradeDescription = &PopUpText(scene, panel, "Description", At(TOP_LEFT, {160, 112}, {570, 34}),
                                           SMALL_TEXT, Palette::TEXT_DIM, TextAlignment::MiddleLeft, false);

    // Being 60 narrower than the pop-up and centred, this block has its left edge at 30; its top
    // is at 168. The currency icon's position below is worked out from both numbers.
    Image& facts = Panel(scene, panel, "Facts", At(TOP, {0, 168}, {POP_UP_WIDTH - 60, 150}), Palette::PANEL);
    SceneObject& f = facts.Object();
    setter.upgradeValue = &PopUpText(scene, f, "Value", At(LEFT, {30, 0}, {150, 80}), LARGE_TEXT - 10);
    setter.upgradeExtraValue =
        &PopUpText(scene, f, "ExtraValue", At(LEFT, {180, 0}, {150, 80}), MEDIUM_TEXT + 6, Palette::GOOD);
    Label(scene, f, "TimeCaption", Id::GARAGE_UPGRADE_TIME, At(TOP_LEFT, {350, 22}, {200, 30}), SMALL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    setter.upgradeTime = &PopUpText(scene, f, "Time", At(TOP_LEFT, {350, 60}, {230, 64}), MEDIUM_TEXT);
    Label(scene, f, "PriceCaption", Id::GARAGE_UPGRADE_PRICE, At(TOP_LEFT, {600, 22}, {150, 30}), SMALL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    setter.upgradePrice = &PopUpText(scene, f, "Price", At(TOP_LEFT, {646, 60}, {120, 64}), MEDIUM_TEXT);

    // The start and finish buttons share this place, so whichever shows is in the same spot.
    const Place action = At(BOTTOM_RIGHT, {-30, -28}, {340, 90});
    // The currency each action is paid in sits beside the price, and hides with its action: placed from
    // the action button's corner to the left of the price.
    const float iconX =
        30 + 600 - (POP_UP_WIDTH - 30 - 340);  // facts' left + the price column, from the button
    // Offsets are from the button's top left corner, with y growing downwards. That corner is at
    // (470, 352) in the panel and the icon belongs at (630, 240), which gives (160, -112). There
    // it is level with the price, whose text is centred at 168 + 60 + 32 = 260. Moving the facts
    // block, the price or the action button means changing these sums.
    const float iconY = 168 + 72 - (POP_UP_HEIGHT - 28 - 90);
    engine::Button& start = TextButton(scene, panel, "StartUpgradeButton", Id::GARAGE_START_UPGRADE, action,
                                       Palette::GOOD, SMALL_TEXT + 4);
    Panel(scene, start.Object(), "Coin", At(TOP_LEFT, {iconX, iconY}, {40, 40}), Palette::TEXT, "coin");
    start.OnClick.Add<&game::UpgradeManager::StartUpgrade>(&upgrades);
    setter.startUpgradeButton = &start;
    engine::Button& finish = TextButton(scene, panel, "FinishNowButton", Id::GARAGE_FINISH_NOW, action,
                                        {0.13f, 0.45f, 0.62f, 1.0f}, SMALL_TEXT + 4);
    Panel(scene, finish.Object(), "Gem", At(TOP_LEFT, {iconX, iconY}, {40, 40}), Palette::TEXT, "gem");
    setter.finishNowButton = &finish;
    // Return does what the pop-up is for (one of the two shows at a time), not CLOSE in the corner.
    start.focusFirst = finish.focusFirst = true;
    CloseOnClick(TextButton(scene, panel, "UpgradeCloseButton", Id::CLOSE,
                            At(BOTTOM_LEFT, {30, -28}, {220, 90}), Palette::PANEL, SMALL_TEXT + 4),
                 *popUp);
    return *popUp;
}

// The menu's objects and the garage are always switched to opposite states. Empty entries in the
// list are skipped.
void SetView(const MenuViews& menu, SceneObject& garage, bool open) {
    for (SceneObject* object : menu.menuObjects)
        if (object != nullptr) object->SetActive(!open);
    garage.SetActive(open);
}

}  // namespace

// Call it once per menu, with an `openButton` that already has a Button component, since the
// handler is added to it unchecked. The garage comes back hidden.
SceneObject& BuildGarage(engine::Scene& scene, SceneObject& canvas, SceneObject& openButton,
                         const MenuViews& menu) {
    const Showroom room = BuildShowroom(scene);

    // The upgrades run whether the garage is open or not, so a wait that ends in the menu completes.
    SceneObject& upgradesObject = scene.CreateObject("UpgradeManager");
    // The upgrade manager shares this object with its clock, and the setter is given the same
    // clock further down for the countdowns.
    auto& clock = upgradesObject.AddComponent<game::ClockManager>();
    clock.clockName = "UpgradeClock";
    auto& upgrades = upgradesObject.AddComponent<game::UpgradeManager>();

    SceneObject& root = Group(scene, canvas, "Garage", {});
    root.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    // On the camera, which stays active in both views.
    auto* cam = &room.camera->Object().AddComponent<game::GarageCamManager>();
    cam->cam = room.camera;
    cam->mainPoint = room.mainPoint;
    cam->garagePoint = room.garagePoint;

    engine::Button& back = IconButton(scene, root, "BackButton", "home", At(TOP_LEFT, {24, 124}, {84, 84}));
    back.cancel = true;  // Escape or a pad's B leaves the garage, as every screen's way back
    engine::Text& name = Value(scene, root, "CarName", At(TOP_LEFT, {128, 118}, {600, 62}), LARGE_TEXT - 16,
                               TextAlignment::MiddleLeft, true);
    engine::Text& index = Value(scene, root, "CarIndex", At(TOP_LEFT, {130, 178}, {300, 34}), SMALL_TEXT,
                                TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);

    auto& selection = root.AddComponent<game::CarSelection>();
    // The arrows, the dots and the select button all work on this list by index.
    selection.cars = room.cars;
    IconButton(scene, root, "PrevCarButton", "prev", At(LEFT, {24, 0}, {84, 84}))
        .OnClick.Add<&game::CarSelection::Left>(&selection);
    // Left of the statistics panel whatever the window's shape: under it the arrow could not be pressed.
    engine::Button& next = IconButton(scene, root, "NextCarButton", "next",
                                      At(RIGHT, {-STATS_RIGHT - STATS_SIZE.x - 12, 0}, {84, 84}));
    next.OnClick.Add<&game::CarSelection::Right>(&selection);
    // The keys start on the way through the cars, not on the wallet above: the garage is for looking at
    // them first.
    next.focusFirst = true;
    // One dot per car, 30 apart and centred on x = -220, the middle of the select button. Three
    // cars give a width of 90 and dots at -250, -220 and -190.
    const float dotsWidth = 30.0f * static_cast<float>(room.cars.size());
    for (std::size_t i = 0; i < room.cars.size(); ++i)
        selection.balls.push_back(
            &Panel(scene, root, "Dot" + std::to_string(i),
                   At(BOTTOM, {-220 - dotsWidth / 2 + 15 + 30.0f * i, -BANNER_ROOM - 120}, {18, 18}),
                   Palette::TEXT, "dot"));

    // The selected car wears a badge; the select button covers it on any other owned car.
    Label(scene, root, "SelectedBadge", Id::GARAGE_SELECTED, At(BOTTOM, {-220, -BANNER_ROOM - 6}, {360, 80}),
          MEDIUM_TEXT, TextAlignment::MiddleCenter, true, Palette::GOOD);
    // As wide as the badge and 92 high against its 80; the badge's extra 6 units of height centre
    // it behind the button, so the button hides it completely.
    engine::Button& select = TextButton(scene, root, "SelectCarButton", Id::GARAGE_SELECT,
                                        At(BOTTOM, {-220, -BANNER_ROOM}, {360, 92}), Palette::ACCENT);
    select.OnClick.Add<&game::CarSelection::Select>(&selection);
    selection.selectButton = &select;

    auto& setter = root.AddComponent<game::GarageSetter>();
    setter.carName = &name;
    setter.carIndex = &index;
    setter.clock = &clock;
    StatsPanel(scene, root, setter);
    UnlockPanel(scene, root, setter);
    SceneObject& popUp = UpgradePopUp(scene, root, setter, upgrades);
    // Later siblings are drawn on top, so the pop-up has to stay behind the statistics and unlock
    // panels in this order.
    popUp.SetAsLastSibling();

    SceneObject* garage = &root;
    // A copy, because the handlers run long after this function has returned and the caller's
    // `menu` may be gone by then.
    const MenuViews views = menu;
    openButton.GetComponent<engine::Button>()->OnClick.Add(garage, [views, garage, cam] {
        SetView(views, *garage, true);
        cam->SetGarageCam();
    });
    // The exact reverse of opening: the menu's objects return, the garage hides and the camera
    // goes back to the main view.
    back.OnClick.Add(garage, [views, garage, cam] {
        SetView(views, *garage, false);
        cam->SetMainMenuCam();
    });
    // Hidden only after everything is built and connected; the open button's handler is what shows
    // it.
    root.SetActive(false);
    return root;
}

}  // namespace content
