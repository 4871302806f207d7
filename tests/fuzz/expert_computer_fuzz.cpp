// The expert computer's files: the input, read as text, replaces the
// screen's layout and then its result icons; a department's screen (chosen
// by the input's length) is pushed and entered, shown the text as a result
// (and as its subtitles) and results naming the first icons, run for frames
// with a few results typed, closed through its fades and popped.
// tools/fuzz.sh takes the seeds from the sample's expertcomputer folder.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "interview/QZExpertComputer.h"

#include <string>

namespace {

const char* const kLayout = "textures/expertcomputer/interface_layout.txt";
const char* const kIcons = "textures/expertcomputer/icons_results.txt";

// Only the two files are ever written.
std::string Accept(const std::string& aPath)
{
    return aPath == kLayout || aPath == kIcons ? aPath : std::string();
}

void Run(const char* apFile, const std::string& aText, const LPropertyList& aList, int aKind)
{
    fuzzgame::WriteBundle(fuzzgame::Section(apFile, aText), &Accept);
    QZExpertComputer* computer = QZExpertComputer::Get();
    QZScreenManager* screens = QZScreenManager::Get();
    if (computer == nullptr || screens == nullptr)
        return;
    if (!screens->PushScreen(computer))
        return;
    // Already on the stack: Open keeps the kind and pushes nothing more.
    computer->Open(aKind, nullptr);
    computer->Enter();
    LPropertyList list(aList);
    computer->ShowResult(&list, &list);
    fuzzgame::Frames(3);
    // Results naming the list's first keys as icons.
    for (int i = 0; i < list.GetCount() && i < 3; ++i) {
        LPropertyList result;
        result.AddProperty(LString(u"type"), LString(i == 0 ? u"evidence" : u"profile"));
        result.AddProperty(LString(u"name"), list.GetKey(i));
        result.AddProperty(LString(u"image"), list.GetKey(i));
        computer->ShowResult(&result, &list);
        fuzzgame::Frames(2);
    }
    computer->Close();
    fuzzgame::Frames(20);
    if (computer->IsShown())
        computer->Exit();
    screens->Clear();
    fuzzgame::Reset();
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    LPropertyList list;
    list.Parse(LString(text.c_str()));
    const int kind = int(aSize % 3);
    Run(kLayout, text, list, kind);
    Run(kIcons, text, list, kind);
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, fuzzgame::SetUp)
