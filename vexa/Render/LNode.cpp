/*
 * Keeps a list of draw elements and draws them in list order. AddElement lets each pointer in
 * once, and the destructor depends on that, since a second entry for the same element would be
 * deleted twice. An element taken out by RemoveElement escapes that deletion.
 */
#include "Render/LNode.h"

#include "Render/LDrawElement.h"
#include "stdlib/LLog.h"

LNode::LNode() : fElements(8, 8) {}

LNode::~LNode()
{
    for (int i = 0; i < fElements.GetCount(); ++i)
        delete static_cast<LDrawElement*>(fElements[i]);
    fElements.Clear();
}

bool LNode::AddElement(LDrawElement* apElement)
{
    // A null element would be dereferenced by Render.
    if (apElement == nullptr) {
        LERROR(u"AddElement failure. Null arg.");
        return false;
    }
    if (fElements.Contains(apElement)) {
        LERROR(u"AddElement failure. Element already added.");
        return false;
    }
    return fElements.Add(apElement) != 0;
}

LDrawElement* LNode::GetElement(int aIndex) const
{
    if (aIndex < 0)
        return nullptr;
    if (aIndex >= fElements.GetCount()) {
        LERROR(u"GetElement failure. Index out of bounds.");
        return nullptr;
    }
    return static_cast<LDrawElement*>(fElements[aIndex]);
}

bool LNode::RemoveElement(LDrawElement* apElement)
{
    const int index = fElements.IndexOf(apElement);
    if (index == -1)
        return false;
    return fElements.RemoveAt(index, nullptr) != 0;
}

bool LNode::Render()
{
    bool ok = true;
    // Render stands left of the &&, so an element that fails does not keep the later ones from
    // being drawn.
    for (int i = 0; i < fElements.GetCount(); ++i)
        ok = static_cast<LDrawElement*>(fElements[i])->Render() && ok;
    return ok;
}
