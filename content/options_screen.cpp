#include "content/options_screen.h"

#include <string>
#include <tuple>
#include <utility>

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/button_services_consent.h"
#include "game/ads/privacy_policy_button.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/services/button_services.h"
#include "game/settings/check_control_pop_up.h"
#include "game/settings/settings_setter.h"
#include "game/ui/ghost_switch.h"
#include "game/ui/services_screen.h"
#include "game/ui/sign_in_label.h"
#include "game/vehicle/control_selection.h"
#include "game/vehicle/sensitivity_controller.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vector2;

// Low enough to sit whole above the advert banner on a wide phone (644 units tall), the back button at
// its foot under the centre column's sliders.
constexpr Vector2 PANEL_SIZE{1200, 580};

// Set by the language button just before the menu is loaded again, read by the next options screen built.
bool reopenAfterLanguage = false;
// Three columns of rows: sound, driving, account.
constexpr float COLUMN_X[] = {40, 420, 800};
// The columns start 380 apart, so a width of 360 leaves 20 between them.
constexpr float COLUMN_WIDTH = 360;
// Row 4 starts at 150 + 4 * 86 = 494 and ends at 564, above the back button, whose top is at 680 -
// 22 - 72 = 586. A sixth row would end at 650 and run into the button.
constexpr float FIRST_ROW_Y = 150;
constexpr float ROW_STEP = 86;
constexpr float ROW_HEIGHT = 70;
// Taken from the right end of a row; the label gets the rest, less a gap of 10.
constexpr float SWITCH_WIDTH = 150;
// Two buttons share a row of the account column: their captions are a size down to fit.
constexpr int PAIR_TEXT = SMALL_TEXT - 4;
// Taken off at both ends, so a track is 360 - 2 * 22 = 316 wide.
constexpr float SLIDER_INSET = 22;
// Slider ranges: the assist amount is a share; tilt sensitivity multiplies the phone's tilt.
constexpr float TILT_MIN = 0.25f, TILT_MAX = 2.0f, TILT_DEFAULT = 1.0f;

// `x` is an offset within the column, for rows that hold two things. Row(2, 1, 185, 175) gives x =
// 800 + 185 = 985 and y = 150 + 86 = 236, and ends at 1160, the column's right edge. `column` must
// be 0 to 2, as it indexes COLUMN_X unchecked.
Place Row(int column, int row, float x = 0, float width = COLUMN_WIDTH) {
    return At(TOP_LEFT, {COLUMN_X[column] + x, FIRST_ROW_Y + ROW_STEP * static_cast<float>(row)},
              {width, ROW_HEIGHT});
}

// A button whose caption is written by code (an on/off state, a sign-in state), on a picture.
engine::Text& CaptionedButton(engine::Scene& scene, SceneObject& parent, const std::string& name,
                              const Place& place, engine::Color face, const std::string& sprite = "") {
    // Button and picture share one object and the caption is its child. The caption is what comes
    // back, so callers that need the button or the picture go through the caption's Parent().
    engine::Image& image = Panel(scene, parent, name, place, face, sprite);
    image.raycastTarget = true;
    ClickSound(image.Object().AddComponent<engine::Button>());
    engine::Text& caption = Value(scene, image.Object(), "Caption", {}, SMALL_TEXT + 4);
    caption.Object().GetComponent<engine::UiRect>()->Stretch(8, 4, 8, 10);
    return caption;
}

// 360 - 150 - 10 leaves 200 for the words; the switch starts at 210.
void RowLabel(engine::Scene& scene, SceneObject& panel, int column, int row, int sentence) {
    Label(scene, panel, "Label", sentence, Row(column, row, 0, COLUMN_WIDTH - SWITCH_WIDTH - 10), SMALL_TEXT,
          TextAlignment::MiddleLeft, true);
}

