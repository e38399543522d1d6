#pragma once
// OpenGL 3.3 core entry points on the desktop, OpenGL ES 3.0 (WebGL 2) in the
// browser; the renderer keeps to what both have. Mesa's libGL (through glvnd)
// exports every core function, so they are called directly instead of through
// a loader; emscripten binds them to WebGL itself.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
