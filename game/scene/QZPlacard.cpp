#include "scene/QZPlacard.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "util/QZCleaner.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"
#include "util/QZTextureRoot.h"

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kFirstLineY = 350.0f;
constexpr float kLineStep = 40.0f;
constexpr float kLineWidth = 600.0f;
constexpr float kLineHeight = 45.0f;
constexpr float kLineZ = 15.0f;

} // namespace

QZPlacard* QZPlacard::sInstance = nullptr;

QZPlacard* QZPlacard::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZPlacard();
        if (sInstance == nullptr) {
            LERROR(u"QZPlacard creation failure.");
            return nullptr;
        }
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZPlacard::QZPlacard()
    : fpCard(nullptr), fpScenes(LNEW LPropertyList()), fpChime(nullptr), fChimeFinished(false), fOnFrames(false)
{
    // Without the file no scene has a card; the empty list says so.
    if (fpScenes != nullptr && !fpScenes->LoadFromFile(LString(u"//scenes/scenes.txt"), true)) {
        delete fpScenes;
        fpScenes = LNEW LPropertyList();
    }
}

QZPlacard::~QZPlacard()
{
    ListenToFrames(false);
    delete fpCard; // takes itself off the display
    fpCard = nullptr;
    delete fpScenes;
    fpScenes = nullptr;
    delete fpChime;
    fpChime = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

void QZPlacard::ListenToFrames(bool aListen)
{
    QZSwitchListener(&LFrameManager::Get, this, fOnFrames, aListen);
}

int QZPlacard::Show(const LString& aSceneId)
{
    // An empty path would name the whole list.
    LPropertyList* entry =
        fpScenes != nullptr && aSceneId.GetLength() > 0 ? fpScenes->GetList(aSceneId) : nullptr;
    // A card on its way for another scene keeps its own: this scene loads
    // at once.
    QZScreenManager* screens = QZScreenManager::Get();
    if (entry == nullptr || screens == nullptr || screens->IsComing(this))
        return 0;
    fSceneId = aSceneId;
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(aSceneId + u"_placard", 0, true);
    bool found = false;
    fLocationLines = entry->GetVectorString(LString(u"location"), &found);
    fAddressLines = entry->GetVectorString(LString(u"address"), &found);
    screens->PushFade(this);
    return 1;
}

void QZPlacard::Enter()
{
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
    // Nothing on the black card answers the mouse: the pointer stays hidden
    // until the scene's Enter shows it again.
    if (QZCursor* cursor = QZCursor::Get())
        cursor->ShowCursor(false);

    delete fpCard;
    fpCard = LNEW LDisplayGroup();
    if (fpCard != nullptr) {
        fpCard->SetId(LString(u"placard"));
        LTextureManager* textures = LTextureManager::Get();
        unsigned int handle = 0;
        if (textures != nullptr) {
            QZTextureRoot root(u"//textures");
            handle = textures->CreateTexture(LString(u"black.tga"));
        }
        LSprite* background = LNEW LSprite();
        if (background != nullptr) {
            background->SetId(LString(u"placard_bg"));
            background->SetPosition(0.0f, 0.0f);
            if (handle != 0)
                background->SetTexture(handle, nullptr, nullptr);
            // The texture is 32 x 32 texels: stretched over the whole screen.
            background->SetScale(25.0f, 19.0f);
            if (!fpCard->AddMember(background, true))
                delete background;
        }

        LFontManager* fonts = LFontManager::Get();
        LIFont* font = fonts != nullptr ? fonts->GetFont(LString(u"frizquadrata24")) : nullptr;
        float y = kFirstLineY;
        for (int block = 0; block < 2 && font != nullptr; ++block) {
            const LVectorString& lines = block == 0 ? fLocationLines : fAddressLines;
            const char16_t* prefix = block == 0 ? u"location" : u"address";
            for (int i = 0; i < lines.GetCount(); ++i) {
                y += kLineStep;
                const LString line = lines[i];
                LTextArea* area = LNEW LTextArea();
                if (area == nullptr)
                    continue;
                area->SetId(LString(prefix) + i);
                area->Create(font);
                area->SetFitToWidth(true);
                area->SetMultiLine(false);
                area->SetWidth(kLineWidth);
                area->SetHeight(kLineHeight);
                area->SetText(line);
                area->SetPosition((kScreenWidth - font->GetStringWidth(line)) * 0.5f, y);
                area->SetRelativeZ(kLineZ);
                if (!fpCard->AddMember(area, true))
                    delete area;
            }
        }
        LDisplayManager* display = LDisplayManager::Get();
        if (display != nullptr)
            display->AddMember(fpCard);
    }

    fChimeFinished = false;
    ListenToFrames(true);

    delete fpChime;
    LISoundManager* sounds = LISoundManager::Get();
    fpChime = sounds != nullptr
                  ? sounds->CreateStream(LString(u"chingching"), LString(u"//dataroot/sounds/ching-ching.ogg"))
                  : nullptr;
    if (fpChime == nullptr) {
        // The scene loads only from the chime's end: without a chime it has
        // ended already.
        OnSoundDone(LString(u"chingching"));
        return;
    }
    if (QZOptions* options = QZOptions::Get())
        fpChime->SetVolume(options->volume);
    fpChime->SetListener(this);
    fpChime->Play();
}

void QZPlacard::Exit()
{
    // Covered by another screen (a cut scene pushed over it), or taken off
    // the stack, the card waits: its chime starts again when it is shown
    // again, and only the chime's end loads its scene.
    ListenToFrames(false);
    fChimeFinished = false;
    delete fpChime;
    fpChime = nullptr;
    if (fpCard == nullptr)
        return;
    if (LDisplayManager* display = LDisplayManager::Get())
        display->RemoveMember(fpCard);
    delete fpCard;
    fpCard = nullptr;
}

void QZPlacard::OnSoundDone(const LString&)
{
    if (QZCursor* cursor = QZCursor::Get())
        cursor->ShowCursor(false);
    fChimeFinished = true;
}

void QZPlacard::OnFrame()
{
    if (!fChimeFinished)
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    fChimeFinished = false;
    ListenToFrames(false);
    delete fpChime;
    fpChime = nullptr;

    if (screens == nullptr)
        return;
    screens->Clear();
    // The "_placard" event is set, so the scene is loaded and pushed without
    // being entered; the fade from the card enters it at black.
    QZSceneManager* scenes = QZSceneManager::Get();
    if (scenes != nullptr && scenes->LoadScene(fSceneId, false, false) == 0) {
        scenes->ShowAfterFailedLoad();
        return;
    }
    screens->PushScreen(this);
    QZScreen* leaving = nullptr;
    screens->PopFade(&leaving);
}

LString QZPlacard::ToString() const
{
    return FormatDump("QZPlacard", this);
}
