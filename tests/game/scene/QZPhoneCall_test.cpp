// Calls from the phone's directory over the sample riverbank: the ring in
// the mixer, the PDA shrinking into the corner, the phone interview and the
// grow back, read back from the drawn frame; calls that cannot go on.
#include "PanelFixture.h"

#include "QZScreenManager.h"
#include "TestLog.h"
#include "Gdi/LSprite.h"
#include "Sound/LISoundPlayer.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewTopicArea.h"
#include "Gdi/LButton.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhonePanel.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "SampleData.h"
#include "container/LPropertyList.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LITimer.h"
#include "util/QZCleaner.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The case picture of case 1 in the PDA's frame (150, 60, 60): at full
// size its middle is (470, 134) with the PDA at (100, 100).
constexpr uint32_t kCaseRed = 0x963C3Cu;

float Now()
{
    return LITimer::Get()->GetTime();
}

// The scale after n steps of 0.04 from the start, rounded as the PDA's.
float Stepped(float aStart, float aStep, int aSteps)
{
    float value = aStart;
    for (int i = 0; i < aSteps; ++i)
        value = value + aStep;
    return value;
}

class PhoneCallTest : public PanelTest
{
protected:
    QZPhonePanel* Phone() { return static_cast<QZPhonePanel*>(fpPDA->GetPanel(LString(u"phone"))); }
    QZPhoneDirectoryPanel* Directory() { return Phone()->GetDirectory(); }
    LDisplayGroup* PDAGroup() { return fpPDA->GetGroup(); }
    QZCharacter* Player() { return fpScene->GetPlayer(); }
    // Opens the phone's directory and clicks the entry's call button.
    void Call(const char16_t* apEntry)
    {
        OpenPanel(u"phone");
        ClickOn(Phone()->GetPhoneGroup()->GetMember(LString(u"phonemenu.directory")));
        ASSERT_NE(Directory()->GetContent(), nullptr);
        ClickOn(Directory()->GetContent()->GetMember(LString(apEntry)));
    }
    // Runs 10 ms frames while the condition holds and notes the time of
    // every change of the directory's scale: one per animation step.
    std::vector<float> StepsWhile(bool (QZPhoneDirectoryPanel::*aState)() const)
    {
        std::vector<float> steps;
        float scale = Directory()->GetScale();
        for (int t = 0; t < 5000 && (Directory()->*aState)(); t += 10) {
            Frame(10);
            if (Directory()->GetScale() != scale) {
                scale = Directory()->GetScale();
                steps.push_back(Now());
            }
        }
        return steps;
    }
    static void ExpectSpacedAtLeastAStep(const std::vector<float>& aSteps, float aFrom)
    {
        float last = aFrom;
        for (float at : aSteps) {
            EXPECT_GE(at - last, 0.0199f);
            last = at;
        }
    }
    LVector2 Scale()
    {
        LVector2 scale;
        PDAGroup()->GetLocalScale(scale);
        return scale;
    }
};

