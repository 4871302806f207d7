/*
 * Runs the game on a manual clock for fuzz targets, inside a private copy of the sample data.
 * SetUp builds that copy, mounts it and starts the platform once per process, after fuzz::SetUp
 * has entered the temporary folder and registered the engine's basic creators. WriteBundle then
 * lays one input's files over the copy, Frames and Tick move the game forward, and Reset empties
 * its managers. The set of replaced paths outlives each input, so the next WriteBundle can undo
 * the last one.
 */
#include "GameFuzzSupport.h"

#include "Entry.h"

#include "FuzzSupport.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LDeviceCapabilitiesDX9Creator.h"
#include "Render/LIRasterizer.h"
#include "Render/LNodeManager.h"
#include "Render/LRasterizerDX9Creator.h"
#include "Render/LTextureDX9Creator.h"
#include "Render/LTextureManager.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "QZScreenManager.h"
#include "container/LString.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "object/LRegistry.h"
#include "object/LRestoreManager.h"
#include "scene/QZSceneManager.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformPCDX9Creator.h"
#include "testing.h"
#include "time/LGameClock.h"

#include <cstdio>
#include <system_error>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Paths under data/ that an earlier input replaced.
std::set<std::string>& Written()
{
    static std::set<std::string> sWritten;
    return sWritten;
}

} // namespace

namespace fuzzgame {

void SetUp()
{
    // These creators add to the ones fuzz::SetUp registered and must be in place before the
    // platform's Init below.
    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(LNEW LRasterizerCreatorDX9());
    registry->AddCreator(LNEW LTextureDX9Creator());
    registry->AddCreator(LNEW LDeviceCapabilitiesDX9Creator());
    registry->AddCreator(LNEW LMatrixUtilDX9Creator());
    registry->AddCreator(LNEW LSoundManagerFMODCreator());
    registry->AddCreator(LNEW LMovieManagerBinkCreator());
    registry->AddCreator(LNEW LPlatformPCDX9Creator());
    LRestoreManager* restore = LRestoreManager::Get();
    restore->AddRestorable(LEventManager::Get());
    restore->AddRestorable(LStateManager::Get());
    restore->AddRestorable(LGameClock::Get());
    compat::testing::SetManualTime(0);
    compat::testing::RunMixerOnManualClock(true);
    // No pixel is ever read: the software renderer is spared the pictures.
    compat::testing::DrawFrames(false);

    // The sample's 5 MB are copied whole: the game writes shadow caches,
    // options and saves beside the files it reads.
    const fs::path sample = VEXA_DATA_DIR;
    // Relative paths such as this one resolve inside the temporary folder that fuzz::SetUp made
    // current.
    fs::create_directories("data");
    for (const auto& entry : fs::directory_iterator(sample)) {
        const std::string name = entry.path().filename().string();
        // The sample's own "game" entry is left out, and an empty folder takes its place below.
        if (name != "game")
            fs::copy(entry.path(), "data/" + name, fs::copy_options::recursive);
    }
    fs::create_directories("data/game");

    LIFileSystem* files = LIFileSystem::Get();
    const std::string here = fs::current_path().string();
    // Each mount ties a virtual root to an absolute folder: //textures, for one, leads to
    // data/textures in the copy. The font paths below rely on //dataroot.
    files->Mount(LString(u"//gameroot"), LString(here.c_str()));
    files->Mount(LString(u"//dataroot"), LString((here + "/data").c_str()));
    for (const char* root :
         {"textures", "meshes", "animations", "interviews", "sounds", "scenes", "characters", "gestures"})
        files->Mount(LString((std::string("//") + root).c_str()), LString((here + "/data/" + root).c_str()));
    LTextureManager::Get()->SetRoot(LString(u"//textures"));

    LPlatformPCDX9* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
    LPlatformParams params = GameWindowParams();
    // The cast gives null for a missing platform or one of another type. Either way no target
    // could run, so the process stops.
    if (platform == nullptr || !platform->Init(params)) {
        std::fprintf(stderr, "game fuzz set-up: no graphics device\n");
        std::abort();
    }
    LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                     LString(u"//dataroot/textures/fonts/"));
    // The action cursor lives in the display tree for the whole run; its
    // buttons compute their hit areas at the first closes.
    if (QZMultiCursor* cursor = QZMultiCursor::Get()) {
        for (int i = 0; i < 3; ++i)
            cursor->Close(false);
    }
}

// Runs the step once on empty input during set-up, so that what it does only the first time is not
// charged to an input. The step must accept a null pointer with size 0.
void SetUpAndRunEmpty(void (*aStep)(const std::uint8_t*, std::size_t))
{
    SetUp();
    aStep(nullptr, 0);
}

