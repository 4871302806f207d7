/*
 * Gives its base the name "rasterizer" and hands out a bare LRasterizerDX9 from Create, which has
 * no device until Initialize succeeds.
 */
#include "Render/LRasterizerDX9Creator.h"
#include "container/LString.h"

#include "Render/LRasterizerDX9.h"
#include "memory/LMemoryManager.h"

LRasterizerCreatorDX9::LRasterizerCreatorDX9() : LIObjectCreator(LString(u"rasterizer")) {}

LRasterizerCreatorDX9::~LRasterizerCreatorDX9() = default;

LString LRasterizerCreatorDX9::ToString() const
{
    return FormatDump("LRasterizerCreatorDX9", this);
}

LIObject* LRasterizerCreatorDX9::Create()
{
    return LNEW LRasterizerDX9();
}
