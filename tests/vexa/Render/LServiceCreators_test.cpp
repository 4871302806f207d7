// The nine creators of the platform back ends, registered as the program
// entry registers them: each answers to its name, dumps its class name and
// makes its back end; each service accessor makes its service once.
#include "TestText.h"
#include "GraphicsFixture.h"

#include "LIMatrixUtil.h"
#include "Math/LMatrixUtilDX9.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LDeviceCapabilitiesDX9.h"
#include "Render/LDeviceCapabilitiesDX9Creator.h"
#include "Render/LRasterizerDX9.h"
#include "Render/LRasterizerDX9Creator.h"
#include "Render/LTextureDX9.h"
#include "Render/LTextureDX9Creator.h"
#include "Sound/LISoundManager.h"
#include "Sound/LSoundManagerFMOD.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LIMovieManager.h"
#include "Video/LMovieManagerBink.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFileSystemWin.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformPCDX9Creator.h"
#include "stdlib/LTimerWin.h"
#include "stdlib/LTimerWinCreator.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

// Tests the run-time type, so a class derived from T also passes and a null pointer gives false.
// Each instantiation has the plain signature bool(LIObject*), which lets the tables below store
// its address in a function pointer.
template <class T>
bool Is(LIObject* apObject)
{
    return dynamic_cast<T*>(apObject) != nullptr;
}

// One row per creator, read both by the fixture and by the first test. The row holds a factory
// rather than a creator, because SetUp runs again for each test and must hand the registry a new
// object every time.
struct CreatorRow
{
    const char16_t* name;
    std::function<LIObjectCreator*()> make;
    const char* dumpName;
    bool (*makesBackEnd)(LIObject*);
};

// In the order the program entry registers them.
const CreatorRow kCreators[] = {
    {u"filesystem", [] { return LNEW LFileSystemWinCreator(); }, "LFileSystemWinCreator", Is<LFileSystemWin>},
    {u"timer", [] { return LNEW LTimerWinCreator(); }, "LTimerWinCreator", Is<LTimerWin>},
    {u"rasterizer", [] { return LNEW LRasterizerCreatorDX9(); }, "LRasterizerCreatorDX9", Is<LRasterizerDX9>},
    {u"texture", [] { return LNEW LTextureDX9Creator(); }, "LTextureDX9Creator", Is<LTextureDX9>},
    {u"devicecaps", [] { return LNEW LDeviceCapabilitiesDX9Creator(); }, "LDeviceCapabilitiesDX9Creator",
     Is<LDeviceCapabilitiesDX9>},
    {u"matrixutil", [] { return LNEW LMatrixUtilDX9Creator(); }, "LMatrixUtilDX9Creator", Is<LMatrixUtilDX9>},
    {u"soundmanager", [] { return LNEW LSoundManagerFMODCreator(); }, "LSoundManagerFMODCreator",
     Is<LSoundManagerFMOD>},
    {u"moviemanager", [] { return LNEW LMovieManagerBinkCreator(); }, "LMovieManagerBinkCreator",
     Is<LMovieManagerBink>},
    {u"platform", [] { return LNEW LPlatformPCDX9Creator(); }, "LPlatformPCDX9Creator", Is<LPlatformPCDX9>},
};

// Registers all creators first and only then asks for the platform, since LIPlatform::Get() needs
// a registered creator. Init comes last and supplies the device; before it, LIRasterizer::Get()
// would return null.
class ServiceCreatorsTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        LRegistry* registry = LRegistry::Get();
        ASSERT_NE(registry, nullptr);
        // The array order becomes the registry order: the first test expects "filesystem" at index
        // 0 and "platform" at index 8.
        for (const CreatorRow& row : kCreators)
            ASSERT_TRUE(registry->AddCreator(row.make()));
        // The device, which the rasterizer, the textures and the
        // capabilities take.
        fpPlatform = LIPlatform::Get();
        ASSERT_NE(fpPlatform, nullptr);
        LPlatformParams params = ProgramParams();
        ASSERT_TRUE(fpPlatform->Init(params));
    }
    void TearDown() override
    {
        delete fpPlatform;
        delete LCleaner::Get();
        // The window and its class end with the process; the next test of
        // the same process registers its own.
        compat::testing::EndWindows();
    }

    // Stays null if an assertion ends SetUp early. TearDown still runs then, and deleting a null
    // pointer does nothing.
    LIPlatform* fpPlatform = nullptr;
};