TEST_F(PhoneCallTest, ACallRingsShrinksThePDARunsThePhoneInterviewAndGrowsBack)
{
    QZInterview* witness = QZInterviewManager::Get()->FindCached(LString(u"int_riverbank_witness"));
    ASSERT_NE(witness, nullptr); // preloaded at the riverbank
    fpScene->StopAudio();        // only the ring is heard
    OpenPanel(u"phone");
    ASSERT_EQ(PDAGroup()->GetLocalPosition(), LVector2(100.0f, 100.0f));
    EXPECT_EQ(DrawnPixel(470, 134), kCaseRed);

    Call(u"d_witness");
    QZPhoneDirectoryPanel* directory = Directory();
    EXPECT_EQ(directory->GetContent(), nullptr);
    LDisplayGroup* progress = directory->GetCallProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetGroup(), directory->GetGroup());
    EXPECT_EQ(TextOf(progress, u"d_witness_name"), "Name: Edwin Venn");
    EXPECT_EQ(TextOf(progress, u"d_witness_number"), "Number: 555-0142");
    EXPECT_EQ(progress->GetMember(LString(u"d_witness_name"))->GetLocalPosition(), LVector2(268.0f, 125.0f));
    ASSERT_NE(directory->GetRing(), nullptr);
    EXPECT_EQ(Narrow(directory->GetRing()->GetName()), "d_witness");
    EXPECT_NEAR(directory->GetRing()->GetLength(), 1.0f, 0.02f);
    EXPECT_TRUE(Player()->IsAmbientPaused());
    EXPECT_GT(Loudness(300), 0.05); // the ring is heard
    EXPECT_FALSE(directory->IsShrinking());

    // The ring's end: the phone comes out, the progress texts go, the PDA
    // takes no input, and the shrink begins.
    ASSERT_TRUE(FramesUntil([directory] { return directory->IsShrinking(); }, 2000));
    const float shrinkStart = Now();
    EXPECT_EQ(directory->GetRing(), nullptr);
    EXPECT_EQ(Player()->GetRequestedActionCode(), QZCharacter::kActionPhoneOut);
    EXPECT_FALSE(progress->GetMember(LString(u"connecting"))->IsLocalVisible());
    EXPECT_FALSE(progress->GetMember(LString(u"d_witness_name"))->IsLocalVisible());
    EXPECT_FALSE(PDAGroup()->IsLocalEnabled());

    // 13 steps of at least 0.02 s down to 0.48; the interview starts on the
    // 14th, 4% of the way from (50, 50) back toward (100, 100).
    const std::vector<float> shrink = StepsWhile(&QZPhoneDirectoryPanel::IsShrinking);
    ASSERT_EQ(shrink.size(), 13u);
    ExpectSpacedAtLeastAStep(shrink, shrinkStart);
    EXPECT_GE(Now() - shrink.back(), 0.0199f);
    const float shrunk = Stepped(1.0f, -0.04f, 13);
    EXPECT_NEAR(shrunk, 0.48f, 1e-6f);
    EXPECT_EQ(Scale(), LVector2(shrunk, shrunk));
    EXPECT_EQ(PDAGroup()->GetLocalPosition(), LVector2(52.0f, 52.0f));

    // The witness's interview, as a phone call, without its start event.
    EXPECT_EQ(directory->GetInterview(), witness);
    EXPECT_TRUE(witness->IsPhoneCall());
    EXPECT_EQ(witness->GetListener(), directory);
    EXPECT_EQ(witness->GetPosition(), LVector2(300.0f, 150.0f));
    EXPECT_EQ(witness->GetInterfaceGroup()->GetLocalPosition(), LVector2(300.0f, 150.0f));
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_interview") + witness->GetName() + u"_started"));
    // On screen the case picture sits small in the upper left corner.
    EXPECT_EQ(DrawnPixel(52 + int(370 * 0.48f), 52 + int(34 * 0.48f)), kCaseRed);
    EXPECT_NE(Pixel(470, 134), kCaseRed); // the same frame

    // The player leaves the interview; at its end the PDA grows back.
    ASSERT_TRUE(FramesUntil([witness] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
    witness->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([directory] { return directory->IsGrowing(); }));
    const float growStart = Now();
    EXPECT_TRUE(PDAGroup()->IsLocalEnabled());
    EXPECT_EQ(Player()->GetRequestedActionCode(), QZCharacter::kActionPhoneIn);
    EXPECT_FALSE(Player()->IsAmbientPaused());

    // 10 steps, a tenth of the way back each; the PDA ends exactly where it
    // stood before the call.
    const std::vector<float> grow = StepsWhile(&QZPhoneDirectoryPanel::IsGrowing);
    ASSERT_EQ(grow.size(), 10u);
    ExpectSpacedAtLeastAStep(grow, growStart);
    EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));
    EXPECT_EQ(PDAGroup()->GetLocalPosition(), LVector2(100.0f, 100.0f));
    EXPECT_TRUE(PDAGroup()->IsLocalEnabled());
    EXPECT_EQ(DrawnPixel(470, 134), kCaseRed);

    // The list is back in place of the call; the cached interview stays.
    // The bar stays off: the PDA is open, not minimized.
    EXPECT_FALSE(fpBar->IsVisible());
    EXPECT_EQ(directory->GetCallProgress(), nullptr);
    ASSERT_NE(directory->GetContent(), nullptr);
    EXPECT_EQ(TextOf(directory->GetContent(), u"name_2"), "Edwin Venn");
    EXPECT_EQ(fpPDA->GetScrollContentGroup(), directory->GetContent());
    EXPECT_EQ(directory->GetInterview(), nullptr);
    EXPECT_EQ(QZInterviewManager::Get()->FindCached(LString(u"int_riverbank_witness")), witness);
    // The cached interview may end again later, face to face: that end is
    // no call's, and the PDA stays as it is.
    directory->OnInterviewEvent(1);
    EXPECT_FALSE(directory->IsGrowing());
    EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));
    // Closed and opened again, the PDA shows the phone's list once more.
    fpPDA->Hide();
    fpBar->Maximize(false);
    ASSERT_NE(directory->GetContent(), nullptr);
    EXPECT_EQ(fpPDA->GetScrollContentGroup(), directory->GetContent());
    EXPECT_EQ(TextOf(directory->GetContent(), u"name_2"), "Edwin Venn");
    // Neither the directory nor the interviews had anything to report.
    EXPECT_FALSE(Logged("game/pda/QZPhone"));
    EXPECT_FALSE(Logged("game/interview/"));
}

