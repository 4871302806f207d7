// LMatrixUtilDX9Creator: the creator "matrixutil", which makes the matrix
// utility over the platform's math library.
#pragma once

#include "object/LIObjectCreator.h"

class LMatrixUtilDX9Creator : public LIObjectCreator
{
public:
    LMatrixUtilDX9Creator();
    ~LMatrixUtilDX9Creator() override;

    LString ToString() const override;
    // A new, initialized LMatrixUtilDX9 owned by the caller; null when the
    // allocation fails.
    LIObject* Create() override;
};