// Walks the table against the registry: lookup by name, index, id, dump text, then the objects
// made. A null creator or object ends the whole test, because the lines after it dereference the
// pointer.
TEST_F(ServiceCreatorsTest, EachCreatorIsRegisteredUnderItsNameAndMakesItsBackEnd)
{
    LRegistry* registry = LRegistry::Get();
    int index = 0;
    for (const CreatorRow& row : kCreators) {
        const LString name(row.name);
        SCOPED_TRACE(Narrow(name));
        LIObjectCreator* creator = registry->GetCreator(name);
        ASSERT_NE(creator, nullptr);
        EXPECT_EQ(registry->GetIndex(name), index++);
        EXPECT_EQ(Narrow(creator->GetId()), Narrow(name));
        // The pattern must match the whole string, for example "[LTimerWinCreator <1a2b3c>]": the
        // class name and a lower-case hexadecimal number.
        EXPECT_THAT(Narrow(creator->ToString()), MatchesRegex("\\[" + std::string(row.dumpName) + " <[0-9a-f]+>\\]"));
        // Both objects are alive together, so different addresses prove that Create makes a new
        // one per call. Had the first been deleted before the second was made, the same memory
        // could have been used again.
        LIObject* first = creator->Create();
        LIObject* second = creator->Create();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_TRUE(row.makesBackEnd(first));
        if (Narrow(name) == "texture") {
            // Its creator initializes it: the texture holds the device
            // before anyone else calls Initialize.
            EXPECT_TRUE(static_cast<LTextureDX9*>(first)->CreateTexture(8, 8, 1));
        }
        // Made objects initialize again without harm, as the object manager
        // does after the creator.
        if (Narrow(name) != "platform") {
            EXPECT_TRUE(first->Initialize(nullptr));
        }
        // Objects taken straight from a creator belong to this test, which has to delete them
        // itself.
        delete second;
        delete first;
    }
    // The rows fill indices 0 to 8, so index 9 must be empty: nothing beyond the table is
    // registered.
    EXPECT_EQ(registry->GetCreatorAt(static_cast<int>(std::size(kCreators))), nullptr);
}

// Goes through the static accessors instead of the creators. "texture" has a creator but no row
// here.
TEST_F(ServiceCreatorsTest, EachAccessorMakesItsServiceOnce)
{
    // The lambdas convert each accessor's own return type to LIObject*, so a single field type
    // serves all rows.
    const struct
    {
        const char* name;
        std::function<LIObject*()> get;
        bool (*isBackEnd)(LIObject*);
    } services[] = {
        {"filesystem", [] { return LIFileSystem::Get(); }, Is<LFileSystemWin>},
        {"timer", [] { return LITimer::Get(); }, Is<LTimerWin>},
        {"rasterizer", [] { return LIRasterizer::Get(); }, Is<LRasterizerDX9>},
        {"devicecaps", [] { return LIDeviceCapabilities::Get(); }, Is<LDeviceCapabilitiesDX9>},
        {"matrixutil", [] { return LIMatrixUtil::Get(); }, Is<LMatrixUtilDX9>},
        {"soundmanager", [] { return LISoundManager::Get(); }, Is<LSoundManagerFMOD>},
        {"moviemanager", [] { return LIMovieManager::Get(); }, Is<LMovieManagerBink>},
        {"platform", [] { return LIPlatform::Get(); }, Is<LPlatformPCDX9>},
    };
    for (const auto& service : services) {
        SCOPED_TRACE(service.name);
        LIObject* object = service.get();
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(service.isBackEnd(object));
        // The same pointer on a second call shows that the accessor keeps its service instead of
        // making another.
        EXPECT_EQ(service.get(), object);
    }
    EXPECT_EQ(LIPlatform::Get(), fpPlatform);
    // The match is case-sensitive: it finds accessor messages such as "Get failure." or "creation
    // failure.", but not the upper-case "ASSERT FAILURE: " prefix.
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("failure"))));
}

} // namespace VEXA_FILE_NAMESPACE
