// How an expert interview is built and taken down: its data, topics with
// their results, the topic rows and the notepad.
#include "interview/QZExpertInterview.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "interview/QZExpertComputer.h"
#include "interview/QZExpertTopicArea.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewTopic.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "stdlib/LLog.h"
#include "util/QZTextureRoot.h"

#include <cstdlib>
#include <ctime>

namespace {

const char16_t* const kNotepadLayout = u"//textures/interview/expert_interview_layout.txt";
const char16_t* const kNormalFont = u"Friz_Quad_TT_8";
const char16_t* const kGreyFont = u"Friz_Quad_TT_8_grey";
constexpr float kTextY = 4.0f;
constexpr float kMarkInset = 25.0f;
constexpr float kMarkY = 2.0f;
// This is only the resting place SetupNotepad gives the group; QZExpertComputer::Enter later moves
// it to (-130, 0).
constexpr float kNotepadX = 400.0f;
constexpr float kNotepadY = 150.0f;
constexpr float kNotepadZ = 100.0f;

// A topic row's state objects: button state, id suffix, layout letter, font.
struct RowState
{
    int state;
    const char16_t* suffix;
    const char16_t* letter;
    const char16_t* font;
};
// SetupTopicArea walks this table and its own array of five state groups with the same index, so
// entry s must describe the group stored at s. The pressed state borrows the normal row's layout
// letter and font; the disabled one borrows the letter but takes the grey font.
const RowState kRowStates[5] = {
    {XBTNSTATE_NORMAL, u"_n", u"n", kNormalFont},   {XBTNSTATE_OVER, u"_o", u"o", kNormalFont},
    {XBTNSTATE_DOWN, u"_d", u"n", kNormalFont},     {XBTNSTATE_DISABLED, u"_x", u"n", kGreyFont},
    {XBTNSTATE_HILIGHTED, u"_h", u"h", kNormalFont},
};

// Looks a key up and falls back to apDefault when the list is null or lacks the key. apFound
// reports the lookup itself, so it is false even when a default was returned. With a null default
// the caller gets whatever text the failed lookup gave and should test apFound.
LString Text(const LPropertyList* apList, const char16_t* apKey, const char16_t* apDefault, bool* apFound)
{
    bool found = false;
    const LString text = apList != nullptr ? apList->GetString(LString(apKey), &found) : LString();
    if (apFound != nullptr)
        *apFound = found;
    return found || apDefault == nullptr ? text : LString(apDefault);
}

// The caller receives the new script and must hand it on or delete it. Without a builder the
// script comes back unfilled; null comes back only when the allocation gives null.
LScript* BuildScript(const LString& aText)
{
    LScript* script = LNEW LScript();
    LScriptBuilder* builder = LScriptBuilder::Get();
    if (script != nullptr && builder != nullptr)
        builder->Build(aText, script);
    return script;
}

// The width of the object's boundary (0 without one).
float WidthOf(const LIDisplayObject* apObject)
{
    const LPolygon* boundary = apObject != nullptr ? apObject->GetBoundary() : nullptr;
    if (boundary == nullptr || boundary->GetNumPoints() == 0)
        return 0.0f;
    // Tracks the smallest and largest x, so neither the order of the points nor an offset from
    // zero matters: x values 10, 190, 190, 10 give 180.
    float low = boundary->GetPoint(0).x;
    float high = low;
    for (int i = 1; i < boundary->GetNumPoints(); ++i) {
        const float x = boundary->GetPoint(i).x;
        low = x < low ? x : low;
        high = x > high ? x : high;
    }
    return high - low;
}

} // namespace

QZExpertInterview::QZExpertInterview() : fKind(kOther), fpInfos(nullptr), fExitInProgress(false)
{
    fpInfos = LNEW LHashKeyList(7, false);
}