// A call to the witness from the alley's far end, whose picture does not
// show him, cuts to him at the steps' foot all the same: the cut's picture
// left of the call's panel changes where he is drawn when he is hidden.
TEST_F(PhoneCallTest, ACallFromAViewpointThatDoesNotShowTheWitnessCutsToHim)
{
    ASSERT_EQ(fpScene->SetViewpoint(LString(u"vp04")), 1);
    Call(u"d_witness");
    ASSERT_TRUE(FramesUntil([this] { return fpScene->GetCutCamera() != nullptr; }, 5000));
    QZCharacter* venn = fpScene->FindCharacter(LString(u"venn"));
    ASSERT_NE(venn, nullptr);
    // His figure through the cut's camera: x 20..110, y 210..473, below the
    // shrunken PDA and left of the panel at (300, 150).
    std::vector<uint32_t> shown;
    DrawnPixel(0, 0);
    for (int y = 215; y < 470; y += 5)
        for (int x = 25; x < 110; x += 5)
            shown.push_back(Pixel(x, y));
    venn->SetActive(false);
    DrawnPixel(0, 0);
    int changed = 0;
    size_t i = 0;
    for (int y = 215; y < 470; y += 5)
        for (int x = 25; x < 110; x += 5)
            changed += Pixel(x, y) != shown[i++] ? 1 : 0;
    EXPECT_GT(changed, 50) << "of " << shown.size();
    venn->SetActive(true);
    // The call ends as a player ends it, its lines done.
    QZInterview* witness = Directory()->GetInterview();
    ASSERT_NE(witness, nullptr);
    ASSERT_TRUE(FramesUntil([witness] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
    witness->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([this] { return Directory()->GetContent() != nullptr; }));
}

// The PDA works over the scene's close-ups: a call placed over the open
// drawer connects when its ring ends, and the PDA grows back there.
TEST_F(PhoneCallTest, ACallPlacedOverACloseUpConnects)
{
    LStateManager::Get()->SetState(LString(u"sta_cu_drawer_open"), LString(u"true"), true);
    ASSERT_TRUE(FramesUntil([this] { return fpScene->GetCurrentCloseUp() != nullptr &&
                                            !QZScreenManager::Get()->IsBusy(); }));
    QZCloseUp* closeUp = fpScene->GetCurrentCloseUp();
    ASSERT_EQ(QZScreenManager::Get()->GetTopScreen(), closeUp);
    Call(u"d_witness");
    QZPhoneDirectoryPanel* directory = Directory();
    ASSERT_TRUE(FramesUntil([directory] { return directory->GetInterview() != nullptr; }, 3000));
    QZInterview* witness = directory->GetInterview();
    EXPECT_TRUE(witness->IsPhoneCall());
    ASSERT_TRUE(FramesUntil([witness] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
    witness->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([directory] { return directory->GetContent() != nullptr; }));
    EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), closeUp);
}

