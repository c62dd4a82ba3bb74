#pragma once
// Registers the vehicle components with the template reader, so car templates
// (resources/PlayerVehicles/<key>.json) can describe a whole car:
//   {"type": "ArcadeCar", "controllable": false, "centerOfMass": [0, -0.25, 0.1],
//    "accelerationCurve": [[0, 0], [3, 70], [9, 125]],         (points: smooth, never overshooting)
//    "steerAngleLimit": {"linear": [0, 35, 100, 5]},           (or {"ease": [...]}, or
//    "downForceCurve": {"keys": [[0, 0, 0, 0.5], ...]},         explicit time/value/in/out keys)
//    "axles": [{"width": 1.5, "offset": [1.3, 0.1], "radius": 0.33, "isPowered": true, ...}, {...}],
//    "wheelVisuals": ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]}
//   {"type": "MeshRenderer", "shape": "carBody" | "cockpit" | "wheel" | "box", "size": [w, h, l],
//    "style": "coupe" (body and cockpit: see CarMesh::StyleNamed), "width": 0.7,
//    "color": "#d23c3c", "rimColor": "#c0c0c0", "emission": 1.0, "castsShadow": true}
// Also the screen components ControlSelection ("blue"/"red" sprites), SensitivityController and
// InputInfo (their panels, buttons and sliders are linked by the screen builder), and CircuitWay.
// The rigid body and colliders come from engine::RegisterPhysicsComponents, which this calls too.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Curve;
}

namespace game {

void RegisterVehicleComponents();

// Reads a curve setting in any of the forms above; a missing or damaged one keeps `curve` (and is logged).
void ReadCurve(const nlohmann::json& settings, const char* key, engine::Curve& curve);

}  // namespace game
