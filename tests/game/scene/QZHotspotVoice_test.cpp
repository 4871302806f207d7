/*
 * Plays the voice-over and cut-scene lists of hotspots in a loaded scene and checks what follows
 * frame by frame. The hotspots come from the scene itself or are built from text by the fixture.
 * Starting a line raises its played event, takes input from the scene and drives lip-sync, gesture
 * and subtitle; input returns when the line ends, while the subtitle may stay longer. A cut-scene
 * list instead fills the shared cut-scene player with movie, target, state changes and done
 * events. Options, events, subtitle and player are singletons, so earlier steps of a test can
 * affect later ones.
 */
#include "scene/QZHotspot.h"

#include "Gdi/LDisplayGroup.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "Render/LAnimationSlot.h"
#include "Render/LGestureAnimManager.h"
#include "Render/LLipSyncPlayer.h"
#include "ScreenFixture.h"
#include "TestText.h"
#include "container/LPropertyList.h"
#include "container/LVector.h"
#include "event/LEventManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace VEXA_FILE_NAMESPACE {

// The riverbank scene entered at vp01. Its hotspot "drawer" looks with the
// line "drawer01|tarno|drawer01_easy" (3.0 s, at skill 0 2.8 s), which has
// a gesture file and lip-sync data; "door01.wav" (2.6 s) has neither.
class HotspotVoiceTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Skill 1 selects the normal line, the starting point for tests that don't set a skill
        // themselves.
        QZOptions::Get()->SetSkill(1);
        QZSceneManager* scenes = QZSceneManager::Get();
        ASSERT_EQ(scenes->LoadScene(LString(u"case01/riverbank"), false, true), 1);
        fpScene = scenes->GetCurrentScene();
        ASSERT_NE(fpScene, nullptr);
        QZScreenManager::Get()->Clear();
        ASSERT_TRUE(QZScreenManager::Get()->PushFade(fpScene));
        // The first argument is the total time in ms, the second the frame length: 400 ms let the
        // fade finish, before which the scene need not take input.
        Frames(400, 10);
        ASSERT_TRUE(fpScene->IsInputEnabled());
    }
    void TearDown() override
    {
        // The test's own hotspot goes first, while the scene and the managers are still up.
        fOwn.reset();
        ScreenTest::TearDown();
    }
    QZHotspot* Find(const char16_t* apId)
    {
        // The first match wins. A scene without a hotspot list and an unknown id both give null.
        LVector* hotspots = fpScene->GetHotspots();
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
            QZHotspot* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
            if (hotspot->GetId() == LString(apId))
                return hotspot;
        }
        return nullptr;
    }
    // A general hotspot of the test's own with the look voice-over and
    // cut-scene lists given.
    QZHotspot* Make(const char* apVoiceOver, const char* apCutScene, const char* apUseVoiceOver = nullptr)
    {
        std::string text = "type=general\nid=door\nenabled=script[true]\ndata\n\tmulticursor\n\t\tposition=0|0\n";
        if (apVoiceOver != nullptr)
            text += std::string("\tvoiceovers\n\t\tlook=") + apVoiceOver + "\n";
        // The "voiceovers" line is written once: here only if the look list has not written it
        // already. This part has to precede "cutscenes", or the use line would land in that block.
        if (apUseVoiceOver != nullptr)
            text += std::string(apVoiceOver != nullptr ? "" : "\tvoiceovers\n") + "\t\tuse=" + apUseVoiceOver + "\n";
        if (apCutScene != nullptr)
            text += std::string("\tcutscenes\n\t\tlook=") + apCutScene + "\n";
        LPropertyList entry;
        EXPECT_TRUE(entry.Parse(LString(text.c_str())));
        // The previous hotspot is deleted here, so a pointer from an earlier Make call is dead
        // after the next one.
        fOwn.reset(QZHotspot::Create(&entry));
        return fOwn.get();
    }
    // Frames of 10 ms until the hotspot's line has ended; its length in ms.
    static int MillisecondsSpoken(QZHotspot* apHotspot)
    {
        // The 5000 ms limit keeps a line that never ends from hanging the test. Time is counted
        // from this call, so callers add what has already passed since the start.
        int t = 0;
        while (apHotspot->IsVoicePlaying() && t < 5000) {
            Frame(10);
            t += 10;
        }
        return t;
    }
    static bool EventSet(const char16_t* apId) { return LEventManager::Get()->IsEventSet(LString(apId)); }
    // The drawer's line ended aSinceStart ms after it began: its subtitle
    // ("The top drawer sticks halfway. Something lies inside it.", 56
    // characters, longer to read than its 3 s recording) stays up until it
    // has been read, 0.5 s + 56 x 0.05 s at full brightness, from the end of
    // the bar's 0.3 s fade-in (heard on the frame after it), then fades out.
    static void ExpectSubtitleReadThenGone(int aSinceStart)
    {
        QZSubtitle* bar = QZSubtitle::Get();
        // For 56 characters the reading time is 3.3 s, so this gives 3300 + 310 = 3610 ms from the
        // start of the line: 300 for the fade-in and 10 for the one frame after it. Adding 0.5
        // rounds before the cast cuts off.
        const int reading = static_cast<int>(QZSubtitle::ReadingTime(56) * 1000.0f + 0.5f) + 310;
        ASSERT_GT(reading - aSinceStart, 30);
        // The two probes stand 20 ms either side of the end, at 3590 and 3630 ms. At the first the
        // hide is still pending; at the second it has begun, and 400 ms more see the fade-out
        // through.
        Frames(reading - aSinceStart - 20, 10);
        EXPECT_TRUE(bar->IsShown());
        EXPECT_TRUE(bar->IsHidePending());
        Frames(40, 10);
        EXPECT_FALSE(bar->IsHidePending());
        EXPECT_FALSE(bar->IsShowing());
        Frames(400, 10);
        EXPECT_FALSE(bar->IsShown());
        EXPECT_FALSE(bar->IsVisible());
    }
    // The clip of the player's first secondary slot that holds one.
    LAnimation* PlayerGesture()
    {
        QZCharacter* player = fpScene->GetPlayer();
        // Slot 0 is the primary one and is skipped; slots 1 to 6 are searched.
        for (int i = 1; player != nullptr && i < 7; ++i) {
            LAnimationSlot* slot = player->GetAnimationSlot(i);
            if (slot != nullptr && slot->clip != nullptr)
                return slot->clip;
        }
        return nullptr;
    }

    // Borrowed from the scene manager, unlike fOwn, which the test deletes.
    QZScene* fpScene = nullptr;
    std::unique_ptr<QZHotspot> fOwn;
};

