/*
 * Runs a full-screen display that types a result out field by field, while lights blink and an
 * icon may appear beside the text. Open queues the screen with the screen manager. Enter then
 * builds the display objects under one root group and registers the frame listener, and Exit takes
 * both down. Between the two, OnFrame advances the lights and the typing, each on its own clock.
 * ShowResult supplies the texts, and its item reaches the inventory even when nothing is built.
 * Close asks for a faded leave with this object as the work, so the interview's farewell plays
 * once the picture is clear.
 */
#include "interview/QZExpertComputer.h"
#include "interview/QZExpertInterview.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"
#include "util/QZTextureRoot.h"

#include <cstdlib>
#include <ctime>


namespace {

const char16_t* const kLayoutFile = u"//textures/expertcomputer/interface_layout.txt";
const char16_t* const kIconsFile = u"//textures/expertcomputer/icons_results.txt";
const char16_t* const kTextureRoot = u"//textures/expertcomputer";
// Indexed by the kind given to Open, so the order counts. Build checks the range 0 to 2 before it
// reads here.
const char16_t* const kSections[3] = {u"experts.crimelab", u"experts.research", u"experts.surveillance"};
const char16_t* const kFont = u"OCRA18";

constexpr int kSurveillance = 2;
constexpr float kFieldZ = 10.0f;
constexpr float kIconZ = 10.0f;
constexpr float kLinesBlend = 0.25f;
// Seconds that must be exceeded between two light steps. With 0.1 of blend a step, a full fade
// takes about ten steps, so at least 0.3 s.
constexpr float kLightStep = 0.03f;
constexpr float kLightBlendStep = 0.1f;
// The box the result icon is centred in.
constexpr float kIconBoxX = 530.0f, kIconBoxY = 175.0f, kIconBoxWidth = 200.0f, kIconBoxHeight = 160.0f;
constexpr float kSurveillanceLinesX = 532.0f, kSurveillanceLinesY = 177.0f;
constexpr float kNotepadX = -130.0f, kNotepadY = 0.0f;

struct FieldSpec
{
    const char16_t* id;
    float x, y, width;
    // Where the surveillance department puts the field (its profile fields
    // stand elsewhere; the fitted ones stay).
    float surveillanceX, surveillanceY, surveillanceWidth;
    bool fitted;
};

// Build makes fpFields[i] from row i, and the typing code picks fields by kItemField, kNameField
// and the like, so the rows must stay in the order of those indices. For surveillance the name
// field moves from x 267 to 254 and widens from 225 to 239.
const FieldSpec kFields[QZExpertComputer::kFieldCount] = {
    {u"itemField", 267.0f, 199.0f, 227.0f, 267.0f, 199.0f, 227.0f, true},
    {u"locationField", 267.0f, 276.0f, 227.0f, 267.0f, 276.0f, 227.0f, true},
    {u"nameField", 267.0f, 200.0f, 225.0f, 254.0f, 204.0f, 239.0f, false},
    {u"ageField", 267.0f, 252.0f, 225.0f, 254.0f, 256.0f, 239.0f, false},
    {u"occupationField", 267.0f, 301.0f, 225.0f, 254.0f, 305.0f, 239.0f, false},
};

// Without a timer the time stands at 0, so callers need no check of their own.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

// A random wait of 0 to 0.299 s before the next typed character.
float CharacterDelay()
{
    return static_cast<float>(std::rand() % 300) * 0.001f;
}

// Hold or pause of a light: 1, 2 or 3 s.
float LightHold()
{
    return 1.0f + static_cast<float>(std::rand() % 3);
}

// The subtitle text of the id; empty (without a line) when the list, the id
// or its text is missing.
LString SubtitleText(const LPropertyList* apSubtitles, const LString& aId)
{
    // A null list and an empty id end here, so ShowResult can pass on whatever the result holds
    // without checking it first.
    if (apSubtitles == nullptr || aId.GetLength() == 0)
        return LString();
    bool found = false;
    LString text = apSubtitles->GetString(aId, &found);
    return found ? text : LString();
}

// Accepts a null list and a null apFound. The flag lets a caller tell a missing key from one that
// holds an empty text.
LString Property(const LPropertyList* apList, const char16_t* apKey, bool* apFound)
{
    bool found = false;
    LString text = apList != nullptr ? apList->GetString(LString(apKey), &found) : LString();
    if (apFound != nullptr)
        *apFound = found;
    return text;
}

// An empty fitted text cannot be laid out (its draw would fail each frame),
// so a field shows only while it holds text.
void SetFieldText(LTextArea* apField, const LString& aText)
{
    if (apField != nullptr) {
        apField->SetText(aText);
        apField->SetVisible(aText.GetLength() > 0);
    }
}

// Adds the object to the group; deletes it when the group refuses it.
template <class T> T* Adopt(LDisplayGroup* apGroup, T* apObject)
{
    // Null passes straight through, so a failed build can be handed in unchecked and the caller
    // tests only the pointer returned.
    if (apObject != nullptr && !apGroup->AddMember(apObject, true)) {
        delete apObject;
        return nullptr;
    }
    return apObject;
}

// The sprite of the layout entry at the key, added to the group; an entry
// the screen needs and lacks (or whose sprite cannot be built) is reported
// and left out.
LSprite* AddSprite(LDisplayGroup* apRoot, const LPropertyList* apList, const LString& aKey, bool aRequired)
{
    const LPropertyList* entry = apList != nullptr ? apList->GetList(aKey) : nullptr;
    LSprite* sprite = entry != nullptr ? Adopt(apRoot, LLayoutBuilder::BuildSprite(entry)) : nullptr;
    if (sprite == nullptr && aRequired)
        LASSERT_FAILURE(LString(u"Expert computer layout lacks the sprite ") + aKey);
    return sprite;
}

// The field starts empty and therefore hidden, and shows once StepTyping gives it a first
// character. Null when the allocation fails, which Adopt accepts.
LTextArea* MakeField(const FieldSpec& aSpec, bool aSurveillance)
{
    LTextArea* area = LNEW LTextArea();
    if (area == nullptr)
        return nullptr;
    // Only the unfitted profile fields have a second place. The item and location fields stay put
    // for every kind.
    const bool moved = aSurveillance && !aSpec.fitted;
    area->SetId(LString(aSpec.id));
    area->Create(LString(kFont));
    area->SetRelativeZ(kFieldZ);
    area->SetPosition(moved ? aSpec.surveillanceX : aSpec.x, moved ? aSpec.surveillanceY : aSpec.y);
    area->SetFitToWidth(aSpec.fitted);
    area->SetMultiLine(aSpec.fitted);
    area->SetWidth(moved ? aSpec.surveillanceWidth : aSpec.width);
    SetFieldText(area, LString());
    return area;
}

// Without a PDA or an inventory panel the item is dropped silently.
void AddToInventory(const LString& aItemId)
{
    QZPDA* pda = QZPDA::Get();
    if (QZInventoryPanel* inventory = pda != nullptr ? pda->GetInventoryPanel() : nullptr)
        inventory->AddItem(aItemId);
}

} // namespace

