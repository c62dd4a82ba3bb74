#pragma once
// Fills the text widget on its object with one sentence of the translation table, in the selected
// language, as soon as the table is ready. Set once: it does not follow later language changes.
// Routines only run on active objects, so a label on a hidden pop-up is filled when first shown.

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

class Sentences : public engine::Component {
public:
    bool work = true;
    int idPhrase = 0;

    void OnEnable() override;

private:
    engine::Routine FillWhenReady();
    bool filled_ = false;
};

}  // namespace game
