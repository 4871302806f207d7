// Layout builder: the sample layout built, drawn and read back; the keys'
// silent ignores; every failure line of the format; the scroll-bar record.
#include "GdiFixture.h"
#include "SampleData.h"
#include "TestText.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSBezier.h"
#include "Gdi/LSPolygon.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LScrollBarSpec.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "state/LStateManager.h"

#include <gmock/gmock.h>

#include <memory>
#include <regex>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The colours of the sample pictures (0xRRGGBB).
constexpr uint32_t kPanelLeft = 0x3060C0, kPanelRight = 0xC06030, kKnob = 0x20D040, kBlack = 0;

// Each log line as "<severity><message>", followed by " [source]" when
// another file than the builder wrote it.
std::vector<std::string> Messages()
{
    std::vector<std::string> out;
    // The pattern splits "severity, source, line number, message" and drops the number, so
    // expectations survive edits that shift code in the logging file. "ERROR: vexa/LImage.cpp, 12:
    // no data" becomes "ERROR: no data [vexa/LImage.cpp]". The source group is greedy: it runs to
    // the last ", <digits>: " in the text, so a message that holds such a piece itself would be
    // split there.
    static const std::regex line("^([A-Z ]+: )(.*), [0-9]+: (.*)$");
    for (const std::string& text : testlog::Lines()) {
        std::smatch m;
        // Text of another form is kept whole, so an unexpected entry still breaks the exact list
        // comparisons instead of vanishing.
        if (!std::regex_match(text, m, line)) {
            out.push_back(text);
            continue;
        }
        // Lines of other sources name them at the end.
        const std::string source = m[2].str();
        const bool ours = source.find("LLayoutBuilder") != std::string::npos;
        out.push_back(m[1].str() + m[3].str() + (ours ? "" : " [" + source + "]"));
    }
    return out;
}

// Ids come in member order, so an ElementsAre on the result checks the order as well as the
// membership.
std::vector<std::string> MemberIds(LDisplayGroup* apGroup)
{
    std::vector<std::string> ids;
    for (int i = 0; i < apGroup->GetMemberCount(); ++i)
        ids.push_back(Narrow(apGroup->GetMemberAt(i)->GetId()));
    return ids;
}

// A property list from text lines ("\t" nests).
std::unique_ptr<LPropertyList> List(const char* apText)
{
    auto list = std::make_unique<LPropertyList>();
    // The answer of Parse is not looked at here; a text that does not parse shows only through
    // what the builder then makes of it.
    list->Parse(LString(apText));
    return list;
}

class LayoutTest : public DrawTest
{
protected:
    // The roots must be mounted before the texture root is set to a path below them. Bare names in
    // the layouts, such as "panel.tga", are looked up under that texture root. The log is cleared
    // last because many tests compare the whole log and must not see lines of the set-up.
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_TRUE(sampledata::MountRoots());
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures/test/layout/")));
        testlog::Clear();
    }
};

