// LVertexTex: the vertex of vertex format 3, as the 2-D sprites fill their
// textured quads: five packed floats x, y, z, u, v, in this order.
#pragma once

struct LVertexTex
{
    float x, y, z, u, v;

    LVertexTex() : x(0.0f), y(0.0f), z(0.0f), u(0.0f), v(0.0f) {}
    LVertexTex(float aX, float aY, float aZ, float aU, float aV) : x(aX), y(aY), z(aZ), u(aU), v(aV) {}
};

static_assert(sizeof(LVertexTex) == 20, "format 3 has a stride of 20 bytes");
