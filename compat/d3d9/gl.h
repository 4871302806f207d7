// Inside the Direct3D 9 stand-in only: the OpenGL entry points, taken
// directly from libglvnd's libOpenGL.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
