#pragma once
// The world's distance fog, as GLSL shared by every shader that draws in the world (meshes, skid marks,
// smoke): all of them must fade by the same amount at the same distance, or marks would float out of
// the fog ahead of the road they lie on. A string literal, so a shader's source stays one constant made
// by pasting literals together.

// The fog is worked out at a face's corners and the fogged colour carried across it: a software renderer
// runs the vertex shader a few times a frame and the pixel shader a million, and every value a pixel
// interpolates or computes costs it. The fog ramps over hundreds of metres and a face spans tens (the
// ground's cells are 40 m), so along a face the carried colour stays within a fraction of a level of the
// one worked out at each pixel.

// How far into the fog a world point lies: 0 up to uFog.x metres from the eye, 1 from uFog.y on. For the
// vertex shader.
#define RACER_FOG_GLSL                                                                              \
    "uniform vec3 uEye;\n"                                                                          \
    "uniform vec3 uFogColor;\n"                                                                     \
    "uniform vec2 uFog;\n"                                                                          \
    "float FogAt(vec3 world) {\n"                                                                   \
    "    return clamp((distance(world, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
    "}\n"
