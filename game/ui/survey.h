#pragma once
// A one-question survey on the results of a quick race, when the survey is switched on
// ("RemoteSurveyActive" in the save store; the game only reads it). It takes the place of the results'
// own end panel until the player answers, is answered at most once per race scene, and thanks the
// player for three seconds. A race that earned no star also shows a word of advice.

#include <string>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class Survey : public engine::Component {
public:
    static constexpr const char* ACTIVE_KEY = "RemoteSurveyActive";
    static constexpr const char* ANSWERED_KEY_PREFIX = "Survey_";
    static constexpr float THANKS_SECONDS = 3.0f;

    engine::SceneObject* endPanel = nullptr;
    engine::SceneObject* surveyPanel = nullptr;
    engine::SceneObject* thanksPanel = nullptr;
    engine::SceneObject* advicePanel = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void SendSurveyAnswer(const std::string& answer);
    void RaceEnded(int stars);

private:
    void SetStandardState();
    static std::string SceneKey();
};

}  // namespace game
