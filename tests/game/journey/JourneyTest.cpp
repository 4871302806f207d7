/*
 * Plays a scripted session against the whole program, with the program on the test's thread and
 * the script on a thread of its own. The two never run together: a mutex, a condition variable and
 * fScriptsTurn pass the turn, the program giving it away in OnFrame and the script giving it back
 * in Frame. The script's steps set how far the manual clock moves, and its input goes through
 * synthetic mouse and keyboard calls to the window. Along the way the frame hook watches lines and
 * taken things, and CheckScreen gathers covered or unreadable parts. When the script ends, the
 * window is asked to close, and Play joins the thread after GameMain returns.
 */
#include "JourneyTest.h"

#include "Entry.h"
#include "SampleData.h"
#include "ScenePlaces.h"
#include "ScreenCover.h"
#include "TextReading.h"
#include "TestText.h"
#include "testing.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LIDisplayObject.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "QZScreenManager.h"
#include "Render/LGraphicsDX9.h"
#include "container/LVector.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "script/LScript.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspot.h"
#include "scene/QZHotspotAction.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformWindow.h"
#include "ui/QZSubtitle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

// The size of the picture Lens copies and the bounds that Picture::At checks; the back buffer has
// to be at least this large.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// A session that runs longer than this on the clock has lost its way.
constexpr float kLongestSession = 3600.0f;

// Null while there is no platform of this kind or no window yet.
HWND Window()
{
    auto* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
    return platform != nullptr && platform->GetWindow() != nullptr ? platform->GetWindow()->GetHandle() : nullptr;
}

// Time in seconds, or 0 when there is no timer.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

} // namespace

// Ahead of every other frame listener: the script's turn.
class JourneyTest::Hook : public LFrameListener
{
public:
    explicit Hook(JourneyTest& aTest) : fTest(aTest) {}
    void OnFrame() override { fTest.OnFrame(); }

private:
    JourneyTest& fTest;
};

