/*
 * Finds a scene object by broadcasting its id: each enabled GoFound with that id writes its object
 * into the shared result, which Search reads once the event returns.
 */
#include "game/race/go_finder.h"

namespace game {

engine::SceneObject* GoFinder::Search(const std::string& id) {
    // Listeners only ever set this, so without clearing it an earlier match would be returned.
    isFound = false;
    OnFind.Raise(id);
    return isFound ? found : nullptr;
}

void GoFinder::Reset() {
    isFound = false;
    found = nullptr;
    OnFind.Clear();
}

void GoFound::Find(const std::string& wanted) {
    if (wanted != id) return;
    GoFinder::found = &Object();
    GoFinder::isFound = true;
}

void GoFound::OnEnable() { GoFinder::OnFind.Add<&GoFound::Find>(this); }

void GoFound::OnDisable() { GoFinder::OnFind.Remove<&GoFound::Find>(this); }

}  // namespace game
