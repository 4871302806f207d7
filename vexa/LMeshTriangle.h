// LMeshTriangle: one mesh triangle in world space as the mesh triangle trees
// file it, with the index of the tree's id entry that names its mesh.
#pragma once

#include "LVector3.h"

class LMatrix;
class LMesh;
class LVector;

struct LMeshTriangle
{
    int fMeshIndex = 0;
    LVector3 fVertex0;
    LVector3 fVertex1;
    LVector3 fVertex2;

    // Appends a new triangle (the caller's) for every face of apMesh's
    // subsets, in subset and face order, each subset's faces read once from
    // its own index list with the index values used as vertex numbers as they
    // are, the corners transformed as points by aMatrix. A face its subset's
    // list does not hold whole, or whose indices name a vertex the vertex
    // buffer does not hold, is skipped (reported once) and the answer
    // becomes false. A mesh without vertex or index buffer
    // answers false and appends nothing.
    static bool ReadMesh(LMesh* apMesh, const LMatrix& aMatrix, LVector& aTriangles);
};
