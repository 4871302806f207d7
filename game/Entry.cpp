/*
 * Carries the program from registration to the leak report. GameMain calls the steps in an order
 * they depend on: the creators come first, then the symbolic roots, then the platform, which
 * drives the QZApp object until its main loop returns. A step that fails is mostly passed over:
 * each later step fetches what it needs through a Get call and tests it for null. Ownership runs
 * through the platform, whose deletion takes the application with it.
 */
#include "Entry.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "QZApp.h"
#include "Render/LDeviceCapabilitiesDX9Creator.h"
#include "Render/LRasterizerDX9Creator.h"
#include "Render/LTextureDX9Creator.h"
#include "Render/LTextureManager.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "container/LString.h"
#include "event/LEventManagerCreator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformPCDX9Creator.h"
#include "stdlib/LTimerWinCreator.h"
#include "time/LGameClockCreator.h"
#include "util/QZCleaner.h"

namespace {

// A creator whose allocation failed is not handed over and counts as failed;
// one the registry refuses is deleted.
bool Register(LIObjectCreator* apCreator)
{
    if (apCreator == nullptr)
        return false;
    // From here on every way out either leaves the creator with the registry or deletes it, so the
    // caller never has to free anything.
    LRegistry* registry = LRegistry::Get();
    if (registry == nullptr) {
        delete apCreator;
        return false;
    }
    if (registry->AddCreator(apCreator))
        return true;
    // A refused creator (a duplicate name) stays ours: free it.
    delete apCreator;
    return false;
}

} // namespace

bool RegisterCreators()
{
    bool registered = Register(LNEW LFileSystemWinCreator());
    // Register stands to the left of && so that it is called even after an earlier failure; with
    // the operands swapped, the first failure would skip every creator after it.
    registered = Register(LNEW LTimerWinCreator()) && registered;
    registered = Register(LNEW LRasterizerCreatorDX9()) && registered;
    registered = Register(LNEW LTextureDX9Creator()) && registered;
    registered = Register(LNEW LDeviceCapabilitiesDX9Creator()) && registered;
    registered = Register(LNEW LMatrixUtilDX9Creator()) && registered;
    registered = Register(LNEW LSoundManagerFMODCreator()) && registered;
    registered = Register(LNEW LMovieManagerBinkCreator()) && registered;
    registered = Register(LNEW LPlatformPCDX9Creator()) && registered;
    registered = Register(LNEW LEventManagerCreator()) && registered;
    registered = Register(LNEW LStateManagerCreator()) && registered;
    registered = Register(LNEW LGameClockCreator()) && registered;
    return registered;
}

void MountDataRoots()
{
    LIFileSystem* fileSystem = LIFileSystem::Get();
    LString directory;
    if (fileSystem != nullptr)
        fileSystem->GetWorkingDirectory(directory);
    // Without a file system the directory is still empty here, and the line is logged all the
    // same.
    LNOTE(LString(u"CURRENT DIR:") + directory);

    if (fileSystem != nullptr) {
        // Native paths use '/'; a missing data folder shows at the first
        // file access, not here.
        fileSystem->Mount(LString(u"//gameroot"), directory);
        // With /game as the working directory, //dataroot stands for /game/data and //textures for
        // /game/data/textures.
        fileSystem->Mount(LString(u"//dataroot"), directory + u"/data");
        const char16_t* const roots[][2] = {
            {u"//textures", u"/data/textures"},     {u"//meshes", u"/data/meshes"},
            {u"//animations", u"/data/animations"}, {u"//interviews", u"/data/interviews"},
            {u"//sounds", u"/data/sounds"},         {u"//scenes", u"/data/scenes"},
            {u"//characters", u"/data/characters"}, {u"//gestures", u"/data/gestures"},
        };
        for (const auto& root : roots)
            fileSystem->Mount(LString(root[0]), directory + root[1]);
    }

    if (LTextureManager* textures = LTextureManager::Get())
        textures->SetRoot(LString(u"//textures"));
}

LPlatformParams GameWindowParams()
{
    LPlatformParams params;
    params.name = LString(u"Test");
    params.width = 800;
    params.height = 600;
    params.bitsPerPixel = 32;
    params.windowed = 0;
    // Only a default: RunPlatform replaces it with the show command the program was started with.
    params.showCommand = 1;
    return params;
}

int RunPlatform(HINSTANCE__* apInstance, int aShowCommand, const char* apCommandLine)
{
    LIPlatform* platform = LIPlatform::Get();
    if (platform == nullptr)
        return 0;

    LPlatformParams params = GameWindowParams();
    params.instance = apInstance;
    params.showCommand = aShowCommand;
    params.commandLine = apCommandLine;
    params.window = nullptr;
    params.presentParameters = nullptr;
    if (!platform->Init(params))
        return 0;

    // The application is fetched after Init has succeeded. Its constructor asks for the mouse,
    // rasterizer and other singletons once and keeps those pointers, so making it earlier would
    // change what it gets.
    platform->SetApp(QZApp::Get());
    // SetExtraCallback is reached through the concrete type, not LIPlatform; another kind of
    // platform simply runs without the callback.
    LPlatformPCDX9* pc = dynamic_cast<LPlatformPCDX9*>(platform);
    if (pc != nullptr)
        pc->SetExtraCallback(&QZApp::TestAddOn);
    if (!platform->Initialize(nullptr))
        return 0;

    // This mark follows the start-up and the second follows the deletions, so the two enclose what
    // was allocated from the main loop to the end of the clean-up.
    const int firstMark = LMemoryManager::GetAllocationSerial();
    platform->Run();

    // The platform (window, device, input, and with it the application)
    // goes before the game singletons, which go before the engine's.
    delete platform;
    // QZScreenManager hands itself to this cleaner when it is made, and its constructor counts on
    // later registrations being deleted first. A singleton that uses another in its destructor
    // should fetch that one before it registers itself.
    if (QZCleaner* cleaner = QZCleaner::Get())
        delete cleaner;
    if (LCleaner* cleaner = LCleaner::Get())
        delete cleaner;

    const int secondMark = LMemoryManager::GetAllocationSerial();
    LMemoryManager::ReportUsage(0);
    LMemoryManager::ReportLeaks(0, firstMark, secondMark);
    return 0;
}

int GameMain(HINSTANCE__* apInstance, const char* apCommandLine, int aShowCommand)
{
    // There is no return here: the start goes on after the assertion, and a missing file system,
    // texture manager or platform is met by the null tests further on.
    if (!RegisterCreators())
        LASSERT_FAILURE(u"");
    // The roots must be mounted before the platform runs, because QZApp::Initialize reads its
    // fonts from under //dataroot.
    MountDataRoots();
    return RunPlatform(apInstance, aShowCommand, apCommandLine);
}
