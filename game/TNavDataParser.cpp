#include "TNavDataParser.h"

#include "container/LPropertyList.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <memory>

namespace {

// The text of the parenthesised group opening at aOpen, or empty (with the
// syntax error reported by MatchPair) when it is never closed.
bool GroupAt(const LString& aKey, int aOpen, LString& aText)
{
    aText = LString();
    if (!aKey.MatchPair(LString(u"("), LString(u")"), aOpen, aText)) {
        aText = LString();
        return false;
    }
    return true;
}

} // namespace

int ParseNavigation(const LString& aPath, LPropertyList** oppBounds)
{
    if (oppBounds == nullptr || *oppBounds != nullptr) {
        LASSERT_FAILURE(u"ParseNavigation failure. Invalid arg.");
        return 0;
    }
    std::unique_ptr<LPropertyList> file(LNEW LPropertyList());
    if (file == nullptr || !file->LoadFromFile(aPath, true)) {
        LASSERT_FAILURE(u"ParseNavigation failure.");
        return 0;
    }
    LPropertyList* bounds = LNEW LPropertyList();
    LPropertyList* positive = LNEW LPropertyList();
    LPropertyList* negative = LNEW LPropertyList();
    if (bounds == nullptr || positive == nullptr || negative == nullptr
        || !bounds->AddList(LString(u"positive"), positive)) {
        delete negative;
        delete positive;
        delete bounds;
        LASSERT_FAILURE(u"ParseNavigation failure.");
        return 0;
    }
    if (!bounds->AddList(LString(u"negative"), negative)) {
        delete negative;
        delete bounds;
        LASSERT_FAILURE(u"ParseNavigation failure.");
        return 0;
    }
    *oppBounds = bounds;

    const LString open(u"(");
    for (int i = 0; i < file->GetCount(); ++i) {
        const LString key = file->GetKey(i);
        const LPropertyList* entry = file->GetListAt(i);
        // A property line at the top level has no group to copy.
        LPropertyList* copy = entry != nullptr ? LNEW LPropertyList(*entry) : nullptr;
        if (copy == nullptr) {
            LASSERT_FAILURE(u"ParseNavigation failure.");
            return 0;
        }
        if (key.Find(u".", 0) >= 0) {
            LASSERT_FAILURE(LString(u"ParseNavigation failure. Area key holds '.': ") + key);
            delete copy;
            continue;
        }

        LString ground;
        int groundOpen = key.Find(open, 0);
        int groundClose = -1;
        if (groundOpen < 0) {
            // Without "(" MatchPair would read from the key's start.
            LASSERT_FAILURE(u"");
        } else if (!GroupAt(key, groundOpen, ground)) {
            LASSERT_FAILURE(u"");
        } else {
            groundClose = groundOpen + 1 + ground.GetLength();
        }
        copy->AddProperty(LString(u"ground"), ground);

        const bool walkable = key.GetLength() >= 2 && key.GetAt(0) == u'P' && key.GetAt(1) == u'S';
        LPropertyList* group = negative;
        if (walkable) {
            LString camera;
            const int cameraOpen = groundClose >= 0 ? key.Find(open, groundClose) : -1;
            // With no "(" left, pairing from the key's last unit finds nothing
            // to close and reports the syntax error without reading the key's
            // start.
            GroupAt(key, cameraOpen >= 0 ? cameraOpen : key.GetLength() - 1, camera);
            copy->AddProperty(LString(u"camera"), camera);
            group = positive;
        }
        // A duplicate key is reported by the list and the copy is not kept.
        if (!group->Add(key, LPropertyListElement(true, copy)))
            delete copy;
    }
    return 1;
}
