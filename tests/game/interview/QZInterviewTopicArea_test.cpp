#include "InterviewFixture.h"
#include "LiveBlocks.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LScrollBar.h"
#include "event/LEventManager.h"
#include "container/LPropertyList.h"
#include "interview/QZExpertInterview.h"
#include "interview/QZExpertTopicArea.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewTopicArea.h"
#include "util/QZOptions.h"

#include <cstdlib>

namespace VEXA_FILE_NAMESPACE {

class TopicAreaTest : public InterviewTest
{
protected:
    // A cached interview of the fixture list with these topics, holding the
    // shared interface; it is not the manager's current interview.
    QZInterviewTopicArea* Make(const std::string& aTopics)
    {
        WriteFixtureInterviews(aTopics);
        QZInterviewManager* manager = QZInterviewManager::Get();
        manager->ClearCache();
        manager->PreloadInterview(LString(u"w1"));
        fpInterview = manager->FindCached(LString(u"w1"));
        if (fpInterview == nullptr)
            return nullptr;
        fpInterview->AttachInterface();
        return fpInterview->GetTopicArea();
    }

    static std::string Rows(int aCount)
    {
        std::string text;
        for (int i = 1; i <= aCount; ++i)
            text += Topic("t" + std::to_string(i), "script[true]", "", "\t\tviewedevent=evt_t" + std::to_string(i) +
                                                                   "_viewed\n\t\tdoneevent=evt_t" + std::to_string(i) +
                                                                   "_done\n");
        return text;
    }

    float ScrollBlend() const { return fpInterview->GetScrollBar()->GetGroup()->GetLocalBlend(); }

    QZInterview* fpInterview = nullptr;
};

TEST_F(TopicAreaTest, OfferedRowsStackThirtyApartAndSizeTheScrollBar)
{
    struct Case
    {
        int rows;
        int range;
        float blend;
    };
    // The content is the rows' height against a window of the band's seven
    // rows (210): six and seven rows fit and dim the bar, eight scroll 30.
    for (const Case& c : {Case{6, -30, 0.3f}, Case{7, 0, 0.3f}, Case{8, 30, 1.0f}}) {
        SCOPED_TRACE(c.rows);
        QZInterviewTopicArea* area = Make(Rows(c.rows));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->GetGroup(), fpInterview->GetInterfaceGroup());
        ASSERT_EQ(area->GetScrollBar(), fpInterview->GetScrollBar()->GetScrollBar());
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(area->GetButton(i)->GetLocalPosition().x, -15.0f);
            EXPECT_EQ(area->GetButton(i)->GetLocalPosition().y, 30.0f * i);
            // An eighth row lies below the band, faded out.
            EXPECT_EQ(area->GetButton(i)->IsButtonEnabled(), i < 7);
        }
        EXPECT_EQ(area->GetOpenCount(), c.rows);
        EXPECT_EQ(area->GetScrollBar()->GetScrollRange(), c.range);
        EXPECT_FLOAT_EQ(ScrollBlend(), c.blend);
        // Drawn, the arrows and the bar are greyed and disabled while the
        // rows fit; once they do not, the bar and the down arrow are lit and
        // the up arrow, at the list's start, stays greyed.
        LDisplayGroup* face = fpInterview->GetInterfaceGroup();
        LDisplayManager::Get()->AddMember(face);
        face->SetActive(true);
        face->UpdateAll();
        Frame(0); // drawn
        for (const char* id : {"btnarrowup", "btnarrowdn", "btnbar"}) {
            SCOPED_TRACE(id);
            auto* button = dynamic_cast<LButton*>(face->GetMember(LString(u"interviewscrollbar.") + LString(id)));
            ASSERT_NE(button, nullptr);
            const bool lit = c.range > 0 && std::string(id) != "btnarrowup";
            EXPECT_EQ(button->IsEnabled(), lit);
            const LVector2 at = button->GetGlobalPosition() + LVector2(1.0f, 1.0f);
            const uint32_t pixel = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
            const int red = (pixel >> 16) & 255, green = (pixel >> 8) & 255, blue = pixel & 255;
            if (lit)
                EXPECT_GT(green, red + 40) << std::hex << pixel;
            else
                EXPECT_TRUE(std::abs(red - green) < 12 && std::abs(green - blue) < 12) << std::hex << pixel;
        }
        LDisplayManager::Get()->RemoveMember(face);
    }
}

