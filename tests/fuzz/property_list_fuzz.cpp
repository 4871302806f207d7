// Property-list text: parse, read every entry through the typed getters,
// write the tree back as text and parse that again.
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

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    LPropertyList list;
    list.Parse(LString(text.c_str()));
    Walk(list, 0);
    LString written;
    list.SaveToString(written);
    LPropertyList again;
    again.Parse(written);
    LPropertyList copy(again);
    Walk(copy, 0);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
