/*
 * Builds an interview from its data list and subtitles file and connects it to the notepad that
 * the interview manager lends out. Create loads the texts, fonts, characters and topics, and
 * SetupTopicArea turns each topic record into a button with five state pictures and a dependency
 * script. AttachInterface later borrows the shared group, meter, scroll bar and mode buttons,
 * makes this interview their listener and places the topic area in the group. ReleaseInterface
 * undoes that, and has to run before the topic area is deleted, because the shared group and
 * scroll bar refer to it.
 */
#include "interview/QZInterview.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LScrollBar.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Gdi/LToolTip.h"
#include "Gdi/LToolTipManager.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "container/LColor.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewMeter.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewSequence.h"
#include "interview/QZInterviewTopic.h"
#include "interview/QZInterviewTopicArea.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "util/QZTextureRoot.h"

#include <cstdlib>

// The index in this table is the mode's index everywhere in the class: fppModeButtons and
// fToolTipTexts are filled in the same order. The strings are both the button ids in the layout
// and the keys in the tooltips file, so reordering them renumbers the modes.
const char16_t* const QZInterview::kModeIds[5] = {u"mode_conf", u"mode_decp", u"mode_flat", u"mode_stra",
                                                  u"mode_empa"};

namespace {

const char16_t* const kLayoutFile = u"//textures/interview/interview_layout.txt";
const char16_t* const kNormalFont = u"Friz_Quad_TT_8";
const char16_t* const kGreyFont = u"Friz_Quad_TT_8_grey";
constexpr float kTextZ = 5.0f;
constexpr float kTextX = 15.0f;
constexpr float kTextY = 6.0f;
constexpr float kMiddleStretch = 12.0f;
constexpr float kRightCapShift = 135.0f;
constexpr float kToolTipZ = 9700.0f;
constexpr float kTopicAreaX = 140.0f;
constexpr float kTopicAreaY = 40.0f;

// A topic button's states: button state, id suffix, layout letter, font.
struct ButtonState
{
    int state;
    const char16_t* suffix;
    const char16_t* letter;
    const char16_t* font;
};
// The row index also serves the local states array in SetupTopicArea, so both must stay at five
// entries. Down and highlighted share the layout letter "h" and differ only in their id suffix;
// disabled alone uses the grey font.
const ButtonState kButtonStates[5] = {
    {XBTNSTATE_NORMAL, u"_n", u"n", kNormalFont},  {XBTNSTATE_OVER, u"_o", u"o", kNormalFont},
    {XBTNSTATE_DOWN, u"_d", u"h", kNormalFont},    {XBTNSTATE_DISABLED, u"_x", u"x", kGreyFont},
    {XBTNSTATE_HILIGHTED, u"_h", u"h", kNormalFont},
};

// The flag is cleared first, so a null record reports its keys as not found instead of leaving the
// result of the caller's previous lookup in place.
LString Text(const LPropertyList* apList, const char16_t* apKey, bool* apFound)
{
    *apFound = false;
    return apList != nullptr ? apList->GetString(LString(apKey), apFound) : LString();
}

} // namespace

QZInterview::QZInterview()
    : fpTopics(nullptr), fpTopicArea(nullptr), fBusy(false), fpFonts(nullptr), fpData(nullptr),
      fpSubtitles(nullptr), fShowAfterSequence(false), fFinishAfterSequence(false), fEnding(false),
      fPhoneCall(false), fpCharacters(nullptr), fpInterfaceGroup(nullptr), fDragging(false), fpScrollBar(nullptr),
      fpModesGroup(nullptr), fppModeButtons(nullptr), fpMeter(nullptr), fGoodStep(0.0f), fBadStep(0.0f),
      fpTopicLayout(nullptr), fHoveredMode(-1), fToolTipMode(5), fHovering(false), fHoverStart(-1.0f),
      fpToolTip(nullptr), fpListener(nullptr), fSettingUp(false)
{
    // Seeded with the timer's milliseconds, not the calendar's seconds: a
    // talk is a new interview, and its refusal draw after a failure is the
    // generator's first value, which moves only 0.3 of a percent a second
    // with the seed. Seeded by the second, a witness who refused refused
    // again on every call for minutes (or never refused), whatever the
    // chance said.
    LITimer* timer = LITimer::Get();
    // The generator is shared by the whole program, so each new interview restarts the sequence
    // for everyone who draws from it. Without a timer the seed is 0.
    std::srand(static_cast<unsigned int>((timer != nullptr ? timer->GetTime() : 0.0f) * 1000.0f));
    fpTopics = LNEW LHashKeyList(7, false);
    fpFonts = LNEW LHashKeyList(7, false);
    // The trailing parentheses set the five pointers to null, which the loops in ReleaseInterface
    // and ResetModeButtons rely on when no interface was ever attached.
    fppModeButtons = LNEW LButton*[5]();
    // The manager knows every interview until its deletion, so that a scene
    // that goes can end the talks that use its characters.
    if (QZInterviewManager* manager = QZInterviewManager::GetExisting())
        manager->AddInterview(this);
}

