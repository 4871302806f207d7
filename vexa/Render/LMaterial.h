// LMaterial: the surface of one mesh subset: four colours, the specular
// power and the texture, held as a handle of the texture manager (0 for
// none). The rasterizer's SetMaterial reads the public fields. A material does
// not own its texture: the texture manager keeps it, and materials naming the
// same path share one handle.
#pragma once

#include "container/LColor.h"
#include "container/LString.h"
#include "object/LIObject.h"

class LMaterial : public LIObject
{
public:
    // Diffuse, ambient and specular white, emissive black (alpha 1 each),
    // power 0, no texture.
    LMaterial();
    LMaterial(const LMaterial& aOther);
    ~LMaterial() override;
    // Copies the object flags, the colours, the power, the handle and the
    // texture name.
    LMaterial& operator=(const LMaterial& aOther);

    // Material record of the mesh files: ambient, diffuse, emissive (r, g, b,
    // a each), power, specular, texture name. The fields change only when the
    // whole record was read; a non-empty name is then loaded through the
    // texture manager ("Texture creation failure:" and false when it cannot
    // be, the handle staying 0). True only when every read succeeded and the
    // texture, if any, was made.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;
    // For mesh readers: reads a record into this new material and answers
    // true when the record was read whole, also when its texture could not
    // be made (reported by Read); the material then draws untextured.
    bool ReadRecord(LIStream& aStream);

    // Takes the handle of the texture at aPath. The previous texture stays
    // in the manager, as other materials may share it. "Texture not found:"
    // and false when it cannot be made; the texture name is not changed.
    bool SetTexture(const LString& aPath);
    const LString& GetTextureName() const { return fTextureName; }

    LString ToString() const override;

    LColor fDiffuse;
    LColor fAmbient;
    LColor fSpecular;
    LColor fEmissive;
    float fPower;
    unsigned int fTextureHandle;
    LString fTextureName;
};