// A labelled on/off switch: answers the picture and the caption the settings setter keeps up to date.
std::pair<engine::Image*, engine::Text*> SwitchRow(engine::Scene& scene, SceneObject& panel, int column,
                                                   int row, int sentence, const char* name) {
    RowLabel(scene, panel, column, row, sentence);
    engine::Text& caption =
        CaptionedButton(scene, panel, name, Row(column, row, COLUMN_WIDTH - SWITCH_WIDTH, SWITCH_WIDTH),
                        Palette::TEXT, game::SettingsSetter::ON_SPRITE);
    // The picture is fetched from the caption's parent, where CaptionedButton put it. The pair is
    // in the order in which callers tie it: picture, then text.
    return {caption.Object().Parent()->GetComponent<engine::Image>(), &caption};
}

// Takes a height in the panel instead of a row number. The caption is 30 high and the track runs
// from y + 34 to y + 78, so a slider fits within one row step of 86.
engine::Slider& SliderRow(engine::Scene& scene, SceneObject& panel, int column, float y, int sentence,
                          const char* name) {
    Label(scene, panel, "Label", sentence, At(TOP_LEFT, {COLUMN_X[column], y}, {COLUMN_WIDTH, 30}),
          SMALL_TEXT, TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    // The knob reaches past the track's ends by its radius: the track is inset so it stays in the column.
    SceneObject& track =
        Group(scene, panel, name,
              At(TOP_LEFT, {COLUMN_X[column] + SLIDER_INSET, y + 34}, {COLUMN_WIDTH - 2 * SLIDER_INSET, 44}));
    return track.AddComponent<engine::Slider>();
}

// Ends at 96 + 40 = 136, just above the first row at 150.
void Heading(engine::Scene& scene, SceneObject& panel, int column, int sentence) {
    Label(scene, panel, "Heading", sentence, At(TOP_LEFT, {COLUMN_X[column], 96}, {COLUMN_WIDTH, 40}),
          SMALL_TEXT, TextAlignment::MiddleLeft, true, Palette::ACCENT);
}

void SoundColumn(engine::Scene& scene, SceneObject& panel, game::SettingsSetter& setter) {
    Heading(scene, panel, 0, Id::OPTIONS_SOUND);
    std::tie(setter.musicButton, setter.musicText) =
        SwitchRow(scene, panel, 0, 0, Id::OPTIONS_MUSIC, "MusicButton");
    std::tie(setter.sFxButton, setter.sFxText) = SwitchRow(scene, panel, 0, 1, Id::OPTIONS_FX, "FxButton");
    auto& ghost = panel.AddComponent<game::GhostSwitch>();
    std::tie(ghost.button, ghost.caption) = SwitchRow(scene, panel, 0, 3, Id::OPTIONS_GHOST, "GhostButton");
    RowLabel(scene, panel, 0, 2, Id::OPTIONS_LANGUAGE);
    engine::Button& language =
        TextButton(scene, panel, "LanguageButton", Id::LANGUAGE_NAME,
                   Row(0, 2, COLUMN_WIDTH - SWITCH_WIDTH, SWITCH_WIDTH), Palette::PANEL, SMALL_TEXT + 4);
    // Back after a switch, the keys are where the player left them: a second Return switches back
    // rather than turning the music off at the top-left of the rebuilt screen.
    language.focusFirst = reopenAfterLanguage;
    // Every label of the screen is in the language it was built in: the menu opens again in the other,
    // with its options open, where the player made the choice.
    language.OnClick.Add(&language, [] {
        game::SentencesReader* reader = game::SentencesReader::instance;
        if (reader == nullptr || reader->maxLanguageIndex < 1) return;
        reader->ChangeDefaultLanguage(reader->idLanguage % reader->maxLanguageIndex + 1);
        reopenAfterLanguage = true;
        engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
    });
}

// What is new about the touch zones, until the player closes it for good.
void ControlNotice(engine::Scene& scene, SceneObject& panel) {
    // Lies from 334 to 450 in the controls pop-up, between the explanations, which end at 320, and
    // the close button, whose top is at 570 - 26 - 76 = 468.
    engine::Image& notice =
        Panel(scene, panel, "ControlNotice", At(TOP, {0, 334}, {880, 116}), Palette::PANEL);
    notice.raycastTarget = true;
    auto& check = notice.Object().AddComponent<game::CheckControlPopUp>();
    // The words stop short of the button, which is wide enough for "ENTENDIDO".
    Label(scene, notice.Object(), "Text", Id::CONTROL_NOTICE, At(LEFT, {18, 0}, {680, 100}), SMALL_TEXT - 2,
          TextAlignment::MiddleLeft, false, Palette::TEXT);
    engine::Button& close = TextButton(scene, notice.Object(), "CloseButton", Id::TUTORIAL_GOT_IT,
                                       At(RIGHT, {-14, 0}, {150, 60}), Palette::PANEL_LIGHT, SMALL_TEXT);
    // Goes through the component instead of just hiding the panel, so that CheckControlPopUp
    // learns that the player has closed the notice.
    close.OnClick.Add<&game::CheckControlPopUp::Close>(&check);
}

// The three control schemes, each with its explanation, in a pop-up of its own.
SceneObject& ControlsPopUp(engine::Scene& scene, SceneObject& parent) {
    // The pop-up hangs under `parent`, the options root, so it is hidden along with the options
    // screen. The ControlSelection sits on the pop-up's outer object.
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, parent, "ControlsPopUp", {940, 570}, &root);
    Label(scene, panel, "Title", Id::OPTIONS_CONTROLS, At(TOP, {0, 24}, {800, 60}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true, Palette::ACCENT);
    auto& selection = root->AddComponent<game::ControlSelection>();
    // These fields hold sprite names, not colours, and the buttons below start with the `blue`
    // one.
    selection.red = "ChoiceOn";
    selection.blue = "ChoiceOff";
    struct Scheme {
        const char* button;
        int caption;
        int text;
        SceneObject** choice;
        SceneObject** explanation;
        void (game::ControlSelection::*select)();
    };
    // Each entry holds the addresses of two fields in `selection`, which the loop fills once the
    // objects exist, and the method to call on a click. A new scheme needs an entry here and a
    // wider loop.
    const Scheme schemes[] = {
        {"TiltButton", Id::CONTROL_TILT, Id::CONTROL_TILT_TEXT, &selection.tiltBtn, &selection.tilt,
         &game::ControlSelection::Tilt},
        {"TouchButton", Id::CONTROL_TOUCH, Id::CONTROL_TOUCH_TEXT, &selection.touchBtn, &selection.touch,
         &game::ControlSelection::Touch},
        {"JoystickButton", Id::CONTROL_JOYSTICK, Id::CONTROL_JOYSTICK_TEXT, &selection.normalBtn,
         &selection.normal, &game::ControlSelection::Normal},
    };
    // The buttons are centred at -290, 0 and 290; at 260 wide they leave gaps of 30.
    for (int i = 0; i < 3; ++i) {
        const Scheme& scheme = schemes[i];
        engine::Button& button = TextButton(scene, panel, scheme.button, scheme.caption,
                                            At(TOP, {(i - 1) * 290.0f, 110}, {260, 84}), Palette::TEXT);
        button.Object().GetComponent<engine::Image>()->sprite = selection.blue;
        // The listener outlives this function while `schemes` does not, so it captures copies of
        // the pointer and the method, never a reference to the table entry.
        auto* chooser = &selection;
        const auto select = scheme.select;
        button.OnClick.Add(&button, [chooser, select] { (chooser->*select)(); });
        *scheme.choice = &button.Object();
        // The explanations share one place, so they start hidden and no more than one should be
        // shown at a time. ControlSelection gets the pointers to them.
        engine::Text& text = Label(scene, panel, std::string(scheme.button) + "Text", scheme.text,
                                   At(TOP, {0, 220}, {820, 100}), SMALL_TEXT);
        *scheme.explanation = &text.Object();
        text.Object().SetActive(false);
    }
    ControlNotice(scene, panel);
    CloseOnClick(TextButton(scene, panel, "ControlsCloseButton", Id::CLOSE, At(BOTTOM, {0, -26}, {260, 76}),
                            Palette::ACCENT),
                 *root);
    return *root;
}

// Needs `root` as well as `panel`: the controls pop-up has to cover the whole options panel, and
// the sensitivity component belongs to the screen, not to a column.
void DrivingColumn(engine::Scene& scene, SceneObject& root, SceneObject& panel,
                   game::SettingsSetter& setter) {
    Heading(scene, panel, 1, Id::OPTIONS_DRIVING);
    std::tie(setter.steerHandlerButton, setter.steerHandlerText) =
        SwitchRow(scene, panel, 1, 0, Id::OPTIONS_STEER_ASSIST, "SteerAssistButton");
    engine::Button& controls = TextButton(scene, panel, "ControlSchemeButton", Id::OPTIONS_CONTROLS,
                                          Row(1, 1), Palette::PANEL, SMALL_TEXT + 4);
    SceneObject& popUp = ControlsPopUp(scene, root);
    controls.OnClick.Add(&controls, [shown = &popUp] { shown->SetActive(true); });

    // The sliders take the places of rows 2 and 3: 150 + 2 * 86 = 322 for the first and 408 for
    // the second.
    const float sliders = FIRST_ROW_Y + 2 * ROW_STEP;
    engine::Slider& assist = SliderRow(scene, panel, 1, sliders, Id::OPTIONS_ASSIST_AMOUNT, "AssistSlider");
    engine::Slider& tilt =
        SliderRow(scene, panel, 1, sliders + ROW_STEP, Id::OPTIONS_TILT_SENSITIVITY, "TiltSlider");
    // The limits are set before the value, so that the default of 1.0 is applied within the range
    // 0.25 to 2.0.
    tilt.minValue = TILT_MIN;
    tilt.maxValue = TILT_MAX;
    tilt.SetValue(TILT_DEFAULT, false);
    auto& sensitivity = root.AddComponent<game::SensitivityController>();
    sensitivity.driveHelper = &assist;
    sensitivity.tiltSensitivy = &tilt;
    // Outside a race there is no pause to save on: the assist amount is kept as the slider moves.
    assist.OnValueChanged.Add(&sensitivity, [owner = &sensitivity](float) { owner->ChangeSensitivity(); });
}

// The services' list screens: achievements or the leaderboard, whichever the services show.
SceneObject& ServicesPopUp(engine::Scene& scene, SceneObject& parent, SceneObject& holder) {
    // The pop-up hangs under `parent` but its component goes on `holder`. The caller passes the
    // menu canvas as holder, so the component stays active while the options are hidden.
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, parent, "ServicesPopUp", {860, 540}, &root);
    auto& screen = holder.AddComponent<game::ServicesScreen>();
    screen.root = root;
    screen.title = &Value(scene, panel, "Title", At(TOP, {0, 24}, {780, 60}), MEDIUM_TEXT,
                          TextAlignment::MiddleCenter, true, Palette::ACCENT);
    // Rows are 56 high with a step of 64. Five end at 100 + 4 * 64 + 56 = 412, above the close
    // button at 540 - 26 - 76 = 438; a sixth would end at 476 and overlap it.
    for (int row = 0; row < game::ServicesScreen::ROWS; ++row) {
        const float y = 100 + 64 * static_cast<float>(row);
        screen.names[static_cast<std::size_t>(row)] =
            &Value(scene, panel, "Name", At(TOP_LEFT, {40, y}, {560, 56}), SMALL_TEXT,
                   TextAlignment::MiddleLeft, false);
        screen.states[static_cast<std::size_t>(row)] =
            &Value(scene, panel, "State", At(TOP_RIGHT, {-40, y}, {220, 56}), SMALL_TEXT,
                   TextAlignment::MiddleRight, true, Palette::COIN);
    }
    engine::Button& close = TextButton(scene, panel, "ServicesCloseButton", Id::CLOSE,
                                       At(BOTTOM, {0, -26}, {260, 76}), Palette::ACCENT);
    close.OnClick.Add<&game::ServicesScreen::Close>(&screen);
    return *root;
}