QZExpertComputer* QZExpertComputer::sInstance = nullptr;

// After a failed allocation sInstance stays null, so callers must test the result and the next
// call tries again.
QZExpertComputer* QZExpertComputer::Get()
{
    if (sInstance == nullptr) {
        // A failed allocation is reported by the cleaner, which refuses null.
        sInstance = LNEW QZExpertComputer();
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZExpertComputer::QZExpertComputer()
    : fpRoot(nullptr), fKind(0), fpInterview(nullptr), fpProfile(nullptr), fpEvidence(nullptr), fLights{},
      fLastLightStep(0.0f), fTyping(0), fpFields{}, fpTypingField(nullptr), fTypedCount(0), fNextCharTime(0.0f),
      fpIcon(nullptr), fpLines(nullptr)
{
    // A negative switchTime means that no switch is scheduled, since StepLights acts only on times
    // above 0.
    for (Light& light : fLights)
        light.switchTime = -1.0f;
}

QZExpertComputer::~QZExpertComputer()
{
    // The frame listener and the display manager must let go of this screen and its group before
    // the object is gone.
    Teardown();
    if (sInstance == this)
        sInstance = nullptr;
}

LString QZExpertComputer::ToString() const
{
    return FormatDump("QZExpertComputer", this);
}

// Nothing stops here: the lights and the typing run on during the fade to black, until Exit tears
// the screen down.
void QZExpertComputer::Deactivate() {}

void QZExpertComputer::OnButtonEvent(const LString&, int) {}

// Kind and interview are stored before the push because Enter reads them, and it may run much
// later, at black. Called while the screen is already built, this changes both values but not the
// layout, as only Build uses the kind. The result is 1 even when nothing was pushed.
int QZExpertComputer::Open(int aKind, QZExpertInterview* apInterview)
{
    fKind = aKind;
    fpInterview = apInterview;
    // Once on the stack is enough: a second push would leave a copy behind
    // when the screen closes.
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens != nullptr && !screens->IsComing(this))
        screens->PushFade(this);
    return 1;
}

void QZExpertComputer::Enter()
{
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
    // Entered again without Exit: the old screen goes first.
    Teardown();
    Build();
    if (LDisplayGroup* notepad = fpInterview != nullptr ? fpInterview->GetInterfaceGroup() : nullptr) {
        notepad->SetPosition(kNotepadX, kNotepadY);
        notepad->SetActive(true);
    }
    // The talk lies on this screen now that it covers the scene: it takes
    // its clicks and its lock again.
    if (fpInterview != nullptr && fpInterview->IsRunning())
        fpInterview->Cover(false);
}

// Expects a screen that was torn down, since it overwrites the pointers without freeing anything.
// A layout that is missing or lacks entries does not stop it: the absent sprites are reported and
// left null, the text fields come from kFields regardless, and the other methods test each
// pointer. Only a failed root group ends it early, and then no frame listener is registered.
void QZExpertComputer::Build()
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    const float now = Now();

    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);
    // An unknown kind gives a null section, which AddSprite treats like a section without entries.
    const LPropertyList* section =
        layout != nullptr && fKind >= 0 && fKind <= kSurveillance ? layout->GetList(LString(kSections[fKind])) : nullptr;
    const bool surveillance = fKind == kSurveillance;

    fpRoot = LNEW LDisplayGroup();
    if (fpRoot == nullptr) {
        delete layout;
        return;
    }
    fpRoot->SetId(LString(u"expertComputer"));
    {
        // The block keeps this texture root alive for exactly as long as the layout's sprites are
        // being built.
        QZTextureRoot root(kTextureRoot);
        AddSprite(fpRoot, section, LString(u"background"), true);
        AddSprite(fpRoot, section, LString(u"itemdisplay"), true);
        fpProfile = AddSprite(fpRoot, section, LString(u"profile"), false);
        fpEvidence = AddSprite(fpRoot, section, LString(u"evidence"), false);
        // With both panels present the evidence one shows first. ShowResult later picks the panel
        // that suits the result.
        if (fpEvidence != nullptr && fpProfile != nullptr)
            fpProfile->SetVisible(false);
        for (int i = 0; i < kFieldCount; ++i)
            fpFields[i] = Adopt(fpRoot, MakeField(kFields[i], surveillance));

        const LPropertyList* animations = layout != nullptr ? layout->GetList(LString(u"animations")) : nullptr;
        // Lights take the entries of "animations" by position, not by key. A list shorter than
        // kLightCount leaves the remaining lights without a sprite, and StepLights skips those.
        for (int i = 0; i < kLightCount; ++i) {
            Light& light = fLights[i];
            const LPropertyList* entry =
                animations != nullptr && i < animations->GetCount() ? animations->GetListAt(i) : nullptr;
            LSprite* sprite = entry != nullptr ? LLayoutBuilder::BuildSprite(entry) : nullptr;
            if (sprite != nullptr)
                sprite->SetVisible(false);
            light.sprite = Adopt(fpRoot, sprite);
            if (light.sprite == nullptr) {
                LString message(u"Expert computer layout lacks the light ");
                message += i + 1;
                LASSERT_FAILURE(message);
            }
            // The first switch falls 0 to 3 whole seconds after the build, which spreads the
            // lights' starts.
            light.switchTime = now + static_cast<float>(std::rand() % 4);
            light.fadingIn = 0;
            light.fadingOut = 0;
            light.blend = 0.0f;
        }

        const LPropertyList* lines = layout != nullptr ? layout->GetList(LString(u"lines")) : nullptr;
        LSprite* linesSprite = lines != nullptr ? LLayoutBuilder::BuildSprite(lines) : nullptr;
        // The lines stay hidden until ShowIcon has placed an icon.
        if (linesSprite != nullptr) {
            linesSprite->SetVisible(false);
            linesSprite->SetBlend(kLinesBlend);
            if (surveillance)
                linesSprite->SetPosition(kSurveillanceLinesX, kSurveillanceLinesY);
        }
        fpLines = Adopt(fpRoot, linesSprite);
        if (fpLines == nullptr)
            LASSERT_FAILURE(u"Expert computer layout lacks the sprite lines");
    }
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpRoot);
    // The section, animation and lines lists all point into the layout, so it can go only after
    // the last sprite is built.
    delete layout;
    fLastLightStep = now;
    if (LFrameManager* frames = LFrameManager::Get())
        frames->AddListener(this, 0.0f);
}