QZInterview::~QZInterview()
{
    if (QZInterviewManager* manager = QZInterviewManager::GetExisting())
        manager->ForgetInterview(this);
    // The tooltip is shared by all interviews, so the pointer is dropped and the tooltip itself is
    // not deleted.
    fpToolTip = nullptr;
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    ReleaseDoubleClicks();
    // The frame listener is registered only while the pointer rests on a
    // mode button.
    if (fHovering) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
    }
    // This has to come before the two deletions below: it takes the topic area out of the shared
    // group and off the scroll bar, and it still reads the mode button array.
    ReleaseInterface();
    if (fpTopicArea != nullptr) {
        fpTopicArea->SetMouseEnabled(false);
        delete fpTopicArea;
    }
    // Only the array is freed; the buttons in it are members of the interface's mode group.
    delete[] fppModeButtons;
    delete fpSequence;
    delete fpData;
    delete fpSubtitles;
    delete fpTopicLayout;
    if (fpTopics != nullptr) {
        // The topics are deleted one by one because the table holds them as plain pointers. For
        // fonts and characters only the tables are deleted here, as their entries were merely
        // looked up in the font manager and the scene.
        for (int i = 0; i < fpTopics->GetCount(); ++i)
            delete static_cast<QZInterviewTopic*>(fpTopics->GetAt(i));
        delete fpTopics;
    }
    delete fpFonts;
    delete fpCharacters;
}

// Gives the notepad back without deleting any of it: listeners are removed, the topic area is
// taken out and the pointers are forgotten. It can run again, since everything it tests is null
// after the first call.
void QZInterview::ReleaseInterface()
{
    // The meter outlives the interview: it must not end a deleted one.
    if (fpMeter != nullptr && fpMeter->GetInterview() == this)
        fpMeter->SetInterview(nullptr);
    if (fpInterfaceGroup != nullptr) {
        for (int i = 0; i < 5; ++i) {
            if (fppModeButtons[i] != nullptr)
                fppModeButtons[i]->RemoveListener();
        }
        for (const char16_t* id : {u"btn_exit", u"btn_drag"}) {
            if (LButton* button = dynamic_cast<LButton*>(fpInterfaceGroup->GetMember(LString(id))))
                button->RemoveListener();
        }
        // Another interview may have put its own area into the shared group since. Only an area
        // that still sits in this group is taken out, and it leaves the scroll bar at the same
        // time so that the bar keeps no pointer to it.
        if (fpTopicArea != nullptr && fpTopicArea->GetGroup() == fpInterfaceGroup) {
            fpInterfaceGroup->RemoveMember(fpTopicArea);
            fpTopicArea->LeaveScrollBar();
        }
    }
    fpInterfaceGroup = nullptr;
    fpModesGroup = nullptr;
    fpMeter = nullptr;
    fpScrollBar = nullptr;
    for (int i = 0; fppModeButtons != nullptr && i < 5; ++i)
        fppModeButtons[i] = nullptr;
}

LString QZInterview::ToString() const
{
    return FormatDump("QZInterview", this);
}

LString QZInterview::GetTypeName() const
{
    return LString(u"regular");
}

// Cuts the last four characters, whatever they are: "ab01.txt" gives "ab01". A name of four
// characters or fewer gives an empty string.
LString QZInterview::NameOf(const LString& aDataFile)
{
    const int length = aDataFile.GetLength();
    return length > 4 ? aDataFile.Substring(0, length - 4, 0) : LString();
}

