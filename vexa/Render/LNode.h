// LNode: a node that draws a list of draw elements (loaded mesh files). The
// node owns the elements in its list and deletes them with itself;
// RemoveElement hands one back to the caller.
#pragma once

#include "Render/LINodeObject.h"
#include "container/LVector.h"

class LDrawElement;

class LNode : public LINodeObject
{
public:
    LNode();
    ~LNode() override;

    // Appends the element; null or one already in the list is refused.
    bool AddElement(LDrawElement* apElement);
    // Null for a negative index (silently) or one past the list (reported).
    LDrawElement* GetElement(int aIndex) const;
    LVector& GetElements() { return fElements; }
    // Takes the element out without deleting it; false when absent.
    bool RemoveElement(LDrawElement* apElement);

    // Every element in list order; the AND of their answers.
    bool Render() override;

protected:
    LVector fElements;
};
