/*
 * Shows the notes of the running version after a delay, unless a stored preference marks them as
 * shown. OnEnable and Release both lead to ShowIfNew, which checks the preference and starts
 * ShowLater; the deferred flag decides which of them gets there. The mark is written only after
 * the wait, so a routine stopped before then leaves the notes unmarked.
 */
#include "game/services/on_enable_show_version.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/localisation/sentences_reader.h"

namespace game {
namespace {

constexpr const char* DEFAULT_TITLE = "Version {0} News";

// Only the first placeholder is replaced; a format without one comes back unchanged.
std::string WithVersion(std::string format, const std::string& version) {
    constexpr std::string_view PLACEHOLDER = "{0}";
    if (auto at = format.find(PLACEHOLDER); at != std::string::npos)
        format.replace(at, PLACEHOLDER.size(), version);
    return format;
}

}  // namespace

std::string OnEnableShowVersion::ShownKey() { return SHOWN_KEY_PREFIX + engine::Device::AppVersion(); }

std::string OnEnableShowVersion::Title() const {
    std::string format = titleSentence >= 0 ? SentencesReader::Sentence(titleSentence) : std::string();
    return WithVersion(format.empty() ? DEFAULT_TITLE : format, engine::Device::AppVersion());
}

void OnEnableShowVersion::OnEnable() {
    engine::Log::Debug("Version: {}", engine::Device::AppVersion());
    if (!deferred) ShowIfNew();
}

void OnEnableShowVersion::Release() {
    // A second call does nothing, so it cannot start the routine twice.
    if (!deferred) return;
    deferred = false;
    // If the component is not active, clearing the flag is enough: its next OnEnable calls
    // ShowIfNew.
    if (IsActiveAndEnabled()) ShowIfNew();
}

void OnEnableShowVersion::ShowIfNew() {
    if (engine::Prefs::GetInt(ShownKey()) != 0) return;
    engine::Log::Debug("Version Notes Active in 2 seconds");
    StartRoutine(ShowLater());
}

engine::Routine OnEnableShowVersion::ShowLater() {
    co_await engine::Wait(SHOW_DELAY_SECONDS);
    if (versionTitle != nullptr) versionTitle->text = Title();
    if (versionNotes != nullptr) versionNotes->SetActive(true);
    engine::Prefs::SetInt(ShownKey(), 1);
}

}  // namespace game
