#include "engine/ui/ui_focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_order.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// A widget off to the side of the direction counts this many times its sideways distance: the one
// straight below is the next one down even when a button to the side is a little nearer.
constexpr float SIDEWAYS_WEIGHT = 2.0f;
// Pixels: a widget must lie at least this far in the direction asked to be a step that way.
constexpr float MIN_STEP = 1.0f;
// A focused slider takes Left and Right itself, a tenth of its range a press.
constexpr float SLIDER_STEP = 0.1f;

Vector2 CentreOf(const Selectable& widget) {
    const UiRect* rect = widget.Object().GetComponent<UiRect>();
    return rect != nullptr ? rect->ScreenRect().Center() : Vector2{};
}

void Collect(const SceneObject& object, std::vector<Selectable*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (Selectable* widget = object.GetComponent<Selectable>();
        widget != nullptr && widget->IsInteractable() && object.GetComponent<UiRect>() != nullptr)
        out.push_back(widget);
    for (const SceneObject* child : object.Children()) Collect(*child, out);
}

// How far `to` is from `from` going in `direction`; negative when it is not that way at all.
float StepCost(Vector2 from, Vector2 to, UiFocusNavigator::Direction direction) {
    const Vector2 d = to - from;
    float ahead = 0.0f, sideways = 0.0f;
    switch (direction) {
        case UiFocusNavigator::Direction::Up:
            ahead = -d.y, sideways = d.x;
            break;
        case UiFocusNavigator::Direction::Down:
            ahead = d.y, sideways = d.x;
            break;
        case UiFocusNavigator::Direction::Left:
            ahead = -d.x, sideways = d.y;
            break;
        case UiFocusNavigator::Direction::Right:
            ahead = d.x, sideways = d.y;
            break;
    }
    if (ahead < MIN_STEP) return -1.0f;
    return ahead + SIDEWAYS_WEIGHT * std::fabs(sideways);
}

bool KeyDown(KeyCode key) {
    if (!Input::GetKeyDown(key)) return false;
    Input::UseKeyDown(key);
    return true;
}

}  // namespace

void UiFocusNavigator::Refresh(const Scene* active, const Scene& persistent) {
    if (Input::PointerPressed()) shown_ = false;
    UiDrawOrder::ScreenCanvases(active, persistent, canvases_, scratch_);
    previous_.swap(candidates_);
    candidates_.clear();
    for (const Canvas* canvas : canvases_) Collect(canvas->Object(), candidates_);
    // Only what a press on its middle would reach: widgets under a pop-up's backdrop, or covered by
    // another screen, drop out.
    std::erase_if(candidates_, [&](Selectable* widget) {
        return UiHitTest::FindOnScreen(active, persistent, CentreOf(*widget)) != widget;
    });
    if (Selectable* arrived = ArrivedFocusFirst())
        focused_ = arrived;
    else if (!IsCandidate(focused_))
        focused_ = FirstInReadingOrder();
}

// A card or pop-up that opens over a screen brings its own first widget: the focus goes there, even from
// a widget still reachable beside it, so the keys answer what the player has just been shown.
Selectable* UiFocusNavigator::ArrivedFocusFirst() const {
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it)
        if ((*it)->focusFirst && std::find(previous_.begin(), previous_.end(), *it) == previous_.end())
            return *it;
    return nullptr;
}

bool UiFocusNavigator::IsCandidate(const Selectable* widget) const {
    return widget != nullptr &&
           std::find(candidates_.begin(), candidates_.end(), widget) != candidates_.end();
}

Selectable* UiFocusNavigator::FirstInReadingOrder() const {
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it)
        if ((*it)->focusFirst) return *it;
    Selectable* first = nullptr;
    Vector2 best;
    for (Selectable* widget : candidates_) {
        const Vector2 c = CentreOf(*widget);
        if (first == nullptr || c.y < best.y - MIN_STEP ||
            (std::fabs(c.y - best.y) <= MIN_STEP && c.x < best.x)) {
            first = widget;
            best = c;
        }
    }
    return first;
}

void UiFocusNavigator::HandleKeys() {
    constexpr struct {
        KeyCode key;
        Direction direction;
    } ARROWS[] = {{KeyCode::Up, Direction::Up},
                  {KeyCode::Down, Direction::Down},
                  {KeyCode::Left, Direction::Left},
                  {KeyCode::Right, Direction::Right}};
    for (const auto& arrow : ARROWS)
        if (focused_ != nullptr && KeyDown(arrow.key) && !Reveal() && !Nudge(arrow.direction))
            Move(arrow.direction);
    if (focused_ != nullptr && KeyDown(KeyCode::Return) && (!Reveal() || focused_->firstReturnPresses))
        Press();
    // Escape, or a gamepad's B (which reaches the game as Backspace).
    for (KeyCode back : {KeyCode::Escape, KeyCode::Backspace})
        if (Input::GetKeyDown(back) && Back()) Input::UseKeyDown(back);
}

bool UiFocusNavigator::Reveal() {
    if (shown_) return false;
    shown_ = true;
    return true;
}

bool UiFocusNavigator::Nudge(Direction direction) {
    auto* slider = dynamic_cast<Slider*>(focused_);
    if (slider == nullptr || direction == Direction::Up || direction == Direction::Down) return false;
    const float step = direction == Direction::Right ? SLIDER_STEP : -SLIDER_STEP;
    slider->SetNormalizedValue(std::clamp(slider->NormalizedValue() + step, 0.0f, 1.0f));
    return true;
}

bool UiFocusNavigator::Move(Direction direction) {
    if (focused_ == nullptr) return false;
    const Vector2 from = CentreOf(*focused_);
    Selectable* next = nullptr;
    float bestCost = 0.0f;
    for (Selectable* widget : candidates_) {
        if (widget == focused_) continue;
        const float cost = StepCost(from, CentreOf(*widget), direction);
        if (cost >= 0.0f && (next == nullptr || cost < bestCost)) {
            next = widget;
            bestCost = cost;
        }
    }
    if (next == nullptr) return false;
    focused_ = next;
    shown_ = true;
    return true;
}

// The key stands in for a finger on the widget's middle, down and then up over it: whatever listens for
// the pointer going down (a row of rating stars setting the pressed star's neighbours) hears it before
// the click, as it does for a tap.
bool UiFocusNavigator::Press() {
    if (focused_ == nullptr) return false;
    shown_ = true;
    const bool pressable =
        dynamic_cast<Button*>(focused_) != nullptr || dynamic_cast<Toggle*>(focused_) != nullptr;
    if (!pressable) return false;
    Selectable& widget = *focused_;
    const Vector2 middle = CentreOf(widget);
    widget.PointerDown(middle);
    const bool taken = widget.pressed;
    widget.PointerUp(middle, true);
    return taken;
}

bool UiFocusNavigator::Back() {
    // The last in drawing order is the one on top.
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it)
        if (auto* button = dynamic_cast<Button*>(*it); button != nullptr && button->cancel)
            return button->Click();
    return false;
}

void UiFocusNavigator::Clear() {
    candidates_.clear();
    previous_.clear();
    focused_ = nullptr;
    shown_ = false;
}

}  // namespace engine