QZExpertInterview::~QZExpertInterview()
{
    // The computer outlives the interview: it must not call a deleted one.
    if (QZExpertComputer* computer = QZExpertComputer::GetExisting())
        computer->ForgetInterview(this);
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    // The topic area goes first, while the scroll bar it listens to exists;
    // the scroll bar then leaves the notepad before the notepad goes.
    if (fpTopicArea != nullptr) {
        // Only the notepad is asked to let the area go, and only if it holds it. When SetupNotepad
        // could not make the group, the area was never placed and is simply deleted.
        if (fpInterfaceGroup != nullptr && fpTopicArea->GetGroup() == fpInterfaceGroup)
            fpInterfaceGroup->RemoveMember(fpTopicArea);
        delete fpTopicArea;
        fpTopicArea = nullptr;
    }
    delete fpScrollBar;
    fpScrollBar = nullptr;
    if (fpInterfaceGroup != nullptr) {
        // A notepad that was never shown has no parent group, so the display manager is fetched
        // only when there is something to remove the notepad from.
        LDisplayManager* display = fpInterfaceGroup->GetGroup() != nullptr ? LDisplayManager::Get() : nullptr;
        if (display != nullptr)
            display->RemoveMember(fpInterfaceGroup);
        delete fpInterfaceGroup;
        fpInterfaceGroup = nullptr;
    }
    delete fpData;
    fpData = nullptr;
    delete fpCharacters;
    fpCharacters = nullptr;
    delete fpInfos;
    fpInfos = nullptr;
}

LString QZExpertInterview::ToString() const
{
    return FormatDump("QZExpertInterview", this);
}

LString QZExpertInterview::GetTypeName() const
{
    return LString(u"expert");
}

// The kind is read from the second and third characters of the file name, in either case:
// "aCL1.txt" gives "CL" and so kCrimeLab. Three characters is the shortest name that holds both;
// shorter or unmatched names give kOther.
int QZExpertInterview::KindOf(const LString& aDataFile)
{
    if (aDataFile.GetLength() < 3)
        return kOther;
    const LString mark = aDataFile.Substring(1, 2, 0);
    if (mark.EqualsIgnoreCase(u"CL"))
        return kCrimeLab;
    if (mark.EqualsIgnoreCase(u"RE"))
        return kResearch;
    if (mark.EqualsIgnoreCase(u"SU"))
        return kSurveillance;
    return kOther;
}

// The cast is unchecked. It holds because SetupTopicArea stores a QZExpertTopicArea in this field;
// a different kind of area put there would break every caller. Null passes through as null.
QZExpertTopicArea* QZExpertInterview::GetExpertTopicArea() const
{
    return static_cast<QZExpertTopicArea*>(fpTopicArea);
}

// The key is the topic's plain key from the "topics" list, without the interview name in front. A
// topic that has no "info" list was never inserted by Create.
LPropertyList* QZExpertInterview::GetInfo(const LString& aTopic) const
{
    return fpInfos != nullptr ? static_cast<LPropertyList*>(fpInfos->Find(aTopic)) : nullptr;
}

// Builds everything in dependency order: names and states, data, subtitles, topics, topic rows,
// then the notepad that carries the rows. Only a subtitle list that cannot be loaded makes it
// return false; trouble with single topics is reported by assertion and the build goes on.
bool QZExpertInterview::Create(const LString& aDataFile, LPropertyList* apData, const LString& aSubtitlesFile)
{
    // This reseeds the generator for the whole process, not just for this interview. The clock
    // counts in seconds, so two interviews created within the same second start the same sequence.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    fExitInProgress = false;
    const int length = aDataFile.GetLength();
    // Drops the last four characters, the length of an extension such as ".txt": "aCL1.txt" has 8,
    // so 4 remain and the name is "aCL1". A file name of four characters or fewer leaves the name
    // empty. The result goes into the state ids and the topic names.
    fName = length > 4 ? aDataFile.Substring(0, length - 4, 0) : LString();
    // The expert never reads these two states; they exist as for every
    // interview.
    fDenialStateId = LString(u"denialtime_") + fName;
    const float zero = 0.0f;
    AddStateOnce(fDenialStateId, LIState::TYPE_NUMBER, &zero);
    fNoInfoStateId = LString(u"noinfo_") + fName;
    const bool no = false;
    AddStateOnce(fNoInfoStateId, LIState::TYPE_BOOLEAN, &no);

    // Passing in the list already held must not free it. From here the interview owns apData, even
    // if the subtitles fail below, so the caller must not delete it after a false return.
    if (fpData != apData)
        delete fpData;
    fpData = apData;
    fKind = KindOf(aDataFile);

    delete fpSubtitles;
    fpSubtitles = LNEW LPropertyList();
    if (fpSubtitles == nullptr ||
        !fpSubtitles->LoadFromFile(LString(u"//interviews/") + aSubtitlesFile, true)) {
        delete fpSubtitles;
        fpSubtitles = nullptr;
        LERROR(LString(u"Subtitle list creation failure:") + aSubtitlesFile);
        return false;
    }
    // Comes after the subtitle check, so a failed Create leaves the cursor as it was.
    if (QZMultiCursor* cursor = QZMultiCursor::GetExisting())
        cursor->Close(true);

    ReadFonts();
    ReadCharacters();

    const LPropertyList* topics = fpData != nullptr ? fpData->GetList(LString(u"topics")) : nullptr;
    if (topics == nullptr)
        LASSERT_FAILURE(u"'topics' not found.");
    // Collects failures over all topics. The calls in the loop stand before "&& allGood", so a
    // failed topic does not stop the later ones from being created and inserted.
    bool allGood = true;
    for (int i = 0; topics != nullptr && i < topics->GetCount(); ++i) {
        const LString key = topics->GetKey(i);
        const LPropertyList* record = topics->GetListAt(i);
        QZInterviewTopic* topic = LNEW QZInterviewTopic();
        if (topic == nullptr) {
            allGood = false;
        } else {
            // A topic whose reading failed still takes its place.
            allGood = topic->Create(fName + u"_" + key, record) == 1 && allGood;
            // A refused insert, or no topic list at all, leaves the topic without a holder, so it
            // is deleted here.
            if (fpTopics == nullptr || !fpTopics->Insert(key, topic)) {
                delete topic;
                allGood = false;
            }
        }
        // The "info" list is optional, and its absence is not a failure. It is filed under the
        // same key as the topic so that GetInfo can find it.
        if (LPropertyList* info = record != nullptr ? record->GetList(LString(u"info")) : nullptr)
            allGood = fpInfos != nullptr && fpInfos->Insert(key, info) && allGood;
        if (!allGood)
            LASSERT_FAILURE(u"Create failure.");
    }

    if (fpTopicArea == nullptr)
        SetupTopicArea(fpData);
    // Must follow SetupTopicArea, because it places the finished area in the notepad.
    SetupNotepad();
    fPhoneCall = false;
    return true;
}

