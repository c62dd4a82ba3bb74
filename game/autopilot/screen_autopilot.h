#pragma once
// Presses through the screens for an unattended run (--autoplay): it answers the consent screen (the
// box left ticked), from the menu it launches a quick race, or the season stage `stageId` the way a
// player does (season, stage button, play for one gas; a locked stage or an empty tank fails), waits
// for the race to end, continues from the results pop-up and stops once the menu is back. With
// `watchAds` it takes every video offer on the way instead of declining it: the pole position, and both
// doubling offers twice (which leaves the results for the menu). While the race runs it hands the
// player's car to the computer driver (when `driveForPlayer`), and a player knocked out leaves through
// the race screen's menu button. It lives in the persistent scene so it sees every scene of the trip.
//
// A new player's menu is under the first-run tutorial: the autopilot follows it first as a player does,
// pressing only the button each step leaves uncovered (the tutorial's quick race in the borrowed car is
// then the trip's race when the goal is a quick race). With `shopping` it visits the garage before the
// race and buys, through the garage's buttons, the next car of the catalogue after the one it drives
// that the coins pay for.

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace game {

class DuplicateRewardSetter;
class ItemInfo;

class ScreenAutopilot : public engine::Component {
public:
    enum class Phase {
        WaitingForMenu,
        Tutorial,
        Shopping,
        WatchingPole,
        Launching,
        Racing,
        Results,
        Doubling,
        Returning,
        Done,
        Failed
    };

    // Empty: a quick race.
    std::string stageId;
    // The buttons pressed on the way to a stage.
    static inline constexpr const char* SEASON_BUTTON = "SeasonButton";
    static inline constexpr const char* STAGE_BUTTON_PREFIX = "StageButton_";
    static inline constexpr const char* PLAY_STAGE_BUTTON = "PlayStageButton";
    // Seconds of game time each screen stays up before the autopilot presses on, as a player would.
    float pressDelay = 1.0f;
    bool driveForPlayer = true;
    bool watchAds = false;
    bool shopping = false;
    // A tutorial or garage step with nothing to press for this long failed.
    static inline constexpr double MENU_STEP_TIMEOUT_SECONDS = 20.0;
    // An offer whose video has not started by then is given up (no fill); game time stops while one plays.
    static inline constexpr double VIDEO_TIMEOUT_SECONDS = 30.0;
    // A launch that has not left the menu by then failed (the loading overlay takes half a second).
    static inline constexpr double LAUNCH_TIMEOUT_SECONDS = 5.0;

    Phase phase = Phase::WaitingForMenu;
    std::string failure;
    // What the race gave: finishing position and stars (from the end of the race), and the coins and
    // experience the trip added to the wallet (season pay-outs and quick-race rewards alike).
    int position = 0;
    int stars = 0;
    int coinsGained = 0;
    int pxGained = 0;
    // What the doubling videos added on top (watchAds).
    int doubledCoins = 0;
    int doubledPx = 0;
    // The player's race: knocked out rather than finished, and the time raced (seconds).
    bool knockedOut = false;
    float raceTime = 0.0f;
    // The car raced (its name), and the one the garage sold before the race (empty: none).
    std::string car;
    std::string bought;

    // The car `shopping` saves up for: the first after the one driven, in catalogue order, not owned and
    // sold for coins; nullptr when there is none.
    static const ItemInfo* NextCarToBuy();
    // Ready for another trip from the menu, towards `stage` (empty: a quick race).
    void Restart(const std::string& stage);

    bool Finished() const { return phase == Phase::Done || phase == Phase::Failed; }
    // All the experience ever earned, levels included: what the level and the experience stand for.
    static int TotalExperience(int level, int px);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    static bool InMenu();
    static void AnswerConsent();
    // From the menu, once the tutorial is done: the garage when shopping, else the race.
    void LeaveMenu();
    void Launch();
    // The pole offer its opener put up is answered and the race launched.
    void RaceFromPoleOffer(engine::Scene& menu, const char* opener);
    void FollowTutorial();
    void Shop();
    // Presses the button of that name a pointer could reach now; false when none can be.
    bool PressReachable(const char* name);
    // Closes the news or rating pop-up that a player would close first; true when one was.
    bool CloseInterruption();
    bool MenuStepDue();
    void MenuStepDone();
    void WatchPoleVideo();
    void StartDoubling();
    void WatchDoublingVideos();
    bool LaunchStage(engine::Scene& menu);
    bool AnswerPoleOffer(engine::Scene& menu, const char* opener);
    void Fail(std::string why);
    void RaceEnded(int pos, int starsEarned);
    void ContinueFromResults();
    void WatchRace();
    void ReadPlayerRace();
    void LeaveRace();

    std::string sceneSeen_;
    double sceneSince_ = 0.0;
    double resultsSince_ = 0.0;
    double launchedAt_ = 0.0;
    int coinsBefore_ = 0;
    int pxBefore_ = 0;
    int coinsAtResults_ = 0;
    int pxAtResults_ = 0;
    double videoAskedAt_ = 0.0;
    bool handedOver_ = false;
    bool tutorialRaced_ = false;
    bool shopDone_ = false;
    double lastMenuStep_ = 0.0;
    double menuStepSince_ = 0.0;
    std::vector<DuplicateRewardSetter*> offers_;
    std::vector<engine::Button*> buttons_;
};

}  // namespace game
