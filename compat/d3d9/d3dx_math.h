// The D3DX 9 math functions that the matrix utility back end calls: matrices,
// 3-D vectors and quaternions under Direct3D's conventions (row vectors, so a
// point is the row (x, y, z, 1) times the matrix and A·B applies A first;
// translation in the fourth row; left-handed view and projection; angles in
// radians; quaternions (x, y, z) vector part and w scalar part).
//
// Every function answers its output pointer, and every output may alias an
// input. All arithmetic is single precision.
#pragma once

#include "d3d9/d3d9types.h"

#ifndef COMPAT_D3DXVECTOR3_DEFINED
#define COMPAT_D3DXVECTOR3_DEFINED
struct D3DXVECTOR3 : public D3DVECTOR
{
    D3DXVECTOR3() : D3DVECTOR{0.0f, 0.0f, 0.0f} {}
    D3DXVECTOR3(float aX, float aY, float aZ) : D3DVECTOR{aX, aY, aZ} {}
};
#endif

#ifndef COMPAT_D3DXMATRIX_DEFINED
#define COMPAT_D3DXMATRIX_DEFINED
struct D3DXMATRIX : public D3DMATRIX
{
};
#endif

#ifndef COMPAT_D3DXQUATERNION_DEFINED
#define COMPAT_D3DXQUATERNION_DEFINED
struct D3DXQUATERNION
{
    float x;
    float y;
    float z;
    float w;
};
#endif

// Inverse of pM. Answers null and leaves pOut alone when pM is singular;
// pDeterminant, when given, receives the determinant.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pOut, float* pDeterminant, const D3DXMATRIX* pM);
// pOut = pM1 · pM2.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2);
// View matrix looking from pEye toward pAt, pUp giving the upward direction.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp);
// Orthographic projection of a w x h view volume, depth zn..zf mapped to 0..1.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* pOut, float w, float h, float zn, float zf);
// Perspective projection with the vertical field of view fovy and aspect
// width / height, depth zn..zf mapped to 0..1.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, float fovy, float aspect, float zn, float zf);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* pOut, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* pOut, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, float angle);
// Rotation matrix of the quaternion pQ (expected to be of unit length).
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z);

// Unit quaternion of the rotation part of pM.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* pOut, const D3DXMATRIX* pM);
// Spherical interpolation from pQ1 (t = 0) to pQ2 (t = 1) along the shorter arc.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2,
                                    float t);

// (pV, 1) · pM divided by the resulting w.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM);
// (pV, 0) · pM: directions ignore the translation.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM);
// pV scaled to unit length; a zero vector gives the zero vector.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV);
