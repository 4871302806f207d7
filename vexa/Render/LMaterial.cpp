/*
 * Keeps a material's colours, power and texture and moves them to and from a mesh record. The name
 * is what gets stored; the handle is made from it by the texture manager in Read, or from a path
 * in SetTexture.
 */
#include "Render/LMaterial.h"

#include "Render/LTextureManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

// Alpha comes first in these LColor values, so emissive (1, 0, 0, 0) is opaque black.
LMaterial::LMaterial()
    : fDiffuse(1.0f, 1.0f, 1.0f, 1.0f),
      fAmbient(1.0f, 1.0f, 1.0f, 1.0f),
      fSpecular(1.0f, 1.0f, 1.0f, 1.0f),
      fEmissive(1.0f, 0.0f, 0.0f, 0.0f),
      fPower(0.0f),
      fTextureHandle(0)
{
}

// Copies through operator=, so a new field needs adding only there.
LMaterial::LMaterial(const LMaterial& aOther) : LIObject(aOther)
{
    *this = aOther;
}

LMaterial::~LMaterial() = default;

LMaterial& LMaterial::operator=(const LMaterial& aOther)
{
    if (this == &aOther)
        return *this;
    LIObject::operator=(aOther);
    fDiffuse = aOther.fDiffuse;
    fAmbient = aOther.fAmbient;
    fSpecular = aOther.fSpecular;
    fEmissive = aOther.fEmissive;
    fPower = aOther.fPower;
    fTextureHandle = aOther.fTextureHandle;
    fTextureName = aOther.fTextureName;
    return *this;
}

bool LMaterial::Read(LIStream& aStream)
{
    LColor ambient, diffuse, emissive, specular;
    float power = 0.0f;
    LString name;
    // The read order must match Write. The calls stand before ok, so the later fields are read
    // even after one failed.
    bool ok = ambient.Read(aStream);
    ok = diffuse.Read(aStream) && ok;
    ok = emissive.Read(aStream) && ok;
    ok = aStream.ReadFloat(power) && ok;
    ok = specular.Read(aStream) && ok;
    if (!aStream.ReadString(name)) {
        LASSERT_FAILURE(u"");
        return false;
    }
    if (!ok)
        return false;

    fAmbient = ambient;
    fDiffuse = diffuse;
    fEmissive = emissive;
    fPower = power;
    fSpecular = specular;
    fTextureName = name;
    // Cleared before the name is checked, so a record without a texture drops an earlier handle.
    fTextureHandle = 0;
    if (name.GetLength() == 0)
        return true;
    LTextureManager* textures = LTextureManager::Get();
    fTextureHandle = textures != nullptr ? textures->CreateTexture(name) : 0;
    if (fTextureHandle == 0) {
        LERROR(LString(u"Texture creation failure:") + name);
        return false;
    }
    return true;
}

// Read also answers false when only the texture failed, so the name decides between that and a
// broken record.
bool LMaterial::ReadRecord(LIStream& aStream)
{
    // The fields change only after a whole record, so a new material that
    // holds a texture name afterwards was read whole.
    return Read(aStream) || fTextureName.GetLength() > 0;
}

bool LMaterial::Write(LIStream& aStream)
{
    bool ok = fAmbient.Write(aStream);
    ok = fDiffuse.Write(aStream) && ok;
    ok = fEmissive.Write(aStream) && ok;
    ok = aStream.WriteFloat(fPower) && ok;
    ok = fSpecular.Write(aStream) && ok;
    ok = aStream.WriteString(fTextureName) && ok;
    return ok;
}

bool LMaterial::SetTexture(const LString& aPath)
{
    LTextureManager* textures = LTextureManager::Get();
    // On failure the handle becomes 0 and the former texture is no longer used.
    fTextureHandle = textures != nullptr ? textures->CreateTexture(aPath) : 0;
    if (fTextureHandle == 0) {
        LERROR(LString(u"Texture not found:") + aPath);
        return false;
    }
    return true;
}

LString LMaterial::ToString() const
{
    return FormatDump("LMaterial", this);
}
