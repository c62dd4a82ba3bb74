#pragma once
// A car template (resources/PlayerVehicles/<Key>.json) checked against what the car model can drive
// before it is built into a race: a body of sane mass, two axles of sane wheels and springs, curves of a
// bounded number of finite keys and a top speed a race can finish with, a bounded tree of objects. Fields
// left out or mistyped are not its business: the template reader keeps their defaults.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game::CarTemplateCheck {

// What makes the template unusable ("ArcadeCar.axles[1].radius is 40, outside 0.1 to 1.5"), or empty.
std::string Problem(const nlohmann::json& description);

}  // namespace game::CarTemplateCheck
