#include "d3d9/testing.h"

namespace {

int sRefusedCreations = 0;
unsigned int sMaxVertexIndex = 0xFFFFFFFFu;

} // namespace

namespace compat {
namespace testing {

void RefuseBufferCreations(int aCount)
{
    sRefusedCreations = aCount > 0 ? aCount : 0;
}

void SetMaxVertexIndex(unsigned int aValue)
{
    sMaxVertexIndex = aValue;
}

} // namespace testing

namespace d3d9 {

bool TakeRefusedBufferCreation()
{
    if (sRefusedCreations == 0)
        return false;
    --sRefusedCreations;
    return true;
}

unsigned int MaxVertexIndex()
{
    return sMaxVertexIndex;
}

} // namespace d3d9
} // namespace compat
