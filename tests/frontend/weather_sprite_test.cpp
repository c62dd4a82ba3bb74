// The quads falling weather is drawn as: which particles get one, and the shapes of flakes and drops.

#include "frontend/weather_sprite.h"

#include <gtest/gtest.h>

#include "game/race/weather_particles.h"

namespace {

using engine::Vector3;
using frontend::SpriteQuad;
using frontend::SpriteView;
using frontend::WeatherShape;
using frontend::WeatherSprite;

// A camera at 1.2 m looking down +z, the fog hiding everything past 100 m.
const SpriteView CAMERA{{0, 1.2f, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 100.0f};

const Vector3 FLAKE_SIZE{0.12f, 0.12f, 0.12f}, DROP_SIZE{0.025f, 0.8f, 0.025f};

WeatherShape ShapeOf(Vector3 size, float fallSpeed, Vector3 wind) {
    game::WeatherParticles weather;
    weather.size = size;
    weather.fallSpeed = fallSpeed;
    weather.wind = wind;
    return frontend::ShapeOf(weather);
}

TEST(WeatherSpriteTest, OnlyParticlesInViewAndClearOfTheLensAreDrawnAndTheNearOnesFadeIn) {
    const WeatherShape flake = ShapeOf(FLAKE_SIZE, 2.2f, {});
    struct Case {
        Vector3 offset;  // from the eye
        bool drawn;
        float minAlpha, maxAlpha;
    };
    const Case cases[] = {
        {{0, 0, 0.3f}, false, 0, 0},            // on the lens: it would fill the screen
        {{0.4f, 0, 1.0f}, false, 0, 0},         // still too close
        {{0, 0.5f, 3.0f}, true, 0.05f, 0.95f},  // fading in
        {{2, -1, 12}, true, 1, 1},
        {{0, 0, -12}, false, 0, 0},  // behind the camera
        {{40, 0, 0}, false, 0, 0},   // level with the lens, out to the side
        {{0, 0, 120}, false, 0, 0},  // lost in the fog
    };
    for (const Case& c : cases) {
        SpriteQuad quad;
        const bool drawn = WeatherSprite(CAMERA.eye + c.offset, flake, CAMERA, quad);
        EXPECT_EQ(drawn, c.drawn) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        if (!drawn || !c.drawn) continue;
        EXPECT_GE(quad.alpha, c.minAlpha);
        EXPECT_LE(quad.alpha, c.maxAlpha);
    }
    EXPECT_LT(frontend::NearFade(2.0f), frontend::NearFade(3.0f)) << "the nearer, the fainter";
}

TEST(WeatherSpriteTest, AFlakeIsASquareFacingTheCameraAroundItsPlace) {
    const WeatherShape flake = ShapeOf(FLAKE_SIZE, 2.2f, {});
    EXPECT_FALSE(flake.streak);
    const Vector3 at{1, 2, 10};
    SpriteQuad quad;
    ASSERT_TRUE(WeatherSprite(at, flake, CAMERA, quad));
    const Vector3 across = quad.corners[1] - quad.corners[0], upward = quad.corners[3] - quad.corners[0];
    EXPECT_NEAR(Vector3::Dot(across, CAMERA.forward), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(upward, CAMERA.forward), 0.0f, 1e-5f);
    EXPECT_NEAR(across.Magnitude(), upward.Magnitude(), 1e-5f);
    // Its soft round edge fades out, so the square is a little wider than the flake.
    EXPECT_GT(across.Magnitude(), FLAKE_SIZE.x);
    EXPECT_LT(across.Magnitude(), FLAKE_SIZE.x * 2.5f);
    const Vector3 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
    EXPECT_NEAR(Vector3::Distance(centre, at), 0.0f, 1e-5f);
}

TEST(WeatherSpriteTest, ADropIsAThinStreakAlongItsFallFacingTheCamera) {
    const WeatherShape drop = ShapeOf(DROP_SIZE, 18.0f, {1.5f, 0, 0});
    ASSERT_TRUE(drop.streak);
    const Vector3 fall = (Vector3{1.5f, -18.0f, 0}) / Vector3{1.5f, -18.0f, 0}.Magnitude();
    EXPECT_NEAR(Vector3::Distance(drop.along, fall), 0.0f, 1e-5f);
    for (const Vector3 at : {Vector3{0, 3, 8}, Vector3{-6, 0.5f, 20}, Vector3{4, 9, 6}}) {
        SpriteQuad quad;
        ASSERT_TRUE(WeatherSprite(at, drop, CAMERA, quad));
        const Vector3 length = quad.corners[3] - quad.corners[0], width = quad.corners[1] - quad.corners[0];
        EXPECT_NEAR(length.Magnitude(), DROP_SIZE.y, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(length / length.Magnitude(), fall), 1.0f, 1e-4f) << "along the fall";
        EXPECT_NEAR(width.Magnitude(), DROP_SIZE.x, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(width, at - CAMERA.eye), 0.0f, 1e-4f) << "edge-on to the camera";
    }
}

}  // namespace
