#include "content/results_screen.h"

#include <algorithm>
#include <string>

#include "content/screen_builder.h"
#include "content/shop_offers.h"
#include "content/survey_screen.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/duplicate_reward_setter.h"
#include "game/race/end_game_setter.h"
#include "game/ui/next_stage_setter.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/results_order_setter.h"
#include "game/ui/toggle_sprite.h"

namespace content {

using namespace Screen;
namespace Id = game::SentenceId;

namespace {

// A video button at the right of a reward box: a film icon and what the next video adds.
// The offer hides itself after its second video, so it lives on the button.
game::DuplicateRewardSetter& DoublingButton(engine::Scene& scene, engine::SceneObject& box, const char* name,
                                            game::DuplicateRewardSetter::rewardTypes type) {
    engine::Image& face = Panel(scene, box, name, At(RIGHT, {-8, 0}, {120, 72}), Palette::GOOD);
    face.raycastTarget = true;
    auto& offer = face.Object().AddComponent<game::DuplicateRewardSetter>();
    offer.rewardType = type;
    offer.button = &face.Object().AddComponent<engine::Button>();
    Panel(scene, face.Object(), "Icon", At(LEFT, {4, 0}, {36, 36}), Palette::TEXT, "video");
    offer.currentAmount = &Value(scene, face.Object(), "Amount", At(RIGHT, {-6, 0}, {74, 44}), SMALL_TEXT,
                                 engine::TextAlignment::MiddleRight, true);
    return offer;
}

// The results and the finishing order side by side fit a 4:3 window too (1086 of its 1110 units).
constexpr float RESULTS_WIDTH = 720.0f;
constexpr float ORDER_WIDTH = 350.0f;
constexpr float ORDER_GAP = 16.0f;
// The rows fill the room between the list's title and the best lap; a big grid gets thinner rows.
constexpr float ORDER_TOP = 70.0f;
constexpr float ORDER_ROOM = 420.0f;
constexpr float ORDER_ROW_HEIGHT = 44.0f;  // at most: eight rows fill the room
constexpr int ORDER_TEXT = 20;  // a racer's full name and time on one line of the narrow list
constexpr float ORDER_TEXT_MARGIN = 8.0f;  // a thinner row keeps this much above and below its text
// The reward boxes' captions share one size at which the longest ("EXPERIENCIA") fits its box on one
// line; larger, it broke inside the word and the pair read at two sizes.
constexpr int REWARD_CAPTION_TEXT = 18;

// Every racer of the biggest race the game launches gets a row: a quick race's field or the largest
// stage's, whichever is bigger (the last stages race ten cars).
int BiggestGrid() {
    int opponents = game::StageManager::QUICK_RACE_OPPONENTS;
    for (const auto& stage : game::GuiManager::Stages()) opponents = std::max(opponents, stage->opponents);
    return opponents + 1;
}

// Beside the pop-up: every racer's place, name and time, and the player's best lap under them. The pop-up
// moves left to make room.
void BuildFinishingOrder(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& popUp,
                         engine::SceneObject& frame) {
    const float half = (RESULTS_WIDTH + ORDER_GAP + ORDER_WIDTH) * 0.5f;
    frame.GetComponent<engine::UiRect>()->anchoredPosition = {RESULTS_WIDTH * 0.5f - half, 0};
    engine::Image& panel =
        Panel(scene, popUp, "FinishingOrder", At(CENTRE, {half - ORDER_WIDTH * 0.5f, 0}, {ORDER_WIDTH, 560}),
              Palette::PANEL);
    panel.raycastTarget = true;
    engine::SceneObject& list = panel.Object();
    auto& setter = canvas.AddComponent<game::ResultsOrderSetter>();
    setter.textColor = Palette::TEXT;
    setter.dimColor = Palette::TEXT_DIM;
    setter.playerColor = Palette::ACCENT;
    setter.outColor = Palette::BAD;
    Label(scene, list, "OrderTitle", Id::RESULTS_ORDER, At(TOP, {0, 16}, {320, 44}), SMALL_TEXT,
          engine::TextAlignment::MiddleCenter, true, Palette::TEXT_DIM);
    const int rows = BiggestGrid();
    const float height = std::min(ORDER_ROW_HEIGHT, ORDER_ROOM / static_cast<float>(rows));
    const int text = std::min(ORDER_TEXT, static_cast<int>(height - 2.0f * ORDER_TEXT_MARGIN));
    for (int i = 0; i < rows; ++i) {
        const float y = ORDER_TOP + height * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        game::ResultsOrderSetter::Row row;
        row.place = &Value(scene, list, "Place" + n, At(TOP_LEFT, {12, y}, {36, height}), text,
                           engine::TextAlignment::MiddleRight);
        row.name = &Value(scene, list, "Racer" + n, At(TOP_LEFT, {60, y}, {178, height}), text,
                          engine::TextAlignment::MiddleLeft);
        row.time = &Value(scene, list, "Time" + n, At(TOP_RIGHT, {-12, y}, {98, height}), text,
                          engine::TextAlignment::MiddleRight, false);
        setter.rows.push_back(row);
    }
    setter.bestLap = &Value(scene, list, "BestLap", At(BOTTOM, {0, -18}, {320, 48}), SMALL_TEXT,
                            engine::TextAlignment::MiddleCenter, true, Palette::COIN);
}

// The bottom row: the advice, CONTINUE and, after a won stage, NEXT STAGE at the right.
constexpr engine::Vector2 RESULTS_BUTTON_SIZE{220, 84};
constexpr engine::Vector2 NEXT_STAGE_OFFSET{-24, -22};
constexpr engine::Vector2 CONTINUE_OFFSET{-256, -22};
constexpr float ADVICE_LEFT = 20.0f;
constexpr engine::Vector2 ADVICE_SIZE{220, 84};
constexpr std::size_t ADVICE_PLACE_DIGITS = 2;

void NextStageButton(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& face) {
    auto& launcher = canvas.AddComponent<game::NextStageSetter>();
    launcher.button =
        &TextButton(scene, face, "NextStageButton", Id::RESULTS_NEXT_STAGE,
                    At(BOTTOM_RIGHT, NEXT_STAGE_OFFSET, RESULTS_BUTTON_SIZE), Palette::GOOD, SMALL_TEXT + 4);
}

// A stage raced again, or the next one, costs gas: an empty tank opens this over the results or the pause.
void GasPopUp(engine::Scene& scene, engine::SceneObject& canvas) {
    engine::SceneObject& gas = ShopPopUp(scene, canvas, "GasPopUp", "gas", Id::POPUP_GAS, Id::POPUP_GAS_PLAIN, GAS_POP_UP_HEIGHT);
    GasOffers(scene, gas);
    gas.SetAsLastSibling();
    canvas.AddComponent<game::PopUpManager>().gasPanel = &gas;
}

}  // namespace

void BuildResultsScreen(engine::Scene& scene) {
    // Above the race screen's own canvases.
    engine::SceneObject& canvas = Canvas(scene, "ResultsCanvas", 50);
    auto& setter = canvas.AddComponent<game::EndGameSetter>();

    engine::SceneObject* popUp = nullptr;
    engine::SceneObject& frame = PopUp(scene, canvas, "PopUp", {RESULTS_WIDTH, 560}, &popUp);
    // The picture is the pop-up's face: the frame panel itself stays clear.
    frame.GetComponent<engine::Image>()->color = engine::Color::Clear();
    engine::Image& background = StretchedPanel(scene, frame, "Background", Palette::TEXT);
    background.sprite = "popupGood";
    engine::SceneObject& face = background.Object();

    setter.popUp = popUp;
    setter.background = &background;
    setter.title = &Value(scene, face, "Title", At(TOP, {0, 92}, {660, 64}), MEDIUM_TEXT);

    engine::SceneObject& stars = Group(scene, face, "Stars", At(TOP, {0, 168}, {360, 100}));
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher and bigger, like a podium.
        const float size = i == 1 ? 100.0f : 84.0f;
        engine::Image& star = Panel(scene, stars, "Star" + std::to_string(i),
                                    At(CENTRE, {(i - 1) * 116.0f, i == 1 ? -8.0f : 4.0f}, {size, size}),
                                    Palette::TEXT, "starOff");
        // The star's state lives on a child without a rect: only the picture shows it.
        engine::SceneObject& state = scene.CreateObject("State", &star.Object());
        auto& toggle = state.AddComponent<engine::Toggle>();
        toggle.interactable = false;  // shows the result; not the player's to change
        auto& sprite = state.AddComponent<game::ToggleSprite>();
        sprite.onSprite = "starOn";
        sprite.offSprite = "starOff";
        sprite.target = &star;
        setter.starsToggle.push_back(&toggle);
    }