// However often the player calls, the PDA comes back to where he dragged
// it: the grow's last step lands on the place the call started from, also
// where the move's own steps would stop short (an odd place, far from the
// corner).
TEST_F(PhoneCallTest, CallAfterCallThePDAComesBackToWhereThePlayerLeftIt)
{
    OpenPanel(u"phone");
    const LVector2 dragged(337.0f, 263.0f);
    PDAGroup()->SetPosition(dragged);
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        ClickOn(Phone()->GetPhoneGroup()->GetMember(LString(u"phonemenu.directory")));
        ASSERT_NE(Directory()->GetContent(), nullptr);
        ClickOn(Directory()->GetContent()->GetMember(LString(u"d_witness")));
        QZPhoneDirectoryPanel* directory = Directory();
        ASSERT_TRUE(FramesUntil([directory] { return directory->GetInterview() != nullptr; }, 3000));
        QZInterview* witness = directory->GetInterview();
        ASSERT_TRUE(FramesUntil([witness] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
        EXPECT_NE(PDAGroup()->GetLocalPosition(), dragged);
        witness->OnButtonEvent(LString(u"btn_exit"), 4);
        ASSERT_TRUE(FramesUntil([directory] { return directory->IsGrowing(); }));
        ASSERT_TRUE(FramesUntil([directory] { return !directory->IsGrowing(); }));
        EXPECT_EQ(PDAGroup()->GetLocalPosition(), dragged);
        EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));
    }
}

// A screen laid over the scene during a phone interview (the map that some
// lines bring) and taken away again leaves the shrunk PDA under the
// interview, the bar hidden and the scene without input; the call's end
// grows the PDA back with its list and without the bar over it.
TEST_F(PhoneCallTest, AScreenComingAndGoingDuringACallLeavesThePDAAsItIs)
{
    Call(u"d_witness");
    QZPhoneDirectoryPanel* directory = Directory();
    ASSERT_TRUE(FramesUntil([directory] { return directory->GetInterview() != nullptr; }, 3000));
    QZInterview* witness = directory->GetInterview();
    ASSERT_TRUE(FramesUntil([witness] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
    std::vector<std::string> notes;
    NotedScreen over("over", &notes);
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(screens->PushFade(&over));
    Frames(700, 10);
    QZScreen* leaving = nullptr;
    ASSERT_TRUE(screens->PopFade(&leaving));
    Frames(700, 10);
    ASSERT_TRUE(fpScene->IsEntered());
    EXPECT_TRUE(fpPDA->IsOpen());
    EXPECT_NEAR(Scale().x, 0.48f, 1e-6f);
    EXPECT_FALSE(fpBar->IsVisible());
    EXPECT_FALSE(fpScene->IsInputEnabled());

    witness->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([directory] { return directory->GetContent() != nullptr; }));
    EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));
    EXPECT_TRUE(fpPDA->IsOpen());
    EXPECT_FALSE(fpBar->IsVisible());
}

// The chief's call as the player makes it: his greeting heard, his topics
// asked, EXIT and his goodbye; the PDA comes back whole where it stood, as
// drawn and as clicked: a click at MENU's place hits MENU.
TEST_F(PhoneCallTest, TheChiefsCallEndedByExitGivesThePDABackWhole)
{
    OpenPanel(u"phone");
    LIDisplayObject* menu = fpPDA->GetGroup()->GetMember(LString(u"mainmenu.menu"));
    ASSERT_NE(menu, nullptr);
    const LVector2 menuAt = menu->GetGlobalPosition();
    Call(u"d_chief");
    QZPhoneDirectoryPanel* directory = Directory();
    ASSERT_TRUE(FramesUntil([directory] { return directory->GetInterview() != nullptr; }, 3000));
    QZInterview* chief = directory->GetInterview();
    ASSERT_TRUE(FramesUntil([chief] { return chief->GetInterfaceGroup()->IsLocalActive() && !chief->IsBusy(); },
                            8000));
    QZInterviewTopicArea* area = chief->GetTopicArea();
    ASSERT_NE(area, nullptr);
    for (int i = 0; i < area->GetTopicCount(); ++i) {
        LButton* row = area->GetButton(i);
        if (row == nullptr || !area->IsTopicAvailable(i) || area->IsTopicDone(i))
            continue;
        chief->OnButtonEvent(row->GetId(), 4);
        LButton* mode = chief->GetModeButton(0);
        ASSERT_NE(mode, nullptr);
        chief->OnButtonEvent(mode->GetId(), 4);
        ASSERT_TRUE(FramesUntil([chief] { return !chief->IsBusy(); }, 20000));
    }
    chief->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([directory] { return directory->IsGrowing(); }, 8000));
    ASSERT_TRUE(FramesUntil([directory] { return !directory->IsGrowing(); }));
    EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));
    EXPECT_EQ(PDAGroup()->GetLocalPosition(), LVector2(100.0f, 100.0f));
    EXPECT_EQ(menu->GetGlobalPosition(), menuAt);
    EXPECT_EQ(DrawnPixel(470, 134), kCaseRed);
    Frames(600, 10); // past the input guard
    Click(menuAt.x + 10.0f, menuAt.y + 10.0f);
    LIState* mainMenu = LStateManager::Get()->GetState(LString(u"sta_mainmenu_active"));
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_TRUE(*static_cast<const bool*>(mainMenu->GetValue()));
    EXPECT_FALSE(fpPDA->IsOpen());
}

