/*
 * Keeps no copy of the setting: a press flips the value held by TimeTrial, then the sprite and
 * caption are both redrawn from it, so they cannot disagree with it or with each other.
 */
#include "game/ui/ghost_switch.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/race/time_trial.h"
#include "game/settings/settings_setter.h"

namespace game {

void GhostSwitch::OnStart() {
    // The click comes from a Button on the same object as the image; without one the switch is
    // drawn but not pressable.
    if (button != nullptr)
        if (auto* press = button->Object().GetComponent<engine::Button>())
            press->OnClick.Add<&GhostSwitch::Flip>(this);
    Show();
}

void GhostSwitch::Flip() {
    TimeTrial::SetShowGhost(!TimeTrial::ShowGhost());
    Show();
}

void GhostSwitch::Show() {
    const bool on = TimeTrial::ShowGhost();
    if (button != nullptr) button->sprite = on ? SettingsSetter::ON_SPRITE : SettingsSetter::OFF_SPRITE;
    if (caption != nullptr)
        caption->text = SentencesReader::Sentence(on ? SentenceId::SWITCH_ON : SentenceId::SWITCH_OFF);
}

}  // namespace game
