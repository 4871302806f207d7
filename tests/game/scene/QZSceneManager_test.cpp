// The scene manager over the copied sample scene: the visited event, the
// current-scene state, default states, the two ways onto the screen stack,
// failed loads and refused ids, and unloading.
#include "LiveBlocks.h"
#include "SceneFixture.h"
#include "TestLog.h"
#include "TestText.h"

#include "LVector2.h"
#include "QZScreen.h"
#include "QZScreenManager.h"
#include "event/LEvent.h"
#include "event/LEventListener.h"
#include "event/LEventManager.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

// Builds the pattern for one error line logged from the scene manager's own source. The result is
// a regular expression, so callers compare it with MatchesRegex and not with plain equality.
std::string Error(const std::string& aMessage)
{
    return testlog::LinePattern("ERROR: ", "game/scene/QZSceneManager.cpp", aMessage);
}

// Keeps the id of each event it is given, in order of arrival, so a test can check both which
// events came and how often. The test makes it on the stack and registers its address, so it has
// to be removed before the test body ends.
class VisitCounter : public LEventListener
{
public:
    void OnEvent(LEvent* apEvent) override { ids.push_back(Narrow(apEvent->GetId())); }
    std::vector<std::string> ids;
};

// Notes the calls the screen stack makes on it, in order. A list instead of flags shows a wrong
// order, a repeated call or an unwanted Deactivate. The overrides do not call the base class.
class NoteScreen : public QZScreen
{
public:
    void Deactivate() override { notes.push_back("Deactivate"); }
    void Exit() override { notes.push_back("Exit"); }
    void Enter() override { notes.push_back("Enter"); }
    std::vector<std::string> notes;
};

std::string StateText(const char16_t* apId)
{
    LIState* state = LStateManager::Get()->GetState(LString(apId));
    if (state == nullptr || state->GetValue() == nullptr)
        return "<none>";
    switch (state->GetType()) {
    case LIState::TYPE_STRING: return Narrow(*static_cast<LString*>(state->GetValue()));
    case LIState::TYPE_BOOLEAN: return *static_cast<bool*>(state->GetValue()) ? "true" : "false";
    default: return std::to_string(*static_cast<float*>(state->GetValue()));
    }
}

class SceneManagerTest : public SceneTest
{
};

TEST_F(SceneManagerTest, FirstLoadRaisesTheVisitOnceAndStacksTheSceneNotEntered)
{
    VisitCounter counter;
    LEventManager::Get()->AddListener(&counter, 0.0f);
    // A state from a save game keeps its value over the scene's default.
    ASSERT_TRUE(LStateManager::Get()->SetState(LString(u"sta_riverbank_tide"), LString(u"string"),
                                               LString(u"high"), false));
    QZSceneManager* manager = QZSceneManager::Get();

    // With aReplaceTop false the scene is only pushed, which is why it is the top screen below and
    // yet not entered.
    ASSERT_EQ(manager->LoadScene(LString(u"case01/riverbank"), false, true), 1);
    QZScene* scene = manager->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_THAT(counter.ids, ElementsAre("evt_riverbank_visited"));
    EXPECT_EQ(StateText(u"sta_currentscene"), "case01/riverbank");
    EXPECT_EQ(StateText(u"sta_riverbank_tide"), "high");
    EXPECT_EQ(StateText(u"sta_riverbank_boat_seen"), "false");
    // The expected text goes through the same std::to_string conversion as StateText, so the
    // number of decimals cannot differ.
    EXPECT_EQ(StateText(u"sta_riverbank_visits"), std::to_string(2.0f));
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scene);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_FALSE(scene->IsEntered());
    EXPECT_EQ(Narrow(scene->GetViewpoint()), "vp01");

    // A second visit raises nothing and replaces the scene.
    ASSERT_EQ(manager->LoadScene(LString(u"case01/riverbank/"), false, true), 1);
    // The counter still holds the first load's id, so a second visit event would make this list
    // two long. The id with the trailing slash must therefore count as the same scene.
    EXPECT_THAT(counter.ids, ElementsAre("evt_riverbank_visited"));
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    // The counter lives in this function's frame, so the event manager must let go of its address
    // here.
    LEventManager::Get()->RemoveListener(&counter);
}

TEST_F(SceneManagerTest, ReplaceTopExitsTheOldTopAndEntersTheSceneAtOnce)
{
    NoteScreen menu;
    QZScreenManager::Get()->PushScreen(&menu);
    // ShowTop is what gives the menu its "Enter" note; PushScreen alone leaves a screen not
    // entered.
    QZScreenManager::Get()->ShowTop();
    ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), true, true), 1);
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    // Exactly these two notes: the menu is exited once by the load and is not deactivated first.
    EXPECT_THAT(menu.notes, ElementsAre("Enter", "Exit"));
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scene);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_TRUE(scene->IsEntered());
    EXPECT_TRUE(scene->IsInputEnabled());
}

// The load screen and the cut-scene player empty the stack before they
// load with replace: nothing is popped then, and no index is out of range.
TEST_F(SceneManagerTest, ReplaceTopOnAnEmptyStackOnlyEntersTheScene)
{
    // Checks the precondition: a screen left on the stack would turn this into the ordinary
    // replace case.
    ASSERT_EQ(QZScreenManager::Get()->GetCount(), 0);
    ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), true, true), 1);
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scene);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_TRUE(scene->IsEntered());
    EXPECT_THAT(LogLines(), Not(Contains(HasSubstr("out of range"))));
}

