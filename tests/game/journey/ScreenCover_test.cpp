// The journey's coverings check on a small screen of its own: two buttons,
// one under a picture drawn after it and one free, so that a check that
// finds nothing to look at, or looks past a covering, shows here.
#include "ScreenCover.h"

#include "ServiceTest.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LSRectangle.h"
#include "LRectangle.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

LSRectangle* Rectangle(const std::string& aId, float aWidth, float aHeight, float aZ = 0.0f)
{
    LSRectangle* shape = new LSRectangle();
    shape->SetId(LString(aId.c_str()));
    shape->SetRectangle(LRectangle(0, 0, aWidth, aHeight));
    shape->SetRelativeZ(aZ);
    return shape;
}

LButton* Button(const std::string& aId, float aX, float aY)
{
    LButton* button = new LButton();
    button->SetId(LString(aId.c_str()));
    button->SetPosition(aX, aY);
    button->AddButtonStateObject(XBTNSTATE_NORMAL, Rectangle(aId + "_n", 40, 20));
    return button;
}

class ScreenCoverTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        fpScreen = new LDisplayGroup();
        fpScreen->SetId(LString(u"screen"));
        fpScreen->AddMember(Button("covered", 100, 100), true);
        fpScreen->AddMember(Button("free", 300, 100), true);
        // Drawn after both buttons, over the first one's right half.
        LSRectangle* cover = Rectangle("cover", 30, 40, 5.0f);
        cover->SetPosition(120, 90);
        fpScreen->AddMember(cover, true);
        ASSERT_TRUE(LDisplayManager::Get()->GetRoot()->AddMember(fpScreen, true));
        fpScreen->UpdateAll();
    }
    void TearDown() override
    {
        LDisplayManager::Get()->GetRoot()->RemoveMember(fpScreen);
        delete fpScreen;
        ServiceTest::TearDown();
    }
    std::vector<std::string> TargetNames() const
    {
        std::vector<std::string> names;
        for (const screencover::Target& target : fTargets)
            names.push_back(target.name);
        return names;
    }

    LDisplayGroup* fpScreen = nullptr;
    std::vector<screencover::Piece> fPieces;
    std::vector<screencover::Target> fTargets;
};

TEST_F(ScreenCoverTest, ACoveredButtonIsReportedAndAFreeOneIsNot)
{
    screencover::Walk(fPieces, fTargets);
    EXPECT_THAT(TargetNames(), UnorderedElementsAre("button screen/covered", "button screen/free"));
    // The covering is the overlap: the cover's part over the button.
    EXPECT_THAT(screencover::Coverings(fPieces, fTargets),
                ElementsAre("button screen/covered under screen/cover (120,100 20x20)"));
    // A piece that lies there by design is left out by its path.
    EXPECT_THAT(screencover::Coverings(fPieces, fTargets, {"screen/cov"}), IsEmpty());
}

TEST_F(ScreenCoverTest, OnlyWhatAPlayerCanReachIsATarget)
{
    // A disabled button takes no click, and a piece not drawn covers
    // nothing.
    static_cast<LButton*>(fpScreen->GetMember(LString(u"free")))->SetEnabled(false);
    fpScreen->GetMember(LString(u"cover"))->SetVisible(false);
    fpScreen->UpdateAll();
    screencover::Walk(fPieces, fTargets);
    EXPECT_THAT(TargetNames(), ElementsAre("button screen/covered"));
    EXPECT_THAT(screencover::Coverings(fPieces, fTargets), IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
