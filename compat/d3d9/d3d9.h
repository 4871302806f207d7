// The Direct3D 9 stand-in as a whole: the Direct3D object and its device,
// resources, states, the D3DX texture helpers and the error texts.
#pragma once

#include "d3d9/caps.h"
#include "d3d9/d3dx_texture.h"
#include "d3d9/device.h"
#include "d3d9/errors.h"
