#pragma once
// The values that one player action changes (a car bought: the coins and the car's lock; a stage won:
// the pay-out, the level, the stars and the stages it opens), gathered and then saved as one group, so
// that a kill at any moment leaves all of them old or all of them new. The game saves on its main thread
// only, so one group is gathered at a time; its storage is kept from one group to the next, so a race's
// pay-out at the finish builds no string once the first one has.

#include <cstddef>
#include <string_view>

namespace game {

class SaveGroup {
public:
    SaveGroup();
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

    // A key added twice keeps the last value. A key that is not a plain name fails the whole group.
    void Add(std::string_view key, int value);
    void Add(std::string_view key, bool value);
    void Add(std::string_view key, std::string_view value);
    // Without it a string literal would pick the bool form.
    void Add(std::string_view key, const char* value) { Add(key, std::string_view(value)); }
    bool Empty() const { return count_ == 0; }

    // Saves every value added (see SerializationManager::Commit). False when nothing was saved.
    bool Commit();

private:
    void Put(std::string_view key, std::string_view text);

    std::size_t count_ = 0;
    bool refused_ = false;
};

}  // namespace game
