#pragma once
// The garage's car browser: which car model is on show, browsing left and right (wrapping round), the
// select button and the row of dots under the cars. Opening or closing the browser always returns it to
// the selected car.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace engine {
class Button;
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class ItemInfo;

class CarSelection : public engine::Component {
public:
    static inline CarSelection* instance = nullptr;

    engine::Button* selectButton = nullptr;
    // One model object per car, named after the car's key, each carrying that car's VideoPurchase.
    std::vector<engine::SceneObject*> cars;
    // One dot per car, in the order of `cars`.
    std::vector<engine::Image*> balls;

    static inline engine::Event<> OnChangeCar;
    static void NotifyChangeCar() { OnChangeCar.Raise(); }

    int GetCurrentIndex() const { return currentIndex_; }
    // Wraps below 0 to the last car and past the last to the first; raises OnChangeCar on a change.
    void SetCurrentIndex(int value);

    void Left();
    void Right();
    void Select();
    ItemInfo* GetCurrentItem() const;
    ItemInfo* GetItemByIndex(int index) const;
    int GetIdexByItem(const ItemInfo& item) const;
    void ShowCurrentCar(int index);
    // The model object on show (nullptr without cars).
    engine::SceneObject* CurrentCarObject() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChangeCar();
    void ReturnToSelectedCar();

    int currentIndex_ = 0;
};

inline const engine::StaticState::Registrar carSelectionReset("CarSelection", [] {
    CarSelection::instance = nullptr;
    CarSelection::OnChangeCar.Clear();
});

}  // namespace game
