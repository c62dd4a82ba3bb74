#include "frontend/window_app.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/engine_loop.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/screen_capture.h"
#include "engine/time.h"
#include "frontend/audio/sdl_audio_device.h"
#include "frontend/frame_fence.h"
#include "frontend/frame_pacer.h"
#include "frontend/frame_profile.h"
#include "frontend/frame_timer.h"
#include "frontend/gl.h"
#include "frontend/input_feeder.h"
#include "frontend/pointer_router.h"
#include "frontend/post_effects.h"
#include "frontend/race_markers.h"
#include "game/ui/race_hud_setter.h"
#include "frontend/scene_renderer.h"
#include "frontend/screenshot.h"
#include "frontend/ui_drawer.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/ui/menu_focus.h"
#include "game/drivers/player_car_handover.h"
#include "game/autopilot/screen_autopilot.h"

namespace frontend {

namespace {

// Screenshot runs step the game by a fixed 60 Hz frame so the same command gives the same picture.
constexpr float SCREENSHOT_FRAME_SECONDS = 1.0f / 60.0f;
// A stall (a window drag, a debugger) must not become one giant physics catch-up.
constexpr float MAX_FRAME_SECONDS = 0.1f;
// Half a second of the boot scene: time for the translation table to load before a --race opens.
constexpr int BOOT_FRAMES_BEFORE_RACE = 30;

// Everything that holds GL objects, destroyed before the GL context goes.
struct Graphics {
    SceneRenderer scene;
    PostEffects post;
    UiDrawer ui;
    RaceMarkers markers;
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int drawableWidth = 0, drawableHeight = 0;
    int windowWidth = 0, windowHeight = 0;

