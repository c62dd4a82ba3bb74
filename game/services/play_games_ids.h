#pragma once
// The service-side identifiers of the achievements and the leaderboard. The game reports by its own
// names ("firstcar", "stars", ...) and the services configuration maps those names to these ids, so no
// code reads them. The local stand-in has no console to issue ids, so they are our own readable ones.

namespace game::PlayGamesIds {

inline constexpr const char* achievement_release_the_vondrel = "racer.achievement_release_the_vondrel";
inline constexpr const char* achievement_bigger_garage = "racer.achievement_bigger_garage";
inline constexpr const char* achievement_stars_collector = "racer.achievement_stars_collector";
inline constexpr const char* achievement_traveler = "racer.achievement_traveler";
inline constexpr const char* achievement_a_great_future_ahead = "racer.achievement_a_great_future_ahead";
inline constexpr const char* leaderboard_stars = "racer.leaderboard_stars";

}  // namespace game::PlayGamesIds
