// Clip files in both layouts: the bytes are read as a current-format clip
// and as an older one; whatever reads is written back and sampled by every
// slot of a controller onto a small frame tree, at the start, past the end
// and at a time far outside the clip.
#include "FuzzSupport.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LDrawElement.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LMemoryStream.h"

#include <vector>

namespace {

// "Biped" with the child "BN_Head": the names the sample clips animate.
std::vector<std::uint8_t> Skeleton()
{
    std::vector<std::uint8_t> b;
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto f32 = [&u32](float v) {
        std::uint32_t bits;
        static_assert(sizeof bits == sizeof v, "float size");
        __builtin_memcpy(&bits, &v, 4);
        u32(bits);
    };
    auto frame = [&](const char16_t* aName, float aY) {
        LString name(aName);
        std::uint32_t hash = 0;
        for (int i = 0; i < name.GetLength(); ++i)
            hash = ((hash << 7) | (hash >> 25)) + name.GetAt(i);
        u32(hash);
        u32(static_cast<std::uint32_t>(name.GetLength()));
        for (int i = 0; i <= name.GetLength(); ++i) {
            const char16_t unit = i < name.GetLength() ? name.GetAt(i) : 0;
            b.push_back(static_cast<std::uint8_t>(unit));
            b.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        b.push_back(0); // no mesh
        for (int m = 0; m < 2; ++m)
            for (int i = 0; i < 16; ++i)
                f32(i == 13 ? aY : (i % 5 == 0 ? 1.0f : 0.0f));
    };
    b.push_back(1);
    frame(u"Biped", 0.0f);
    b.push_back(1); // a child
    frame(u"BN_Head", 0.5f);
    b.push_back(0);
    b.push_back(0);
    b.push_back(0); // the root has no sibling
    return b;
}

void Sample(LAnimation& aClip)
{
    static const std::vector<std::uint8_t> sSkeleton = Skeleton();
    LMemoryStream written(64, -1);
    aClip.Write(written);
    aClip.GetDuration();

    LMemoryStream file(4, -1);
    file.CreateFromBuffer(static_cast<int>(sSkeleton.size()), sSkeleton.data());
    LDrawElement element;
    if (!element.Read(file))
        __builtin_trap();
    LAnimationCtrl* ctrl = element.CreateAnimationCtrl();
    const unsigned int flags[] = {0, LAnimationSlot::kLoop, LAnimationSlot::kHold};
    for (int slot = 0; slot < LAnimationCtrl::kSlotCount; ++slot)
        ctrl->SetSlot(&aClip, slot, 0.5f, -4.0f, flags[slot % 3], 1.0f);
    for (float time : {0.0f, 0.5f, 1e6f, -3.0f}) {
        for (int slot = 0; slot < LAnimationCtrl::kSlotCount; ++slot)
            ctrl->GetSlot(slot)->SetTime(time, false);
        element.ApplyAnimation();
        ctrl->Advance(time);
    }
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool sRegistered = LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
    (void)sRegistered;
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    LAnimation current;
    if (current.Read(stream))
        Sample(current);
    stream.SetPosition(0);
    LAnimation older;
    if (older.ReadOlderFormat(stream, LString(u"fuzz.kva")))
        Sample(older);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
