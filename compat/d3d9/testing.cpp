#include "d3d9/testing.h"

namespace {

int sRefusedCreations = 0;

} // namespace

namespace compat {
namespace testing {

void RefuseBufferCreations(int aCount)
{
    sRefusedCreations = aCount > 0 ? aCount : 0;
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

} // namespace d3d9
} // namespace compat