TEST_F(HotspotVoiceTest, SkillChoosesTheLineAndItsEventIsRaisedBeforeItPlays)
{
    QZHotspot* drawer = Find(u"drawer");
    ASSERT_NE(drawer, nullptr);
    struct Case { int skill; const char16_t* event; int ms; };
    // Skill 0 takes the third entry of the list, the others the first. The event id is built from
    // the hotspot's id and the line's name: "drawer" and "drawer01_easy" give
    // evt_drawer_drawer01_easy_played.
    for (Case c : {Case{0, u"evt_drawer_drawer01_easy_played", 2800},
                   Case{1, u"evt_drawer_drawer01_played", 3000}, Case{2, u"evt_drawer_drawer01_played", 3000}}) {
        QZOptions::Get()->SetSkill(c.skill);
        ASSERT_TRUE(drawer->PlaySound(0)) << c.skill;
        EXPECT_TRUE(EventSet(c.event)) << c.skill;
        EXPECT_TRUE(drawer->IsVoicePlaying());
        EXPECT_FALSE(fpScene->IsInputEnabled());
        const int spoken = MillisecondsSpoken(drawer);
        EXPECT_GE(spoken, c.ms) << c.skill;
        // The end is noticed on a frame, so up to six frames of 10 ms are allowed over the
        // recording's length.
        EXPECT_LE(spoken, c.ms + 60) << c.skill;
        // The scene takes input again when the line has ended.
        EXPECT_TRUE(fpScene->IsInputEnabled()) << c.skill;
    }
    // This id would appear if the easy suffix were added to a name that already has it.
    EXPECT_FALSE(EventSet(u"evt_drawer_drawer01_easy_easy_played"));
}

