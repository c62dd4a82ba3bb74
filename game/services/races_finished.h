#pragma once
// How many races the player has driven to the results on this device, kept in the preference store.
// The first few are for learning the game: the menus hold back the interstitials and the rating offer
// until a new player has had them (a race left from the pause menu is not counted). The place of the very
// first race is kept too: the tutorial's words after it follow how it went.

namespace game {

class RacesFinished {
public:
    static constexpr const char* KEY = "RacesFinished";
    static constexpr const char* FIRST_PLACE_KEY = "FirstRacePlace";
    // Three races: the tutorial's and two of the player's own choosing, about five minutes of play.
    static constexpr int NEW_PLAYER_RACES = 3;
    static constexpr int MAX_COUNT = 1'000'000'000;

    static int Count();
    // A race reached its results, the player in `place`.
    static void Add(int place);
    // The player's place in their first race; 0 when not known (a save from before it was kept).
    static int FirstPlace();
    // Still within the first NEW_PLAYER_RACES races, the one just finished included.
    static bool NewPlayer() { return Count() <= NEW_PLAYER_RACES; }
};

}  // namespace game