    void UpdateSizes() {
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    }
    engine::Vector2 WindowSize() const {
        return {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    }
    engine::Vector2 DrawableSize() const {
        return {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
    }
};

bool OpenWindow(const WindowConfig& config, Window& w) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The shadow projector darkens each pixel once through the stencil.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow("Racer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(config.width, 320), std::max(config.height, 240), flags);
    if (w.window == nullptr) {
        engine::Log::Error("The window cannot be opened: {}", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    w.context = SDL_GL_CreateContext(w.window);
    if (w.context == nullptr) {
        engine::Log::Error("OpenGL 3.3 is not available: {}", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    // Screenshot runs go as fast as they can; play waits for the display.
    SDL_GL_SetSwapInterval(config.screenshotPath.empty() ? 1 : 0);
    engine::Log::Info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    w.UpdateSizes();
    return true;
}

void CloseWindow(Window& w) {
    if (w.context != nullptr) SDL_GL_DeleteContext(w.context);
    if (w.window != nullptr) SDL_DestroyWindow(w.window);
}

class App {
public:
    App(const WindowConfig& config, Window& window, Graphics& graphics)
        : config_(config), window_(window), graphics_(graphics) {}

    int Run() {
        if (engine::SceneManager::SceneCount() == 0 || !engine::SceneManager::LoadSceneNow("Boot")) {
            engine::Log::Error("The boot scene could not be loaded");
            return 1;
        }
        if (config_.autoplay) {
            // Screens are pressed through as in the headless flow, here for screenshots of every screen.
            auto& pilot = engine::SceneManager::Persistent()
                              .CreateObject("ScreenAutopilot")
                              .AddComponent<game::ScreenAutopilot>();
            pilot.watchAds = config_.watchAds;
            pilot.stageId = config_.stage;
            pilot_ = &pilot;
        }
        if (fixedStep()) game::RaceManager::seedOverride = config_.seed;
        if (config_.race && !StartRace()) return 1;
        engine::EngineLoop::SetDrawCallback([this] { Draw(); });
        input_.OpenControllers();
        FramePacer pacer(DisplayFrameSeconds(DisplayRefreshHz()));
        engine::Log::Info("Frames paced at {:.1f} per second", 1.0 / pacer.FrameSeconds());
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        int exitCode = 0;
        while (running_) {
            PollEvents();
            if (config_.stopRequested && config_.stopRequested()) running_ = false;
            if (!running_) break;
            window_.UpdateSizes();
            FeedTouchPads();
            input_.Commit();
            engine::Input::SetScreenSize(window_.drawableWidth, window_.drawableHeight);
            pointer_.Update();
            UpdateFocus();

            Uint64 now = SDL_GetPerformanceCounter();
            profile_.BeginFrame();
            float realDt = static_cast<float>(static_cast<double>(now - last) / frequency);
            last = now;
            float dt = fixedStep() ? SCREENSHOT_FRAME_SECONDS : std::min(realDt, MAX_FRAME_SECONDS);
            simulated_ += dt;
            // In a screenshot run only the frame that is saved is drawn: the ones before it only simulate.
            drawThisFrame_ = !screenshotMode() || simulated_ >= config_.screenshotAfter;
            frameDt_ = dt;
            drawn_ = false;
            drawTicks_ = 0;
            KeepScreenshotRace();
            engine::EngineLoop::Frame(dt);
            if (!drawn_ && drawThisFrame_) Draw();  // a frame that loaded a scene still shows something
            ChainNextRace();

            if (screenshotMode() && drawThisFrame_) {
                exitCode =
                    SaveScreenshot(config_.screenshotPath, window_.drawableWidth, window_.drawableHeight) ? 0
                                                                                                          : 1;
                break;
            }
            // The game names the file (F12 or its developer tools); this frame has just been drawn.
            if (std::optional<std::string> path = engine::ScreenCapture::Take(); path && drawThisFrame_)
                SaveScreenshot(*path, window_.drawableWidth, window_.drawableHeight);
            const Uint64 presenting = SDL_GetPerformanceCounter();
            if (drawThisFrame_) {
                SDL_GL_SwapWindow(window_.window);
                fence_.AfterPresent();
            }
            profile_.EndPass(FramePass::Present);
            const Uint64 presented = SDL_GetPerformanceCounter();
            const FrameParts parts{static_cast<float>(static_cast<double>(drawTicks_) / frequency),
                                   static_cast<float>(static_cast<double>(presented - presenting) / frequency)};
            const game::RaceManager* race = game::RaceManager::instance;
            timer_.Record(static_cast<float>(static_cast<double>(presented - now) / frequency), realDt,
                          engine::SceneManager::HasActive() ? engine::SceneManager::ActiveSceneName() : "",
                          race != nullptr && race->raceStarted && !race->raceCompleted, parts);
            profile_.EndFrame(race != nullptr && race->raceStarted && !race->raceCompleted);
            if (timer_.Done()) running_ = false;
            // Screenshot runs only simulate until their frame, as fast as they can.
            if (!screenshotMode()) {
                const double sleep = pacer.SleepAfterFrame(static_cast<double>(presented) / frequency);
                std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
            }
        }
        engine::EngineLoop::SetDrawCallback(nullptr);
        timer_.Report();
        profile_.Report();
        return exitCode;
    }

private:
    bool screenshotMode() const { return !config_.screenshotPath.empty(); }
    // Screenshots and the split frame profile step by a fixed time with a fixed seed, so the same command
    // gives the same picture and two builds draw the same frames.
    bool fixedStep() const { return screenshotMode() || profile_.Splitting(); }

    // The boot scene's first frames read the translation table and choose the language; then the track
    // scene opens as a launch would open it, the computer at the wheel of the player's car.
    bool StartRace() {
        for (int i = 0; i < BOOT_FRAMES_BEFORE_RACE; ++i) engine::EngineLoop::Frame(SCREENSHOT_FRAME_SECONDS);
        game::RaceRunSettings settings;
        settings.track = config_.track;
        settings.raceType = config_.raceType;
        settings.opponents = config_.opponents;
        settings.laps = config_.laps;
        if (!config_.playerCar.empty()) settings.playerCar = config_.playerCar;
        game::RaceRunner::WriteRacePreferences(settings);
        if (!engine::SceneManager::LoadSceneNow(settings.track)) {
            engine::Log::Error("The track scene '{}' could not be loaded", settings.track);
            return false;
        }
        keepRace_ = true;  // no menu to press through first: the computer drives from "GO!"
        return true;
    }

    // A screenshot is of the race and what it ends in, so the race's last screen stays up: once a race
    // runs, the computer keeps the wheel of the player's car and nobody presses on from the results or
    // the failure panel (the autopilot would leave a knocked-out player's race for the menu at once).
    void KeepScreenshotRace() {
        if (!screenshotMode()) return;
        if (pilot_ != nullptr && pilot_->phase == game::ScreenAutopilot::Phase::Racing) {
            pilot_->SetEnabled(false);
            pilot_ = nullptr;
            keepRace_ = true;
        }
        if (keepRace_) game::HandPlayerCarToComputer();
    }

    // Software GL and some drivers ignore the swap interval, so the game paces itself at the display's
    // rate as well; with vsync honoured the swap has already waited and the pacer's sleeps are nil.
    int DisplayRefreshHz() const {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_.window);
        return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    }

    // An unattended window (--autoplay --races N) goes back to the menu's quick-race button once a race
    // is over, until N races have been run (0: for as long as the window is open).
    void ChainNextRace() {
        if (pilot_ == nullptr || pilot_->phase != game::ScreenAutopilot::Phase::Done) return;
        ++racesRun_;
        if (config_.races != 0 && racesRun_ >= config_.races) {
            pilot_ = nullptr;
            return;
        }
        engine::Log::Info("Autopilot: race {} done; starting the next", racesRun_);
        // A fresh trip: the one just done may have been the tutorial's race, which ends a trip by itself.
        pilot_->Restart(pilot_->stageId);
    }

    void PollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running_ = false;
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                event.key.keysym.scancode == SDL_SCANCODE_F11)
                ToggleFullscreen();
            input_.Handle(event, window_.WindowSize(), window_.DrawableSize());
        }
    }

    // The menus by keyboard and gamepad: arrows or the stick move the focus, Return or A presses,
    // Escape or B goes back. Before the frame, so a key the focus uses is not also read by the game.
    void UpdateFocus() {
        const engine::Scene* active =
            engine::SceneManager::HasActive() ? &engine::SceneManager::Active() : nullptr;
        focus_.Refresh(active, engine::SceneManager::Persistent());
        const bool takesKeys = game::MenuFocus::TakesKeys();
        if (takesKeys) {
            focus_.HandleKeys();
            engine::UiFocusNavigator::Direction direction;
            if (input_.TakeStickStep(direction)) focus_.Move(direction);
        }
        graphics_.ui.SetFocus(takesKeys && focus_.Shown() ? focus_.Focused() : nullptr);
    }

    void ToggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // The touch scheme's pads are HUD buttons the pointer holds; their held state joins the keyboard's.
    void FeedTouchPads() {
        const game::RaceHudSetter* hud = engine::SceneManager::HasActive()
                                             ? engine::SceneManager::Active().FindComponent<game::RaceHudSetter>()
                                             : nullptr;
        input_.SetTouch(hud != nullptr ? hud->TouchSteer() : 0.0f, hud != nullptr && hud->TouchHandBrake());
    }

    void Draw() {
        if (!drawThisFrame_ || drawn_) return;
        drawn_ = true;
        profile_.EndPass(FramePass::Game);
        const Uint64 start = SDL_GetPerformanceCounter();
        DrawFrame();
        drawTicks_ = SDL_GetPerformanceCounter() - start;
    }

    void DrawFrame() {
        int w = window_.drawableWidth, h = window_.drawableHeight;
        if (w <= 0 || h <= 0) return;
        bool post = graphics_.post.Begin(w, h);
        graphics_.scene.Draw(w, h, profile_);
        if (post) graphics_.post.End(w, h, engine::Time::RealTime());
        profile_.EndPass(FramePass::Post);

        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
        io.DisplayFramebufferScale = ImVec2(1, 1);
        io.DeltaTime = frameDt_ > 0.0f ? frameDt_ : SCREENSHOT_FRAME_SECONDS;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        graphics_.markers.Draw(list, w, h, graphics_.scene.LastView());
        graphics_.ui.Draw(list, w, h);
        ImGui::Render();
        glViewport(0, 0, w, h);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        profile_.EndPass(FramePass::Interface);
    }

    const WindowConfig& config_;
    Window& window_;
    Graphics& graphics_;
    InputFeeder input_;
    PointerRouter pointer_;
    engine::UiFocusNavigator focus_;
    FrameTimer timer_;
    FrameProfile profile_;
    FrameFence fence_;
    game::ScreenAutopilot* pilot_ = nullptr;
    bool keepRace_ = false;  // a screenshot's race: the computer drives, its last screen stays up
    int racesRun_ = 0;
    bool running_ = true;
    bool drawThisFrame_ = true;
    bool drawn_ = false;
    float simulated_ = 0.0f;
    float frameDt_ = 0.0f;
    Uint64 drawTicks_ = 0;  // this frame's Draw, for the frame timer's split
};

}  // namespace

// Without an X or Wayland display SDL still starts its off-screen or console drivers, and the game
// would run in a window nobody can see; those count as no display.
bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool visible =
        driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return visible;
}

int RunWindow(const WindowConfig& config) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "racer: no display: %s\n", SDL_GetError());
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warning("Game controllers are not available: {}", SDL_GetError());
    engine::Audio::UseDevice(std::make_unique<SdlAudioDevice>());
    Window window;
    int exitCode = 1;
    if (OpenWindow(config, window)) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // the UI is ours; ImGui keeps no window layout file
        io.LogFilename = nullptr;
        {
            auto graphics = std::make_unique<Graphics>();
            graphics->ui.LoadFonts();
            graphics->markers.SetFonts(graphics->ui.BoldFont(0), graphics->ui.BoldFont(1),
                                   graphics->ui.BoldFont(2));
            if (ImGui_ImplOpenGL3_Init("#version 330 core") && graphics->scene.Init() &&
                graphics->post.Init()) {
                App app(config, window, *graphics);
                exitCode = app.Run();
            } else {
                engine::Log::Error("The renderer could not start");
            }
            ImGui_ImplOpenGL3_Shutdown();
        }
        ImGui::DestroyContext();
    }
    CloseWindow(window);
    engine::Audio::UseDevice(std::make_unique<engine::NullAudioDevice>());  // SDL's audio goes with SDL_Quit
    SDL_Quit();
    return exitCode;
}

}  // namespace frontend