// One ButtonServices on the root answers the sign-in, achievements, leaderboard and more-games
// buttons, so it is added before any of them is wired.
void AccountColumn(engine::Scene& scene, SceneObject& root, SceneObject& panel) {
    Heading(scene, panel, 2, Id::OPTIONS_ACCOUNT);
    auto& services = root.AddComponent<game::ButtonServices>();
    engine::Text& signIn = CaptionedButton(scene, panel, "SignInButton", Row(2, 0), Palette::ACCENT);
    // The label component sits on the caption and writes to it; the click has to be added on the
    // parent, where the button is.
    signIn.Object().AddComponent<game::SignInLabel>().text = &signIn;
    signIn.Object()
        .Parent()
        ->GetComponent<engine::Button>()
        ->OnClick.Add<&game::ButtonServices::ButtonLogInOut>(&services);
    // Two halves of (360 - 10) / 2 = 175 and a gap of 10 fill the column exactly; the second
    // starts at 185.
    const float half = (COLUMN_WIDTH - 10) / 2;
    engine::Button& achievements = TextButton(scene, panel, "AchievementsButton", Id::OPTIONS_ACHIEVEMENTS,
                                              Row(2, 1, 0, half), Palette::PANEL, PAIR_TEXT);
    engine::Button& leaderboard = TextButton(scene, panel, "LeaderboardButton", Id::OPTIONS_LEADERBOARD,
                                             Row(2, 1, half + 10, half), Palette::PANEL, PAIR_TEXT);
    achievements.OnClick.Add<&game::ButtonServices::ButtonShowAchievements>(&services);
    leaderboard.OnClick.Add<&game::ButtonServices::ButtonShowLeaderboards>(&services);
    // The services component also gets the objects themselves, not just their clicks, so it can
    // act on the two buttons.
    services.achievementsButtton = &achievements.Object();
    services.leaderboardsButton = &leaderboard.Object();

    RowLabel(scene, panel, 2, 2, Id::OPTIONS_CONSENT);
    SceneObject& consent =
        Group(scene, panel, "ConsentButton", Row(2, 2, COLUMN_WIDTH - SWITCH_WIDTH, SWITCH_WIDTH));
    root.AddComponent<game::ButtonServicesConsent>().consentToggle = &consent.AddComponent<engine::Toggle>();

    // No listener is added here: the PrivacyPolicyButton component is put on the button's own
    // object.
    TextButton(scene, panel, "PrivacyPolicyButton", Id::OPTIONS_PRIVACY, Row(2, 3), Palette::PANEL,
               SMALL_TEXT + 4)
        .Object()
        .AddComponent<game::PrivacyPolicyButton>();
    engine::Button& more = TextButton(scene, panel, "MoreGamesButton", Id::OPTIONS_MORE_GAMES, Row(2, 4),
                                      Palette::PANEL, SMALL_TEXT + 4);
    more.OnClick.Add<&game::ButtonServices::ButtonMoreGames>(&services);
}

}  // namespace

SceneObject& BuildOptionsScreen(engine::Scene& scene, SceneObject& canvas) {
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, canvas, "Options", PANEL_SIZE, &root);
    Label(scene, panel, "Title", Id::OPTIONS_TITLE, At(TOP, {0, 22}, {800, 64}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true);
    auto& setter = root->AddComponent<game::SettingsSetter>();
    SoundColumn(scene, panel, setter);
    DrivingColumn(scene, *root, panel, setter);
    AccountColumn(scene, *root, panel);
    CloseOnClick(TextButton(scene, panel, "BackButton", Id::OPTIONS_BACK, At(BOTTOM, {0, -16}, {260, 68}),
                            Palette::ACCENT),
                 *root);
    // Services screens open from the account column and draw over the whole options screen.
    ServicesPopUp(scene, *root, canvas);
    if (reopenAfterLanguage) root->SetActive(true);
    reopenAfterLanguage = false;
    return *root;
}

}  // namespace content
