#include "content/power_boost_offer.h"

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/race/stat_reward_setter.h"
#include "game/ui/hide_on_countdown.h"
#include "game/ui/touch_zones.h"
#include "game/ui/tutorial_manager.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;

// Over the race screen, under the results pop-up.
constexpr int BOOST_CANVAS_ORDER = 20;
constexpr engine::Vector2 CARD_SIZE{420, 280};
// On the right of the grid view, under the times panel, its foot a pad's gap above the touch pads of
// the bottom corner so neither covers the other (a thumb resting on a pad must not start a video).
// 280 units tall, so on a wide phone (644 units high) its top still clears the times panel.
namespace Zones = game::TouchZones;
constexpr float CARD_FOOT = Zones::BOTTOM_MARGIN + Zones::PAD_SIZE + Zones::GAP;
constexpr engine::Vector2 CARD_OFFSET{-40, -CARD_FOOT};

}  // namespace

void BuildPowerBoostOffer(engine::Scene& scene) {
    SceneObject& canvas = Canvas(scene, "BoostCanvas", BOOST_CANVAS_ORDER);
    SceneObject& holder = Group(scene, canvas, "PowerBoost", At(BOTTOM_RIGHT, CARD_OFFSET, CARD_SIZE));
    holder.AddComponent<game::HideOnCountdown>();
    // The tutorial's race is a new player's first drive, in a borrowed car already at the top of the
    // garage: a video for one race's boost means nothing yet, and the card would only crowd the grid.
    if (game::TutorialManager::InTutorialRace()) holder.SetActive(false);

    // The confirmation replaces the offer once the video has been watched.
    engine::Image& done = StretchedPanel(scene, holder, "BoostOn", Palette::PANEL);
    Label(scene, done.Object(), "Title", Id::BOOST_ON, At(TOP, {0, 40}, {380, 60}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true, Palette::GOOD);
    engine::Image& doneIcon =
        Panel(scene, done.Object(), "Icon", At(CENTRE, {-96, 40}, {48, 48}), Palette::GOOD);
    engine::Text& doneLabel = Value(scene, done.Object(), "Stat", At(CENTRE, {40, 40}, {220, 60}),
                                    MEDIUM_TEXT, TextAlignment::MiddleLeft);
    done.Object().SetActive(false);

    engine::Image& card = StretchedPanel(scene, holder, "Offer", Palette::PANEL);
    auto& offer = card.Object().AddComponent<game::StatRewardSetter>();
    Label(scene, card.Object(), "Title", Id::BOOST_TITLE, At(TOP, {0, 18}, {380, 56}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true, Palette::ACCENT);
    Label(scene, card.Object(), "Text", Id::BOOST_TEXT, At(TOP, {0, 68}, {390, 64}), SMALL_TEXT,
          TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);
    offer.icon = &Panel(scene, card.Object(), "Icon", At(CENTRE, {-96, 16}, {40, 40}), Palette::ACCENT);
    offer.label = &Value(scene, card.Object(), "Stat", At(CENTRE, {30, 16}, {200, 48}), MEDIUM_TEXT,
                         TextAlignment::MiddleLeft);
    offer.button = &TextButton(scene, card.Object(), "StatRewardButton", Id::POLE_VIDEO,
                               At(BOTTOM, {0, -20}, {340, 84}), Palette::GOOD);
    offer.rewardPanel = &done.Object();
    offer.rewardLabel = &doneLabel;
    offer.rewardIcon = &doneIcon;
}

}  // namespace content
