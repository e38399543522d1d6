#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL (through glvnd) exports every core
// function, so they are called directly instead of through a loader.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