void QZExpertComputer::Exit()
{
    // Another screen covers the talk, or the scene comes back (whose Enter
    // uncovers it).
    if (fpInterview != nullptr && fpInterview->IsRunning())
        fpInterview->Cover(true);
    Teardown();
}

// May be called at any time and more than once: Enter, Exit and the destructor all use it, and
// without a root group it only clears pointers. The sprites and fields are members of the root
// group, so they are set to null here and not deleted one by one. The group leaves the display
// manager before it is deleted, or the manager would keep a dangling pointer.
void QZExpertComputer::Teardown()
{
    // The frame listener is registered exactly while the root group exists.
    if (fpRoot != nullptr) {
        // GetExisting, as this also runs from the destructor, when the frame manager may already
        // be gone.
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
    }
    fpIcon = nullptr;
    fpLines = nullptr;
    fpProfile = nullptr;
    fpEvidence = nullptr;
    for (Light& light : fLights)
        light.sprite = nullptr;
    for (LTextArea*& field : fpFields)
        field = nullptr;
    fpTypingField = nullptr;
    fTyping = 0;
    if (fpRoot != nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpRoot);
        delete fpRoot;
        fpRoot = nullptr;
    }
}

// Typing waits for its own random delay and does not depend on the light step. At most one
// character is added a frame, however late the frame comes.
void QZExpertComputer::OnFrame()
{
    const float now = Now();
    if (now - fLastLightStep > kLightStep)
        StepLights(now);
    if (fTyping != 0 && now >= fNextCharTime)
        StepTyping(now);
}

