/*
 * Produces textures under the name LTextureManager asks for when it turns an image into a texture;
 * one that found no device is still returned.
 */
#include "Render/LTextureDX9Creator.h"
#include "container/LString.h"

#include "Render/LTextureDX9.h"
#include "memory/LMemoryManager.h"

LTextureDX9Creator::LTextureDX9Creator() : LIObjectCreator(LString(u"texture")) {}

LTextureDX9Creator::~LTextureDX9Creator() = default;

LString LTextureDX9Creator::ToString() const
{
    return FormatDump("LTextureDX9Creator", this);
}

LIObject* LTextureDX9Creator::Create()
{
    LTextureDX9* texture = LNEW LTextureDX9();
    if (texture != nullptr)
        texture->Initialize(nullptr);
    return texture;
}
