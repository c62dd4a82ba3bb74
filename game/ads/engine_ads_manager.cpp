/*
 * Wraps the engine's ad service behind two show calls. Each first makes sure the service is
 * initialised, then shows an advert if one is ready; a call made too early shows nothing and does
 * not wait. Only the rewarded call passes a result handler, and only a finished video goes on to
 * raise the reward through Adman.
 */
#include "game/ads/engine_ads_manager.h"

#include "engine/log.h"
#include "game/ads/adman.h"
#include "platform/ads/simulated_networks.h"

namespace game {

using platform::EngineAdService;

void EngineAdsManager::OnCreate() {
    if (gameId.empty()) gameId = platform::SimulatedNetworks::Settings().engineAdsGameId;
}

void EngineAdsManager::Initialize() { EngineAdService::Initialize(gameId, testMode); }

void EngineAdsManager::EnsureInitialized() {
    // A service already running is left alone, so either show call can come first and do the
    // set-up.
    if (!EngineAdService::IsInitialized()) Initialize();
}

bool EngineAdsManager::IsInterstitialReady() const { return EngineAdService::IsReady(); }

bool EngineAdsManager::IsRewardedReady() const { return EngineAdService::IsReady(REWARDED_PLACEMENT); }

void EngineAdsManager::ShowSimpleAd() {
    engine::Log::Info("Simple ADs");
    EnsureInitialized();
    if (IsInterstitialReady()) EngineAdService::Show("", nullptr);
}

void EngineAdsManager::ShowRewardedAd() {
    engine::Log::Info("Rewarded ADs");
    EnsureInitialized();
    if (IsRewardedReady()) EngineAdService::Show(REWARDED_PLACEMENT, &EngineAdsManager::HandleShowResult);
}

void EngineAdsManager::HandleShowResult(platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Failed:
            engine::Log::Error("The ad failed to be shown.");
            return;
        case platform::ShowResult::Skipped:
            engine::Log::Info("The ad was skipped before reaching the end.");
            return;
        case platform::ShowResult::Finished:
            engine::Log::Info("The ad was successfully shown.");
            Adman::CastGetReward();
            return;
    }
}

}  // namespace game