// Each light cycles through dark, fading in, lit and fading out. While it holds, both flags are 0
// and switchTime names the end of the hold; while it fades, switchTime is -1, so no second switch
// can start. A fade that ends sets a new time 1 to 3 s ahead, which the check further down cannot
// reach in the same step.
void QZExpertComputer::StepLights(float aNow)
{
    for (Light& light : fLights) {
        if (light.sprite == nullptr)
            continue;
        if (light.fadingIn != 0) {
            light.blend += kLightBlendStep;
            if (light.blend >= 1.0f) {
                light.blend = 1.0f;
                light.fadingIn = 0;
                light.switchTime = aNow + LightHold();
            }
            light.sprite->SetBlend(light.blend);
        } else if (light.fadingOut != 0) {
            light.blend -= kLightBlendStep;
            if (light.blend <= 0.0f) {
                light.blend = 0.0f;
                light.fadingOut = 0;
                // Hidden and not merely transparent, because the next switch reads the visibility
                // to choose the direction.
                light.sprite->SetVisible(false);
                light.switchTime = aNow + LightHold();
            }
            light.sprite->SetBlend(light.blend);
        }
        if (light.switchTime > 0.0f && light.switchTime <= aNow) {
            light.switchTime = -1.0f;
            // A visible sprite was lit and now fades out; a hidden one is made visible at blend 0
            // and fades in.
            if (light.sprite->IsLocalVisible()) {
                light.blend = 1.0f;
                light.fadingOut = 1;
            } else {
                light.blend = 0.0f;
                light.sprite->SetVisible(true);
                light.fadingIn = 1;
            }
            light.sprite->SetBlend(light.blend);
        }
    }
    fLastLightStep = aNow;
}

