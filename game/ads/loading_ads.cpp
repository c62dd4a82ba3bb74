/*
 * Puts up a native alert and a panel when Adman reports an advert loading, and takes both down
 * when it reports one loaded. The two events are heard only while this object is enabled; the
 * panel is a child, so hiding it leaves the listener running.
 */
#include "game/ads/loading_ads.h"

#include "engine/scene_object.h"
#include "game/ads/adman.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "platform/ads/native_alert.h"

namespace game {

void LoadingAds::OnCreate() {
    const auto& children = Object().Children();
    if (!children.empty()) loadingPanel = children.front();
}

void LoadingAds::OnEnable() {
    Adman::OnLoadingAd.Add<&LoadingAds::LoadingPanelShow>(this);
    Adman::OnAdLoaded.Add<&LoadingAds::LoadingPanelHide>(this);
}

void LoadingAds::OnDisable() {
    Adman::OnLoadingAd.Remove<&LoadingAds::LoadingPanelShow>(this);
    Adman::OnAdLoaded.Remove<&LoadingAds::LoadingPanelHide>(this);
}

void LoadingAds::LoadingPanelShow() {
    platform::NativeAlert::Show(SentencesReader::Sentence(SentenceId::ADS_LOADING_TITLE),
                                SentencesReader::Sentence(SentenceId::ADS_LOADING_MESSAGE));
    // Read after Show, so the count includes this alert. If it went from 3 to 4, 4 is kept, and a
    // count of 5 at hiding time means a newer alert is up.
    alertShown_ = platform::NativeAlert::ShownCount();
    if (loadingPanel != nullptr) loadingPanel->SetActive(true);
}

void LoadingAds::LoadingPanelHide() {
    // Only our own alert, still open: a newer one (another screen's question) stays for the player.
    if (platform::NativeAlert::IsShowing() && platform::NativeAlert::ShownCount() == alertShown_)
        platform::NativeAlert::Answer(0);
    alertShown_ = 0;
    if (loadingPanel != nullptr) loadingPanel->SetActive(false);
}

}  // namespace game