// Loads the scene, covers it with a puzzle screen, then loads with replace. Taking off the top
// alone would leave the old scene beneath, so the count of 1 shows that both the puzzle and the
// old scene have left the stack.
TEST_F(SceneManagerTest, AnExitedSceneUnderAnotherScreenLeavesTheStackWhenReplaced)
{
    QZSceneManager* manager = QZSceneManager::Get();
    ASSERT_EQ(manager->LoadScene(LString(u"case01/riverbank"), false, true), 1);
    QZScene* old = manager->GetCurrentScene();
    NoteScreen puzzle;
    QZScreenManager::Get()->PushScreen(&puzzle);
    QZScreenManager::Get()->ShowTop();
    ASSERT_EQ(manager->LoadScene(LString(u"case01/riverbank"), true, true), 1);
    QZScene* scene = manager->GetCurrentScene();
    EXPECT_THAT(puzzle.notes, ElementsAre("Enter", "Exit"));
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scene);
    // The old pointer is used only as an address, since its scene has been replaced. The new scene
    // may be allocated at that same address; the search is then made for null, which must also
    // give -1.
    EXPECT_EQ(QZScreenManager::Get()->FindScreen(old == scene ? nullptr : old), -1);
    EXPECT_TRUE(scene->IsEntered());
}

TEST_F(SceneManagerTest, WithoutLightsTheLoadFailsAndNoSceneIsCurrent)
{
    // Removes the file from the test's copy of the scene before the load, so this one missing file
    // is enough to make LoadScene return 0.
    std::remove((Folder() + "/lights_low.txt").c_str());
    QZSceneManager* manager = QZSceneManager::Get();
    EXPECT_EQ(manager->LoadScene(LString(u"case01/riverbank"), false, true), 0);
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(Error("LoadScene failure. Load failed:case01/riverbank"))));
    EXPECT_EQ(manager->GetCurrentScene(), nullptr);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 0);
    // Update and Render must cope with having no current scene: both still return 1.
    EXPECT_EQ(manager->Update(), 1);
    EXPECT_EQ(manager->Render(), 1);
}

TEST_F(SceneManagerTest, EmptyIdsAndIdsClimbingOutOfTheScenesAreRefused)
{
    QZSceneManager* manager = QZSceneManager::Get();
    // The ids cover the empty id, a bare "..", ".." in the middle, ".." at the front, and ".."
    // between backslashes.
    for (const char16_t* id : {u"", u"..", u"case01/../riverbank", u"../case01/riverbank", u"case01\\..\\x"}) {
        // The log is emptied for each id because ElementsAre below demands exactly one line, the
        // refusal of this id.
        testlog::Clear();
        EXPECT_EQ(manager->LoadScene(LString(id), true, true), 0) << Narrow(LString(id));
        EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Error("LoadScene failure. Invalid scene id."))));
        EXPECT_EQ(manager->GetCurrentScene(), nullptr);
    }
    EXPECT_EQ(LEventManager::Get()->GetCount(), 0);
}

TEST_F(SceneManagerTest, ALoadClearsTheSavedPoseAndUnloadTakesTheEnteredSceneDown)
{
    QZSceneManager* manager = QZSceneManager::Get();
    // The pose is saved before the load, so the null pointers checked afterwards show that the
    // load cleared it.
    manager->SetPlayerPosition(LVector2(1.0f, 2.0f));
    manager->SetPlayerDirection(LVector2(0.0f, 1.0f));
    QZScene* scene = LoadEntered();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(manager->GetPlayerPosition(), nullptr);
    EXPECT_EQ(manager->GetPlayerDirection(), nullptr);
    EXPECT_NE(scene->GetAudio(), nullptr);

    EXPECT_EQ(manager->UnloadScene(), 1);
    EXPECT_EQ(manager->GetCurrentScene(), nullptr);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 0);
    // Unloading with no scene loaded also counts as success.
    EXPECT_EQ(manager->UnloadScene(), 1);
}

TEST_F(SceneManagerTest, LoadingAndUnloadingTheSceneAgainLeavesNoBlocks)
{
    // The first round makes what is made once (fonts' pictures, the
    // player's meshes and shadow cache); later rounds give back all they take.
    // The captured log lines are blocks too: they are dropped before each
    // count, and the counts compared at the end.
    QZSceneManager* manager = QZSceneManager::Get();
    std::vector<long long> blocks;
    // Room for all four counts is taken up front. A push_back that had to grow the vector would
    // change the number of live blocks being measured.
    blocks.reserve(4);
    for (int round = 0; round < 4; ++round) {
        ASSERT_NE(LoadEntered(), nullptr);
        Frames(3);
        EXPECT_EQ(manager->UnloadScene(), 1);
        testlog::Clear();
        blocks.push_back(LiveBlocks());
    }
    // The first count is taken after the first full round, so blocks made once are in every count.
    // A block left behind by a later round would make the counts differ.
    EXPECT_THAT(blocks, ::testing::Each(blocks.front()));
}

} // namespace VEXA_FILE_NAMESPACE
