/*
 * Checks the closed route that a circuit makes from the child nodes of its object. Each test
 * builds the same square with sides of 100 in a scene of its own, then asks for positions or
 * directions at distances along the lap. Four sides give a lap of 400, so 0, 100, 200 and 300 fall
 * on the nodes.
 */
#include "game/race/waypoint_circuit.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "race/race_fixture.h"

namespace {

using engine::Vector3;

class WaypointCircuitTest : public racetest::RaceWorld {
protected:
    game::WaypointCircuit& Square(engine::Scene& scene) {
        engine::Scene::Batch batch(scene);
        engine::SceneObject& path = scene.CreateObject("Path");
        const Vector3 corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
        // The nodes become children of Path before the component is added, and their order here is
        // the order of the route.
        for (const Vector3& c : corners) scene.CreateObject("Node", &path).GetTransform().localPosition = c;
        return path.AddComponent<game::WaypointCircuit>();
    }
};

TEST_F(WaypointCircuitTest, ClosedRouteThroughTheNodes) {
    engine::Scene scene("test");
    game::WaypointCircuit& circuit = Square(scene);
    ASSERT_EQ(circuit.numPoints, 4);
    // Four points need five distances, 0, 100, 200, 300 and 400; the last closes the loop at the
    // first node and equals Length.
    ASSERT_EQ(circuit.distances.size(), 5u);
    EXPECT_FLOAT_EQ(circuit.Length, 400.0f);
    EXPECT_FLOAT_EQ(circuit.distances[2], 200.0f);
    EXPECT_FLOAT_EQ(circuit.distances[4], 400.0f);
    // The curve passes through every node, the closing segment included.
    const Vector3 expected[] = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = circuit.GetRoutePosition(100.0f * static_cast<float>(i));
        EXPECT_NEAR(Vector3::Distance(p, expected[i]), 0.0f, 1e-3f) << i;
    }
    // 350 is halfway along the closing side, where a straight line would give x 0 and z 50; the
    // wide bounds leave room for the curve's bulge.
    const Vector3 closing = circuit.GetRoutePosition(350.0f);
    EXPECT_NEAR(closing.x, 0.0f, 15.0f);  // on the way from the last node back to the first
    EXPECT_GT(closing.z, 20.0f);
    EXPECT_LT(closing.z, 80.0f);
}

TEST_F(WaypointCircuitTest, DistancesWrapAroundTheLap) {
    engine::Scene scene("test");
    game::WaypointCircuit& circuit = Square(scene);
    for (float d : {37.0f, 150.0f, 333.0f}) {
        EXPECT_NEAR(Vector3::Distance(circuit.GetRoutePosition(d), circuit.GetRoutePosition(d + 400.0f)),
                    0.0f, 1e-2f);
        // Negative distances wrap too: 37 - 800 is -763, two laps before 37.
        EXPECT_NEAR(Vector3::Distance(circuit.GetRoutePosition(d), circuit.GetRoutePosition(d - 800.0f)),
                    0.0f, 1e-2f);
    }
}

TEST_F(WaypointCircuitTest, RoutePointFacesAlongTheRoute) {
    engine::Scene scene("test");
    game::WaypointCircuit& circuit = Square(scene);
    // 50 and 250 are the middles of the first and third sides, well away from the corners where
    // the direction turns.
    const game::RoutePoint first = circuit.GetRoutePoint(50.0f);
    EXPECT_NEAR(first.direction.Magnitude(), 1.0f, 1e-4f);
    EXPECT_GT(first.direction.x, 0.9f);  // first edge runs along +x
    const game::RoutePoint third = circuit.GetRoutePoint(250.0f);
    EXPECT_LT(third.direction.x, -0.9f);  // third edge runs back along -x
}

}  // namespace