// Drawn after everything else: copies the back buffer when asked.
class JourneyTest::Lens : public LIDisplayObject
{
public:
    Lens() { SetId(LString(u"journey_lens")); }
    bool Render(LRenderer*) override
    {
        // Rendering costs nothing until Draw sets fWanted. The flag is cleared before the copy is
        // tried, so one request makes one attempt even if the surface cannot be locked.
        if (!fWanted)
            return true;
        fWanted = false;
        // The picture is filled with a marker first. Copied pixels use only the low 24 bits, so
        // 0xDEADBEEF cannot be a real colour, and a failed lock leaves a full-size picture of
        // markers.
        fPicture.pixels.assign(std::size_t(kWidth) * kHeight, 0xDEADBEEFu);
        IDirect3DSurface9* surface = LGraphicsDX9::Get() != nullptr ? LGraphicsDX9::Get()->GetBackBuffer() : nullptr;
        D3DLOCKED_RECT locked;
        if (surface == nullptr || FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
            return true;
        for (int y = 0; y < kHeight; ++y) {
            // Rows are stepped by the surface's pitch, which may be wider than four bytes times
            // the width.
            const BYTE* row = static_cast<const BYTE*>(locked.pBits) + std::ptrdiff_t(y) * locked.Pitch;
            for (int x = 0; x < kWidth; ++x) {
                const BYTE* p = row + 4 * x;
                // The bytes lie as blue, green, red and are packed as 0xRRGGBB: 0x10, 0x20, 0x30
                // in memory become 0x302010. The fourth byte is dropped.
                fPicture.pixels[std::size_t(y) * kWidth + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            }
        }
        surface->UnlockRect();
        return true;
    }

    bool fWanted = false;
    Picture fPicture;
};

// Outside the screen, and for an empty picture such as Draw gives after the end, the answer is the
// same marker that an uncopied pixel has.
uint32_t JourneyTest::Picture::At(int aX, int aY) const
{
    if (aX < 0 || aY < 0 || aX >= kWidth || aY >= kHeight || pixels.empty())
        return 0xDEADBEEFu;
    return pixels[std::size_t(aY) * kWidth + aX];
}

// The right and bottom edges are not included, and the colour must match exactly. An empty box
// holds nothing.
bool JourneyTest::Picture::Holds(int aLeft, int aTop, int aRight, int aBottom, uint32_t aColour) const
{
    for (int y = aTop; y < aBottom; ++y)
        for (int x = aLeft; x < aRight; ++x)
            if (At(x, y) == aColour)
                return true;
    return false;
}

void JourneyTest::SetUp()
{
    LogTest::SetUp();
    ASSERT_TRUE(sampledata::ProgramFolder());
    // Clock and mixer are put on manual time before the program starts, so sound and frames
    // advance only as the script's steps say. Drawing stays off except when Draw asks for a
    // picture.
    compat::testing::SetManualTime(1000);
    compat::testing::RunMixerOnManualClock(true);
    compat::testing::DrawFrames(false);
}

void JourneyTest::TearDown()
{
    compat::testing::DrawFrames(true);
    compat::testing::RunMixerOnManualClock(false);
    compat::testing::UseSystemTime();
    // The program's window class ends with the process; the next test of
    // the same process registers its own.
    compat::testing::EndWindows();
    LogTest::TearDown();
}

// Runs the program to its end and returns its result; on return the script's thread has finished.
// Lines dimmed too early and taken things that came back are reported as failures here, after the
// run, so they do not stop the script.
int JourneyTest::Play(const std::function<void()>& aScript)
{
    fScript = aScript;
    fSteps.clear();
    // The hook lives on this stack frame, which outlasts GameMain. Its very low order value puts
    // it ahead of the other frame listeners, so the script acts before they see the frame.
    Hook hook(*this);
    fpHook = &hook;
    LFrameManager::Get()->AddListener(&hook, -1.0e30f);
    fLines = LineWatch();
    fTakenBack.clear();
    fTakenSeen.clear();
    const int result = GameMain(nullptr, "", 1);
    // The watch is ended before its faults are read.
    fLines.End();
    std::string faults;
    for (const std::string& fault : fLines.Faults())
        faults += "\n  " + fault;
    EXPECT_TRUE(fLines.Faults().empty()) << "lines dimmed before they were read (at full brightness / needed):"
                                         << faults;
    std::string back;
    for (const std::string& fault : fTakenBack)
        back += "\n  " + fault;
    EXPECT_TRUE(fTakenBack.empty()) << "things taken came back:" << back;
    if (std::getenv("VEXA_JOURNEY_LINES") != nullptr) {
        for (const std::string& line : fLines.Judged())
            std::cout << "line " << line << "\n";
        std::cout << fLines.Judged().size() << " lines judged, " << fLines.LeftByThePlayer()
                  << " left early by the player\n";
    }
    // The frame manager went with the program; a script still waiting for
    // its frame runs out.
    fpHook = nullptr;
    fpLens = nullptr;
    {
        // Both flags change under the lock, so a script waiting in Frame wakes, sees fEnded and
        // has its later frames return at once. Without this the join below could wait forever.
        std::lock_guard<std::mutex> lock(fMutex);
        fEnded = true;
        fScriptsTurn = true;
    }
    fTurn.notify_all();
    // If no frame ever came, OnFrame started no thread and there is nothing to join.
    if (fThread.joinable())
        fThread.join();
    return result;
}

// The program's side of the turn. The first frame sets up the window, the lens and the script's
// thread; every frame then samples what was shown, and either asks for the close or moves the
// clock and lets the script run.
void JourneyTest::OnFrame()
{
    if (!fStarted) {
        fStarted = true;
        // A window made after an earlier run's in the same process gets the
        // focus its input devices need; the synthetic pointer tells the new
        // mouse where it is by a motion of nothing.
        compat::testing::GiveFocus(Window());
        compat::testing::MoveMouse(Window(), 0, 0);
        fpLens = new Lens();
        // A very high place in the drawing order puts the lens after the other members, so the
        // back buffer holds them when it is copied.
        fpLens->SetRelativeZ(1.0e7f);
        LDisplayManager::Get()->AddMember(fpLens);
        fThread = std::thread([this] {
            {
                // The new thread waits for its first turn, so the script begins only when HandOver
                // is reached below and not beside this setup.
                std::unique_lock<std::mutex> lock(fMutex);
                fTurn.wait(lock, [this] { return fScriptsTurn; });
            }
            // If the program ended before the first turn, the script is skipped, but EndScript
            // still runs.
            if (!fEnded)
                fScript();
            EndScript();
        });
    }
    // The frame drawn last, at the clock's time before it moves on.
    fLines.Sample(Now());
    WatchTaken();
    // Close is asked for once, after the script is done or when the clock passes 3600 seconds.
    // From then on the clock stands and the script gets no turn; one still waiting is released by
    // Play.
    if (fScriptDone || Now() > kLongestSession) {
        if (!fCloseAsked)
            compat::testing::RequestClose(Window());
        fCloseAsked = true;
        return;
    }
    // The step was chosen by the script's last Frame call. Reading it takes no lock because the
    // script is waiting at this point.
    compat::testing::AdvanceManualTime(DWORD(fNextStep));
    HandOver();
}

// Looks for collected things that appear again. A hotspot counts as taken when its collect record
// has at least one done event and all of them are set; an empty list never counts. A taken one
// must be neither shown nor offered. Forced pictures are left out.
void JourneyTest::WatchTaken()
{
    QZScene* scene = Scene();
    LEventManager* events = LEventManager::GetExisting();
    if (scene == nullptr || events == nullptr || fForcingPicture)
        return;
    std::vector<QZHotspot*> spots;
    LVector* hotspots = scene->GetHotspots();
    for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i)
        spots.push_back(static_cast<QZHotspot*>((*hotspots)[i]));
    // An open close-up has hotspots of its own, which are judged together with the scene's.
    const QZCloseUp* closeUp = scene->GetCurrentCloseUp();
    for (int i = 0; closeUp != nullptr && i < closeUp->GetHotspotCount(); ++i)
        spots.push_back(closeUp->GetHotspot(i));
    for (QZHotspot* spot : spots) {
        const QZHotspotAction* take = spot->GetAction(QZHotspot::kRecordCollect);
        const LVectorString* done = take != nullptr ? take->fpDoneEvents : nullptr;
        bool taken = done != nullptr && done->GetCount() > 0;
        for (int i = 0; taken && i < done->GetCount(); ++i)
            taken = events->IsEventSet((*done)[i]);
        if (!taken)
            continue;
        const std::string id = Narrow(spot->GetId());
        LStateManager* states = LStateManager::GetExisting();
        LIState* selected = states != nullptr ? states->GetState(LString(u"sta_selectedcase")) : nullptr;
        // -1 stands for a case state that is absent or not a number.
        const int played = selected != nullptr && selected->GetType() == LIState::TYPE_NUMBER
                               ? int(*static_cast<const float*>(selected->GetValue()))
                               : -1;
        // Counts frames in which the thing was seen taken, not takings, so a session that stays in
        // a scene raises it steadily.
        ++fTakenSeen[id + ", case " + std::to_string(played)];
        // Its picture: the close-up's sprite, or the scene's member that the
        // hotspot draws, each drawn only while active. Its TAKE: offered
        // while the hotspot is on and the record's condition holds.
        LIDisplayObject* picture = spot->GetDisplayMember();
        const bool shown = picture != nullptr && picture->IsActive() && picture->IsVisible();
        const bool offered = spot->IsEnabled() && take->fpEnabled != nullptr && take->fpEnabled->Evaluate();
        if (!shown && !offered)
            continue;
        const std::string fault = id + (shown ? " shown" : " offered") + " again at " + SceneId() + " " +
                                  Viewpoint() + (closeUp != nullptr ? " " + Narrow(closeUp->GetId()) : "") +
                                  ", case " + std::to_string(played);
        // The same return is met again frame after frame with the same text, so it is kept once.
        // When a thing is both shown and offered, the text says shown.
        if (std::find(fTakenBack.begin(), fTakenBack.end(), fault) == fTakenBack.end())
            fTakenBack.push_back(fault);
    }
}

// Blocks the program until the script calls Frame or ends. The condition is tested again on each
// waking, so a stray wake-up does not let both threads run.
void JourneyTest::HandOver()
{
    std::unique_lock<std::mutex> lock(fMutex);
    fScriptsTurn = true;
    fTurn.notify_all();
    fTurn.wait(lock, [this] { return !fScriptsTurn; });
}

// Gives the last turn back. fScriptDone is set under the same lock, so the next OnFrame sees it
// and asks for the close.
void JourneyTest::EndScript()
{
    std::lock_guard<std::mutex> lock(fMutex);
    fScriptDone = true;
    fScriptsTurn = false;
    fTurn.notify_all();
}

// Ends the script's turn and returns at the next one, with the clock moved on by the given
// milliseconds. The step is stored before the turn is given up, since OnFrame reads it right
// after. Once the program has ended it returns at once, so loops around it must test fEnded.
void JourneyTest::Frame(int aMilliseconds)
{
    if (fEnded)
        return;
    fNextStep = aMilliseconds;
    std::unique_lock<std::mutex> lock(fMutex);
    fScriptsTurn = false;
    fTurn.notify_all();
    fTurn.wait(lock, [this] { return fScriptsTurn; });
}

// Waits in whole frames and may run over: 0.1 seconds in steps of 16 ms takes seven frames, 112
// ms.
void JourneyTest::Wait(float aSeconds, int aStep)
{
    const float end = Now() + aSeconds;
    while (!fEnded && Now() < end)
        Frame(aStep);
}

// The condition is tested before the first frame and after each later one, so something already
// true costs no time. False means that the time ran out or the program ended.
bool JourneyTest::Until(const std::function<bool()>& aCondition, float aSeconds, int aStep)
{
    if (fEnded)
        return false;
    const float end = Now() + aSeconds;
    while (!aCondition()) {
        if (Now() > end)
            return false;
        Frame(aStep);
        if (fEnded)
            return false;
    }
    return true;
}

// Always returns false, so a script can record the failure and leave in one statement. The failure
// is not fatal, so the program still closes in the ordinary way.
bool JourneyTest::Failed(const std::string& aName)
{
    Step("failed: " + aName);
    ADD_FAILURE() << "the journey stopped: " << aName << " (scene " << SceneId() << " " << Viewpoint() << ")";
    return false;
}

// Motions are relative, so the distance left is measured anew on each pass: from (100, 100) to
// (130, 90) the first motion is (30, -10), and a later one corrects what is missing. After four
// passes it gives up without a report.
void JourneyTest::MoveTo(float aX, float aY)
{
    for (int i = 0; i < 4 && !fEnded; ++i) {
        const LVector2 at = LMouse::Get()->GetPosition();
        const int dx = int(std::lround(aX - at.x));
        const int dy = int(std::lround(aY - at.y));
        if (dx == 0 && dy == 0)
            return;
        compat::testing::MoveMouse(Window(), dx, dy);
        Frame();
    }
}

void JourneyTest::Click(float aX, float aY)
{
    // A hand already there moves a little first: what lies under it learns
    // of the pointer from a move (a new screen or scene has seen none).
    const LVector2 at = LMouse::Get()->GetPosition();
    // Compared in whole pixels, as MoveTo does; otherwise a hand that is a fraction off would get
    // no motion at all.
    if (std::lround(at.x) == std::lround(aX) && std::lround(at.y) == std::lround(aY))
        MoveTo(aX + 2.0f, aY + 2.0f);
    MoveTo(aX, aY);
    PressHere();
}

// Keeps presses at least 0.3 seconds apart by letting frames pass first. The press and the release
// each get a frame, so the program can see the button down before it goes up.
void JourneyTest::PressHere()
{
    while (!fEnded && Now() - fLastPress < 0.3f)
        Frame();
    // Noted before the press, so the line watch already knows of the input when the program reacts
    // to it.
    fLines.NoteInput();
    compat::testing::PressButton(Window(), compat::testing::MouseButton::Left);
    Frame();
    fLastPress = Now();
    compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Left);
    Frame();
}