// A call button built under a pointer that has not moved since (the list
// built again at the end of a call, or by the menu) takes the press.
TEST_F(PhoneCallTest, ACallButtonBuiltUnderAStillPointerTakesThePress)
{
    OpenPanel(u"phone");
    ClickOn(Phone()->GetPhoneGroup()->GetMember(LString(u"phonemenu.directory")));
    QZPhoneDirectoryPanel* directory = Directory();
    LIDisplayObject* button = directory->GetContent()->GetMember(LString(u"d_witness"));
    ASSERT_NE(button, nullptr);
    const LVector2 at = button->GetGlobalPosition();
    LMouse::Get()->MoveTo(LVector2(at.x + 5.0f, at.y + 5.0f));
    directory->ShowDirectory();
    LMouse::Get()->ButtonDown(1);
    LMouse::Get()->ButtonUp(1);
    EXPECT_NE(directory->GetRing(), nullptr);
    EXPECT_NE(directory->GetCallProgress(), nullptr);
}

// The ring goes on after the phone panel was left for the log: the call
// is made, and its end leaves the log's page as it is.
TEST_F(PhoneCallTest, ClosingThePanelDuringTheRingDoesNotStopTheCall)
{
    Call(u"d_witness");
    QZPhoneDirectoryPanel* directory = Directory();
    ASSERT_NE(directory->GetRing(), nullptr);
    ASSERT_TRUE(fpPDA->SetPanel(LString(u"log")));
    EXPECT_EQ(directory->GetGroup()->GetGroup(), nullptr);
    ASSERT_NE(directory->GetRing(), nullptr);
    LDisplayGroup* logPage = fpPDA->GetScrollContentGroup();

    ASSERT_TRUE(FramesUntil([directory] { return directory->GetInterview() != nullptr; }, 3000));
    QZInterview* witness = directory->GetInterview();
    EXPECT_TRUE(witness->IsPhoneCall());
    ASSERT_TRUE(FramesUntil([witness] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
    witness->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([directory] { return directory->GetCallProgress() == nullptr; }));
    EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));
    EXPECT_EQ(directory->GetContent(), nullptr);
    EXPECT_EQ(fpPDA->GetScrollContentGroup(), logPage);
    EXPECT_EQ(directory->GetOverlay()->GetGroup(), nullptr);
}

// A call whose interview cannot be made (the tests' closed line, once it is
// open, is in no interview list) shrinks the PDA, puts the phone away and
// grows it back at once.
TEST_F(PhoneCallTest, ACallWithoutAnInterviewGrowsThePDABackAtOnce)
{
    Raise(u"evt_closed_line_open");
    Call(u"d_closed");
    QZPhoneDirectoryPanel* directory = Directory();
    ASSERT_TRUE(FramesUntil([directory] { return directory->IsShrinking(); }, 2000));
    // 13 steps down; on the 14th, instead of an interview, the grow begins
    // from 0.5.
    EXPECT_EQ(StepsWhile(&QZPhoneDirectoryPanel::IsShrinking).size(), 14u);
    EXPECT_TRUE(directory->IsGrowing());
    EXPECT_EQ(directory->GetScale(), 0.5f);
    EXPECT_EQ(directory->GetInterview(), nullptr);
    EXPECT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), nullptr);
    EXPECT_TRUE(Logged("Could not find interview data."));
    EXPECT_EQ(Player()->GetRequestedActionCode(), QZCharacter::kActionPhoneIn);
    EXPECT_FALSE(Player()->IsAmbientPaused());
    EXPECT_EQ(StepsWhile(&QZPhoneDirectoryPanel::IsGrowing).size(), 10u);
    EXPECT_EQ(PDAGroup()->GetLocalPosition(), LVector2(100.0f, 100.0f));
    EXPECT_TRUE(PDAGroup()->IsLocalEnabled());
    ASSERT_NE(directory->GetContent(), nullptr);
    EXPECT_EQ(TextOf(directory->GetContent(), u"name_0"), "Chief Marlow");
}

