// Lip-sync data in both forms: the bytes are parsed as the text form and
// read as the binary form; whatever results is written back and played
// through a player (without pose clips, so every posing track is skipped
// after its key search) at several times.
#include "FuzzSupport.h"

#include "Render/LDrawElement.h"
#include "Render/LLipSyncData.h"
#include "Render/LLipSyncPlayer.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LMemoryStream.h"
#include "time/LStopwatch.h"

namespace {

void Play(LLipSyncData* apData)
{
    LMemoryStream written(64, -1);
    apData->Write(written);
    LDrawElement element;
    LLipSyncPlayer player;
    player.SetTarget(&element);
    player.SetData(apData); // the player owns it now
    player.Play();
    for (float time : {0.0f, 0.25f, 5.0f, 1e9f}) {
        player.GetStopwatch()->SetElapsed(time);
        player.Update();
    }
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LPropertyList list;
    if (list.Parse(LString(fuzz::Text(apData, aSize).c_str()))) {
        LLipSyncData* text = LNEW LLipSyncData();
        if (text->ParseText(&list))
            Play(text);
        else
            delete text;
    }
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    LLipSyncData* binary = LNEW LLipSyncData();
    if (binary->Read(stream))
        Play(binary);
    else
        delete binary;
}

} // namespace

VEXA_FUZZ_TARGET(Step)
