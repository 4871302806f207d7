// LDrawElementNode: a node that owns its own array of draw elements (filled
// by the derived character) and does their per-frame work: the frame-tree
// update and the software skinning of their skinned meshes. Its Render draws
// that array, not the LNode list, and answers true whatever the elements do.
#pragma once

#include "Render/LNode.h"

class LMatrix;

class LDrawElementNode : public LNode
{
public:
    LDrawElementNode();
    // Deletes every element of the array and the array.
    ~LDrawElementNode() override;

    bool Render() override;
    // LDrawElement::Update (aWorld) of every element in order; true.
    virtual bool UpdateElements(const LMatrix& aWorld);
    // Skins every skinned mesh of every element; true.
    virtual bool SkinElements();

    unsigned int GetElementCount() const { return fElementCount; }
    LDrawElement* GetArrayElement(unsigned int aIndex) const
    {
        return aIndex < fElementCount ? fppElementArray[aIndex] : nullptr;
    }

protected:
    unsigned int fElementCount;
    LDrawElement** fppElementArray;
};
