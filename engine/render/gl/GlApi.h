#pragma once
// The one place GL comes in: OpenGL ES 3.0, which is also WebGL 2. Nothing
// beyond ES 3.0 is used anywhere in this folder, so the same renderer runs on a
// desktop (Mesa's GLES) and in a phone's browser.
#include <GLES3/gl3.h>