    setter.posText = &Value(scene, face, "Position", At(TOP, {0, 280}, {400, 56}), MEDIUM_TEXT);

    // Coins and experience side by side: icon, caption and "+ 400", and the offer to get them again for a
    // video (showing what the next video adds).
    game::DuplicateRewardSetter* offers[2] = {};
    const struct {
        const char* name;
        const char* icon;
        int caption;
        float x;
        engine::Color color;
        engine::Text** target;
        const char* offerName;
        game::DuplicateRewardSetter::rewardTypes type;
    } rewards[] = {
        {"Coins", "coin", Id::COINS, -176.0f, Palette::COIN, &setter.coinsText, "DoubleRewardButton",
         game::DuplicateRewardSetter::rewardTypes::coins},
        {"Experience", "level", Id::EXPERIENCE, 176.0f, Palette::GOOD, &setter.xpText, "DoublePxButton",
         game::DuplicateRewardSetter::rewardTypes::px},
    };
    for (int i = 0; i < 2; ++i) {
        const auto& reward = rewards[i];
        engine::Image& box =
            Panel(scene, face, reward.name, At(TOP, {reward.x, 348}, {340, 92}), Palette::PANEL);
        Panel(scene, box.Object(), "Icon", At(LEFT, {10, 0}, {56, 56}), Palette::TEXT, reward.icon);
        Label(scene, box.Object(), "Caption", reward.caption, At(TOP_LEFT, {74, 8}, {134, 30}),
              REWARD_CAPTION_TEXT, engine::TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
        *reward.target = &Value(scene, box.Object(), "Amount", At(BOTTOM_LEFT, {74, -6}, {134, 48}),
                                MEDIUM_TEXT, engine::TextAlignment::MiddleLeft, true, reward.color);
        offers[i] = &DoublingButton(scene, box.Object(), reward.offerName, reward.type);
        offers[i]->earnedAmount = *reward.target;
    }
    offers[0]->neighbour = offers[1];
    offers[1]->neighbour = offers[0];

    // Filled from the race's targets when the results show; room for the longest wording is made now.
    engine::Text& advice = Value(scene, face, "Advice", At(BOTTOM_LEFT, {ADVICE_LEFT, -20}, ADVICE_SIZE),
                                 SMALL_TEXT, engine::TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);
    if (const game::SentencesReader* reader = game::SentencesReader::instance)
        advice.text.reserve(reader->LongestTranslation(Id::RESULTS_ADVICE_PLACE) + ADVICE_PLACE_DIGITS);
    setter.advice = &advice.Object();

    engine::Button& next =
        TextButton(scene, face, "ContinueButton", Id::RESULTS_CONTINUE,
                   At(BOTTOM_RIGHT, CONTINUE_OFFSET, RESULTS_BUTTON_SIZE), Palette::ACCENT);
    next.OnClick.Add<&game::EndGameSetter::ApplyStats>(&setter);
    next.focusFirst = true;
    next.cancel = true;  // Escape goes on, as the results' only way out
    next.OnClick.Add<&game::EndGameSetter::Continue>(&setter);
    NextStageButton(scene, canvas, face);
    BuildSurveyScreen(scene, *popUp, next.Object());

    BuildFinishingOrder(scene, canvas, *popUp, frame);
    GasPopUp(scene, canvas);

    // The reward may raise the player's level: its message shows over the top of the results.
    MessagePanel(scene, canvas, At(TOP, {0, 24}, {760, 72}));
}

}  // namespace content