LString QZInterview::NoInfoStateOf(const LString& aDataFile)
{
    return LString(u"noinfo_") + NameOf(aDataFile);
}

// The subtitles are the one thing whose failure makes this return false; other problems are
// reported and the build goes on. The order matters, since the name is part of the state and topic
// ids, and the topic area takes its row titles from the subtitles. The data list is taken over
// even when the result is false, so the caller must not delete it.
bool QZInterview::Create(const LString& aDataFile, LPropertyList* apData, const LString& aSubtitlesFile)
{
    // The one mode tooltip all interviews share.
    if (LToolTipManager* tips = LToolTipManager::Get()) {
        fpToolTip = tips->GetToolTip(LString(u"_mode_tooltip"));
        if (fpToolTip == nullptr) {
            LFontManager* fonts = LFontManager::Get();
            fpToolTip = tips->CreateToolTip(fonts != nullptr ? fonts->GetFont(LString(u"tahoma10black")) : nullptr,
                                            LString(u"_mode_tooltip"), kToolTipZ);
            // A new tooltip shows at once, empty, at the top left of every
            // screen: it stays hidden until a mode button wants it.
            if (fpToolTip != nullptr)
                fpToolTip->Hide();
        }
        if (fpToolTip != nullptr) {
            fpToolTip->SetBackgroundColor(LColor(0.8f, 0.96f, 1.0f, 0.62f));
            fpToolTip->SetBorderColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }

    fToolTipTexts.Clear();
    LPropertyList tooltips;
    if (!tooltips.LoadFromFile(LString(u"//dataroot/assets/tooltips.txt"), true))
        LASSERT_FAILURE(u"");
    // A missing text is replaced rather than skipped, so that entry i still belongs to mode i.
    for (const char16_t* mode : kModeIds) {
        bool found = false;
        const LString text = tooltips.GetString(LString(mode), &found);
        fToolTipTexts.Add(found ? text : LString(u"Tooltip missing"));
    }

    fName = NameOf(aDataFile);
    fDenialStateId = LString(u"denialtime_") + fName;
    const float zero = 0.0f;
    // The pointer must lead to a value of the kind the type names, here a float for a number and
    // below a bool for a boolean.
    AddStateOnce(fDenialStateId, LIState::TYPE_NUMBER, &zero);
    fNoInfoStateId = NoInfoStateOf(aDataFile);
    LStateManager* states = LStateManager::Get();
    if (states != nullptr && states->HasState(fNoInfoStateId)) {
        Log(u"Found value");
    } else {
        const bool no = false;
        AddStateOnce(fNoInfoStateId, LIState::TYPE_BOOLEAN, &no);
    }

    // Passing the list that is already held is allowed: it is kept, not deleted under its own new
    // owner.
    if (fpData != apData)
        delete fpData;
    fpData = apData;

    delete fpSubtitles;
    fpSubtitles = LNEW LPropertyList();
    if (fpSubtitles == nullptr ||
        !fpSubtitles->LoadFromFile(LString(u"//interviews/") + aSubtitlesFile, true)) {
        // The half-made list is removed and the pointer cleared, so GetSubtitle answers false
        // afterwards instead of searching an unloaded list.
        delete fpSubtitles;
        fpSubtitles = nullptr;
        LERROR(LString(u"Subtitle list creation failure:") + aSubtitlesFile);
        return false;
    }

    if (QZMultiCursor* cursor = QZMultiCursor::GetExisting())
        cursor->Close(true);

    ReadFonts();
    ReadCharacters();

    const LPropertyList* topics = fpData != nullptr ? fpData->GetList(LString(u"topics")) : nullptr;
    bool allGood = true;
    for (int i = 0; topics != nullptr && i < topics->GetCount(); ++i) {
        const LString key = topics->GetKey(i);
        QZInterviewTopic* topic = LNEW QZInterviewTopic();
        if (topic == nullptr) {
            allGood = false;
        } else {
            // Create stands on the left of the && so that it runs for every topic, even after an
            // earlier one failed. The flag never becomes true again, so each later topic is
            // reported as well, but the topics that worked stay in the table.
            allGood = topic->Create(fName + u"_" + key, topics->GetListAt(i)) == 1 && allGood;
            // A topic the table does not accept has no other owner and is deleted at once.
            if (fpTopics == nullptr || !fpTopics->Insert(key, topic)) {
                delete topic;
                allGood = false;
            }
        }
        if (!allGood)
            LASSERT_FAILURE(u"Create failure.");
    }

    // An area that already exists is kept, so a second Create does not rebuild the rows.
    if (fpTopicArea == nullptr && !SetupTopicArea(fpData))
        LASSERT_FAILURE(u"SetupTopicArea failure.");
    fPhoneCall = false;
    return true;
}

// Ownership depends on the answer: an accepted state belongs to the manager, a refused one is
// deleted here. The same happens when there is no manager at all.
void QZInterview::AddStateOnce(const LString& aId, int aType, const void* apValue)
{
    LStateManager* states = LStateManager::Get();
    LIState* state = LNEW LIState();
    if (state == nullptr)
        return;
    state->Set(aId, aType, apValue);
    if (states == nullptr || !states->AddState(state, false, false))
        delete state;
}

// Maps the data's own font keys to fonts of the font manager, so that GetFont can be asked with
// the interview's names. An entry that is a nested list, or names an unknown font, is reported and
// left out; the remaining entries are still read.
void QZInterview::ReadFonts()
{
    const LPropertyList* fontList = fpData != nullptr ? fpData->GetList(LString(u"fonts")) : nullptr;
    if (fontList == nullptr)
        LASSERT_FAILURE(u"'fonts' not found.");
    LFontManager* fontManager = LFontManager::Get();
    for (int i = 0; fontList != nullptr && i < fontList->GetCount(); ++i) {
        const LPropertyListElement entry = fontList->GetAt(i);
        const LString* value = !entry.isList ? static_cast<const LString*>(entry.value) : nullptr;
        LIFont* font = value != nullptr && fontManager != nullptr ? fontManager->GetFont(*value) : nullptr;
        if (font == nullptr || fpFonts == nullptr || !fpFonts->Insert(fontList->GetKey(i), font))
            LASSERT_FAILURE(u"Font not found.");
    }
}

// Resolves each role to a character of the scene that is current now, once, and stores plain
// pointers. The characters belong to the scene, so the table must not be used after that scene has
// gone.
void QZInterview::ReadCharacters()
{
    delete fpCharacters;
    fpCharacters = nullptr;
    if (const LPropertyList* roles = fpData != nullptr ? fpData->GetList(LString(u"characters")) : nullptr) {
        fpCharacters = LNEW LHashKeyList(7, false);
        // Without a current scene no character can be found: the roles are
        // stored empty.
        QZSceneManager* scenes = QZSceneManager::Get();
        QZScene* scene = scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
        for (int i = 0; fpCharacters != nullptr && i < roles->GetCount(); ++i) {
            const LPropertyListElement entry = roles->GetAt(i);
            const LString* id = !entry.isList ? static_cast<const LString*>(entry.value) : nullptr;
            void* character = scene != nullptr && scene->fpCharacters != nullptr && id != nullptr
                                  ? scene->fpCharacters->Find(*id)
                                  : nullptr;
            // A role whose character was not found is still added, with null, so whoever walks the
            // table has to test each entry.
            fpCharacters->Add(roles->GetKey(i), character, true);
        }
    }
}

// Makes one row per topic record, in the order of the data. A missing name, level or dependencies
// entry is reported but does not stop the row. fSettingUp is true for the whole build, including
// the first Refresh, and is cleared on both ways out.
bool QZInterview::SetupTopicArea(const LPropertyList* apData)
{
    fSettingUp = true;
    fpTopicArea = LNEW QZInterviewTopicArea(this);
    if (fpTopicArea == nullptr) {
        fSettingUp = false;
        return false;
    }
    fpTopicArea->SetId(LString(u"interviewTopicArea"));
    LMouse* mouse = LMouse::Get();
    LScriptBuilder* builder = LScriptBuilder::Get();

    const LPropertyList* topics = apData != nullptr ? apData->GetList(LString(u"topics")) : nullptr;
    for (int i = 0; topics != nullptr && i < topics->GetCount(); ++i) {
        const LString key = topics->GetKey(i);
        const LPropertyList* record = topics->GetListAt(i);
        bool found = false;
        const LString nameId = Text(record, u"name", &found);
        if (!found)
            LASSERT_FAILURE(u"'*.name' not found.");
        LString title;
        // The record's name is a subtitle id, not the text to show. The result needs no test: the
        // title is simply empty when the subtitle is missing.
        GetSubtitle(nameId, title);
        // Only the presence of a level is checked; the value is not kept, and AddTopic below gets
        // "0" for each row.
        Text(record, u"level", &found);
        if (!found)
            LASSERT_FAILURE(u"'level' not found.");

        LDisplayGroup* states[5] = {};
        for (int s = 0; s < 5; ++s) {
            const ButtonState& look = kButtonStates[s];
            states[s] = CreateTopicRowState(key + look.suffix, LString(look.letter), LString(look.font), title, kTextY);
        }

        LButton* button = LNEW LButton();
        if (button != nullptr) {
            button->AttachMouse(this, 0.0f);
            button->SetId(key);
            for (int s = 0; s < 5; ++s) {
                // A picture the button does not take over would have no owner, so it is deleted
                // here. Null entries, left by a failed allocation, are passed over first.
                if (states[s] != nullptr && !button->AddButtonStateObject(kButtonStates[s].state, states[s]))
                    delete states[s];
            }
            // The topic area attaches its buttons while the interview shows.
            if (mouse != nullptr)
                mouse->RemoveListener(button);
        } else {
            for (LDisplayGroup* state : states)
                delete state;
        }

        const LString dependencies = Text(record, u"dependencies", &found);
        if (!found)
            LASSERT_FAILURE(u"'dependencies' not found.");
        LScript* script = LNEW LScript();
        if (script != nullptr && builder != nullptr)
            builder->Build(dependencies, script);

        LString done = Text(record, u"doneevent", &found);
        if (!found)
            done = LString(u"evtnever");
        LString viewed = Text(record, u"viewedevent", &found);
        if (!found)
            viewed = LString(u"evtnever");
        // The skill levels are pieces separated by bars, and a piece of "0" hides the row at that
        // skill. The default has no such piece, so a record without the entry is not hidden by
        // skill.
        LString skills = Text(record, u"skilllevels", &found);
        if (!found)
            skills = LString(u"1|1|1");
        // A key the area refuses (empty, or a row's already) gets no row.
        if (!fpTopicArea->AddTopic(key, button, script, skills, done, viewed, LString(u"0"))) {
            delete button;
            delete script;
        }
    }
    // Run once after the loop, when all rows are known, because a row's place depends on which
    // rows before it are visible.
    fpTopicArea->Refresh();
    fSettingUp = false;
    return true;
}

// Lays the title over the background from CreateTopicButton, with a relative depth of 5 to keep it
// in front. For the id "key_n" the text is named "key_n" and the group "key_ntopicbutton". If no
// text area can be made, the bare background is returned; the result is null only when the group
// itself could not be allocated.
LDisplayGroup* QZInterview::CreateTopicRowState(const LString& aId, const LString& aLetter, const LString& aFont,
                                                const LString& aTitle, float aTextY)
{
    LDisplayGroup* state = CreateTopicButton(aId, aLetter);
    LTextArea* text = state != nullptr ? LNEW LTextArea() : nullptr;
    if (text == nullptr)
        return state;
    text->Create(aFont);
    text->SetId(aId);
    text->SetRelativeZ(kTextZ);
    text->SetPosition(kTextX, aTextY);
    text->SetText(aTitle);
    if (!state->AddMember(text, true))
        delete text;
    return state;
}

// Stretches the layout's three-part sprite into a wide row: the middle is scaled to 12 times its
// width and the right cap is moved 135 to the right to meet it. The two constants therefore have
// to be changed together. A missing layout still gives an empty group, so callers get something to
// put text on.
LDisplayGroup* QZInterview::CreateTopicButton(const LString& aId, const LString& aLetter)
{
    QZTextureRoot root(u"//textures/interview");
    // The layout is loaded for the first button and then shared by all further rows and states
    // until the destructor deletes it. A failed load also leaves the list in place, so the file is
    // not tried again for each button.
    if (fpTopicLayout == nullptr) {
        fpTopicLayout = LNEW LPropertyList();
        if (fpTopicLayout == nullptr || !fpTopicLayout->LoadFromFile(LString(kLayoutFile), true))
            LASSERT_FAILURE(u"'interview_layout.txt' list creation failure.");
    }
    const LPropertyList* layout =
        fpTopicLayout != nullptr ? fpTopicLayout->GetList(LString(u"misc.topicbutton") + aLetter) : nullptr;
    if (layout == nullptr)
        LASSERT_FAILURE(u"'misc.topicbutton' not found.");

    LDisplayGroup* group = LNEW LDisplayGroup();
    if (group == nullptr)
        return nullptr;
    group->SetId(aId + u"topicbutton");
    if (layout == nullptr)
        return group;
    const LPropertyList* sprites = layout->GetList(LString(u"sprites"));
    // A layout entry without a "sprites" list is itself taken as the list of sprites.
    LLayoutBuilder::BuildSprites(sprites != nullptr ? sprites : layout, group);

    LIDisplayObject* middle = group->GetMember(LString(u"middle"));
    if (middle == nullptr)
        LASSERT_FAILURE(u"'middle' sprite not found.");
    else
        middle->SetScale(kMiddleStretch, 1.0f);

    LIDisplayObject* rightCap = group->GetMember(LString(u"right_cap"));
    if (rightCap == nullptr) {
        LASSERT_FAILURE(u"'right_cap' sprite not found.");
        return group;
    }
    // The position is read before the move, so the boundary below has to add the shift once more.
    const LVector2 at = rightCap->GetLocalPosition();
    rightCap->SetPosition(at.x + kRightCapShift, at.y);
    float width = 0.0f;
    float height = 0.0f;
    const LPolygon* boundary = rightCap->GetBoundary();
    if (boundary != nullptr && boundary->GetNumPoints() > 0) {
        // Finds the cap's size as the box around its outline, since the outline need not be a
        // rectangle. Points (2, 3), (10, 3) and (10, 21) give a width of 8 and a height of 18.
        // Without an outline both stay 0.
        LVector2 low = boundary->GetPoint(0);
        LVector2 high = low;
        for (int i = 1; i < boundary->GetNumPoints(); ++i) {
            const LVector2 point = boundary->GetPoint(i);
            low.Set(point.x < low.x ? point.x : low.x, point.y < low.y ? point.y : low.y);
            high.Set(point.x > high.x ? point.x : high.x, point.y > high.y ? point.y : high.y);
        }
        width = high.x - low.x;
        height = high.y - low.y;
    }
    // The boundary runs from the group's origin to the far edge of the moved cap. A cap that was
    // at x 10 and is 8 wide gives 10 + 135 + 8 = 153. The height is the cap's alone, so the cap
    // decides how tall the row is.
    const LRectangle area(0.0f, 0.0f, at.x + kRightCapShift + width, height);
    group->SetBoundary(&area);
    return group;
}

// A null listener is reported and then stored all the same, so code that notifies has to test the
// pointer.
bool QZInterview::SetListener(QZInterviewListener* apListener)
{
    if (apListener == nullptr)
        LASSERT_FAILURE(u"NULL arg.");
    fpListener = apListener;
    return true;
}

// The result only tells whether there is a subtitle list at all. An unknown id is reported and
// gives true with an empty text, so a caller that needs the text must check its length.
bool QZInterview::GetSubtitle(const LString& aId, LString& aText)
{
    aText.Clear();
    if (fpSubtitles == nullptr)
        return false;
    bool found = false;
    aText = fpSubtitles->GetString(aId, &found);
    if (!found) {
        LASSERT_FAILURE(LString(u"GetSubtitle failure. '") + aId + u"' not found.");
        aText.Clear();
    }
    return true;
}

LIFont* QZInterview::GetFont(const LString& aKey)
{
    return fpFonts != nullptr ? static_cast<LIFont*>(fpFonts->Find(aKey)) : nullptr;
}

QZInterviewTopic* QZInterview::GetTopic(const LString& aKey) const
{
    return fpTopics != nullptr ? static_cast<QZInterviewTopic*>(fpTopics->Find(aKey)) : nullptr;
}

int QZInterview::GetTopicCount() const
{
    return fpTopics != nullptr ? fpTopics->GetCount() : 0;
}

// An index outside 0 to 4 gives null, as does a mode whose button is not attached.
LButton* QZInterview::GetModeButton(int aIndex) const
{
    return aIndex >= 0 && aIndex < 5 ? fppModeButtons[aIndex] : nullptr;
}

// Takes over the one notepad that interviews pass around. If the manager cannot supply it, that is
// reported and the steps below skip whatever is null; the result is true either way.
bool QZInterview::AttachInterface()
{
    QZInterviewManager* manager = QZInterviewManager::Get();
    if (manager == nullptr || !manager->GetInterface(&fpInterfaceGroup, &fpModesGroup, &fpMeter, &fpScrollBar))
        LASSERT_FAILURE(u"");
    for (const char16_t* id : {u"btn_exit", u"btn_drag"}) {
        LButton* button =
            fpInterfaceGroup != nullptr ? dynamic_cast<LButton*>(fpInterfaceGroup->GetMember(LString(id))) : nullptr;
        if (button != nullptr) {
            // The button may still report to the interview that used the notepad before, so that
            // listener is removed before this one is set.
            button->RemoveListener();
            button->SetListener(this);
        }
    }
    for (int i = 0; i < 5; ++i) {
        fppModeButtons[i] =
            fpModesGroup != nullptr ? dynamic_cast<LButton*>(fpModesGroup->GetMember(LString(kModeIds[i]))) : nullptr;
        if (fppModeButtons[i] != nullptr) {
            fppModeButtons[i]->RemoveListener();
            fppModeButtons[i]->SetListener(this);
        }
    }
    if (fpMeter != nullptr)
        fpMeter->SetValues(0.0f, 0.0f);
    // Placing comes first because it ties the scroll bar to this area, and ScrollTopicsToStart
    // leaves a bar alone that serves another one. Refresh follows once the rows are back at the
    // start.
    PlaceTopicArea(fpTopicArea);
    // The shared scroll bar keeps where the last talk left it.
    ScrollTopicsToStart();
    ResetModeButtons(false);
    if (fpTopicArea != nullptr)
        fpTopicArea->Refresh();
    if (fpInterfaceGroup != nullptr)
        fpInterfaceGroup->UpdateAll();
    return true;
}

// The group holds one topic area at a time, under a fixed id. The previous one is only removed,
// never deleted, before the new one is added, since two members cannot share the id.
void QZInterview::PlaceTopicArea(QZInterviewTopicArea* apTopicArea)
{
    if (fpInterfaceGroup == nullptr || apTopicArea == nullptr)
        return;
    // A topic area there belongs to the interview that placed it, which
    // deletes it; any other member of that id is the layout's and stays.
    LIDisplayObject* previous = fpInterfaceGroup->GetMember(LString(u"interviewTopicArea"));
    if (dynamic_cast<QZInterviewTopicArea*>(previous) != nullptr)
        fpInterfaceGroup->RemoveMember(previous);
    apTopicArea->SetPosition(kTopicAreaX, kTopicAreaY);
    // Refused (the layout took the id), the rows are neither shown nor
    // clickable, and nothing shared is left pointing at the area.
    if (!fpInterfaceGroup->AddMember(apTopicArea, true))
        return;
    if (fpScrollBar != nullptr) {
        // The link is made in both directions: the area learns its bar, and the bar learns which
        // content it moves. LeaveScrollBar in ReleaseInterface is the counterpart.
        apTopicArea->SetScrollBar(fpScrollBar->GetScrollBar());
        fpScrollBar->SetContentGroup(apTopicArea);
    }
    apTopicArea->SetMouseEnabled(true);
}

void QZInterview::ScrollTopicsToStart()
{
    // The scroll bar tells its area when the offset changes.
    LScrollBar* bar = fpScrollBar != nullptr ? fpScrollBar->GetScrollBar() : nullptr;
    if (bar != nullptr && fpTopicArea != nullptr && fpTopicArea->GetScrollBar() == bar)
        bar->ScrollToStart();
}

// The argument decides visibility only; the buttons end up disabled in both cases and have to be
// enabled separately before a mode can be chosen.
void QZInterview::ResetModeButtons(bool aShow)
{
    for (int i = 0; i < 5; ++i) {
        if (fppModeButtons[i] != nullptr) {
            fppModeButtons[i]->SetEnabled(false);
            fppModeButtons[i]->SetVisible(aShow);
        }
    }
}

void QZInterview::OnDoubleClick(int) {}

void QZInterview::OnButtonDown(int) {}