TEST_F(LayoutTest, SampleLayoutBuildsWhatTheFileNames)
{
    // Both states have to exist before the build: the "visible" scripts read them while the group
    // is being made, not when it is drawn.
    LStateManager* states = LStateManager::Get();
    states->SetState(LString(u"sta_layout_shown"), LString(u"boolean"), LString(u"true"), false);
    states->SetState(LString(u"sta_layout_hidden"), LString(u"boolean"), LString(u"false"), false);
    LPropertyList file;
    ASSERT_TRUE(file.LoadFromFile(LString(u"//textures/test/layout/layout.txt"), true));
    // Drops what loading may have logged, so the checks below judge the build alone.
    testlog::Clear();
    LDisplayGroup* screen = LLayoutBuilder::BuildGroup(file.GetList(LString(u"groups.g01-screen")), true);
    ASSERT_NE(screen, nullptr);
    // Only the missing picture is reported, by the image reader.
    for (const std::string& message : Messages())
        EXPECT_NE(message.find("absent.tga"), std::string::npos) << message;
    // The loop above would also pass on an empty log, so the one expected line is asked for
    // separately.
    EXPECT_THAT(Messages(), ::testing::Contains("ERROR: Image creation failure://textures/test/layout/absent.tga"
                                                " [vexa/LImage.cpp]"));

    // Relative z first, file order among equals (sprites, groups, buttons, shapes).
    EXPECT_THAT(MemberIds(screen), ElementsAre("box", "lost", "shown", "hidden", "ok", "up", "down", "bar", "tri",
                                               "curve", "corner", "back"));
    EXPECT_EQ(screen->GetLocalPosition(), LVector2(100, 50));
    EXPECT_EQ(screen->GetRelativeZ(), 3.0f);
    EXPECT_EQ(screen->GetMember(LString(u"corner"))->GetLocalPosition(), LVector2(0, 40));

    // Two sprites of one picture share its texture; the unreadable one has none.
    auto* back = static_cast<LSprite*>(screen->GetMember(LString(u"back")));
    auto* corner = static_cast<LSprite*>(screen->GetMember(LString(u"corner")));
    auto* lost = static_cast<LSprite*>(screen->GetMember(LString(u"lost")));
    // Handle 0 stands for "no texture". The sprite of the missing picture stays a member of the
    // group; it only lacks a texture and a vertex buffer.
    EXPECT_NE(back->GetTextureHandle(), 0u);
    EXPECT_EQ(corner->GetTextureHandle(), back->GetTextureHandle());
    EXPECT_EQ(LTextureManager::Get()->GetHandle(LString(u"panel.tga")), back->GetTextureHandle());
    EXPECT_EQ(lost->GetTextureHandle(), 0u);
    EXPECT_EQ(lost->GetVertexBuffer(), nullptr);
    // A registered picture is not looked for on disk again: under a root
    // that does not hold the file the sprite still gets it.
    ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures/test/")));
    // From here an attempt to read the file would leave a failure line, so the empty log below
    // shows that the name was answered from the registered textures.
    testlog::Clear();
    auto again = List("id=again\ntexture=panel.tga\n");
    std::unique_ptr<LSprite> copy(LLayoutBuilder::BuildSprite(again.get()));
    EXPECT_EQ(copy->GetTextureHandle(), back->GetTextureHandle());
    EXPECT_THAT(Messages(), IsEmpty());

    // Scripts decided visibility once, while building.
    EXPECT_TRUE(screen->GetMember(LString(u"shown"))->IsLocalVisible());
    EXPECT_FALSE(screen->GetMember(LString(u"hidden"))->IsLocalVisible());
    // The state turns true after the build, yet the member stays hidden: the result of the script
    // was stored, not the script.
    LStateManager::Get()->SetState(LString(u"sta_layout_hidden"), LString(u"boolean"), LString(u"true"), false);
    EXPECT_FALSE(screen->GetMember(LString(u"hidden"))->IsLocalVisible());
    // A dotted path walks down the tree: "shown.dot" is the member "dot" of the group "shown".
    EXPECT_EQ(screen->GetMember(LString(u"shown.dot"))->GetGroup(), screen->GetMember(LString(u"shown")));

    // Buttons: one state object per letter, of each kind.
    auto* ok = dynamic_cast<LButton*>(screen->GetMember(LString(u"ok")));
    // A failed dynamic_cast gives null, so this stops the test both for a missing member and for
    // one that is no button.
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(dynamic_cast<LSprite*>(ok->GetStateObject(XBTNSTATE_NORMAL)), nullptr);
    EXPECT_NE(dynamic_cast<LSRectangle*>(ok->GetStateObject(XBTNSTATE_OVER)), nullptr);
    EXPECT_EQ(Narrow(ok->GetStateObject(XBTNSTATE_DOWN)->GetId()), "ok_d");
    EXPECT_EQ(ok->GetStateObject(XBTNSTATE_DISABLED), nullptr);
    // State objects exist side by side as members, and activity selects the one that shows. A
    // fresh button starts with its normal object active and the "over" object inactive.
    EXPECT_TRUE(ok->GetStateObject(XBTNSTATE_NORMAL)->IsLocalActive());
    EXPECT_FALSE(ok->GetStateObject(XBTNSTATE_OVER)->IsLocalActive());

    // Shapes: the rectangle is its own hit area; seven numbers make three points.
    auto* box = static_cast<LSRectangle*>(screen->GetMember(LString(u"box")));
    EXPECT_TRUE(box->IsFilled());
    // The first component is alpha, then red, green and blue: (1, 1, 0, 0) is opaque red and is
    // found as 0xFF0000 in the drawn frame below.
    EXPECT_EQ(box->GetFillColor(), LColor(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(box->GetStrokeColor(), LColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The hit test takes screen positions, with the group's (100, 50) already in them. Column 119
    // is the last one drawn for the box and counts as inside; 121 is outside.
    EXPECT_TRUE(box->HitTest(LVector2(119, 159)));
    EXPECT_FALSE(box->HitTest(LVector2(121, 159)));
    auto* tri = static_cast<LSPolygon*>(screen->GetMember(LString(u"tri")));
    EXPECT_EQ(tri->GetPolygon()->GetNumPoints(), 3);
    EXPECT_EQ(tri->GetStrokeColor(), LColor(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(static_cast<LSBezier*>(screen->GetMember(LString(u"curve")))->GetSegmentCount(), 1);

    // Drawn: the whole picture is exactly 32 x 16 at the group's (100, 50);
    // the corner shows texels 16..23 x 0..7 at (100, 90).
    ASSERT_TRUE(LDisplayManager::Get()->AddMember(screen));
    DrawFrame();
    // The four numbers bound the area searched, and the resulting box has inclusive edges: 100 to
    // 115 is 16 pixels, the left half of the 32 pixel picture. The right half follows without a
    // gap at 116.
    EXPECT_EQ(Find(kPanelLeft, 90, 40, 150, 80), (Box{100, 50, 115, 65}));
    EXPECT_EQ(Find(kPanelRight, 90, 40, 150, 80), (Box{116, 50, 131, 65}));
    // The sprite's own (0, 40) plus the group's (100, 50) gives (100, 90). Texels 16 to 23 lie
    // wholly in the right half of the picture, so only that colour may appear, in 8 x 8 pixels.
    EXPECT_EQ(Find(kPanelRight, 90, 85, 150, 130), (Box{100, 90, 107, 97}));
    // A search that finds nothing leaves right at -1; a hit here would mean that texels left of
    // column 16 leaked in.
    EXPECT_EQ(Find(kPanelLeft, 90, 85, 150, 130).right, -1);
    // The red fill inside its white outline.
    EXPECT_EQ(Find(0xFF0000, 95, 145, 130, 165), (Box{100, 150, 118, 158}));
    // The fill ends at column 118 because the white outline, drawn over it, takes column 119.
    EXPECT_EQ(Pixel(119, 155), 0xFFFFFFu);
    EXPECT_EQ(Find(kKnob, 295, 45, 320, 80), (Box{300, 50, 307, 57}));
    EXPECT_EQ(Find(kKnob, 395, 45, 410, 60), (Box{400, 50, 407, 57}));
    EXPECT_EQ(Pixel(100, 110), kBlack);
}

TEST_F(LayoutTest, KeysOutsideTheirFormAreIgnoredSilently)
{
    // In the group, a position of three numbers, a center of one and the key "rot" are out of
    // form; only the scale counts. In the button it is "rotation" that is ignored and "rot" that
    // is read. The normal state is there for the log: a button without one reports an error when
    // built, and the final check wants an empty log.
    const char* text = "g\n"
                       "\tid=g\n"
                       "\tposition=1|2|3\n"
                       "\tcenter=5\n"
                       "\trot=45\n"
                       "\tscale=2|3\n"
                       "b\n"
                       "\tid=b\n"
                       "\trotation=30\n"
                       "\trot=15\n"
                       "\tenabled=no\n"
                       "\thilighted=TRUE\n"
                       "\tstates\n\t\tn\n\t\t\tstatetype=n\n\t\t\tobjecttype=sprite\n\t\t\tid=n\n\t\t\ttexture=knob.tga\n";
    auto list = List(text);
    std::unique_ptr<LDisplayGroup> group(LLayoutBuilder::BuildGroup(list->GetList(LString(u"g")), true));
    ASSERT_NE(group, nullptr);
    // An ignored key leaves the value the object was created with, here zero; no part of the
    // numbers is taken over.
    EXPECT_EQ(group->GetLocalPosition(), LVector2(0, 0));
    EXPECT_EQ(group->GetCenter(), LVector2(0, 0));
    EXPECT_EQ(group->GetLocalRotation(), 0.0f);
    LVector2 scale;
    group->GetLocalScale(scale);
    EXPECT_EQ(scale, LVector2(2, 3));
    std::unique_ptr<LButton> button(LLayoutBuilder::BuildButton(list->GetList(LString(u"b")), nullptr));
    ASSERT_NE(button, nullptr);
    // The value 30 here would mean that "rotation" had been read as well.
    EXPECT_EQ(button->GetLocalRotation(), 15.0f);
    // Any word that is no true value reads as false, so "no" disables the button, while "TRUE"
    // shows that case does not matter.
    EXPECT_FALSE(button->IsLocalEnabled());
    EXPECT_TRUE(button->IsHilighted());
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(LayoutTest, VisibleIsAFlagOrAScript)
{
    LStateManager::Get()->SetState(LString(u"sta_on"), LString(u"boolean"), LString(u"true"), false);
    LStateManager::Get()->SetState(LString(u"sta_off"), LString(u"boolean"), LString(u"false"), false);
    testlog::Clear();
    // As a flag only "true", in any case, and "1" mean visible. A value that starts with
    // "script[", again in any case, is evaluated instead, and "!" negates the state. "scrip" lacks
    // the full prefix, so it is taken as a flag and reads as false.
    const struct
    {
        const char* value;
        bool visible;
    } cases[] = {
        {"true", true},       {"TRUE", true},    {"1", true},     {"false", false},
        {"yes", false},       {"scrip", false},  {"0", false},    {"script[state[sta_on]]", true},
        {"SCRIPT[state[sta_on]]", true}, {"Script[state[sta_off]]", false}, {"script[!state[sta_on]]", false},
    };
    for (const auto& c : cases) {
        // The joined string is a temporary that lives until the end of this statement, long enough
        // for List to parse it.
        auto list = List((std::string("id=s\ntexture=knob.tga\nvisible=") + c.value + "\n").c_str());
        std::unique_ptr<LSprite> sprite(LLayoutBuilder::BuildSprite(list.get()));
        ASSERT_NE(sprite, nullptr) << c.value;
        EXPECT_EQ(sprite->IsLocalVisible(), c.visible) << c.value;
    }
    // The log is not cleared inside the loop, so this one check covers every value: even "yes" and
    // "scrip" are read as false without a line.
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(LayoutTest, ListBuildersAnswerAsTheFormatSays)
{
    auto empty = List("");
    LDisplayGroup parent;
    parent.SetId(LString(u"parent"));
    // An empty list is a failure for sprites and shapes but a success for groups and buttons. None
    // of the four logs anything, so the answer is all a caller gets.
    EXPECT_FALSE(LLayoutBuilder::BuildSprites(empty.get(), &parent));
    EXPECT_FALSE(LLayoutBuilder::BuildShapes(empty.get(), &parent));
    EXPECT_TRUE(LLayoutBuilder::BuildGroups(empty.get(), &parent));
    EXPECT_TRUE(LLayoutBuilder::BuildButtons(empty.get(), &parent, nullptr));
    EXPECT_THAT(Messages(), IsEmpty());

    // An empty "sprites" list: one empty assertion, the group still comes back
    // with its other members.
    auto list = List("id=g\nsprites\ngroups\n\tg1\n\t\tid=inner\n");
    std::unique_ptr<LDisplayGroup> group(LLayoutBuilder::BuildGroup(list.get(), true));
    ASSERT_NE(group, nullptr);
    EXPECT_THAT(MemberIds(group.get()), ElementsAre("inner"));
    EXPECT_THAT(Messages(), ElementsAre("ASSERT FAILURE: "));

    // Without recursion only the group's own keys count.
    std::unique_ptr<LDisplayGroup> flat(LLayoutBuilder::BuildGroup(list.get(), false));
    EXPECT_EQ(flat->GetMemberCount(), 0);

    // An element with an empty id is refused by its parent and destroyed;
    // a duplicate id likewise. Both lists report the refusal of groups only.
    testlog::Clear();
    // The refused "a" does not stop the list: "b" is still added, then "c" is refused because
    // "same" is taken. The answer is false although one member was added, so false does not mean
    // that the parent is unchanged.
    auto groups = List("a\n\tid=\nb\n\tid=same\nc\n\tid=same\n");
    LDisplayGroup holder;
    holder.SetId(LString(u"holder"));
    EXPECT_FALSE(LLayoutBuilder::BuildGroups(groups.get(), &holder));
    EXPECT_THAT(MemberIds(&holder), ElementsAre("same"));
    auto sprites = List("a\n\tid=\n\ttexture=knob.tga\nb\n\tid=k\n\ttexture=knob.tga\n");
    // The first sprite is refused for its empty id, yet the answer is true. The holder still has
    // "same" from the groups above, so "k" comes second.
    EXPECT_TRUE(LLayoutBuilder::BuildSprites(sprites.get(), &holder));
    EXPECT_THAT(MemberIds(&holder), ElementsAre("same", "k"));
}

TEST_F(LayoutTest, ShapesTakeTheirGeometryFromCoords)
{
    // A bezier needs four points for its first segment and three more for each further one: 8
    // numbers make 4 points and 1 segment, 14 make 7 points and 2 segments. Five points fit
    // neither, and the shape comes back with 0 segments. A polygon drops an odd last number, while
    // a rectangle with a fifth number is refused.
    const struct
    {
        const char* text;
        int points;   // polygon points or bezier segments, -1 for no shape
        std::vector<std::string> messages;
    } cases[] = {
        {"type=rectangle\nid=r\ncoords=1|2|3|4|5\n", -1,
         {"ASSERT FAILURE: BuildRectangle failure. Invalid number of coords."}},
        {"type=rectangle\nid=r\n", -1, {"ASSERT FAILURE: BuildRectangle failure. 'coords' not found."}},
        {"type=polygon\nid=p\ncoords=0|0|4|0|4|4|9\n", 3, {}},
        {"type=polygon\nid=p\n", -1, {"ASSERT FAILURE: BuildPolygon failure. 'coords' not found."}},
        {"type=bezier\nid=z\ncoords=0|0|1|1|2|2|3|3\n", 1, {}},
        {"type=BEZIER\nid=z\ncoords=0|0|1|1|2|2|3|3|4|4|5|5|6|6\n", 2, {}},
        {"type=bezier\nid=z\ncoords=0|0|1|1|2|2|3|3|4|4\n", 0,
         {"ASSERT FAILURE: Create failure. Bad point count. [vexa/Gdi/LSBezier.cpp]", "ASSERT FAILURE: BuildBezier failure."}},
        {"type=bezier\nid=z\n", -1, {"ASSERT FAILURE: BuildBezier failure. 'coords' not found."}},
        {"type=circle\nid=c\ncoords=1|2\n", -1, {}},
        {"id=c\ncoords=1|2\n", -1, {"ASSERT FAILURE: BuildShape failure. 'type' not found."}},
        {"type=rectangle\ncoords=1|2|3|4\n", -1, {"ASSERT FAILURE: BuildShape failure. 'id' not found."}},
        {"type=rectangle\nid=r\ncoords=1|2|3|4\nstrokecolor=1|1|1\n", -1, {"ASSERT FAILURE: BuildShape failure."}},
        {"type=rectangle\nid=r\ncoords=1|2|3|4\nfillcolor=1|1|1|1|1\n", -1, {"ASSERT FAILURE: BuildShape failure."}},
    };
    for (const auto& c : cases) {
        // Each case is compared with the complete log, so lines of the case before must be gone.
        testlog::Clear();
        auto list = List(c.text);
        std::unique_ptr<LIShape> shape(LLayoutBuilder::BuildShape(list.get()));
        // The bound is 0 and not 1 because the bezier with a bad point count is still returned,
        // without segments. Only -1 stands for a null result.
        EXPECT_EQ(shape != nullptr, c.points >= 0) << c.text;
        // A dynamic_cast of null is null, so the cases without a shape pass over both geometry
        // checks.
        if (auto* polygon = dynamic_cast<LSPolygon*>(shape.get())) {
            EXPECT_EQ(polygon->GetPolygon()->GetNumPoints(), c.points) << c.text;
        }
        if (auto* bezier = dynamic_cast<LSBezier*>(shape.get())) {
            EXPECT_EQ(bezier->GetSegmentCount(), c.points) << c.text;
        }
        // An empty list of messages asks for an empty log, which is how the unknown type "circle"
        // is shown to return null without a word.
        EXPECT_THAT(Messages(), ElementsAreArray(c.messages)) << c.text;
    }

    // Inside a list an unknown kind is reported by the list.
    testlog::Clear();
    auto shapes = List("a\n\ttype=circle\n\tid=c\nb\n\ttype=rectangle\n\tid=r\n\tcoords=0|0|2|2\n");
    LDisplayGroup parent;
    parent.SetId(LString(u"parent"));
    // One failed element does not make the answer false. The circle costs a line, which the list
    // writes because the shape builder itself is silent about it, and the rectangle after it is
    // still added.
    EXPECT_TRUE(LLayoutBuilder::BuildShapes(shapes.get(), &parent));
    EXPECT_THAT(MemberIds(&parent), ElementsAre("r"));
    EXPECT_THAT(Messages(), ElementsAre("ASSERT FAILURE: BuildShapes failure."));
}

TEST_F(LayoutTest, MissingKeysEndTheirElementWithTheirLine)
{
    // Elements of the three lists fail differently. A missing key in a sprite gives two lines, its
    // own and the list's; a group or button gives one. For "a=plain", a value where a list is
    // expected, the group builder reports a null argument, the sprite list writes only its own
    // line, and the button list says nothing.
    const struct
    {
        const char* text;
        std::vector<std::string> messages;
    } cases[] = {
        {"groups\n\ta\n\t\tposition=1|1\n", {"ASSERT FAILURE: BuildGroup failure. 'id' not found."}},
        {"groups\n\ta=plain\n", {"ASSERT FAILURE: BuildGroup failure. NULL arg."}},
        {"sprites\n\ta\n\t\ttexture=knob.tga\n",
         {"ASSERT FAILURE: BuildSprite failure. 'id' not found.", "ASSERT FAILURE: BuildSprites failure."}},
        {"sprites\n\ta\n\t\tid=s\n",
         {"ASSERT FAILURE: BuildSprite failure. 'texture' not found.", "ASSERT FAILURE: BuildSprites failure."}},
        {"sprites\n\ta=plain\n", {"ASSERT FAILURE: BuildSprites failure."}},
        {"buttons\n\ta\n\t\tstates\n", {"ERROR: BuildButton failure. 'id' not found."}},
        {"buttons\n\ta=plain\n", {}},
    };
    for (const auto& c : cases) {
        testlog::Clear();
        // The outer group gets a valid id, so each reported line belongs to the element inside it.
        auto list = List((std::string("id=g\n") + c.text).c_str());
        std::unique_ptr<LDisplayGroup> group(LLayoutBuilder::BuildGroup(list.get(), true));
        ASSERT_NE(group, nullptr);
        // A failed element never takes the enclosing group with it: the group comes back, only
        // without the member.
        EXPECT_EQ(group->GetMemberCount(), 0) << c.text;
        EXPECT_THAT(Messages(), ElementsAreArray(c.messages)) << c.text;
    }
    testlog::Clear();
    EXPECT_EQ(LLayoutBuilder::BuildGroup(nullptr, true), nullptr);
    EXPECT_THAT(Messages(), ElementsAre("ASSERT FAILURE: BuildGroup failure. NULL arg."));
}

TEST_F(LayoutTest, ButtonStatesSkipWhatTheyCannotBuild)
{
    // s1 lacks the state letter, s2 the object kind, s3 names a kind that is not built and s4 a
    // sprite without a texture. s5 and s6 add no member either. s7 is the one that succeeds. s8
    // asks for the state s7 has filled, and s9 reuses the id "r" that s7 has taken.
    const char* text = "id=b\n"
                       "states\n"
                       "\ts1\n\t\tobjecttype=sprite\n\t\tid=a\n\t\ttexture=knob.tga\n"
                       "\ts2\n\t\tstatetype=n\n\t\tid=a\n\t\ttexture=knob.tga\n"
                       "\ts3\n\t\tstatetype=n\n\t\tobjecttype=text\n"
                       "\ts4\n\t\tstatetype=n\n\t\tobjecttype=sprite\n\t\tid=a\n"
                       "\ts5\n\t\tstatetype=q\n\t\tobjecttype=sprite\n\t\tid=q\n\t\ttexture=knob.tga\n"
                       "\ts6=plain\n"
                       "\ts7\n\t\tstatetype=HO\n\t\tobjecttype=shape\n\t\ttype=rectangle\n\t\tid=r\n\t\tcoords=0|0|4|4\n"
                       "\ts8\n\t\tstatetype=ho\n\t\tobjecttype=sprite\n\t\tid=second\n\t\ttexture=knob.tga\n"
                       "\ts9\n\t\tstatetype=n\n\t\tobjecttype=sprite\n\t\tid=r\n\t\ttexture=knob.tga\n";
    auto list = List(text);
    std::unique_ptr<LButton> button(LLayoutBuilder::BuildButton(list.get(), nullptr));
    ASSERT_NE(button, nullptr);
    // State objects are members of the button, which is itself a group, so their ids must differ
    // across all states. That is why s9 fails although the normal state is still free.
    EXPECT_THAT(MemberIds(button.get()), ElementsAre("r"));
    // The letters are read without regard to case: "HO" fills the same state that "ho" then finds
    // occupied.
    EXPECT_NE(dynamic_cast<LSRectangle*>(button->GetStateObject(XBTNSTATE_HILIGHTED_OVER)), nullptr);
    EXPECT_EQ(button->GetStateObject(XBTNSTATE_NORMAL), nullptr);
    // The builder's own lines are compared whole. Those written elsewhere end in their source in
    // brackets, so they are matched by their beginning or by a part.
    EXPECT_THAT(Messages(), ElementsAre("ERROR: State creation failure. 'type' undefined.",
                                        "ERROR: State creation failed. Missing content type",
                                        "ERROR: State object creation failure.",
                                        "ASSERT FAILURE: BuildSprite failure. 'texture' not found.",
                                        "ERROR: State object creation failure.",
                                        ::testing::StartsWith("ERROR: AddButtonStateObject failed. aState already defined: 3"),
                                        ::testing::HasSubstr("[vexa/Gdi/LDisplayGroup.cpp]"),
                                        ::testing::HasSubstr("ASSERT FAILURE: "),
                                        // The button itself has no normal object to show.
                                        ::testing::StartsWith("ERROR: GetObject failure."),
                                        ::testing::HasSubstr("ASSERT FAILURE: ")));
}

TEST_F(LayoutTest, ScrollBarRecordNamesButtonsOfTheGroup)
{
    LPropertyList file;
    ASSERT_TRUE(file.LoadFromFile(LString(u"//textures/test/layout/layout.txt"), true));
    std::unique_ptr<LDisplayGroup> screen(LLayoutBuilder::BuildGroup(file.GetList(LString(u"groups.g01-screen")), true));
    // Building the sample reports its missing picture; without this the empty log expected below
    // could not hold.
    testlog::Clear();
    LScrollBarSpec bars;
    // The three pointers in the record are members of the group, which stays their owner, so the
    // record is of use only while the group lives.
    ASSERT_TRUE(LLayoutBuilder::ReadScrollBarSpec(file.GetList(LString(u"scrollbar")), screen.get(), &bars));
    EXPECT_EQ(bars.fpDownArrow, screen->GetMember(LString(u"down")));
    EXPECT_EQ(bars.fpUpArrow, screen->GetMember(LString(u"up")));
    EXPECT_EQ(bars.fpBar, screen->GetMember(LString(u"bar")));
    EXPECT_EQ(bars.fBarHeight, 20);
    EXPECT_EQ(bars.fBarAreaHeight, 120);
    EXPECT_EQ(bars.fContentHeight, 400);
    EXPECT_EQ(bars.fContentStartPos, LVector2(10, 20));
    EXPECT_EQ(bars.fScrollAreaHeight, 100);
    EXPECT_EQ(bars.fScrollIncrement, 10);
    EXPECT_THAT(Messages(), IsEmpty());

    // Missing numbers read 0 after their lines; any button of the group will do.
    auto partial = List("downarrowid=down\nuparrowid=up\nbarid=ok\ncontentstartpos=7\n");
    LScrollBarSpec second;
    EXPECT_TRUE(LLayoutBuilder::ReadScrollBarSpec(partial.get(), screen.get(), &second));
    EXPECT_EQ(second.fpBar, screen->GetMember(LString(u"ok")));
    EXPECT_EQ(second.fContentStartPos, LVector2(7, 0));
    EXPECT_THAT(Messages(), ElementsAre("ASSERT FAILURE: 'barheight' not found.",
                                        "ASSERT FAILURE: 'barareaheight' not found.",
                                        "ASSERT FAILURE: 'contentheight' not found.",
                                        "ASSERT FAILURE: 'scrollareaheight' not found.",
                                        "ASSERT FAILURE: 'scrollincrement' not found."));

    // A name of no member, or of a member that is no button, ends the read
    // after the fields before it.
    const struct
    {
        const char* text;
        std::vector<std::string> messages;
    } cases[] = {
        {"downarrowid=down\nuparrowid=nothing\nbarid=bar\n", {"ERROR: Scrollbar group not found."}},
        {"downarrowid=down\nuparrowid=back\nbarid=bar\n", {"ERROR: Scrollbar group not found."}},
        {"downarrowid=down\nbarid=bar\n",
         {"ASSERT FAILURE: 'uparrowid' not found.", "ERROR: Scrollbar group not found."}},
    };
    for (const auto& c : cases) {
        testlog::Clear();
        auto list = List(c.text);
        LScrollBarSpec record;
        EXPECT_FALSE(LLayoutBuilder::ReadScrollBarSpec(list.get(), screen.get(), &record)) << c.text;
        // On failure the record keeps what was read before, so a caller that gets false must not
        // take it for untouched.
        EXPECT_EQ(record.fpDownArrow, screen->GetMember(LString(u"down"))) << c.text;
        EXPECT_EQ(record.fpUpArrow, nullptr) << c.text;
        EXPECT_THAT(Messages(), ElementsAreArray(c.messages)) << c.text;
    }
}

} // namespace VEXA_FILE_NAMESPACE