// Makes one row per topic: five state groups, a button holding them, and three scripts, all handed
// to the topic area. A topic with the key "blood" gets groups named "blood_n", "blood_o",
// "blood_d", "blood_x" and "blood_h". A missing name or level is reported, yet the row is still
// built.
bool QZExpertInterview::SetupTopicArea(const LPropertyList* apData)
{
    QZExpertTopicArea* area = LNEW QZExpertTopicArea(this);
    fpTopicArea = area;
    if (area == nullptr)
        return true;
    area->SetId(LString(u"interviewTopicArea"));
    // Kept as a local so that it lives until the function returns and covers the building of every
    // row.
    QZTextureRoot root(u"//textures/interview");
    LMouse* mouse = LMouse::Get();

    const LPropertyList* topics = apData != nullptr ? apData->GetList(LString(u"topics")) : nullptr;
    if (topics == nullptr)
        LASSERT_FAILURE(u"'topics' not found.");
    for (int i = 0; topics != nullptr && i < topics->GetCount(); ++i) {
        const LString key = topics->GetKey(i);
        const LPropertyList* record = topics->GetListAt(i);
        bool found = false;
        const LString nameId = Text(record, u"name", nullptr, &found);
        if (!found)
            LASSERT_FAILURE(u"'*.name' not found.");
        LString title;
        if (found)
            GetSubtitle(nameId, title);
        const LString level = Text(record, u"level", nullptr, &found);
        if (!found)
            LASSERT_FAILURE(u"'level' not found.");

        // Starts as all null so that a state that could not be built is recognised and skipped
        // when the button is filled.
        LDisplayGroup* states[5] = {};
        for (int s = 0; s < 5; ++s) {
            const RowState& look = kRowStates[s];
            states[s] = CreateTopicRowState(key + look.suffix, LString(look.letter), LString(look.font), title,
                                            kTextY);
            if (states[s] == nullptr)
                continue;
            // Both marks stand near the row's right end and start hidden;
            // every refresh decides.
            const float markX = WidthOf(states[s]) - kMarkInset;
            // The position was measured before either mark joins the group, so the first mark
            // cannot shift the second. A row 300 wide puts both at x 275.
            for (const char16_t* mark : {u"checkmark", u"hourglass"}) {
                const LPropertyList* entry =
                    fpTopicLayout != nullptr ? fpTopicLayout->GetList(LString(u"misc.") + mark) : nullptr;
                LSprite* sprite = entry != nullptr ? LLayoutBuilder::BuildSprite(entry) : nullptr;
                if (sprite == nullptr)
                    continue;
                sprite->SetId(LString(mark));
                sprite->SetPosition(markX, kMarkY);
                sprite->SetVisible(false);
                // The group takes the sprite only when it accepts it; otherwise it is still ours
                // to delete.
                if (!states[s]->AddMember(sprite, true))
                    delete sprite;
            }
        }

        LButton* button = LNEW LButton();
        if (button != nullptr) {
            button->AttachMouse(this, 0.0f);
            button->SetId(key);
            for (int s = 0; s < 5; ++s) {
                // The same rule for the state groups: one the button refuses has no other holder.
                if (states[s] != nullptr && !button->AddButtonStateObject(kRowStates[s].state, states[s]))
                    delete states[s];
            }
            // The rows listen to the mouse only while the notepad shows.
            if (mouse != nullptr)
                mouse->RemoveListener(button);
        } else {
            // Without a button nothing holds the groups. Deleting the null entries is harmless.
            for (LDisplayGroup* state : states)
                delete state;
        }

        // The defaults differ: a topic that names no dependencies or submitted event gets a script
        // of false, while one without a ready event gets a script of true.
        LScript* dependencies = BuildScript(Text(record, u"dependencies", u"script[false]", nullptr));
        LScript* submitted = BuildScript(Text(record, u"submittedevent", u"script[false]", nullptr));
        LScript* ready = BuildScript(Text(record, u"readyevent", u"script[true]", nullptr));
        // A key the area refuses (empty, or a row's already) gets no row.
        if (!area->AddTopic(key, button, dependencies, Text(record, u"skilllevels", u"1|1|1", nullptr), submitted,
                            ready, Text(record, u"doneevent", u"evtnever", nullptr),
                            Text(record, u"viewedevent", u"evtnever", nullptr), level)) {
            // After a refusal the button and the three scripts still belong to this function; once
            // accepted, they must not be touched here.
            delete button;
            delete dependencies;
            delete submitted;
            delete ready;
        }
    }
    area->Refresh();
    return true;
}