// A click at a hand's pace: the button stays down for seven frames of 16 ms, 112 ms, and as long
// passes after the release. Unlike Click, it does not nudge a pointer that is already there.
void JourneyTest::HandClick(float aX, float aY)
{
    MoveTo(aX, aY);
    while (!fEnded && Now() - fLastPress < 0.3f)
        Frame(16);
    fLines.NoteInput();
    compat::testing::PressButton(Window(), compat::testing::MouseButton::Left);
    fLastPress = Now();
    for (int i = 0; i < 7; ++i)
        Frame(16);
    compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Left);
    for (int i = 0; i < 7; ++i)
        Frame(16);
}

void JourneyTest::Drag(const LVector2& aFrom, const LVector2& aTo)
{
    MoveTo(aFrom);
    while (!fEnded && Now() - fLastPress < 0.3f)
        Frame();
    fLines.NoteInput();
    compat::testing::PressButton(Window(), compat::testing::MouseButton::Left);
    Frame();
    fLastPress = Now();
    // The way is cut into steps of at most 10 pixels, so what lies between sees the pointer pass.
    // From (0, 0) to (30, 40) is 50 pixels, giving five moves of (6, 8). At least one step keeps
    // the division valid when both ends are the same.
    const int steps = std::max(1, int(std::ceil(std::hypot(aTo.x - aFrom.x, aTo.y - aFrom.y) / 10.0f)));
    for (int i = 1; i <= steps; ++i)
        MoveTo(aFrom.x + (aTo.x - aFrom.x) * i / steps, aFrom.y + (aTo.y - aFrom.y) * i / steps);
    compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Left);
    Frame();
}