TEST_F(HotspotVoiceTest, LineWithGestureLipSyncAndSubtitle)
{
    QZHotspot* drawer = Find(u"drawer");
    ASSERT_NE(drawer, nullptr);
    QZCharacter* player = fpScene->GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(drawer->PlaySound(0));
    ASSERT_NE(player->GetLipSyncPlayer(), nullptr);
    EXPECT_TRUE(player->GetLipSyncPlayer()->IsPlaying());
    Frames(400, 10);
    // The gesture file waves the speaker's hand.
    LAnimation* gesture = PlayerGesture();
    EXPECT_NE(gesture, nullptr);
    // Handle 0 means the clip is not loaded. This is one of the fallback clips, so the gesture
    // found above did not come from it.
    EXPECT_EQ(LGestureAnimManager::Get()->GetHandle(LString(u"/SS_M/SS_X1_AL.kva1")), 0u);
    EXPECT_TRUE(QZSubtitle::Get()->IsShown());
    EXPECT_EQ(QZSubtitle::Get()->GetPosition().x, 0.0f);
    EXPECT_EQ(QZSubtitle::Get()->GetPosition().y, 500.0f);
    const int spoken = MillisecondsSpoken(drawer);
    // A lip-sync player that is gone and one that has merely stopped both count as ended.
    EXPECT_FALSE(player->GetLipSyncPlayer() != nullptr && player->GetLipSyncPlayer()->IsPlaying());
    ExpectSubtitleReadThenGone(400 + spoken);
}

TEST_F(HotspotVoiceTest, ExtensionPlaysAsWrittenAndWithoutGestureAFallbackClip)
{
    QZHotspot* door = Make("door01.wav|tarno", nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->PlaySound(0));
    // The extension belongs to the file to play and is left out of the event id.
    EXPECT_TRUE(EventSet(u"evt_door_door01_played"));
    // No subtitle for door01.
    Frames(300, 10);
    EXPECT_FALSE(QZSubtitle::Get()->IsShown());
    LAnimation* gesture = PlayerGesture();
    ASSERT_NE(gesture, nullptr);
    LGestureAnimManager* clips = LGestureAnimManager::Get();
    // Which of the three clips is taken is left open; just one may be loaded, and it has to be the
    // one in the player's slot.
    int fallbacks = 0;
    for (const char16_t* path : {u"/SS_M/SS_X1_AL.kva1", u"/SS_M/SS_Y1_AR.kva1", u"/SS_M/SS_A1_AB.kva1"}) {
        const unsigned int handle = clips->GetHandle(LString(path));
        if (handle != 0) {
            ++fallbacks;
            EXPECT_EQ(clips->GetObject(handle), gesture);
        }
    }
    EXPECT_EQ(fallbacks, 1);
    const int spoken = 300 + MillisecondsSpoken(door);
    EXPECT_GE(spoken, 2600);
    EXPECT_LE(spoken, 2660);
}

TEST_F(HotspotVoiceTest, ListsThatPlayNothing)
{
    EXPECT_FALSE(Make(nullptr, nullptr)->PlaySound(0));
    QZHotspot* hotspot = Make("missing_line", nullptr);
    // Index 1 asks for the use list, which this hotspot lacks, so nothing is tried. Index 0 finds
    // its look list and fails only at the sound.
    EXPECT_FALSE(hotspot->PlaySound(1));
    EXPECT_FALSE(hotspot->PlaySound(0));
    EXPECT_TRUE(Logged("PlaySound failure. Could not get sound player."));
    // The event is raised before the sound is fetched, so it stays set even though nothing was
    // heard.
    EXPECT_TRUE(EventSet(u"evt_door_missing_line_played"));
    EXPECT_FALSE(hotspot->IsVoicePlaying());
    EXPECT_TRUE(fpScene->IsInputEnabled());
}

