#pragma once
// A message panel: shows `MsgPanel` with the text of every MsgManager notice (SendMsg, and the level-up
// message SendLevelUpMsg) while it is enabled.

#include <string>

#include "engine/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MsgSetter : public engine::Component {
public:
    engine::SceneObject* MsgPanel = nullptr;
    engine::Text* msg = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowMsg(const std::string& text);
};

}  // namespace game