// A call away from the witness (at the harbour) talks through an interview
// made for the call alone, on the harbour's characters; at the riverbank it
// talks through the one the viewpoint keeps. When the scene goes while a
// passage of the talk plays (a saved game loaded over it, or a new game
// taking it down at its black), the talk ends with the scene: its passage
// stops with its voice, gestures and lip sync, it keeps none of the scene's
// characters and no hold on the mouse, the directory hears the end and
// gives the PDA back, and the move to the harbour that a failed talk's
// last passage would bring never comes.
TEST_F(PhoneCallTest, ACallsTalkEndsWithTheSceneItWasPlacedIn)
{
    struct Road
    {
        const char16_t* place;
        bool failed;
        bool newGame;
    };
    const Road roads[] = {
        {u"case01/harbour", false, false},
        {u"case01/harbour", true, true},
        {u"case01/riverbank", true, false},
    };
    QZSceneManager* scenes = QZSceneManager::Get();
    QZScreenManager* screens = QZScreenManager::Get();
    for (const Road& road : roads) {
        SCOPED_TRACE(Narrow(LString(road.place)) + (road.failed ? ", failed" : ", left") +
                     (road.newGame ? ", new game" : ", load"));
        if (fpPDA->IsOpen())
            fpPDA->Close();
        fpScene = EnterScene(road.place);
        ASSERT_NE(fpScene, nullptr);
        Call(u"d_witness");
        QZPhoneDirectoryPanel* directory = Directory();
        ASSERT_TRUE(FramesUntil([directory] { return directory->GetInterview() != nullptr; }, 3000));
        QZInterview* witness = directory->GetInterview();
        const bool madeForTheCall =
            QZInterviewManager::Get()->FindCached(LString(u"int_riverbank_witness")) != witness;
        EXPECT_EQ(madeForTheCall, LString(road.place) == LString(u"case01/harbour"));
        ASSERT_TRUE(FramesUntil([witness] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
        // The detective's goodbye, or the witness's last words after the
        // meter's bad side has filled.
        if (road.failed)
            witness->End(false);
        else
            witness->OnButtonEvent(LString(u"btn_exit"), 4);
        Frames(100, 10);
        ASSERT_TRUE(witness->IsPlayingSequence());
        LCharacter* speaker = road.failed ? fpScene->FindCharacter(LString(u"venn")) : Player();
        if (speaker != nullptr)
            EXPECT_NE(speaker->GetLipSyncPlayer(), nullptr);
        LMouseListener* heard = witness->GetMouseListener();

        testlog::Clear();
        if (road.newGame) {
            screens->Clear();
            scenes->UnloadScene();
        } else {
            ASSERT_EQ(scenes->LoadScene(LString(u"case01/riverbank"), true, true), 1);
        }
        fpScene = scenes->GetCurrentScene();
        if (madeForTheCall) {
            EXPECT_FALSE(witness->IsRunning());
            EXPECT_FALSE(witness->IsPlayingSequence());
            EXPECT_EQ(witness->GetCharacters(), nullptr);
        }
        EXPECT_FALSE(LMouse::Get()->HasLock(heard));
        EXPECT_FALSE(LMouse::Get()->HasListener(heard));
        EXPECT_TRUE(directory->IsGrowing());
        ASSERT_TRUE(FramesUntil([directory] { return !directory->IsGrowing(); }, 3000));
        EXPECT_EQ(directory->GetInterview(), nullptr);
        EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));

        // Longer than any of the passages: nothing of the talk comes back.
        Frames(6000, 20);
        EXPECT_EQ(scenes->GetCurrentScene(), fpScene);
        if (road.newGame) {
            EXPECT_EQ(fpScene, nullptr);
            EXPECT_EQ(screens->GetCount(), 0);
        } else {
            ASSERT_NE(fpScene, nullptr);
            EXPECT_EQ(Narrow(fpScene->GetSceneId()), "case01/riverbank");
            EXPECT_EQ(screens->GetTopScreen(), fpScene);
            EXPECT_TRUE(fpScene->IsEntered());
        }
        // Only the sound players' own goodbyes (a ring, footsteps) are
        // logged from here on.
        for (const std::string& line : testlog::Lines()) {
            const bool error = line.find("ERROR") != std::string::npos;
            if (line.find("ASSERT FAILURE") != std::string::npos
                || (error && line.find("Remove listener error.") == std::string::npos))
                ADD_FAILURE() << line;
        }
    }
}