void JourneyTest::RightClick(float aX, float aY)
{
    MoveTo(aX, aY);
    fLines.NoteInput();
    compat::testing::PressButton(Window(), compat::testing::MouseButton::Right);
    Frame();
    compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Right);
    Frame();
}

void JourneyTest::Wheel(int aNotches)
{
    compat::testing::TurnWheel(Window(), aNotches);
    Frame();
}

void JourneyTest::Key(const char* apName)
{
    // Key down and key up fall in separate frames, as with the mouse buttons.
    fLines.NoteInput();
    compat::testing::KeyDown(Window(), apName);
    Frame();
    compat::testing::KeyUp(Window(), apName);
    Frame();
}

// Takes a picture without moving the clock, as both frames have a step of 0. The result is empty
// once the program has ended.
JourneyTest::Picture JourneyTest::Draw()
{
    if (fEnded || fpLens == nullptr)
        return Picture();
    // The frame after this one is drawn whole, its clear included, and read
    // once everything is on it.
    compat::testing::DrawFrames(true);
    Frame(0);
    fpLens->fWanted = true;
    Frame(0);
    compat::testing::DrawFrames(false);
    // The pointer is tested again because the program may have ended during the two frames, and
    // Play then clears it.
    return fpLens != nullptr ? fpLens->fPicture : Picture();
}

