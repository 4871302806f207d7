// A save's "sta_selectedcase" holding a number no int can hold (1e10, NaN,
// -3e9, an infinity): every reader of the PDA and the interview manager takes
// it as no state at all, with the line its own missing state gives, instead
// of converting it.
#include "PanelFixture.h"
#include "TestLog.h"
#include "container/LPropertyList.h"
#include "interview/QZInterviewManager.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZLogPanel.h"
#include "pda/QZMapPanel.h"
#include "pda/QZPhoneDirectoryPanel.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::MatchesRegex;

// The empty assertion line a missing "sta_selectedcase" gives in that file.
::testing::Matcher<std::vector<std::string>> MissingCaseLine(const char* apFile)
{
    return Contains(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", apFile, "")));
}

TEST_F(PanelTest, ASelectedCaseNoIntCanHoldCountsAsNone)
{
    fpBar->Maximize(false);
    ASSERT_TRUE(fpPDA->SetPanel(LString(u"map")));
    auto* map = static_cast<QZMapPanel*>(fpPDA->GetPanel(LString(u"map")));
    auto* log = static_cast<QZLogPanel*>(fpPDA->GetPanel(LString(u"log")));
    const std::vector<QZMapTag*> tags = map->GetTags(); // case 1's
    ASSERT_FALSE(tags.empty());
    LPropertyList layout;
    ASSERT_TRUE(layout.Parse(LString(u"groups\n\tg07-directory_content\n\t\tcase1\n"
                                     u"\t\t\te_lab\n\t\t\t\tid=e_lab\n\t\t\t\tinterview=1CLcrimelab\n")));
    QZPhoneDirectoryPanel directory;
    ASSERT_TRUE(directory.Create(&layout));
    QZInterviewManager* interviews = QZInterviewManager::Get();

    for (float value : {1e10f, std::nanf(""), -3e9f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(value);
        SelectCase(value);
        testlog::Clear();

        // The log is empty, the map keeps the case it has built.
        ASSERT_TRUE(fpPDA->SetPanel(LString(u"log")));
        ASSERT_NE(log->GetLogGroup(), nullptr);
        EXPECT_EQ(log->GetLogGroup()->GetMemberCount(), 0);
        EXPECT_THAT(testlog::Lines(), MissingCaseLine("game/pda/QZLogPanel.cpp"));
        ASSERT_TRUE(fpPDA->SetPanel(LString(u"map")));
        EXPECT_EQ(map->GetTags(), tags);
        EXPECT_THAT(testlog::Lines(), MissingCaseLine("game/pda/QZMapPanel.cpp"));

        // A press on a panel's button opens nothing and leaves the PDA
        // answering at once.
        Frames(600, 10);
        fpPDA->OnButtonEvent(LString(u"inventory"), 0);
        EXPECT_EQ(fpPDA->GetCurrentPanel(), map);
        EXPECT_FALSE(fpPDA->IsInputGuarded());
        EXPECT_THAT(testlog::Lines(), MissingCaseLine("game/pda/QZPDA.cpp"));

        // No call starts: the line of a missing case, not of a missing entry.
        directory.StartCall(LString(u"e_lab"));
        EXPECT_EQ(directory.GetRing(), nullptr);
        EXPECT_THAT(testlog::Lines(), MissingCaseLine("game/pda/QZPhoneDirectoryPanel.cpp"));
        EXPECT_FALSE(testlog::AnyLineContains("not found."));

        // Items go to the case selected before; a case-bound interview loads.
        EXPECT_TRUE(fpPDA->GetInventoryPanel()->AddItem(LString(u"knife")));
        interviews->ClearCache();
        EXPECT_TRUE(interviews->PreloadInterview(LString(u"1CLcrimelab")));
        EXPECT_EQ(interviews->GetCacheCount(), 1);
    }
}

} // namespace VEXA_FILE_NAMESPACE
