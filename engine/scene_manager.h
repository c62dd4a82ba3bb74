#pragma once
// The build list of scenes (index 0 is the boot scene), a builder per scene, and loading at the end of
// the frame. Objects marked with DontDestroyOnLoad live in a persistent scene that is never unloaded.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

namespace SceneManager {

using Builder = std::function<void(Scene&)>;

// Appends to the build list; the first registered scene gets build index 0.
void Register(const std::string& name, Builder builder);
bool Has(std::string_view name);
int BuildIndex(std::string_view name);  // -1 when unknown
int SceneCount();

// Loads at the end of the current frame (the frame loop calls ApplyPendingLoad). Unknown names are logged.
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
// Loads right away (start-up, tests).
bool LoadSceneNow(std::string_view name);
bool ApplyPendingLoad();
bool LoadPending();

Scene& Active();
bool HasActive();
const std::string& ActiveSceneName();
int ActiveBuildIndex();
// The scene of objects that survive scene loads.
Scene& Persistent();
void DontDestroyOnLoad(SceneObject& root);

// Forgets every scene and registration (between tests).
void Reset();

}  // namespace SceneManager
}  // namespace engine
