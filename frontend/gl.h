#pragma once
// OpenGL 3.3 core entry points. GLVND's libOpenGL exports every core function, so the front end calls
// them directly instead of loading them one by one through SDL.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
