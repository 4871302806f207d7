// A click on a person, or on a thing beside one, walks the detective through
// the real scene, hotspot, navigation and characters of the committed sample
// data; where the walk ends he stands clear of the other character: their
// bodies do not reach into each other.
#include "HotspotFixture.h"
#include "ScenePlaces.h"

#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "LVector3.h"
#include "Render/LCamera.h"
#include "Render/LNavigationRKV.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZCharacter.h"
#include "scene/QZNavigation.h"
#include "scene/QZObjectOfInterest.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace VEXA_FILE_NAMESPACE {

// How far the sample's bodies reach on the floor from their feet's place
// (the arms' outer corners), however they turn, and how tall they stand
// (the detective, his hat on).
constexpr float kFigureRadius = 27.5f;
constexpr float kFigureHeight = 187.0f;

struct ScreenBox
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool Overlaps(const ScreenBox& aOther) const
    {
        return x0 < aOther.x1 && aOther.x0 < x1 && y0 < aOther.y1 && aOther.y0 < y1;
    }
};

// The box on the 800 x 600 picture round a figure standing at (x, z) on the
// floor, as the camera shows it.
ScreenBox FigureOnScreen(LCamera* apCamera, float aX, float aZ)
{
    LMatrix both;
    MatrixMultiply(&both, &apCamera->GetView(), &apCamera->GetProjection());
    ScreenBox box;
    for (float dx : {-kFigureRadius, kFigureRadius})
        for (float dz : {-kFigureRadius, kFigureRadius})
            for (float y : {0.0f, kFigureHeight}) {
                const LVector3 corner(aX + dx, y, aZ + dz);
                LVector3 at;
                MatrixTransformCoord(&at, &both, &corner);
                const float px = (at.x + 1.0f) * 400.0f;
                const float py = (1.0f - at.y) * 300.0f;
                box.x0 = std::min(box.x0, px);
                box.x1 = std::max(box.x1, px);
                box.y0 = std::min(box.y0, py);
                box.y1 = std::max(box.y1, py);
            }
    return box;
}

class FiguresApartTest : public HotspotTest
{
protected:
    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    // Loads the scene at the viewpoint (empty: its default), entered at once.
    static void Load(const char16_t* apScene, const char16_t* apViewpoint)
    {
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(apScene), LString(apViewpoint)), 0);
        Frames(100);
        ASSERT_TRUE(FramesUntil([] { return Scene() != nullptr && Scene()->IsInputEnabled(); }));
    }
    template <class Condition> static bool FramesUntil(Condition aCondition, int aLimit = 30000)
    {
        for (int t = 0; t < aLimit; t += 20) {
            if (aCondition())
                return true;
            Frame(20);
        }
        return aCondition();
    }
    // The player's place on the walking plane, as the navigation walks him.
    static LVector2 Player()
    {
        const LVector3 at = QZNavigation::Get()->GetNavigation()->GetPosition();
        return LVector2(at.x, at.y);
    }
};

// The desk officer at the precinct, the witness seen from the yard below
// the RIVER sign, the witness himself, and the harbour master: each
// click walks the detective to the hotspot's ground point (he starts out of
// its reach), the action cursor opens there, and he stands apart from the
// person by both bodies' reach, drawn beside him in the viewpoint's picture,
// neither before nor behind him.
TEST_F(FiguresApartTest, AWalkEndsClearOfThePersonNearItsTarget)
{
    struct Walk
    {
        const char16_t* scene;
        const char16_t* viewpoint;
        const char* hotspot;
        const char16_t* person;
    };
    const Walk walks[] = {
        {u"precinct", u"", "rook", u"rook"},
        {u"case01/riverbank", u"vp01", "sign", u"venn"},
        {u"case01/riverbank", u"vp02", "witness", u"venn"},
        {u"case01/harbour", u"", "hale", u"hale"},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.hotspot);
        ASSERT_NO_FATAL_FAILURE(Load(walk.scene, walk.viewpoint));
        QZHotspot* hotspot = sceneplaces::Hotspot(walk.hotspot);
        ASSERT_NE(hotspot, nullptr);
        const QZObjectOfInterest* interest = hotspot->GetObjectOfInterest();
        ASSERT_NE(interest, nullptr);
        QZCharacter* person = Scene()->FindCharacter(LString(walk.person));
        ASSERT_NE(person, nullptr);
        ASSERT_TRUE(person->IsCharacterActive());
        const auto away = [interest] {
            const LVector2 at = Player();
            return std::hypot(at.x - interest->fGroundPoint.x, at.y - interest->fGroundPoint.y);
        };
        ASSERT_GT(away(), interest->fRadius) << "he starts out of its reach";

        const LVector2 spot = sceneplaces::Middle(walk.hotspot);
        MoveTo(spot.x, spot.y);
        Press(spot.x, spot.y);
        ASSERT_TRUE(FramesUntil([] { return QZMultiCursor::Get()->IsOpen(); }));
        EXPECT_LT(away(), 5.0f) << "the walk ends at its ground point";

        const LVector3& feet = person->GetPosition();
        const LVector2 at = Player();
        EXPECT_GE(std::hypot(at.x - feet.x, at.y - feet.z), 2.0f * kFigureRadius)
            << "the detective at (" << at.x << ", " << at.y << "), " << Narrow(LString(walk.person)) << " at ("
            << feet.x << ", " << feet.z << ")";
        const ScreenBox detective = FigureOnScreen(Scene()->GetCamera(), at.x, at.y);
        const ScreenBox other = FigureOnScreen(Scene()->GetCamera(), feet.x, feet.z);
        EXPECT_FALSE(detective.Overlaps(other))
            << "the detective drawn over " << detective.x0 << ".." << detective.x1 << ", " << detective.y0 << ".."
            << detective.y1 << ", the other over " << other.x0 << ".." << other.x1 << ", " << other.y0 << ".."
            << other.y1;
        Press(400.0f, 5.0f);
        ASSERT_TRUE(FramesUntil([] { return !QZMultiCursor::Get()->IsOpen() && Scene()->IsInputEnabled(); }));
    }
}

} // namespace VEXA_FILE_NAMESPACE