// The count runs one past the text, and that extra step hands over to the next field. For "AB" the
// steps show "A", then "AB", and the third starts the following field, whose first character comes
// one delay later. An empty text is passed over on its first step and its field stays hidden. The
// order is item, location for evidence, and name, age, occupation for a profile.
void QZExpertComputer::StepTyping(float aNow)
{
    ++fTypedCount;
    if (fTypedCount > fTypingText.GetLength()) {
        // The null tests matter: a field that could not be made is null in fpFields too, and two
        // nulls would compare equal and pick a wrong successor. With a null field the typing ends
        // after its text has been counted through.
        if (fpTypingField != nullptr && fpTypingField == fpFields[kItemField])
            StartTyping(kLocationField, fCollectedText);
        else if (fpTypingField != nullptr && fpTypingField == fpFields[kNameField])
            StartTyping(kAgeField, fAgeText);
        else if (fpTypingField != nullptr && fpTypingField == fpFields[kAgeField])
            StartTyping(kOccupationField, fOccupationText);
        else
            fTyping = 0;
    } else {
        SetFieldText(fpTypingField, fTypingText.Substring(0, fTypedCount, 0));
    }
    // Also set when the typing has just ended, where it has no effect because OnFrame tests
    // fTyping first.
    fNextCharTime = aNow + CharacterDelay();
}

// Shows nothing and leaves fTyping alone: ShowResult turns the typing on, and StepTyping calls
// this only while it is on.
void QZExpertComputer::StartTyping(int aField, const LString& aText)
{
    fpTypingField = fpFields[aField];
    fTypingText = aText;
    fTypedCount = 0;
}

// Both lists are only read, and their texts are copied into members, as the typing goes on over
// many later frames. A result that arrives during the typing of an earlier one replaces it: the
// fields are emptied and the count starts again.
void QZExpertComputer::ShowResult(LPropertyList* apResult, LPropertyList* apSubtitles)
{
    if (apResult == nullptr)
        return;
    bool hasItem = false;
    const LString item = Property(apResult, u"item", &hasItem);
    // Not shown: nothing to type into; the result still reaches the PDA.
    if (fpRoot == nullptr) {
        if (hasItem)
            AddToInventory(item);
        return;
    }

    for (LTextArea* field : fpFields)
        SetFieldText(field, LString());
    fResultType = Property(apResult, u"type", nullptr);
    fNameText = SubtitleText(apSubtitles, Property(apResult, u"name", nullptr));
    // Any other type, a missing one included, is laid out as a profile.
    if (fResultType.EqualsIgnoreCase(u"evidence")) {
        fCollectedText = SubtitleText(apSubtitles, Property(apResult, u"collected", nullptr));
        if (fpProfile != nullptr)
            fpProfile->SetVisible(false);
        if (fpEvidence != nullptr)
            fpEvidence->SetVisible(true);
        StartTyping(kItemField, fNameText);
    } else {
        // The age is typed as it stands in the result, whereas name and occupation are ids to look
        // up among the subtitles.
        fAgeText = Property(apResult, u"age", nullptr);
        fOccupationText = SubtitleText(apSubtitles, Property(apResult, u"occupation", nullptr));
        if (fpProfile != nullptr)
            fpProfile->SetVisible(true);
        if (fpEvidence != nullptr)
            fpEvidence->SetVisible(false);
        StartTyping(kNameField, fNameText);
    }
    fTyping = 1;
    fNextCharTime = Now() + CharacterDelay();

    if (fpIcon != nullptr) {
        // Taken out of the group first, so that the group is not left holding a deleted sprite.
        fpRoot->RemoveMember(fpIcon);
        delete fpIcon;
        fpIcon = nullptr;
    }
    bool hasImage = false;
    const LString image = Property(apResult, u"image", &hasImage);
    if (hasImage)
        ShowIcon(image);
    if (hasItem)
        AddToInventory(item);
}

