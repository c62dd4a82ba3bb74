// A scripted trip through the screens without a window: from boot, each line of the script presses a
// button the way a pointer would, lets time pass, moves the wall clock, races the player's car with the
// computer driver, or checks a text on screen. It ends with the wallet and the screen reached.
//
// Every trip starts at the boot scene; on a fresh data folder that shows the consent screen first
// (press ConsentDoneButton to answer it), on a later run the menu opens by itself. A fresh folder's menu
// is under the first-run tutorial's masks unless the run starts --past-tutorial.
//
// Script lines:  press NAME | key NAME | wait SECONDS | clock +SECONDS | drive | expect TEXT | await TEXT
//                | set NAME VALUE | # comment   (press taps a button, or a switch as a finger would; set
//                moves a slider to a number or turns a switch on or off; await lets time pass until TEXT
//                shows, for a moment of the race such as a prompt)
// `key` presses a key as a player without a pointer would (Up, Down, Left, Right, Return, Escape,
// Backspace, and the developer's F9): the menus' focus takes it first, the game sees it when the focus
// has no use for it.
// An address the game opens is printed as "OPEN address".
// Exit codes: 0 done, 2 a line that cannot be read (nothing is run), 3 a step that failed.

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless.h"
#include "app/stop_signal.h"
#include "content/boot_scene.h"
#include "engine/ascii_text.h"
#include "engine/device.h"
#include "engine/engine_loop.h"
#include "engine/file_io.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/static_state.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_order.h"
#include "engine/ui/ui_focus_navigator.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/race/end_game_setter.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"
#include "game/ui/menu_focus.h"
#include "game/drivers/player_car_handover.h"
#include "game/ui/race_ui.h"
#include "game/race/time_trial.h"

