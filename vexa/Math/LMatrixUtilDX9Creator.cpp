/*
 * Builds the D3DX matrix utility on request and initializes it before the caller gets it.
 */
#include "Math/LMatrixUtilDX9Creator.h"

#include "Math/LMatrixUtilDX9.h"
#include "memory/LMemoryManager.h"

LMatrixUtilDX9Creator::LMatrixUtilDX9Creator() : LIObjectCreator(LString(u"matrixutil")) {}

LMatrixUtilDX9Creator::~LMatrixUtilDX9Creator() = default;

LString LMatrixUtilDX9Creator::ToString() const
{
    return FormatDump("LMatrixUtilDX9Creator", this);
}

LIObject* LMatrixUtilDX9Creator::Create()
{
    LMatrixUtilDX9* util = LNEW LMatrixUtilDX9();
    // Initialize answers true whatever happens, so its result needs no test.
    if (util)
        util->Initialize(nullptr);
    return util;
}
