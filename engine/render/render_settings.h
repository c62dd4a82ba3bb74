#pragma once
// Scene-wide look: sky, fog, sun, and the post effects the driving code asks for (speed blur, distortion).

#include "engine/math.h"
#include "engine/static_state.h"

namespace engine {

struct RenderSettings {
    Color skyTop{0.33f, 0.56f, 0.88f};
    Color skyHorizon{0.80f, 0.89f, 0.97f};
    Color fogColor{0.80f, 0.87f, 0.94f};
    float fogStart = 150.0f;
    float fogEnd = 900.0f;
    Vector3 sunDirection = Vector3{-0.4f, -1.0f, 0.3f}.Normalized();  // direction the light travels
    Color sunColor{1.0f, 0.97f, 0.9f};
    Color ambient{0.45f, 0.48f, 0.55f};
    // 0 = none; radial blur strength around the screen centre.
    float radialBlur = 0.0f;
    // 0 = none; screen distortion (scan-line wobble and colour split) strength.
    float distortion = 0.0f;

    // The sky's gradient from straight up to the horizon, and the haze the distance fades into (which
    // is also the colour below the horizon). Weather and time of day tint the sky through here.
    void SetSky(Color top, Color horizon, Color fog) {
        skyTop = top;
        skyHorizon = horizon;
        fogColor = fog;
    }

    static RenderSettings& Current();
    static void Reset() { Current() = RenderSettings{}; }
};

inline RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

inline const StaticState::Registrar renderSettingsReset{"RenderSettings", &RenderSettings::Reset};

}  // namespace engine