// A key the case's list lacks, or no selected case: an assertion line and
// the list again, no ring. A ring that ends under another screen (the main
// menu) starts nothing: the PDA stays as it is and the call is over.
TEST_F(PhoneCallTest, CallsThatCannotStartOrEndAwayFromTheSceneLeaveThePDAAsItIs)
{
    OpenPanel(u"phone");
    ClickOn(Phone()->GetPhoneGroup()->GetMember(LString(u"phonemenu.directory")));
    QZPhoneDirectoryPanel* directory = Directory();
    directory->Hide();
    directory->StartCall(LString(u"d_nobody"));
    EXPECT_TRUE(Logged("ASSERT FAILURE: game/pda/QZPhoneDirectoryPanel.cpp"));
    EXPECT_TRUE(Logged("'groups.g07-directory_content.case1.d_nobody' not found."));
    EXPECT_EQ(directory->GetRing(), nullptr);
    EXPECT_EQ(directory->GetCallProgress(), nullptr);
    ASSERT_NE(directory->GetContent(), nullptr);
    EXPECT_EQ(TextOf(directory->GetContent(), u"name_2"), "Edwin Venn");

    // Calling the witness, then off to the main menu while it rings.
    ClickOn(directory->GetContent()->GetMember(LString(u"d_witness")));
    ASSERT_NE(directory->GetRing(), nullptr);
    std::vector<std::string> notes;
    NotedScreen menu("menu", &notes);
    fpPDA->Hide();
    ASSERT_TRUE(QZScreenManager::Get()->PushScreen(&menu));
    ASSERT_TRUE(FramesUntil([directory] { return directory->GetRing() == nullptr; }, 2000));
    Frames(200, 10);
    EXPECT_FALSE(directory->IsShrinking());
    EXPECT_EQ(directory->GetCallProgress(), nullptr);
    EXPECT_EQ(Scale(), LVector2(1.0f, 1.0f));
    EXPECT_EQ(PDAGroup()->GetLocalPosition(), LVector2(100.0f, 100.0f));
    EXPECT_TRUE(PDAGroup()->IsLocalEnabled());
    EXPECT_NE(Player()->GetRequestedActionCode(), QZCharacter::kActionPhoneOut);
    EXPECT_FALSE(Player()->IsAmbientPaused());
    EXPECT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), nullptr);
    QZScreen* popped = nullptr;
    QZScreenManager::Get()->PopScreen(&popped);

    // Without a selected case.
    testlog::Clear();
    LStateManager::Get()->RemoveAllStates();
    directory->StartCall(LString(u"d_witness"));
    EXPECT_TRUE(Logged("ASSERT FAILURE: game/pda/QZPhoneDirectoryPanel.cpp"));
    EXPECT_EQ(directory->GetRing(), nullptr);
    EXPECT_EQ(directory->GetCallProgress(), nullptr);
    EXPECT_NE(directory->GetContent(), nullptr);
}

