/*
 * Pins down an overlay of two text areas, a fixed build label and a changing view description,
 * that exists without being shown. The fixture loads the fonts before the overlay is first asked
 * for, because the test compares the label's font with the one the font manager returns. The test
 * then checks what the text areas hold, searches the display tree for their ids and reads pixels
 * where their text would appear.
 */
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LTextArea.h"
#include "ShellFixture.h"
#include "util/QZBuildVersion.h"

namespace VEXA_FILE_NAMESPACE {

class BuildVersionTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                     LString(u"//dataroot/textures/fonts/")));
    }
};

// Walks the display tree for an object of that id anywhere below aGroup.
bool InTree(LDisplayGroup* apGroup, const LString& aId)
{
    // Depth first, stopping at the first match; the id of the starting group itself is not
    // compared.
    for (int i = 0; i < apGroup->GetMemberCount(); ++i) {
        LIDisplayObject* member = apGroup->GetMemberAt(i);
        if (member->GetId() == aId)
            return true;
        if (LDisplayGroup* group = dynamic_cast<LDisplayGroup*>(member); group != nullptr && InTree(group, aId))
            return true;
    }
    return false;
}

TEST_F(BuildVersionTest, KeepsLastViewpointNameAndDrawsNothing)
{
    QZBuildVersion* overlay = QZBuildVersion::Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(QZBuildVersion::Get(), overlay);
    LTextArea* build = overlay->GetBuildText();
    LTextArea* view = overlay->GetViewText();
    ASSERT_NE(build, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(build->GetText(), LString(u"Build: 9.09.b01"));
    EXPECT_EQ(build->GetId(), LString(u"QZ_BUILD_VERSION"));
    EXPECT_EQ(view->GetId(), LString(u"QZ_VIEW_DESCRIPTION"));
    EXPECT_EQ(build->GetFont(), LFontManager::Get()->GetFont(LString(u"tahoma10sys")));
    EXPECT_EQ(build->GetPosition().x, 700.0f);
    EXPECT_EQ(view->GetPosition().x, 20.0f);
    EXPECT_EQ(view->GetPosition().y, 570.0f);
    EXPECT_TRUE(view->GetText().GetLength() == 0);

    overlay->SetViewDescription(LString(u"vp_lobby"));
    overlay->SetViewDescription(LString(u"vp_hall"));
    EXPECT_EQ(view->GetText(), LString(u"vp_hall"));

    // Never part of the display tree: the drawn frame stays the clear colour.
    LDisplayGroup* root = LDisplayManager::Get()->GetRoot();
    EXPECT_FALSE(InTree(root, LString(u"QZ_BUILD_VERSION")));
    EXPECT_FALSE(InTree(root, LString(u"QZ_VIEW_DESCRIPTION")));
    // Each x is five pixels right of a text area's position (20 and 700). The view text still
    // holds vp_hall, so a clear pixel is not due to an empty string.
    EXPECT_EQ(DrawnPixel(25, 575), 0xFFFFFFu);
    EXPECT_EQ(DrawnPixel(705, 575), 0xFFFFFFu);

    // An empty description replaces the old name; it is not ignored.
    overlay->SetViewDescription(LString());
    EXPECT_TRUE(view->GetText().GetLength() == 0);
}

} // namespace VEXA_FILE_NAMESPACE
