#pragma once
// The world's distance fog, as GLSL shared by every shader that draws in the world (meshes, skid marks,
// smoke): all of them must fade by the same amount at the same distance, or marks would float out of
// the fog ahead of the road they lie on. A string literal, so a shader's source stays one constant made
// by pasting literals together.

// The distance to the eye is worked out at a face's corners and carried across it: a software renderer
// runs the vertex shader a few times a frame and the pixel shader a million, and the pixel's share then
// is one interpolated value instead of a position and a square root. Across a face the carried distance
// runs a little long of the true one only where the face passes close by the eye, and there both are
// nearer than the fog's start, so the picture is the same.

// The vertex shader's part: the eye and the distance of a world point from it.
#define RACER_FOG_VERTEX_GLSL                     \
    "uniform vec3 uEye;\n"                        \
    "float FogDistance(vec3 world) {\n"           \
    "    return distance(world, uEye);\n"         \
    "}\n"

// The pixel shader's part: how far into the fog a point at that distance lies, 0 up to uFog.x metres
// from the eye, 1 from uFog.y on.
#define RACER_FOG_GLSL                                                                              \
    "uniform vec3 uFogColor;\n"                                                                     \
    "uniform vec2 uFog;\n"                                                                          \
    "float FogAt(float eyeDistance) {\n"                                                            \
    "    return clamp((eyeDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n"           \
    "}\n"
