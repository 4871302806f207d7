/*
 * Puts fixed device capabilities, with both shader versions at 2.0, within the registry's reach
 * through a creator of their own.
 */
#include "FixedDeviceCaps.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "ServiceTest.h"

namespace {

class FixedDeviceCapsCreator : public LIObjectCreator
{
public:
    FixedDeviceCapsCreator() : LIObjectCreator(LString(u"devicecaps")) {}
    LIObject* Create() override { return LNEW FixedDeviceCaps(); }
};

} // namespace

// Static, so a value set by one test stays for later ones until it is set back.
unsigned int FixedDeviceCaps::sMaxVertexIndex = 0xFFFFFFFFu;

void FixedDeviceCaps::Register()
{
    RegisterIfAbsent(LNEW FixedDeviceCapsCreator());
}

bool FixedDeviceCaps::GetPixelShaderVersion(int& aMajor, int& aMinor)
{
    aMajor = 2;
    aMinor = 0;
    return true;
}

bool FixedDeviceCaps::GetVertexShaderVersion(int& aMajor, int& aMinor)
{
    aMajor = 2;
    aMinor = 0;
    return true;
}
