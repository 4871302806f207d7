// The profiling computer's files: the input is a bundle (see
// GameFuzzSupport.h) whose sections replace "textures/profiler/
// profile_data.txt", "profile_match.txt" and "profiler_layout.txt". With case
// 1 selected the screen is pushed and entered; the entries of the profile's
// three categories, then the witnesses of the match list, then an item the
// inventory does not know are each held on the cursor, dropped into the
// analysis slot and analysed, the sounds' ends told at once; then the screen
// is drawn and exited. tools/fuzz.sh makes the seed from the sample's files.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "profiler/QZProfilingComputer.h"
#include "state/LStateManager.h"
#include "ui/QZCursor.h"

#include <string>
#include <vector>

namespace {

constexpr int kPerList = 4;

std::string Accept(const std::string& aPath)
{
    static const char* const kFiles[] = {
        "textures/profiler/profile_data.txt",
        "textures/profiler/profile_match.txt",
        "textures/profiler/profiler_layout.txt",
    };
    for (const char* file : kFiles)
        if (aPath == file)
            return aPath;
    return std::string();
}

// The first keys of the list at the path of the file as the game reads it.
void AddKeys(const char16_t* apFile, const char16_t* apPath, std::vector<LString>& aKeys)
{
    LPropertyList list;
    list.LoadFromFile(LString(apFile), true);
    const LPropertyList* keys = list.GetList(LString(apPath));
    for (int i = 0; keys != nullptr && i < keys->GetCount() && i < kPerList; ++i)
        aKeys.push_back(keys->GetKey(i));
}

void Analyse(QZProfilingComputer* apComputer, const LString& aItem)
{
    QZCursor* cursor = QZCursor::Get();
    LMouse* mouse = LMouse::Get();
    if (cursor == nullptr || mouse == nullptr || !cursor->SetHeldItem(aItem))
        return;
    // The middle of the analysis slot.
    mouse->MoveTo(LVector2(310.0f, 70.0f));
    apComputer->OnButtonDown(1);
    apComputer->OnButtonEvent(LString(u"analyze"), 4);
    apComputer->OnSoundDone(LString(u"analyze"));
    apComputer->OnSoundDone(LString(u"match"));
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    fuzzgame::WriteBundle(fuzz::Text(apData, aSize), &Accept);
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    std::vector<LString> items;
    for (const char16_t* category : {u"case01.characteristics", u"case01.personality", u"case01.motive"})
        AddKeys(u"//textures/profiler/profile_data.txt", category, items);
    AddKeys(u"//textures/profiler/profile_match.txt", u"case01", items);
    items.push_back(LString(u"nosuchitem"));

    QZProfilingComputer* computer = QZProfilingComputer::Get();
    QZScreenManager* screens = QZScreenManager::Get();
    if (computer != nullptr && screens != nullptr && screens->PushScreen(computer)) {
        computer->Enter();
        for (const LString& item : items)
            Analyse(computer, item);
        fuzzgame::Frames(2);
        computer->Exit();
        screens->Clear();
    }
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, [] { fuzzgame::SetUpAndRunEmpty(Step); })
