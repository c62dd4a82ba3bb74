#include "game/ui/sign_in_label.h"

#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/services/game_services_manager.h"

namespace game {

void SignInLabel::OnEnable() { Show(GameServicesManager::IsInitialized()); }

// Signing in and out finish later and from other buttons; the caption follows.
void SignInLabel::OnFrame() {
    const bool signedIn = GameServicesManager::IsInitialized();
    if (signedIn != signedIn_) Show(signedIn);
}

void SignInLabel::Show(bool signedIn) {
    signedIn_ = signedIn;
    if (text != nullptr)
        text->text =
            SentencesReader::Sentence(signedIn ? SentenceId::OPTIONS_SIGN_OUT : SentenceId::OPTIONS_SIGN_IN);
}

}  // namespace game