// Builds the notepad inactive and outside the display, so nothing shows until it is activated. If
// the group cannot be made, it still returns 1, with no scroll bar and the topic area left
// unplaced.
int QZExpertInterview::SetupNotepad()
{
    QZTextureRoot root(u"//textures/interview");
    fpInterfaceGroup = LNEW LDisplayGroup();
    if (fpInterfaceGroup == nullptr)
        return 1;
    fpInterfaceGroup->SetId(LString(u"expInterview_layout"));
    fpInterfaceGroup->SetPosition(kNotepadX, kNotepadY);
    fpInterfaceGroup->SetRelativeZ(kNotepadZ);
    fpInterfaceGroup->SetActive(false);

    LPropertyList* layout = LNEW LPropertyList();
    if (layout == nullptr)
        LASSERT_FAILURE(u"Failed to create layout list.");
    else
        layout->LoadFromFile(LString(kNotepadLayout), true);

    // A null layout or a missing entry turns into a null list here, and a builder's failure is
    // reported by assertion without stopping the setup.
    const LPropertyList* sprites =
        layout != nullptr ? layout->GetList(LString(u"groups.interface.sprites")) : nullptr;
    if (!LLayoutBuilder::BuildSprites(sprites, fpInterfaceGroup))
        LASSERT_FAILURE(u"Layout sprites failed");
    const LPropertyList* buttons =
        layout != nullptr ? layout->GetList(LString(u"groups.interface.buttons")) : nullptr;
    if (!LLayoutBuilder::BuildButtons(buttons, fpInterfaceGroup, this))
        LASSERT_FAILURE(u"Layout buttons failed");
    // The exit button reports here only while the notepad shows.
    if (LButton* exit = dynamic_cast<LButton*>(fpInterfaceGroup->GetMember(LString(u"btn_exit"))))
        exit->RemoveListener();

    // The scroll bar is made before the topic area is placed because the area listens to it.
    fpScrollBar = LNEW QZInterviewScrollBar();
    if (fpScrollBar != nullptr)
        fpScrollBar->Create(layout, fpInterfaceGroup);
    PlaceTopicArea(fpTopicArea);
    // Keeps the rows deaf to the mouse until the notepad is shown, as was done for the exit
    // button.
    if (fpTopicArea != nullptr)
        fpTopicArea->SetMouseEnabled(false);
    // SetupTopicArea refreshed the rows before the area had a place; this repeats it now that the
    // area is in the notepad.
    if (QZExpertTopicArea* area = GetExpertTopicArea())
        area->Refresh();
    fpInterfaceGroup->UpdateAll();
    // The list is temporary and may go only after the sprites, buttons and scroll bar have read
    // it.
    delete layout;
    return 1;
}