float JourneyTest::Clock()
{
    return Now();
}

QZScreen* JourneyTest::Top()
{
    QZScreenManager* screens = QZScreenManager::GetExisting();
    return screens != nullptr ? screens->GetTopScreen() : nullptr;
}

// Without a screen manager the answer is false, so a script that waits for this also waits through
// the program's start.
bool JourneyTest::Idle()
{
    QZScreenManager* screens = QZScreenManager::GetExisting();
    return screens != nullptr && !screens->IsBusy();
}

QZScene* JourneyTest::Scene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

std::string JourneyTest::SceneId()
{
    // An empty string stands for no scene, so failure messages can be put together at any time.
    return Scene() != nullptr ? Narrow(Scene()->GetSceneId()) : std::string();
}

std::string JourneyTest::Viewpoint()
{
    return Scene() != nullptr ? Narrow(Scene()->GetViewpoint()) : std::string();
}

// The scene must also be the top screen: another screen over it, or a busy screen manager, means
// that clicks would not reach it.
bool JourneyTest::SceneTakesInput()
{
    QZScene* scene = Scene();
    return scene != nullptr && Top() == scene && scene->IsEntered() && scene->IsInputEnabled() && Idle();
}

QZHotspot* JourneyTest::FindHotspot(const std::string& aId)
{
    return sceneplaces::Hotspot(aId.c_str());
}