TEST_F(HotspotVoiceTest, CutSceneListQueuesTheMovieWithItsTarget)
{
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    LVectorString earlier;
    earlier.Add(LString(u"evt_earlier"));
    // Both lists are filled beforehand to show what a short cut-scene list leaves alone: with no
    // fourth entry the state changes are emptied, with no fifth the done events are kept.
    player->SetDoneEvents(earlier);
    LVectorString changes;
    changes.Add(LString(u"sta_x"));
    changes.Add(LString(u"boolean"));
    changes.Add(LString(u"true"));
    player->SetStateChanges(changes);

    QZHotspot* hotspot = Make(nullptr, "movie1|-|lobby_view");
    ASSERT_TRUE(hotspot->PlayCutScene(0));
    ASSERT_GE(player->GetQueue().GetCount(), 1);
    EXPECT_EQ(player->GetQueue()[0], LString(u"movie1"));
    EXPECT_EQ(player->GetTargetScene(), LString(u"-"));
    EXPECT_EQ(player->GetTargetViewpoint(), LString(u"lobby_view"));
    EXPECT_EQ(player->GetStateChanges().GetCount(), 0);
    ASSERT_EQ(player->GetDoneEvents().GetCount(), 1);
    EXPECT_EQ(player->GetDoneEvents()[0], LString(u"evt_earlier"));
    EXPECT_FALSE(player->GetStayBlack());
}

TEST_F(HotspotVoiceTest, CutSceneListWithStateEventAndTooManyEntries)
{
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    // The entries are movie, scene, viewpoint, state and event. The single state id is widened to
    // id, type and value, hence the count of 3, and the fifth entry becomes the done event.
    QZHotspot* hotspot = Make(nullptr, "movie2|case01/riverbank|vp02|sta_cu_open|evt_movie2_seen");
    ASSERT_TRUE(hotspot->PlayCutScene(0));
    EXPECT_EQ(player->GetTargetScene(), LString(u"case01/riverbank"));
    EXPECT_EQ(player->GetTargetViewpoint(), LString(u"vp02"));
    ASSERT_EQ(player->GetStateChanges().GetCount(), 3);
    EXPECT_EQ(player->GetStateChanges()[0], LString(u"sta_cu_open"));
    EXPECT_EQ(player->GetStateChanges()[2], LString(u"true"));
    EXPECT_TRUE(player->GetStayBlack());
    ASSERT_EQ(player->GetDoneEvents().GetCount(), 1);
    EXPECT_EQ(player->GetDoneEvents()[0], LString(u"evt_movie2_seen"));

    // Five entries are the most accepted; a sixth makes the call fail, as does having no list.
    EXPECT_FALSE(Make(nullptr, "a|b|c|d|e|f")->PlayCutScene(0));
    EXPECT_FALSE(Make(nullptr, nullptr)->PlayCutScene(0));
}

TEST_F(HotspotVoiceTest, ASecondLineCutsTheFirstOff)
{
    QZHotspot* drawer = Find(u"drawer");
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(drawer->PlaySound(0));
    Frames(300, 10);
    ASSERT_TRUE(drawer->PlaySound(0));
    // The played event was set by the first line: the second is refused.
    EXPECT_TRUE(Logged("AddEvent failure. ID duplication: evt_drawer_drawer01_played"));
    // Counted from the second start, the line takes its full 3 s and not the 2.7 s left of the
    // first. The refused event does not stop it.
    const int spoken = MillisecondsSpoken(drawer);
    EXPECT_GE(spoken, 3000);
    EXPECT_LE(spoken, 3060);
    EXPECT_TRUE(fpScene->IsInputEnabled());
}

TEST_F(HotspotVoiceTest, ALineCutOffByOneThatCannotPlayEndsThere)
{
    QZHotspot* drawer = Find(u"drawer");
    ASSERT_NE(drawer, nullptr);
    // The look line is the drawer's own, so the subtitle helper's text and timing apply; the use
    // line has no sound.
    QZHotspot* door = Make("drawer01|tarno", nullptr, "missing_line");
    ASSERT_TRUE(door->PlaySound(0));
    // The drawer is not the one speaking: taking input from the scene reaches its hotspots too.
    EXPECT_FALSE(drawer->IsInputEnabled());
    Frames(400, 10);
    ASSERT_TRUE(door->IsVoicePlaying());
    EXPECT_TRUE(QZSubtitle::Get()->IsShown());

    // The first line is deleted before the second fails: nothing would ever
    // report its end, so it ends now.
    EXPECT_FALSE(door->PlaySound(1));
    EXPECT_TRUE(Logged("PlaySound failure. Could not get sound player."));
    EXPECT_FALSE(door->IsVoicePlaying());
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_TRUE(drawer->IsInputEnabled());
    // The subtitle outlives the line cut at 400 ms: it still stays until 3610 ms, another 3210.
    ExpectSubtitleReadThenGone(400);
}

} // namespace VEXA_FILE_NAMESPACE
