#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "LiveBlocks.h"
#include "ShellFixture.h"
#include "TestText.h"
#include "ui/QZCursor.h"
#include "stdlib/LIFileSystem.h"
#include "util/QZCleaner.h"

#include <filesystem>

namespace VEXA_FILE_NAMESPACE {

class CursorTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fpCursor = QZCursor::Get();
        ASSERT_NE(fpCursor, nullptr);
    }

    // The id of the one active state object of the engine cursor.
    static std::string Shown()
    {
        LDisplayGroup* group = LCursor::Get()->GetCursorGroup();
        std::string shown;
        for (int i = 0; i < group->GetMemberCount(); ++i) {
            if (group->GetMemberAt(i)->IsLocalActive())
                shown += (shown.empty() ? "" : ",") + Narrow(group->GetMemberAt(i)->GetId());
        }
        return shown;
    }

    QZCursor* fpCursor = nullptr;
};

TEST_F(CursorTest, LoadsTheListsAndSelectsKindsByName)
{
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("FAILURE"))));
    const struct {
        int kind;
        const char* state;
    } kinds[] = {{0, "default"}, {1, "hand"}, {2, "rollover"}, {4, "target"}, {5, "go_left"},
                 {12, "go_bottomright"}, {15, "empty"}, {3, "crosshair"}};
    for (const auto& k : kinds) {
        EXPECT_TRUE(fpCursor->SetCursor(k.kind, LString()));
        EXPECT_EQ(Shown(), k.state);
        EXPECT_EQ(fpCursor->GetCurrentKind(), k.kind);
    }
    // A kind outside the table is refused and changes nothing.
    EXPECT_FALSE(fpCursor->SetCursor(-1, LString()));
    EXPECT_FALSE(fpCursor->SetCursor(16, LString()));
    EXPECT_EQ(fpCursor->GetCurrentKind(), 3);
}

TEST_F(CursorTest, HeldItemsDropTheirLabSuffix)
{
    const struct {
        const char* item;
        const char* state;
    } items[] = {{"photo_su", "photo"}, {"photo_SU", "photo"}, {"knife_Cl", "knife"},
                 {"matchbook_re", "matchbook"}, {"photo", "photo"}};
    for (const auto& i : items) {
        EXPECT_TRUE(fpCursor->SetHeldItem(LString(i.item))) << i.item;
        EXPECT_EQ(Shown(), i.state) << i.item;
        EXPECT_EQ(fpCursor->GetDefaultKind(), QZCursor::kHeldItem);
    }
    // A name that is not a loaded item fails; the picture stays.
    fpCursor->SetCursor(1, LString());
    EXPECT_FALSE(fpCursor->SetHeldItem(LString(u"wallet")));
    EXPECT_EQ(Shown(), "hand");
    // The item's hot spot is the middle of its picture (54 x 45).
    fpCursor->SetHeldItem(LString(u"knife"));
    LIDisplayObject* knife = LCursor::Get()->GetCursorGroup()->GetMember(LString(u"knife"));
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->GetCenter().x, 26.5f);
    EXPECT_EQ(knife->GetCenter().y, 22.0f);
}

TEST_F(CursorTest, OnlyTheLastOwnerRestores)
{
    fpCursor->SetCursor(2, LString(u"hs_window"));
    EXPECT_FALSE(fpCursor->RestoreCursor(LString(u"hs_door")));
    EXPECT_EQ(Shown(), "rollover");
    fpCursor->SetCursor(2, LString(u"hs_door"));
    EXPECT_TRUE(fpCursor->RestoreCursor(LString(u"hs_door")));
    EXPECT_EQ(Shown(), "default");
    fpCursor->SetHeldItem(LString(u"photo"));
    fpCursor->SetCursor(4, LString(u"hs_x"));
    EXPECT_TRUE(fpCursor->RestoreCursor(LString()));
    EXPECT_EQ(Shown(), "photo");
}

TEST_F(CursorTest, HilightFollowsTheMouseOnlyForKind14)
{
    fpCursor->SetHeldItem(LString(u"photo"));
    LMouse::Get()->MoveTo(LVector2(100, 120));
    ASSERT_NE(fpCursor->GetHilight(), nullptr);
    fpCursor->SetCursor(14, LString());
    EXPECT_TRUE(fpCursor->IsHilightOn());
    EXPECT_TRUE(fpCursor->GetHilight()->IsLocalActive());
    LMouse::Get()->MoveTo(LVector2(300, 200));
    EXPECT_EQ(fpCursor->GetHilight()->GetPosition().x, 300.0f);

    fpCursor->SetCursor(2, LString());
    EXPECT_FALSE(fpCursor->IsHilightOn());
    EXPECT_FALSE(fpCursor->GetHilight()->IsLocalActive());
    LMouse::Get()->MoveTo(LVector2(10, 10));
    EXPECT_EQ(fpCursor->GetHilight()->GetPosition().x, 300.0f);
}

TEST_F(CursorTest, ShowCursorOnlyPassesChanges)
{
    fpCursor->ShowCursor(false);
    EXPECT_FALSE(LCursor::Get()->IsShown());
    LCursor::Get()->Show(true); // someone else shows it
    fpCursor->ShowCursor(false); // no change for the game's cursor: not passed on
    EXPECT_TRUE(LCursor::Get()->IsShown());
    fpCursor->ShowCursor(true);
    fpCursor->ShowCursor(false);
    EXPECT_FALSE(LCursor::Get()->IsShown());
    // The game's cursor shows the engine cursor again when it goes.
    delete QZCleaner::Get();
    EXPECT_TRUE(LCursor::Get()->IsShown());
}

TEST_F(CursorTest, CursorsTheEngineRefusesAreDeleted)
{
    // Loading the lists again offers every id a second time.
    const long long before = LiveBlocks();
    EXPECT_TRUE(fpCursor->LoadItemCursors());
    EXPECT_TRUE(fpCursor->LoadCursors(LString(u"cursors.txt")));
    EXPECT_EQ(LiveBlocks(), before);
}

TEST_F(CursorTest, WithoutItsListsEveryLoadingStepReports)
{
    delete QZCleaner::Get();
    std::filesystem::create_directories("bare");
    LString cwd;
    LIFileSystem::Get()->GetWorkingDirectory(cwd);
    LIFileSystem::Get()->Mount(LString(u"//textures"), cwd + u"/bare");
    testlog::Clear();

    QZCursor* cursor = QZCursor::Get();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetHilight(), nullptr);
    // Per list file: the failed load, the missing "cursors" list, and the
    // constructor's own line for the failed loader; then the hilight's load,
    // its missing entry and the sprite that could not be built.
    const std::string file = "game/ui/QZCursor.cpp";
    auto failure = [&](const std::string& aMessage) {
        return ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file.c_str(), aMessage));
    };
    std::vector<std::string> ours;
    for (const std::string& line : LogLines())
        if (line.find(file) != std::string::npos)
            ours.push_back(line);
    EXPECT_THAT(ours, ::testing::ElementsAre(failure("Failure creating list from file: //textures/cursors.txt"),
                                             failure(""), failure(""),
                                             failure("Failure creating list from file: //textures/cursors_dir.txt"),
                                             failure(""), failure(""), failure(""), failure(""), failure("")));
}

} // namespace VEXA_FILE_NAMESPACE
