#include "content/screen_builder.h"

#include "engine/audio/audio.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/msg_setter.h"
#include "game/localisation/sentences.h"
#include "game/localisation/sentences_reader.h"
#include "game/settings/audio_setter.h"
#include "game/settings/button_sounds.h"
#include "game/ui/msg_timeout.h"

namespace content::Screen {
namespace {

// Bytes a value text holds without growing: the longest score, time, name or message of a race.
constexpr std::size_t VALUE_ROOM = 64;

// Callers here that pass an empty Place call Stretch on the rect right after, which sets its real
// shape.
engine::SceneObject& WithRect(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                              const Place& place) {
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.SetLayer(2);  // UI
    object.AddComponent<engine::UiRect>().Place(place.anchor, place.pivot, place.position, place.size);
    return object;
}

}  // namespace

// Created without a parent, so it is a root of the scene. Its rect gets no Place here, unlike
// those of the widgets beneath it.
engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetLayer(2);
    object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    object.AddComponent<engine::UiRect>();
    return object;
}

engine::SceneObject& Group(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           const Place& place) {
    return WithRect(scene, parent, name, place);
}

engine::Image& Panel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                     const Place& place, engine::Color color, const std::string& sprite) {
    auto& image = WithRect(scene, parent, name, place).AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    // Decoration does not swallow clicks; backdrops and buttons turn this back on.
    image.raycastTarget = false;
    return image;
}

engine::Image& StretchedPanel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                              engine::Color color, float margin) {
    engine::Image& image = Panel(scene, parent, name, {}, color);
    // Replaces the empty Place given to Panel with the same margin on all four sides.
    image.Object().GetComponent<engine::UiRect>()->Stretch(margin, margin, margin, margin);
    return image;
}

engine::Text& Label(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, int sentence,
                    const Place& place, int fontSize, engine::TextAlignment alignment, bool bold,
                    engine::Color color) {
    // Built as a Value first, so a label still has that function's 64 bytes of room when there is
    // no SentencesReader.
    engine::Text& text = Value(scene, parent, name, place, fontSize, alignment, bold, color);
    text.Object().AddComponent<game::Sentences>().idPhrase = sentence;
    // The sentence is filled in when the label first shows (a results panel, in the middle of a race
    // scene): room for it in any language is made now.
    if (const game::SentencesReader* reader = game::SentencesReader::instance)
        text.text.reserve(reader->LongestTranslation(sentence));
    return text;
}

engine::Text& Value(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                    const Place& place, int fontSize, engine::TextAlignment alignment, bool bold,
                    engine::Color color) {
    auto& text = WithRect(scene, parent, name, place).AddComponent<engine::Text>();
    // A value is set while the game runs (a score, a time, a name, a message): room for it is made now.
    text.text.reserve(VALUE_ROOM);
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.bold = bold;
    text.color = color;
    return text;
}

// Unlike TextButton, this adds no click sound and no sentence: the caller writes the words through
// the Text handed out in `caption`, which may be null when the pointer is not wanted.
engine::Button& ValueButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                            const Place& place, engine::Color face, engine::Text** caption, int fontSize) {
    engine::SceneObject& object = WithRect(scene, parent, name, place);
    // Added directly rather than through Panel, which would turn raycastTarget off.
    object.AddComponent<engine::Image>().color = face;
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& text = Value(scene, object, "Caption", {}, fontSize);
    text.Object().GetComponent<engine::UiRect>()->Stretch(12, 6, 12, 6);
    if (caption != nullptr) *caption = &text;
    return button;
}

engine::Button& TextButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           int sentence, const Place& place, engine::Color face, int fontSize) {
    engine::SceneObject& object = WithRect(scene, parent, name, place);
    auto& image = object.AddComponent<engine::Image>();
    image.color = face;
    auto& button = object.AddComponent<engine::Button>();
    ClickSound(button);
    Label(scene, object, "Caption", sentence, {}, fontSize, engine::TextAlignment::MiddleCenter, true)
        .Object()
        .GetComponent<engine::UiRect>()
        ->Stretch(12, 6, 12, 6);
    return button;
}

// Call it once per button: nothing here looks for an earlier source or ButtonSounds. TextButton
// has already called it for the button it returns.
void ClickSound(engine::Button& button) {
    engine::SceneObject& object = button.Object();
    game::AudioSetter::AddSource(object, game::AudioTypes::SFx);
    object.AddComponent<game::ButtonSounds>().btnSound = engine::Audio::LoadClip(CLICK_SOUND);
}

engine::SceneObject& PopUp(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           engine::Vector2 size, engine::SceneObject** root) {
    engine::SceneObject& top = WithRect(scene, parent, name, {});
    top.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    StretchedPanel(scene, top, "Backdrop", Palette::DIM).raycastTarget = true;
    // Opaque: a pop-up may open over another card (this version's news over the tutorial's welcome),
    // whose words would show through.
    engine::Color face = Palette::PANEL_LIGHT;
    face.a = 1.0f;
    // Centred in the room above the advert banner, so the buttons at its foot stay clear of it.
    engine::Image& panel = Panel(scene, top, "Panel", At(CENTRE, {0, -BANNER_ROOM / 2}, size), face);
    panel.raycastTarget = true;
    top.SetActive(false);
    if (root != nullptr) *root = &top;
    return panel.Object();
}

// The holder stays active while the panel inside it is hidden. Both message components sit on the
// holder, so hiding the panel does not switch them off with it. The panel is also its own close
// button: a click on it hides it.
engine::SceneObject& MessagePanel(engine::Scene& scene, engine::SceneObject& parent, const Place& place) {
    engine::SceneObject& holder = Group(scene, parent, "Messages", place);
    engine::Image& panel = StretchedPanel(scene, holder, "MessageCloseButton", Palette::PANEL);
    panel.raycastTarget = true;
    engine::Text& text =
        Value(scene, panel.Object(), "Text", {}, SMALL_TEXT, engine::TextAlignment::MiddleCenter, false);
    text.Object().GetComponent<engine::UiRect>()->Stretch(16, 4, 16, 4);
    CloseOnClick(panel.Object().AddComponent<engine::Button>(), panel.Object());
    holder.AddComponent<game::MsgTimeout>().panel = &panel.Object();
    auto& setter = holder.AddComponent<game::MsgSetter>();
    setter.MsgPanel = &panel.Object();
    setter.msg = &text;
    panel.Object().SetActive(false);
    return holder;
}

// The target may be the button's own object, as in MessagePanel. The handler keeps a plain pointer
// and does not own the target.
void CloseOnClick(engine::Button& button, engine::SceneObject& target) {
    engine::SceneObject* hidden = &target;
    button.OnClick.Add(hidden, [hidden] { hidden->SetActive(false); });
    button.cancel = true;  // what closes a pop-up is what Escape presses
}

}  // namespace content::Screen
