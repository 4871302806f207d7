// Hotspot files: the bytes are parsed as a hotspot file and every entry is
// made into a hotspot by the factory, refreshed, hit-tested and deleted.
#include "FuzzSupport.h"

#include "LVector2.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "scene/QZHotspot.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LPropertyList file;
    file.Parse(LString(fuzz::Text(apData, aSize).c_str()));
    for (int i = 0; i < file.GetCount(); ++i) {
        QZHotspot* hotspot = QZHotspot::Create(file.GetListAt(i));
        if (hotspot == nullptr)
            continue;
        hotspot->UpdateState();
        hotspot->CheckWithin(LVector2(250.0f, 140.0f));
        delete hotspot;
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