namespace {

// Copies a sample file back. The copy may be cut short by the signal of
// libFuzzer's input timer (SIGALRM, every few seconds): it is started again.
void CopySample(const fs::path& aFrom, const fs::path& aTo)
{
    for (;;) {
        std::error_code error;
        // Overwriting lets a new attempt replace the partial file an interrupted one left. The
        // error_code form reports the interruption instead of throwing; any other error ends the
        // process.
        fs::copy_file(aFrom, aTo, fs::copy_options::overwrite_existing, error);
        if (!error)
            return;
        if (error != std::errc::interrupted) {
            std::fprintf(stderr, "game fuzz: cannot copy %s: %s\n", aFrom.c_str(), error.message().c_str());
            std::abort();
        }
    }
}

} // namespace

// A bundle is a run of sections, each a '\f', a name, a '\n' and the content up to the next '\f'.
// Text before the first '\f' is ignored. aAccept turns the name into a path under data/, or an
// empty string to skip the section.
void WriteBundle(const std::string& aBundle, std::string (*aAccept)(const std::string& aPath))
{
    const fs::path sample = VEXA_DATA_DIR;
    // Undoes the previous bundle first, so that no input sees another's files. A path the sample
    // does not have is only removed.
    for (const std::string& path : Written()) {
        fs::remove("data/" + path);
        if (fs::exists(sample / path))
            CopySample(sample / path, "data/" + path);
    }
    Written().clear();
    std::size_t at = aBundle.find('\f');
    while (at != std::string::npos) {
        const std::size_t nameEnd = aBundle.find('\n', at + 1);
        // A last section without a line break has no content and ends the bundle. A '\f' ahead of
        // the line break counts as part of the name.
        if (nameEnd == std::string::npos)
            break;
        const std::size_t next = aBundle.find('\f', nameEnd + 1);
        const std::string path = aAccept(aBundle.substr(at + 1, nameEnd - at - 1));
        // The first section for a path wins; later ones with the same path are skipped.
        if (!path.empty() && Written().count(path) == 0) {
            const std::size_t end = next == std::string::npos ? aBundle.size() : next;
            fs::create_directories(fs::path("data/" + path).parent_path());
            fs::remove("data/" + path);
            // Noted before the write, so the sample's file comes back next time even if the write
            // fails.
            Written().insert(path);
            // In "\fa\nhi" the line break is at 2 and the end at 5, so the content is 5 - 2 - 1 =
            // 2 bytes.
            fuzz::WriteFile(("data/" + path).c_str(), reinterpret_cast<const std::uint8_t*>(aBundle.data() + nameEnd + 1),
                            end - nameEnd - 1);
        }
        at = next;
    }
}

// Builds one section for WriteBundle. A '\f' in the text would start another section, so it
// becomes a space: "x\fy" is stored as "x y". The path is used as given and must hold no line
// break, which would end the name early.
std::string Section(const char* apPath, std::string aText)
{
    for (char& c : aText)
        if (c == '\f')
            c = ' ';
    return std::string("\f") + apPath + "\n" + aText;
}

void Frames(int aCount)
{
    for (int i = 0; i < aCount; ++i) {
        // Time moves before the listeners are told, so they see the new frame's time. Frames(3)
        // covers 150 ms.
        compat::testing::AdvanceManualTime(50);
        if (LIRasterizer* rasterizer = LIRasterizer::Get())
            rasterizer->Clear();
        LFrameManager::Get()->NotifyListeners();
        if (QZSceneManager* scenes = QZSceneManager::Get()) {
            scenes->Update();
            scenes->Render();
        }
        LNodeManager::Get()->Render();
        LDisplayManager::Get()->Render();
    }
}

// Makes a single step of any length and draws nothing: Tick(200) notifies the listeners once,
// where Frames(4) covers the same time in four rounds.
void Tick(int aMilliseconds)
{
    compat::testing::AdvanceManualTime(aMilliseconds);
    LFrameManager::Get()->NotifyListeners();
}

void Reset()
{
    if (QZScreenManager* screens = QZScreenManager::Get())
        screens->Clear();
    if (QZSceneManager* scenes = QZSceneManager::Get())
        scenes->UnloadScene();
    // Events and states go after the screens and the scene, so whatever the clearing of those adds
    // is removed as well. Files are not restored here but at the next WriteBundle.
    LEventManager::Get()->RemoveAllEvents();
    LStateManager::Get()->RemoveAllStates();
    LGameClock::Get()->Clear();
}

} // namespace fuzzgame
