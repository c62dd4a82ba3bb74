/*
 * Registers a builder for each of three component types with the template reader. A builder adds
 * the component first, then runs each field through its setter, passing the getter's current value
 * as the fallback, so defaults stay in the component classes.
 */
#include "engine/physics/physics_components.h"

#include <nlohmann/json.hpp>

#include "engine/object_template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene_object.h"

namespace engine {

void RegisterPhysicsComponents() {
    using namespace Templates;
    RegisterComponent("RigidBody", [](SceneObject& object, const nlohmann::json& s) {
        auto& body = object.AddComponent<RigidBody>();
        body.SetMass(ReadFloat(s, "mass", body.Mass()));
        // A rate per second: the world turns 0.05 into a Bullet damping of 1 - exp(-0.05), about
        // 0.049.
        body.SetDrag(ReadFloat(s, "drag", body.Drag()));
        body.SetAngularDrag(ReadFloat(s, "angularDrag", body.AngularDrag()));
        body.SetCenterOfMass(ReadVector3(s, "centerOfMass", body.CenterOfMass()));
        body.SetFriction(ReadFloat(s, "friction", body.Friction()));
        body.SetInertiaScale(ReadVector3(s, "inertiaScale", body.InertiaScale()));
        body.SetKinematic(ReadBool(s, "isKinematic", body.IsKinematic()));
        body.SetUseGravity(ReadBool(s, "useGravity", body.UseGravity()));
        body.SetSideContactsAtCentreHeight(
            ReadBool(s, "sideContactsAtCentreHeight", body.SideContactsAtCentreHeight()));
    });
    RegisterComponent("BoxCollider", [](SceneObject& object, const nlohmann::json& s) {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetCenter(ReadVector3(s, "center", box.Center()));
        box.SetSize(ReadVector3(s, "size", box.Size()));
        // Below a RigidBody this decides how the world holds the box: solid ones join the body's
        // compound, triggers ride along as separate objects.
        box.SetTrigger(ReadBool(s, "isTrigger", box.IsTrigger()));
    });
    RegisterComponent("SphereCollider", [](SceneObject& object, const nlohmann::json& s) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetCenter(ReadVector3(s, "center", sphere.Center()));
        // The world multiplies this by the largest absolute scale axis: 0.5 under scale (1, 3, 2)
        // becomes 1.5.
        sphere.SetRadius(ReadFloat(s, "radius", sphere.Radius()));
        sphere.SetTrigger(ReadBool(s, "isTrigger", sphere.IsTrigger()));
    });
}

}  // namespace engine