namespace app {
namespace {

constexpr int SCRIPT_UNREADABLE = 2;
constexpr int STEP_FAILED = 3;
// The screen the scripted pointer presses on; layouts are made for it.
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 720;
// `drive` right after the launch press: the loading overlay and the scene load take about a second.
constexpr double LAUNCH_GRACE_SECONDS = 5.0;
// Longer than any race of the catalogue at the slowest pace.
constexpr double RACE_TIME_LIMIT_SECONDS = 30.0 * 60.0;
// `await` gives up after this long: a lap of the longest track at a crawl.
constexpr double AWAIT_LIMIT_SECONDS = 180.0;
// The longest `wait`: an hour of game time is over 200 000 headless frames, more than any screen needs.
constexpr double WAIT_LIMIT_SECONDS = 3600.0;
// The furthest `clock` jump: a year and a day, past every wall-clock wait of the game (upgrades take
// days at most), far short of the clock's range.
constexpr double CLOCK_LIMIT_SECONDS = 366.0 * 24 * 3600;
// A script is a page of text; a larger file is not one.
constexpr std::size_t SCRIPT_LIMIT_BYTES = 1u << 20;

enum class Command { Press, Key, Wait, Clock, Drive, Expect, Await, Set };

struct NamedKey {
    const char* name;
    engine::KeyCode key;
};
constexpr NamedKey KEYS[] = {{"Up", engine::KeyCode::Up},         {"Down", engine::KeyCode::Down},
                             {"Left", engine::KeyCode::Left},     {"Right", engine::KeyCode::Right},
                             {"Return", engine::KeyCode::Return}, {"Escape", engine::KeyCode::Escape},
                             {"Backspace", engine::KeyCode::Backspace}, {"F9", engine::KeyCode::F9}};

struct Step {
    int line = 0;
    Command command = Command::Wait;
    std::string argument;  // the button name or the text; the widget's name for set
    double seconds = 0.0;
    std::string value;  // set: what the widget is set to
    engine::KeyCode key = engine::KeyCode::Return;
    std::string source;  // the line as written, echoed when it runs
};

using engine::Ascii::Trim;

bool ParseNumber(std::string_view text, double& out) {
    const std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out);
}

bool ParseSeconds(std::string_view text, double limit, double& out) {
    return ParseNumber(text, out) && out >= 0.0 && out <= limit;
}

std::string Limit(double seconds) { return std::to_string(static_cast<long long>(seconds)); }

// One line into a step; answers why not when it cannot.
std::string ParseStep(std::string_view text, Step& step) {
    const auto space = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : Trim(text.substr(space));
    step.argument = rest;
    if (word == "press" || word == "expect" || word == "await") {
        step.command = word == "press" ? Command::Press : word == "expect" ? Command::Expect : Command::Await;
        return rest.empty() ? std::string(word) + " needs what to look for" : "";
    }
    if (word == "key") {
        step.command = Command::Key;
        for (const NamedKey& named : KEYS)
            if (rest == named.name) {
                step.key = named.key;
                return "";
            }
        return "key needs Up, Down, Left, Right, Return, Escape, Backspace or F9, not '" + step.argument +
               "'";
    }
    if (word == "wait") {
        step.command = Command::Wait;
        return ParseSeconds(rest, WAIT_LIMIT_SECONDS, step.seconds)
                   ? ""
                   : "wait needs seconds from 0 to " + Limit(WAIT_LIMIT_SECONDS) + ", not '" + step.argument + "'";
    }
    if (word == "clock") {
        step.command = Command::Clock;
        const bool forward = !rest.empty() && rest.front() == '+' &&
                             ParseSeconds(rest.substr(1), CLOCK_LIMIT_SECONDS, step.seconds);
        return forward ? ""
                       : "clock needs +SECONDS from 0 to " + Limit(CLOCK_LIMIT_SECONDS) +
                             " (it only moves forward), not '" + step.argument + "'";
    }
    if (word == "set") {
        step.command = Command::Set;
        const auto gap = rest.find_first_of(" \t");
        step.argument = rest.substr(0, gap);
        step.value = gap == std::string_view::npos ? "" : Trim(rest.substr(gap));
        return step.value.empty() ? "set needs a widget's name and a value" : "";
    }
    if (word == "drive") {
        step.command = Command::Drive;
        return rest.empty() ? "" : "drive takes nothing after it";
    }
    return "unknown command '" + std::string(word) + "'";
}

// Only a regular file is read, and without waiting: a named pipe would block the run for ever.
bool ReadScript(const std::string& path, std::vector<Step>& steps) {
    const engine::FileIo::ReadResult file = engine::FileIo::ReadFile(path, SCRIPT_LIMIT_BYTES);
    if (file.status != engine::FileIo::ReadStatus::Ok) {
        std::fprintf(stderr, "racer: cannot read the script: '%s' %s\n", path.c_str(),
                     engine::FileIo::Describe(file).c_str());
        return false;
    }
    std::istringstream lines(file.content);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        Step step;
        step.line = number;
        step.source = text;
        const std::string error = ParseStep(text, step);
        if (!error.empty()) {
            std::fprintf(stderr, "racer: %s line %d: %s\n", path.c_str(), number, error.c_str());
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

void RunFor(double seconds) {
    const long frames = std::lround(seconds / HEADLESS_FRAME_SECONDS);
    for (long i = 0; i < frames && !StopSignal::Requested(); ++i)
        engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
}

// What is on the screen, in the order the front end draws it (later on top). The widgets a script
// presses are buttons and toggles.
struct Screen {
    std::vector<engine::Selectable*> buttons;   // buttons and toggles: what `press` reaches
    std::vector<engine::Selectable*> settable;  // sliders and switches: what `set` reaches
    std::vector<const engine::Text*> texts;
};

void CollectDrawn(const engine::SceneObject& object, Screen& screen) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (const auto* canvas = object.GetComponent<engine::Canvas>();
        canvas != nullptr && !canvas->IsActiveAndEnabled())
        return;
    if (object.GetComponent<engine::UiRect>() != nullptr) {
        if (auto* button = object.GetComponent<engine::Button>();
            button != nullptr && button->IsActiveAndEnabled())
            screen.buttons.push_back(button);
        auto* selectable = object.GetComponent<engine::Selectable>();
        const bool toggle = dynamic_cast<engine::Toggle*>(selectable) != nullptr;
        if (selectable != nullptr && selectable->IsActiveAndEnabled()) {
            if (toggle) screen.buttons.push_back(selectable);
            if (toggle || dynamic_cast<engine::Slider*>(selectable) != nullptr)
                screen.settable.push_back(selectable);
        }
        const auto* text = object.GetComponent<engine::Text>();
        if (text != nullptr && text->IsActiveAndEnabled() && !text->text.empty())
            screen.texts.push_back(text);
    }
    for (const engine::SceneObject* child : object.Children()) CollectDrawn(*child, screen);
}

const engine::Scene* ActiveScene() {
    return engine::SceneManager::HasActive() ? &engine::SceneManager::Active() : nullptr;
}

Screen VisibleScreen() {
    std::vector<engine::Canvas*> canvases, persistent;
    engine::UiDrawOrder::ScreenCanvases(ActiveScene(), engine::SceneManager::Persistent(), canvases,
                                        persistent);
    Screen screen;
    for (const engine::Canvas* canvas : canvases) CollectDrawn(canvas->Object(), screen);
    return screen;
}

// The widget a press at the point would reach, as the window's pointer.
engine::Selectable* PointerTarget(engine::Vector2 point) {
    return engine::UiHitTest::FindOnScreen(ActiveScene(), engine::SceneManager::Persistent(), point);
}

engine::Vector2 Centre(const engine::Selectable& widget) {
    return widget.Object().GetComponent<engine::UiRect>()->ScreenRect().Center();
}

bool Pressable(const engine::Selectable& button) { return PointerTarget(Centre(button)) == &button; }

// The caption a player reads on the button: the first text on it or under it.
std::string ShownText(const engine::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return {};
    const auto* text = object.GetComponent<engine::Text>();
    if (text != nullptr && text->IsActiveAndEnabled() && !text->text.empty()) return text->text;
    for (const engine::SceneObject* child : object.Children())
        if (std::string shown = ShownText(*child); !shown.empty()) return shown;
    return {};
}

// The topmost pressable button matching by name, or failing that by caption.
engine::Selectable* FindButton(const Screen& screen, const std::string& name) {
    for (auto it = screen.buttons.rbegin(); it != screen.buttons.rend(); ++it)
        if ((*it)->Object().name == name && Pressable(**it)) return *it;
    for (auto it = screen.buttons.rbegin(); it != screen.buttons.rend(); ++it)
        if (ShownText((*it)->Object()) == name && Pressable(**it)) return *it;
    return nullptr;
}

std::string WhyNotPressable(const engine::Selectable& button) {
    if (!button.IsInteractable()) return "greyed out";
    if (const engine::Selectable* hit = PointerTarget(Centre(button)))
        return "covered by " + hit->Object().name;
    return "behind a pop-up";
}

void ListButtons(const Screen& screen) {
    std::fprintf(stderr, "Visible buttons (name \"text\"), topmost first:\n");
    for (auto it = screen.buttons.rbegin(); it != screen.buttons.rend(); ++it) {
        const engine::Selectable& button = **it;
        const std::string state = Pressable(button) ? "" : "  (" + WhyNotPressable(button) + ")";
        std::fprintf(stderr, "  %s \"%s\"%s\n", button.Object().name.c_str(),
                     ShownText(button.Object()).c_str(), state.c_str());
    }
}

// A tap as a finger makes it: down, then up over the widget, so the screen hears the press first (a row
// of rating stars sets the pressed star's neighbours then).
void Tap(engine::Selectable& widget) {
    const engine::Vector2 centre = Centre(widget);
    widget.PointerDown(centre);
    widget.PointerUp(centre, true);
}

int Press(const std::string& name) {
    const Screen screen = VisibleScreen();
    engine::Selectable* button = FindButton(screen, name);
    if (button == nullptr) {
        std::fprintf(stderr, "racer: no button named or reading '%s' can be pressed on scene '%s'\n",
                     name.c_str(), engine::SceneManager::ActiveSceneName().c_str());
        ListButtons(screen);
        return STEP_FAILED;
    }
    Tap(*button);
    // What the press set off (a scene load, a pop-up's labels) lands at the end of the frame.
    engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
    return 0;
}

// The menus' keyboard focus, kept from one key to the next as the window keeps it.
engine::UiFocusNavigator& Focus() {
    static engine::UiFocusNavigator navigator;
    return navigator;
}

// Down for one frame, the focus first, then up: the same order of events as the window's.
int Key(const Step& step) {
    engine::Input::SetKey(step.key, true);
    Focus().Refresh(ActiveScene(), engine::SceneManager::Persistent());
    if (game::MenuFocus::TakesKeys()) Focus().HandleKeys();
    engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
    engine::Input::SetKey(step.key, false);
    engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
    Focus().Refresh(ActiveScene(), engine::SceneManager::Persistent());
    const engine::Selectable* focused = Focus().Focused();
    std::printf("focus %s\n", focused != nullptr ? focused->Object().name.c_str() : "none");
    return 0;
}

bool Shown(const Screen& screen, const std::string& wanted) {
    for (const engine::Text* text : screen.texts)
        if (text->text.find(wanted) != std::string::npos) return true;
    return false;
}

int Expect(const std::string& wanted) {
    const Screen screen = VisibleScreen();
    if (Shown(screen, wanted)) return 0;
    std::fprintf(stderr, "racer: no text on scene '%s' contains '%s'. Visible texts:\n",
                 engine::SceneManager::ActiveSceneName().c_str(), wanted.c_str());
    for (const engine::Text* text : screen.texts) std::fprintf(stderr, "  \"%s\"\n", text->text.c_str());
    return STEP_FAILED;
}

// The topmost slider or switch of that name a pointer could reach.
engine::Selectable* FindSettable(const Screen& screen, const std::string& name) {
    for (auto it = screen.settable.rbegin(); it != screen.settable.rend(); ++it)
        if ((*it)->Object().name == name && (*it)->IsInteractable() && PointerTarget(Centre(**it)) == *it)
            return *it;
    return nullptr;
}

bool ParseSwitch(const std::string& text, bool& on) {
    on = text == "on" || text == "1" || text == "true";
    return on || text == "off" || text == "0" || text == "false";
}

// Sets the widget as a player's finger would: the screen hears the change as from the pointer.
std::string SetWidget(engine::Selectable& widget, const std::string& value) {
    if (auto* slider = dynamic_cast<engine::Slider*>(&widget)) {
        double number = 0.0;
        if (!ParseNumber(value, number)) return "a slider takes a number, not '" + value + "'";
        slider->SetValue(static_cast<float>(number));
        return "";
    }
    auto& toggle = static_cast<engine::Toggle&>(widget);
    bool on = false;
    if (!ParseSwitch(value, on)) return "a switch takes on or off, not '" + value + "'";
    toggle.SetIsOn(on);
    return "";
}

int Set(const std::string& name, const std::string& value) {
    const Screen screen = VisibleScreen();
    engine::Selectable* widget = FindSettable(screen, name);
    if (widget == nullptr) {
        std::fprintf(stderr, "racer: no slider or switch named '%s' can be reached on scene '%s'\n",
                     name.c_str(), engine::SceneManager::ActiveSceneName().c_str());
        for (const engine::Selectable* visible : screen.settable)
            std::fprintf(stderr, "  %s\n", visible->Object().name.c_str());
        return STEP_FAILED;
    }
    if (const std::string error = SetWidget(*widget, value); !error.empty()) {
        std::fprintf(stderr, "racer: set %s: %s\n", name.c_str(), error.c_str());
        return STEP_FAILED;
    }
    engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
    return 0;
}

bool ResultsShown() {
    if (!engine::SceneManager::HasActive()) return false;
    const auto* results = engine::SceneManager::Active().FindComponent<game::EndGameSetter>();
    return results != nullptr && results->popUp != nullptr && results->popUp->ActiveInHierarchy();
}

game::RaceUI::Panel RacePanel() {
    return game::RaceUI::instance != nullptr ? game::RaceUI::instance->panel
                                             : game::RaceUI::Panel::StartingGrid;
}

bool WaitForRace() {
    for (double waited = 0.0; game::RaceManager::instance == nullptr; waited += HEADLESS_FRAME_SECONDS) {
        if (waited >= LAUNCH_GRACE_SECONDS) return false;
        engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
    }
    return true;
}

// What the race handed to the results when it ended for the player (a quick race pays by the position);
// a knocked-out player gets no results, and the rank stands in for the position.
struct RaceOutcome {
    bool ended = false;
    int position = 0;
    int stars = 0;
};

// A time trial has no results pop-up: its race is over when the race screen says so.
bool RaceEndedForPlayer() {
    return ResultsShown() || RacePanel() == game::RaceUI::Panel::Fail ||
           (game::TimeTrial::active && RacePanel() == game::RaceUI::Panel::RaceComplete);
}

// Why the race cannot be driven on to its end, or nullptr while it can.
const char* WhyDrivingStops(double raced) {
    if (StopSignal::Requested()) return "stopped by a signal";
    if (game::RaceManager::instance == nullptr) return "the race scene closed before the race ended";
    if (RacePanel() == game::RaceUI::Panel::Pause) return "the race is paused (press ResumeButton first)";
    if (raced > RACE_TIME_LIMIT_SECONDS) return "the race did not end for the player in 30 simulated minutes";
    return nullptr;
}

// Races on with the computer at the wheel of the player's car; answers why it stopped early, if it did.
const char* DriveToTheEnd() {
    bool handedOver = false;
    for (double raced = 0.0; !RaceEndedForPlayer(); raced += HEADLESS_FRAME_SECONDS) {
        if (const char* why = WhyDrivingStops(raced)) return why;
        if (!handedOver) handedOver = game::HandPlayerCarToComputer() != nullptr;
        engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
    }
    return nullptr;
}

void PrintRace(const RaceOutcome& outcome) {
    const game::Statistics* player = game::RaceManager::PlayerStatistics();
    const bool knockedOut = player != nullptr && player->knockedOut;
    const int position = outcome.ended ? outcome.position : player != nullptr ? player->rank : 0;
    const float time = player != nullptr ? player->totalTimeCounter : 0.0f;
    // The grid slot the player started from (1 is the pole position).
    const game::RaceManager* race = game::RaceManager::instance;
    const int grid = race != nullptr ? race->playerStartRank : 0;
    std::printf("RACE position=%d state=%s time=%s stars=%d grid=%d\n", position,
                knockedOut ? "KnockedOut" : "Complete", game::RaceManager::FormatTime(time).c_str(),
                outcome.stars, grid);
}

int Drive() {
    if (!WaitForRace()) {
        std::fprintf(stderr, "racer: drive: no race is running (scene '%s')\n",
                     engine::SceneManager::ActiveSceneName().c_str());
        return STEP_FAILED;
    }
    RaceOutcome outcome;
    game::GuiManager::OnEndGame.Add(&outcome, [&outcome](int position, int stars) {
        outcome = {true, position, stars};
    });
    const char* stopped = DriveToTheEnd();
    game::GuiManager::OnEndGame.Remove(&outcome);
    if (stopped != nullptr) {
        std::fprintf(stderr, "racer: drive: %s\n", stopped);
        return STEP_FAILED;
    }
    PrintRace(outcome);
    return 0;
}

int Await(const std::string& wanted) {
    for (double waited = 0.0; waited < AWAIT_LIMIT_SECONDS; waited += HEADLESS_FRAME_SECONDS) {
        if (Shown(VisibleScreen(), wanted)) return 0;
        engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
    }
    std::fprintf(stderr, "racer: await: '%s' did not show in %.0f s\n", wanted.c_str(), AWAIT_LIMIT_SECONDS);
    return Expect(wanted);
}

void MoveClock(double seconds) {
    engine::Device::SetClockOffsetSeconds(engine::Device::ClockOffsetSeconds() +
                                          static_cast<std::int64_t>(std::llround(seconds)));
}

int RunStep(const Step& step) {
    switch (step.command) {
        case Command::Press:
            return Press(step.argument);
        case Command::Key:
            return Key(step);
        case Command::Wait:
            RunFor(step.seconds);
            return 0;
        case Command::Clock:
            MoveClock(step.seconds);
            return 0;
        case Command::Drive:
            return Drive();
        case Command::Expect:
            return Expect(step.argument);
        case Command::Await:
            return Await(step.argument);
        case Command::Set:
            return Set(step.argument, step.value);
    }
    return 0;
}

// A scripted trip has no desktop to send the player to: an address the game opens (the store page, a
// web page) is printed instead.
class PrintingUrlOpener : public engine::UrlOpener {
public:
    bool Open(const std::string& url) const override {
        std::printf("OPEN %s\n", url.c_str());
        return true;
    }
};

void PrintState() {
    const game::ItemInfo* car = game::GuiManager::GetSelectedItem();
    std::printf("STATE coins=%d hardCoins=%d gas=%d level=%d px=%d car=%s scene=%s\n",
                game::GuiManager::GetCoins(), game::GuiManager::GetHardCoins(),
                game::GuiManager::GetGasAmount(), game::GuiManager::GetPlayerLevel(),
                game::GuiManager::GetPlayerPx(), car != nullptr ? car->id.c_str() : "none",
                engine::SceneManager::HasActive() ? engine::SceneManager::ActiveSceneName().c_str() : "none");
}

}  // namespace

int RunHeadlessScript(const Options& options) {
    std::vector<Step> steps;
    if (!ReadScript(options.uiScript, steps)) return SCRIPT_UNREADABLE;
    // The script plays from boot as a fresh process does, whatever a run before it left behind.
    engine::StaticState::ResetAll();
    game::RaceManager::seedOverride = options.seed;
    static const PrintingUrlOpener urlOpener;
    engine::Device::SetUrlOpener(&urlOpener);
    engine::Input::SetScreenSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!engine::SceneManager::LoadSceneNow(content::BOOT_SCENE)) {
        std::fprintf(stderr, "racer: the boot scene could not be loaded\n");
        return 1;
    }
    for (const Step& step : steps) {
        std::printf("line %d: %s\n", step.line, step.source.c_str());
        std::fflush(stdout);
        const int failed = RunStep(step);
        if (StopSignal::Requested()) return StopSignal::Report("the script", engine::Time::FrameCount());
        if (failed != 0) {
            std::fprintf(stderr, "racer: the script stopped at line %d: %s\n", step.line,
                         step.source.c_str());
            return failed;
        }
    }
    PrintState();
    return 0;
}

}  // namespace app
