#include "game/progression/car_selection.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"

namespace game {
namespace {
constexpr engine::Color DOT_ON{255 / 255.0f, 255 / 255.0f, 35 / 255.0f, 1.0f};
constexpr engine::Color DOT_OFF{27 / 255.0f, 27 / 255.0f, 27 / 255.0f, 1.0f};
}  // namespace

void CarSelection::OnCreate() { instance = this; }

void CarSelection::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CarSelection::OnEnable() {
    OnChangeCar.Add<&CarSelection::ChangeCar>(this);
    ReturnToSelectedCar();
}

// Closing puts the browser back on the selected car too: the upgrades read its car while the garage is
// closed, and must not read one the player only browsed to. Nothing is redrawn for a closed browser; its
// opening does that.
void CarSelection::OnDisable() {
    OnChangeCar.Remove<&CarSelection::ChangeCar>(this);
    if (const ItemInfo* selected = GuiManager::GetSelectedItem()) currentIndex_ = GetIdexByItem(*selected);
}

void CarSelection::ReturnToSelectedCar() {
    if (const ItemInfo* selected = GuiManager::GetSelectedItem()) SetCurrentIndex(GetIdexByItem(*selected));
    NotifyChangeCar();
}

void CarSelection::SetCurrentIndex(int value) {
    const int count = static_cast<int>(cars.size());
    if (value < 0) value = count - 1;
    if (value >= count) value = 0;
    if (value == currentIndex_) return;
    currentIndex_ = value;
    NotifyChangeCar();
}

void CarSelection::Left() { SetCurrentIndex(currentIndex_ - 1); }
void CarSelection::Right() { SetCurrentIndex(currentIndex_ + 1); }

void CarSelection::Select() {
    const ItemInfo* car = GetCurrentItem();
    if (car == nullptr) return;
    car->SelectItem();
    ChangeCar();  // the select button goes once its car is the selected one
}

engine::SceneObject* CarSelection::CurrentCarObject() const {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(cars.size())) return nullptr;
    return cars[static_cast<std::size_t>(currentIndex_)];
}

ItemInfo* CarSelection::GetCurrentItem() const { return GetItemByIndex(currentIndex_); }

ItemInfo* CarSelection::GetItemByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(cars.size()) ||
        cars[static_cast<std::size_t>(index)] == nullptr)
        return nullptr;
    const std::string& name = cars[static_cast<std::size_t>(index)]->name;
    for (const auto& item : GuiManager::Items())
        if (item->key == name) return item.get();
    return nullptr;
}

int CarSelection::GetIdexByItem(const ItemInfo& item) const {
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (cars[i] != nullptr && cars[i]->name == item.key) return static_cast<int>(i);
    return 0;
}

void CarSelection::ChangeCar() {
    ShowCurrentCar(currentIndex_);
    const ItemInfo* car = GetCurrentItem();
    const engine::SceneObject* shown = CurrentCarObject();
    if (selectButton == nullptr || car == nullptr || shown == nullptr) return;
    if (!car->IsUnlocked()) {
        selectButton->Object().SetActive(false);
        return;
    }
    // Told by the car's own selected flag: "CurrentCar" holds an id (never the model's name, the key) and
    // is not stored at all before the first selection, when the starting car is already the selected one.
    selectButton->Object().SetActive(!car->IsSelected());
}

void CarSelection::ShowCurrentCar(int index) {
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (cars[i] != nullptr) cars[i]->SetActive(static_cast<int>(i) == index);
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (balls[i] != nullptr) balls[i]->color = static_cast<int>(i) == index ? DOT_ON : DOT_OFF;
}

}  // namespace game