// Needs the root group, which ShowResult has checked. An id without an entry, or a sprite that
// cannot be built, leaves the result without an icon and the lines as they were.
void QZExpertComputer::ShowIcon(const LString& aIconId)
{
    LPropertyList* icons = LNEW LPropertyList();
    if (icons == nullptr)
        return;
    icons->LoadFromFile(LString(kIconsFile), true);
    if (const LPropertyList* entry = icons->GetList(aIconId)) {
        LSprite* sprite = nullptr;
        {
            QZTextureRoot root(kTextureRoot);
            sprite = LLayoutBuilder::BuildSprite(entry);
        }
        if (sprite != nullptr) {
            sprite->SetRelativeZ(kIconZ);
            bool found = false;
            const LVectorFloat coords = entry->GetVectorFloat(LString(u"texturecoords"), &found);
            float x = kIconBoxX, y = kIconBoxY;
            // The first and third coordinates give the width, the second and fourth the height.
            // For 0, 0, 100, 60 the icon lands at x = (200 - 100) / 2 + 530 = 580 and y = (160 -
            // 60) / 2 + 175 = 225. With fewer than four it sits at the box's top left corner.
            if (found && coords.GetCount() >= 4) {
                x = (kIconBoxWidth - (coords[2] - coords[0])) * 0.5f + kIconBoxX;
                y = (kIconBoxHeight - (coords[3] - coords[1])) * 0.5f + kIconBoxY;
            }
            sprite->SetPosition(x, y);
            fpIcon = Adopt(fpRoot, sprite);
            if (fpIcon != nullptr && fpLines != nullptr)
                fpLines->SetVisible(true);
        }
    }
    // The entry belongs to this list, so its coordinates must have been read by now.
    delete icons;
}

// The screen leaves with a fade (it exits at black and the scene is entered);
// a screen still on its way leaves as soon as it has come.
void QZExpertComputer::Close()
{
    QZScreenManager* screens = QZScreenManager::Get();
    // Once a leave is queued or under way the screen no longer counts as coming, so a second Close
    // asks for nothing and the farewell is not requested twice.
    if (screens == nullptr || !screens->IsComing(this))
        return;
    QZScreenRequest request = QZScreenRequest::Leave(this);
    // Naming this object as the work is what brings the AfterBlack call.
    request.work = this;
    screens->Ask(request);
}

void QZExpertComputer::ForgetInterview(QZExpertInterview* apInterview)
{
    // Compared first, so that an interview that is no longer the current one cannot clear its
    // successor.
    if (fpInterview == apInterview)
        fpInterview = nullptr;
}

// Nothing is left to do at black: the request itself takes the screen off the stack, and the
// manager calls Exit.
void QZExpertComputer::AtBlack(int) {}

// The scene is back in view: the expert says goodbye there.
void QZExpertComputer::AfterBlack(int)
{
    // The interview may have been forgotten while the picture faded.
    if (fpInterview != nullptr)
        fpInterview->PlayExit();
}

LTextArea* QZExpertComputer::GetField(int aField) const
{
    // Also null while the screen is not built, or when that field could not be made.
    return aField >= 0 && aField < kFieldCount ? fpFields[aField] : nullptr;
}

LSprite* QZExpertComputer::GetLight(int aIndex) const
{
    return aIndex >= 0 && aIndex < kLightCount ? fLights[aIndex].sprite : nullptr;
}

float QZExpertComputer::GetLightBlend(int aIndex) const
{
    return aIndex >= 0 && aIndex < kLightCount ? fLights[aIndex].blend : 0.0f;
}

float QZExpertComputer::GetLightSwitchTime(int aIndex) const
{
    // An index out of range gives the same -1 as a light with no switch scheduled.
    return aIndex >= 0 && aIndex < kLightCount ? fLights[aIndex].switchTime : -1.0f;
}

// The index of the field being typed, or -1 when none is. A field still counts after its last
// character, until the next typing step moves on.
int QZExpertComputer::GetTypingField() const
{
    if (fTyping == 0 || fpTypingField == nullptr)
        return -1;
    for (int i = 0; i < kFieldCount; ++i)
        if (fpFields[i] == fpTypingField)
            return i;
    return -1;
}
