/*
 * Keeps one settings object for the whole run and moves it to and from a binary file. The file
 * carries no field names, so Load and Save must go through skill, flags and volume in the same
 * order. The first Get loads the object before handing it to the cleaner, and a failed load still
 * leaves usable defaults. Loaded values are brought into range, whereas values set later are saved
 * as they are.
 */
#include "util/QZOptions.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"

#include <cmath>

namespace {
const char16_t* const kPath = u"//dataroot/game/.options";
}

QZOptions* QZOptions::sInstance = nullptr;

QZOptions* QZOptions::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZOptions();
        if (sInstance == nullptr)
            return nullptr;
        sInstance->Load();
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZOptions::QZOptions() : volume(1.0f), fSkill(1), fOptions{0, 0, 0, 0, 0, 0} {}

QZOptions::~QZOptions()
{
    // Clearing the pointer lets a later Get build and load a new object instead of returning a
    // deleted one.
    if (sInstance == this)
        sInstance = nullptr;
}

bool QZOptions::Load()
{
    LFileStream* stream = LNEW LFileStream(LString(kPath), true);
    if (stream == nullptr || !stream->SetMode(0) || !stream->Open()) {
        delete stream;
        LERROR(u"Error opening .options file during load");
        return false;
    }
    // Each reader leaves its field as it was when the file ends before it.
    stream->ReadInt(fSkill);
    for (int& option : fOptions)
        stream->ReadInt(option);
    stream->ReadFloat(volume);
    delete stream;

    if (fSkill < 0 || fSkill > 2)
        fSkill = 1;
    // NaN fails both comparisons below, so it needs its own test first.
    if (std::isnan(volume))
        volume = 1.0f;
    else if (volume < 0.0f)
        volume = 0.0f;
    else if (volume > 1.0f)
        volume = 1.0f;
    return true;
}

bool QZOptions::Save()
{
    LFileStream* stream = LNEW LFileStream(LString(kPath), true);
    if (stream == nullptr || !stream->SetMode(1) || !stream->Open()) {
        delete stream;
        LERROR(u"Error opening .options file during save");
        return false;
    }
    bool written = stream->WriteInt(fSkill);
    // The write stands left of && so that one failure doesn't skip the remaining fields.
    for (int option : fOptions)
        written = stream->WriteInt(option) && written;
    written = stream->WriteFloat(volume) && written;
    // A failed close also makes the save count as failed.
    written = stream->Close() && written;
    delete stream;
    return written;
}

int QZOptions::GetOption(int aIndex) const
{
    return aIndex >= 0 && aIndex < kOptionCount ? fOptions[aIndex] : 0;
}

void QZOptions::SetOption(int aIndex, int aValue)
{
    if (aIndex >= 0 && aIndex < kOptionCount)
        fOptions[aIndex] = aValue;
}

LString QZOptions::ToString() const
{
    return FormatDump("QZOptions", this);
}