// With no scene loaded the call skips the player's steps and still runs:
// an expert's entry counts as a call that cannot be made (the PDA grows
// back at once); a witness's interview, made for the call alone, is
// deleted when the grow ends and is no longer the manager's current one.
TEST_F(ScreenTest, WithoutASceneCallsSkipThePlayerAndAnExpertCannotBeCalled)
{
    std::filesystem::copy(sampledata::Folder() + "/interviews", "interviews");
    std::ofstream("interviews/interviews.txt", std::ios::app)
        << "x_lab\n\tdata=x_lab.txt\n\tsubtitles=x_lab_subtitles.txt\n";
    std::ofstream("interviews/x_lab.txt") << "type=Expert\n";
    std::ofstream("interviews/x_lab_subtitles.txt") << "a=b\n";
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//interviews"),
                                           LString(std::filesystem::absolute("interviews").string().c_str())));
    ASSERT_EQ(QZInterviewManager::GetExisting(), nullptr);
    ASSERT_EQ(QZSceneManager::Get()->GetCurrentScene(), nullptr);
    SelectCase(1.0f);
    LDisplayGroup* pda = QZPDA::Get()->GetGroup();
    ASSERT_NE(pda, nullptr);
    const LVector2 home = pda->GetLocalPosition();

    LPropertyList layout;
    ASSERT_TRUE(layout.Parse(LString(u"groups\n\tg07-directory_content\n\t\tcase1\n"
                                     u"\t\t\te_lab\n\t\t\t\tid=e_lab\n\t\t\t\tinterview=x_lab\n"
                                     u"\t\t\te_witness\n\t\t\t\tid=e_witness\n\t\t\t\tinterview=int_riverbank_witness\n")));
    QZPhoneDirectoryPanel directory;
    ASSERT_TRUE(directory.Create(&layout));

    directory.StartCall(LString(u"e_lab"));
    ASSERT_NE(directory.GetRing(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return directory.IsGrowing(); }));
    EXPECT_EQ(directory.GetInterview(), nullptr);
    EXPECT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), nullptr);
    EXPECT_FALSE(Logged("creation failure")); // made, and turned down
    ASSERT_TRUE(FramesUntil([&] { return !directory.IsGrowing(); }));
    LVector2 scale;
    pda->GetLocalScale(scale);
    EXPECT_EQ(scale, LVector2(1.0f, 1.0f));

    EXPECT_EQ(pda->GetLocalPosition(), home);
    pda->SetPosition(home);
    directory.StartCall(LString(u"e_witness"));
    ASSERT_TRUE(FramesUntil([&] { return directory.GetInterview() != nullptr; }));
    QZInterview* witness = directory.GetInterview();
    EXPECT_EQ(QZInterviewManager::Get()->FindCached(LString(u"int_riverbank_witness")), nullptr);
    EXPECT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), witness);
    EXPECT_TRUE(witness->IsPhoneCall());
    ASSERT_TRUE(FramesUntil([&] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
    witness->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([&] { return directory.IsGrowing(); }));
    ASSERT_TRUE(FramesUntil([&] { return !directory.IsGrowing(); }));
    EXPECT_EQ(directory.GetInterview(), nullptr);
    EXPECT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), nullptr);
    EXPECT_EQ(directory.GetCallProgress(), nullptr);
    pda->GetLocalScale(scale);
    EXPECT_EQ(scale, LVector2(1.0f, 1.0f));

    // Without its ring the call goes on at once.
    std::filesystem::create_directory("empty");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//textures"),
                                           LString(std::filesystem::absolute("empty").string().c_str())));
    directory.StartCall(LString(u"e_lab"));
    EXPECT_EQ(directory.GetRing(), nullptr);
    EXPECT_TRUE(directory.IsShrinking());
    EXPECT_TRUE(FramesUntil([&] { return directory.GetCallProgress() == nullptr; }));
}

// An interview made for a call that still runs when the directory goes (at
// the program's end) goes with it, also after the interview manager and
// the game's other objects have gone first, as at shut-down: the interview
// hands their interface back before it goes.
TEST_F(ScreenTest, AnInterviewMadeForARunningCallGoesWithTheDirectory)
{
    SelectCase(1.0f);
    ASSERT_NE(QZPDA::Get()->GetGroup(), nullptr);
    LPropertyList layout;
    ASSERT_TRUE(layout.Parse(LString(u"groups\n\tg07-directory_content\n\t\tcase1\n"
                                     u"\t\t\te_witness\n\t\t\t\tid=e_witness\n\t\t\t\tinterview=int_riverbank_witness\n")));
    for (bool managerFirst : {false, true}) {
        SCOPED_TRACE(managerFirst);
        auto* directory = new QZPhoneDirectoryPanel();
        ASSERT_TRUE(directory->Create(&layout));
        directory->StartCall(LString(u"e_witness"));
        ASSERT_TRUE(FramesUntil([directory] { return directory->GetInterview() != nullptr; }));
        QZInterview* witness = directory->GetInterview();
        ASSERT_TRUE(FramesUntil([witness] { return witness->GetInterfaceGroup()->IsLocalActive(); }));
        LMouseListener* heard = witness->GetMouseListener();
        ASSERT_TRUE(LMouse::Get()->HasListener(heard));
        if (managerFirst)
            delete QZCleaner::Get();
        delete directory;
        EXPECT_FALSE(LMouse::Get()->HasListener(heard));
    }
}

} // namespace VEXA_FILE_NAMESPACE
