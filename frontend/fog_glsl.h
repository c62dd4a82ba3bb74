#pragma once
// The world's distance fog, as GLSL shared by every shader that draws in the world (meshes, skid marks,
// smoke): all of them must fade by the same amount at the same distance, or marks would float out of
// the fog ahead of the road they lie on. A string literal, so a shader's source stays one constant made
// by pasting literals together.

// How far into the fog a world point lies: 0 up to uFog.x metres from the eye, 1 from uFog.y on.
#define RACER_FOG_GLSL                                                                              \
    "uniform vec3 uEye;\n"                                                                          \
    "uniform vec3 uFogColor;\n"                                                                     \
    "uniform vec2 uFog;\n"                                                                          \
    "float FogAt(vec3 world) {\n"                                                                   \
    "    return clamp((distance(world, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
    "}\n"