// A row that is not offered takes no place and is disabled, yet counts as
// open; a done row keeps its place, is disabled and is no longer open.
TEST_F(TopicAreaTest, HiddenAndDoneRows)
{
    QZInterviewTopicArea* area =
        Make(Topic("t1") + Topic("t2", "script[false]") + Topic("t3", "script[true]", "", "\t\tdoneevent=evt_d\n") +
             Topic("t4"));
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->GetButton(1)->IsLocalVisible());
    EXPECT_FALSE(area->GetButton(1)->IsButtonEnabled());
    EXPECT_EQ(area->GetButton(2)->GetLocalPosition().y, 30.0f);
    EXPECT_EQ(area->GetButton(3)->GetLocalPosition().y, 60.0f);
    EXPECT_EQ(area->GetOpenCount(), 4);

    LEventManager::Get()->AddEvent(LString(u"evt_d"), 0, false);
    area->Refresh();
    EXPECT_TRUE(area->GetButton(2)->IsLocalVisible());
    EXPECT_FALSE(area->GetButton(2)->IsButtonEnabled());
    EXPECT_EQ(area->GetButton(2)->GetState(), XBTNSTATE_DISABLED);
    EXPECT_EQ(area->GetButton(3)->GetLocalPosition().y, 60.0f);
    EXPECT_EQ(area->GetOpenCount(), 3);
}

// At skill 2 a third piece "0" hides a row even when its condition holds; a
// text of two pieces leaves the row to its condition.
TEST_F(TopicAreaTest, SkillLevelsHideRows)
{
    QZInterviewTopicArea* area = Make(Topic("t1", "script[true]", "1|1|0") + Topic("t2", "script[true]", "1|1") +
                                      Topic("t3", "script[false]", "1|1") + Topic("t4", "script[true]", "0|1|1"));
    ASSERT_NE(area, nullptr);
    struct Case
    {
        int skill;
        bool offered[4];
    };
    const Case cases[] = {{0, {true, true, false, false}}, {1, {true, true, false, true}},
                          {2, {false, true, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        QZOptions::Get()->SetSkill(c.skill);
        area->Refresh();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(area->IsTopicAvailable(i), c.offered[i]) << i;
            EXPECT_EQ(area->GetButton(i)->IsLocalVisible(), c.offered[i]) << i;
        }
    }
}

// Rows scrolled past the top fade 0.07 a unit; beyond about 2.9 units they
// stop taking clicks. Rows past the bottom of the 180-unit band fade alike.
TEST_F(TopicAreaTest, RowsFadeBeyondTheBand)
{
    QZInterviewTopicArea* area = Make(Rows(8));
    ASSERT_NE(area, nullptr);
    struct Case
    {
        int offset;
        int row;
        float blend;
        bool enabled;
    };
    const Case cases[] = {{2, 0, 0.86f, true}, {3, 0, 0.79f, false}, {0, 6, 1.0f, true},
                          {28, 7, 0.86f, true}, {27, 7, 0.79f, false}, {10, 1, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " row " + std::to_string(c.row));
        area->OnScroll(c.offset);
        LButton* button = area->GetButton(c.row);
        EXPECT_NEAR(button->GetLocalBlend(), c.blend, 1e-5f);
        EXPECT_EQ(button->IsButtonEnabled(), c.enabled);
    }
    // Far beyond the band the blend stops at 0.
    area->OnScroll(60);
    EXPECT_EQ(area->GetButton(0)->GetLocalBlend(), 0.0f);
}

// The scroll bar is shared by the witnesses' lists: a talk opens on its
// first row wherever the last talk left the bar, and its rows fade by where
// the bar holds the list, also when that is where the area last heard of.
TEST_F(TopicAreaTest, ATalkOpensOnItsFirstRowWhereverTheSharedBarStood)
{
    QZInterviewTopicArea* area = Make(Rows(9));
    ASSERT_NE(area, nullptr);
    LScrollBar* bar = area->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    bar->SetScrollFraction(1.0f);
    ASSERT_EQ(bar->GetContentOffset(), 60);
    EXPECT_EQ(area->GetButton(0)->GetLocalBlend(), 0.0f);
    EXPECT_FLOAT_EQ(area->GetButton(8)->GetLocalBlend(), 1.0f);

    // The same talk again, then another witness's and this one's after it.
    fpInterview->AttachInterface();
    EXPECT_EQ(bar->GetContentOffset(), 0);
    QZInterviewManager* manager = QZInterviewManager::Get();
    manager->PreloadInterview(LString(u"1clx"));
    QZInterview* other = manager->FindCached(LString(u"1clx"));
    ASSERT_NE(other, nullptr);
    bar->SetScrollFraction(1.0f);
    other->AttachInterface();
    EXPECT_EQ(bar->GetContentOffset(), 0);
    EXPECT_FLOAT_EQ(other->GetTopicArea()->GetButton(0)->GetLocalBlend(), 1.0f);
    fpInterview->AttachInterface();
    EXPECT_EQ(bar->GetContentOffset(), 0);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Seven rows fill the 180-unit band; the eighth lies 30 below it.
        EXPECT_FLOAT_EQ(area->GetButton(i)->GetLocalBlend(), i < 7 ? 1.0f : 0.0f);
        EXPECT_EQ(area->GetButton(i)->IsButtonEnabled(), i < 7);
    }
}