namespace {

// Grows the box by the screen boundary of the object, or, for a group
// without one, of its shown members (of all of them, aAll, when none is
// shown: a key's pressed picture covers its place).
void AddBounds(LIDisplayObject* apObject, float aBox[4], bool& aFound, bool aAll = false)
{
    LPolygon boundary;
    // An object with a boundary of its own is taken whole and its members are not visited. Callers
    // start with an inverted box, so the first point sets all four sides.
    if (apObject->GetBoundaryPolygon(boundary) && boundary.GetNumPoints() > 0) {
        for (int i = 0; i < boundary.GetNumPoints(); ++i) {
            const LVector2 point = boundary.GetPoint(i);
            aBox[0] = std::min(aBox[0], point.x);
            aBox[1] = std::min(aBox[1], point.y);
            aBox[2] = std::max(aBox[2], point.x);
            aBox[3] = std::max(aBox[3], point.y);
        }
        aFound = true;
        return;
    }
    auto* group = dynamic_cast<LDisplayGroup*>(apObject);
    for (int i = 0; group != nullptr && i < group->GetMemberCount(); ++i) {
        LIDisplayObject* member = group->GetMemberAt(i);
        // Hidden members are skipped unless aAll is set, and the choice is passed down to nested
        // groups.
        if (member != nullptr && (aAll || member->IsLocalVisible()))
            AddBounds(member, aBox, aFound, aAll);
    }
}

} // namespace

// Finds a place where a click reaches this hotspot, given the scene's other hotspots and the
// minimized PDA's buttons. It returns false without a scene, a hotspot or a boundary to search.
bool JourneyTest::PointOf(QZHotspot* apHotspot, LVector2& aPoint)
{
    LVector* hotspots = Scene() != nullptr ? Scene()->GetHotspots() : nullptr;
    if (apHotspot == nullptr || hotspots == nullptr || apHotspot->GetBoundary() == nullptr)
        return false;
    // The minimized PDA's buttons take the clicks over them.
    QZPDAMinimized* minimized = QZPDAMinimized::GetExisting();
    LDisplayGroup* bar = minimized != nullptr ? minimized->GetLayout() : nullptr;
    std::vector<std::array<float, 4>> buttons;
    for (const char16_t* id : {u"move", u"maximize"}) {
        LIDisplayObject* button = bar != nullptr ? bar->GetMember(LString(id)) : nullptr;
        std::array<float, 4> box = {1.0e9f, 1.0e9f, -1.0e9f, -1.0e9f};
        bool found = false;
        // A hidden button takes no clicks and leaves its place free, so only visible ones with
        // some extent are kept.
        if (button != nullptr && button->IsVisible())
            AddBounds(button, box.data(), found);
        if (found)
            buttons.push_back(box);
    }
    const auto onButton = [&](const LVector2& aAt) {
        for (const auto& box : buttons)
            if (aAt.x >= box[0] && aAt.x <= box[2] && aAt.y >= box[1] && aAt.y <= box[3])
                return true;
        return false;
    };
    return sceneplaces::ClickPoint(apHotspot, hotspots, onButton, aPoint);
}

// Tries the shown parts first, then the hidden ones too, and at last the object's own position.
// Null gives a default vector.
LVector2 JourneyTest::Middle(LIDisplayObject* apObject)
{
    if (apObject == nullptr)
        return LVector2();
    float box[4] = {1.0e9f, 1.0e9f, -1.0e9f, -1.0e9f};
    bool found = false;
    AddBounds(apObject, box, found);
    if (!found)
        AddBounds(apObject, box, found, true);
    if (!found)
        return apObject->GetGlobalPosition();
    // Rounded down to whole pixels for the mouse: a box from 10 to 21 has its middle at 15.5,
    // which becomes 15.
    return LVector2(std::floor((box[0] + box[2]) * 0.5f), std::floor((box[1] + box[3]) * 0.5f));
}

bool JourneyTest::EventSet(const char16_t* apId)
{
    LEventManager* events = LEventManager::Get();
    return events != nullptr && events->IsEventSet(LString(apId));
}

bool JourneyTest::EventSet(const std::string& aId)
{
    LString id;
    id += aId.c_str();
    LEventManager* events = LEventManager::Get();
    return events != nullptr && events->IsEventSet(id);
}

std::vector<std::string> JourneyTest::FailureLines() const
{
    std::vector<std::string> found;
    // A line that has both words is listed once.
    for (const std::string& line : LogLines())
        if (line.find("ERROR") != std::string::npos || line.find("ASSERT FAILURE") != std::string::npos)
            found.push_back(line);
    return found;
}

