// Property-list text: parse, read every entry through the typed getters,
// change a second tree of it and release it, write the tree back as text and
// parse that again.
#include "FuzzSupport.h"

#include "container/LPropertyList.h"
#include "container/LString.h"
#include "container/LVectorFloat.h"
#include "container/LVectorInt.h"
#include "container/LVectorString.h"
#include "container/LVectorUInt.h"

namespace {

void Walk(const LPropertyList& aList, int aDepth)
{
    for (int i = 0; i < aList.GetCount(); ++i) {
        const LString key = aList.GetKey(i);
        if (const LPropertyList* sub = aList.GetListAt(i)) {
            if (aDepth < 64)
                Walk(*sub, aDepth + 1);
            continue;
        }
        bool found = false;
        aList.GetString(key, &found);
        aList.GetBool(key, &found);
        aList.GetFloat(key, &found);
        aList.GetInt(key, &found);
        aList.GetUInt(key, &found);
        aList.GetVectorString(key, &found);
        aList.GetVectorFloat(key, &found);
        aList.GetVectorInt(key, &found);
        aList.GetVectorUInt(key, &found);
    }
}

// A changed tree is released entry by entry: its first entry is taken out
// and outlives the list, and its last group is parsed again from the text.
void ChangeAndRelease(LPropertyList* apList, const LString& aText)
{
    LPropertyListElement* taken = nullptr;
    if (apList->GetCount() > 0)
        apList->RemoveAt(0, &taken);
    for (int i = apList->GetCount() - 1; i >= 0; --i) {
        if (LPropertyList* group = apList->GetListAt(i)) {
            group->Parse(aText);
            Walk(*group, 0);
            break;
        }
    }
    delete apList;
    if (taken != nullptr) {
        if (taken->isList && taken->value != nullptr)
            Walk(*static_cast<const LPropertyList*>(taken->value), 0);
        delete taken->value;
        delete taken;
    }
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    LPropertyList list;
    list.Parse(LString(text.c_str()));
    Walk(list, 0);
    LPropertyList* changed = new LPropertyList();
    changed->Parse(LString(text.c_str()));
    ChangeAndRelease(changed, LString(text.c_str() + text.size() / 2));
    LString written;
    list.SaveToString(written);
    LPropertyList again;
    again.Parse(written);
    LPropertyList copy(again);
    Walk(copy, 0);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