// Viewed rows are highlighted; with no current interview nothing else is.
TEST_F(TopicAreaTest, ViewedRowsAreHighlightedWithoutACurrentInterview)
{
    QZInterviewTopicArea* area = Make(Rows(3));
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), nullptr);
    LEventManager::Get()->AddEvent(LString(u"evt_t2_viewed"), 0, false);
    area->Refresh();
    EXPECT_FALSE(area->GetButton(0)->IsHilighted());
    EXPECT_TRUE(area->GetButton(1)->IsHilighted());
    EXPECT_FALSE(area->GetButton(2)->IsHilighted());

    area->SetScrollBar(nullptr);
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", "game/interview/QZInterviewTopicArea.cpp", "NULL arg."));
    area->Refresh();
    EXPECT_TRUE(area->GetButton(1)->IsHilighted());
}

// A topic of an empty key gets no row, in the witness's area and in the
// expert's: the area refuses a button without an id, and the refused button
// and its scripts do not outlive the interview.
TEST_F(TopicAreaTest, ATopicOfAnEmptyKeyGetsNoRowAndLeavesNothing)
{
    WriteFixtureInterviews(Topic("t1"));
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert" : "witness");
        long long blocks = 0;
        // The first round fills the caches (layouts, tooltip, textures) and
        // makes the interview manager, whose list of interviews the second
        // round gives its room; the third must leave nothing.
        for (int round = 0; round < 3; ++round) {
            if (round == 2)
                blocks = LiveBlocks();
            testlog::Clear();
            LPropertyList* data = LNEW LPropertyList();
            ASSERT_TRUE(data->Parse(LString(u"topics\n\t=\n")));
            QZInterview* interview = nullptr;
            if (expert) {
                auto* made = LNEW QZExpertInterview();
                made->Create(LString(u"1SUx.txt"), data, LString(u"w1_sub.txt"));
                interview = made;
            } else {
                interview = LNEW QZInterview();
                interview->Create(LString(u"w1.txt"), data, LString(u"w1_sub.txt"));
            }
            QZInterviewTopicArea* area = interview->GetTopicArea();
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->GetTopicCount(), 0);
            area->Refresh();
            EXPECT_TRUE(Logged("ERROR: ", "vexa/Gdi/LDisplayGroup.cpp", "AddMember failure. ID not found."));
            delete interview;
        }
        EXPECT_EQ(LiveBlocks(), blocks);
    }
}

// A part of the interface layout that took the area's id stays in the
// interface (it is the layout's to delete); the area is then not placed, and
// the shared scroll bar is not connected to it.
TEST_F(TopicAreaTest, ALayoutPartOfTheAreasIdStaysAndTheAreaIsNotPlaced)
{
    UseLayoutSetting("groups.interface.sprites.s01.id", "interviewTopicArea");
    QZInterviewTopicArea* area = Make(Rows(2));
    ASSERT_NE(area, nullptr);
    LIDisplayObject* member = fpInterview->GetInterfaceGroup()->GetMember(LString(u"interviewTopicArea"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(dynamic_cast<QZInterviewTopicArea*>(member), nullptr);
    EXPECT_EQ(area->GetGroup(), nullptr);
    EXPECT_EQ(area->GetScrollBar(), nullptr);
    EXPECT_TRUE(
        Logged("ERROR: ", "vexa/Gdi/LDisplayGroup.cpp", "Add member failure. ID duplication: interviewTopicArea"));
}

} // namespace VEXA_FILE_NAMESPACE