// Checks a screen once per name for covered targets and unreadable text. Findings are gathered in
// fCovered and fUnreadable and fail nothing here.
void JourneyTest::CheckScreen(const std::string& aWhere, const Reach& aReach)
{
    // A busy screen is skipped without being noted, so a later call with the same name can still
    // check it.
    if (fEnded || !Idle() || std::any_of(fScreensChecked.begin(), fScreensChecked.end(),
                                         [&](const CheckedScreen& aChecked) { return aChecked.where == aWhere; }))
        return;
    std::vector<screencover::Piece> pieces;
    std::vector<screencover::Target> targets;
    screencover::Walk(pieces, targets);
    if (!aReach.lines)
        targets.erase(std::remove_if(targets.begin(), targets.end(),
                                     [](const screencover::Target& aTarget) {
                                         // Finding the word at position 0 means that the name
                                         // begins with it.
                                         return aTarget.name.rfind("subtitle", 0) == 0;
                                     }),
                      targets.end());
    // A close-up's hotspots lie over its own pictures.
    size_t below = 0;
    // Climbs from each piece through its groups; below ends one past the last piece that lies
    // inside aReach.below. If pieces 4 to 7 do, it is 8. It stays 0 when no such object is given
    // or found.
    for (size_t i = 0; aReach.below != nullptr && i < pieces.size(); ++i)
        for (LIDisplayObject* object = pieces[i].object; object != nullptr; object = object->GetGroup())
            if (object == aReach.below)
                below = i + 1;
    for (QZHotspot* hotspot : aReach.hotspots) {
        screencover::Target target;
        if (screencover::HotspotTarget(hotspot, target)) {
            target.after = below;
            targets.push_back(target);
        }
    }
    // A control is a target in its own box, and its after value is the index following its own
    // piece, so its own picture does not count against it.
    for (LIDisplayObject* control : aReach.controls)
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].object == control)
                targets.push_back({"control " + pieces[i].path, pieces[i].box, i + 1, control, nullptr});
    if (std::getenv("VEXA_JOURNEY_PIECES") != nullptr) {
        std::cout << "screen " << aWhere << "\n";
        for (const screencover::Piece& piece : pieces)
            std::cout << "  piece " << piece.path << " " << piece.box.left << "," << piece.box.top << " "
                      << piece.box.right << "," << piece.box.bottom << "\n";
        for (const screencover::Target& target : targets)
            std::cout << "  target " << target.name << " " << target.box.left << "," << target.box.top << " "
                      << target.box.right << "," << target.box.bottom << "\n";
    }
    fScreensChecked.push_back({aWhere, targets.size()});
    // Done before the text is read, since reading draws pictures and so runs frames, after which
    // the pieces walked above may no longer match the screen.
    for (const std::string& covering : screencover::Coverings(pieces, targets, {"qzscreenfader"}))
        fCovered.push_back(aWhere + ": " + covering);
    const std::function<textreading::Screen()> shot = [this] { return textreading::Screen{Draw().pixels}; };
    // A line whose subtitle still fades in or already fades out is read at
    // rest, on another screen.
    // Where no line plays, a subtitle that stays after its line is left
    // out as the coverings leave it out.
    const bool lines = aReach.lines;
    // Climbs from the text to the subtitle bar that holds it. Text outside such a bar is never
    // fading; inside one it is passed over unless lines are wanted and the bar is both showing and
    // fully shown.
    const auto fading = [lines](LTextArea* apArea) {
        for (LIDisplayObject* object = apArea; object != nullptr; object = object->GetGroup())
            if (auto* bar = dynamic_cast<QZSubtitle*>(object))
                return !lines || !bar->IsShowing() || !bar->IsShown();
        return false;
    };
    for (const std::string& fault : textreading::Faults(shot, fading))
        fUnreadable.push_back(aWhere + ": " + fault);
}

// Lists the hotspots a player could click now: enabled, open to input and with a boundary. The
// list is empty whenever the scene itself takes no input.
std::vector<QZHotspot*> JourneyTest::SceneHotspots()
{
    std::vector<QZHotspot*> found;
    LVector* hotspots = Scene() != nullptr ? Scene()->GetHotspots() : nullptr;
    if (!SceneTakesInput())
        return found;
    for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
        auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
        if (hotspot->IsEnabled() && hotspot->IsInputEnabled() && hotspot->GetBoundary() != nullptr)
            found.push_back(hotspot);
    }
    return found;
}
