// Close-up files: the bytes are parsed as a close-up file and every entry is
// read into a close-up, which makes its hotspots, refreshes them and is
// deleted without ever opening.
#include "FuzzSupport.h"

#include "container/LPropertyList.h"
#include "container/LString.h"
#include "scene/QZCloseUp.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LPropertyList file;
    file.Parse(LString(fuzz::Text(apData, aSize).c_str()));
    for (int i = 0; i < file.GetCount(); ++i) {
        LPropertyList* entry = file.GetListAt(i);
        QZCloseUp closeUp;
        closeUp.Read(entry);
        if (entry != nullptr)
            closeUp.CreateHotspots(entry->GetList(LString(u"hotspots")));
        closeUp.UpdateHotspots();
        closeUp.SetHotspotsEnabled(false);
        closeUp.ClearHotspots();
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
