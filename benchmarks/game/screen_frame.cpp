// The frame as a player gets it: the program runs in process on the sample
// data as it starts (its main loop, its application frame, the device's
// present and pacing), on the display it finds (full screen; headless,
// offscreen, without one). At the still main menu and then standing in the
// scene "case01/riverbank" it reports:
//   - frames a second as played (the presents paced as always);
//   - the frame's parts, each timed on its own in a second run of frames
//     (every part waits for the drawing before it to end): the game's work
//     (input, frame listeners, the clear), the 3-D view (the scene's update
//     and drawing), the 2-D layer, the scaling of 800 x 600 to the window,
//     the present (swap, copy to the display) and the pacing's wait, in
//     milliseconds and as shares of the frame;
// then, beside them, the same menu frame drawn with plain OpenGL in its own
// context on the same window (the same pixels: a full-screen picture, seven
// buttons, the pointer and a full-screen transparent cover, then scaled and
// swapped, unpaced), and, on a display, the headless frames of the same
// program (run again offscreen).
//
//   bench_game_screen_frame [frames]
#include "BenchSupport.h"
#include "GameStart.h"
#include "Entry.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LIDisplayObject.h"
#include "QZScreenManager.h"
#include "d3d9/gl.h"
#include "menu/QZMainMenu.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformWindow.h"
#include "testing.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point aStart)
{
    return std::chrono::duration<double>(Clock::now() - aStart).count();
}

// What one place (the menu or the scene) gave.
struct Figures
{
    double fPlayedFps = 0.0;
    // Seconds a frame, summed over the timed frames.
    double fGame = 0.0, fView = 0.0, fLayer = 0.0, fScaling = 0.0, fSwap = 0.0, fWait = 0.0, fFrame = 0.0;
    int fTimed = 0;
};

Figures gMenu, gScene;
double gPlainFps = 0.0;
bool gFailed = false;
int gFrames = 0;

// The marks of the timed frames: set by the driver (the last frame
// listener) and by the first and last members of the 2-D layer.
bool gTiming = false;
Clock::time_point gViewDone, gLayerDone;

class LayerMark : public LIDisplayObject
{
public:
    explicit LayerMark(bool aFirst) : fFirst(aFirst) { SetId(LString(aFirst ? u"benchlayerstart" : u"benchlayerend")); }
    bool Render(LRenderer*) override
    {
        if (gTiming) {
            compat::testing::FinishDrawing();
            (fFirst ? gViewDone : gLayerDone) = Clock::now();
        }
        return true;
    }

private:
    bool fFirst;
};

// The menu's pixels drawn with plain OpenGL in a context of its own on the
// game's window: frames a second, unpaced.
double PlainMenuFps(int aFrames)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr)
        return 0.0;
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    const int width = 800, height = 600;
    GLuint colour = 0, frame = 0, picture = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    std::vector<unsigned> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = 0xFF000000u | unsigned(y * 255 / height) << 16 | unsigned(x & 0xFF);
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    const char* vertex = "#version 120\nattribute vec2 aPosition;\nattribute vec2 aTexCoord;\nvarying vec2 vTexCoord;\n"
                         "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); vTexCoord = aTexCoord; }\n";
    const char* fragment = "#version 120\nuniform sampler2D uSampler;\nuniform float uAlpha;\nvarying vec2 vTexCoord;\n"
                           "void main() { vec4 t = texture2D(uSampler, vTexCoord); gl_FragColor = vec4(t.rgb, t.a * uAlpha); }\n";
    GLuint program = glCreateProgram();
    for (int i = 0; i < 2; ++i) {
        GLuint shader = glCreateShader(i == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        glShaderSource(shader, 1, i == 0 ? &vertex : &fragment, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aTexCoord");
    glLinkProgram(program);
    glUseProgram(program);
    const GLint alpha = glGetUniformLocation(program, "uAlpha");
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A rectangle of the picture in pixels, top row first.
    auto sprite = [&](float aX, float aY, float aW, float aH, float aAlpha) {
        const float l = aX / width * 2 - 1, r = (aX + aW) / width * 2 - 1;
        const float t = 1 - aY / height * 2, b = 1 - (aY + aH) / height * 2;
        const float positions[8] = {l, t, r, t, l, b, r, b};
        const float coordinates[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
        glUniform1f(alpha, aAlpha);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    };
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
    const float scale = std::min(float(windowWidth) / width, float(windowHeight) / height);
    const int copyWidth = int(width * scale + 0.5f), copyHeight = int(height * scale + 0.5f);
    const int left = (windowWidth - copyWidth) / 2, bottom = (windowHeight - copyHeight) / 2;
    auto draw = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        glClear(GL_COLOR_BUFFER_BIT);
        sprite(0, 0, width, height, 1.0f);
        for (int i = 0; i < 7; ++i)
            sprite(300, 150 + 50 * i, 200, 40, 1.0f);
        sprite(10, 10, 16, 16, 1.0f);
        sprite(0, 0, width, height, 0.0f);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
        glBlitFramebuffer(0, 0, width, height, left, bottom + copyHeight, left + copyWidth, bottom, GL_COLOR_BUFFER_BIT,
            copyWidth == width ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(window);
    };
    for (int i = 0; i < std::min(aFrames, 10); ++i)
        draw();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < aFrames; ++i)
        draw();
    glFinish();
    const double fps = aFrames / Since(start);
    glDeleteProgram(program);
    glDeleteTextures(1, &picture);
    glDeleteFramebuffers(1, &frame);
    glDeleteTextures(1, &colour);
    SDL_GL_MakeCurrent(window, previous);
    SDL_GL_DeleteContext(context);
    return fps;
}

// Steps through the places, called last of the frame listeners on every
// frame: waits for the main menu, lets it settle, counts frames as played,
// times the parts, then leaves for the scene and does the same there.
class Driver : public LFrameListener
{
public:
    void OnFrame() override
    {
        if (gTiming) {
            compat::testing::FinishDrawing();
            Clock::time_point now = Clock::now();
            if (fStep == Step::kParts && fCount > 0) {
                // The frame before this one, from its listeners' end to
                // this listeners' end.
                fpPlace->fView += std::chrono::duration<double>(gViewDone - fListenersDone).count();
                fpPlace->fLayer += std::chrono::duration<double>(gLayerDone - gViewDone).count();
                fpPlace->fFrame += std::chrono::duration<double>(now - fListenersDone).count();
                ++fpPlace->fTimed;
            }
            fListenersDone = now;
        }
        switch (fStep) {
        case Step::kMenu:
            if (QZScreenManager::Get()->GetTopScreen() == QZMainMenu::Get())
                Begin(&gMenu);
            else if (++fCount > 3000)
                Fail("the main menu did not come");
            break;
        case Step::kSettle:
            if (++fCount >= bench::Count(60, 2)) {
                fStep = Step::kPlayed;
                fCount = 0;
                fStart = Clock::now();
            }
            break;
        case Step::kPlayed:
            if (++fCount >= gFrames) {
                fpPlace->fPlayedFps = fCount / Since(fStart);
                fStep = Step::kParts;
                fCount = 0;
                gTiming = true;
                compat::testing::TimePresentParts(true);
            }
            break;
        case Step::kParts:
            if (fCount == 0)
                compat::testing::TakePresentParts();
            if (++fCount > gFrames) {
                gTiming = false;
                compat::testing::TimePresentParts(false);
                const compat::testing::PresentParts parts = compat::testing::TakePresentParts();
                fpPlace->fScaling = parts.fScaling;
                fpPlace->fSwap = parts.fSwap;
                fpPlace->fWait = parts.fWait;
                fpPlace->fGame = fpPlace->fFrame - fpPlace->fView - fpPlace->fLayer - parts.fScaling - parts.fSwap
                    - parts.fWait;
                Next();
            }
            break;
        case Step::kDone:
            break;
        }
    }

private:
    enum class Step { kMenu, kSettle, kPlayed, kParts, kDone };

    void Begin(Figures* apPlace)
    {
        fpPlace = apPlace;
        fStep = Step::kSettle;
        fCount = 0;
    }
    void Next()
    {
        if (fpPlace == &gMenu) {
            // As a loaded game enters its scene: the screens go, the scene comes.
            QZScreenManager::Get()->Clear();
            QZSceneManager* scenes = QZSceneManager::Get();
            if (scenes->LoadScene(LString(u"case01/riverbank"), true, true) == 0 || scenes->GetCurrentScene() == nullptr) {
                Fail("the scene did not load");
                return;
            }
            Begin(&gScene);
            return;
        }
        gPlainFps = PlainMenuFps(gFrames);
        Close();
    }
    void Fail(const char* apWhy)
    {
        std::fprintf(stderr, "%s\n", apWhy);
        gFailed = true;
        Close();
    }
    void Close()
    {
        fStep = Step::kDone;
        auto* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
        compat::testing::RequestClose(platform->GetWindow()->GetHandle());
    }

    Step fStep = Step::kMenu;
    int fCount = 0;
    Figures* fpPlace = nullptr;
    Clock::time_point fStart, fListenersDone;
};

// Adds the marks of the 2-D layer once the display manager is there.
class AddMarks : public LFrameListener
{
public:
    void OnFrame() override
    {
        if (fAdded)
            return;
        fAdded = true;
        for (bool first : {true, false}) {
            LayerMark* mark = new LayerMark(first);
            mark->SetRelativeZ(first ? -1.0e7f : 1.0e7f);
            LDisplayManager::Get()->AddMember(mark);
        }
    }
    bool fAdded = false;
};

void PrintPlace(const char* apWhere, const Figures& aPlace)
{
    const double n = aPlace.fTimed > 0 ? aPlace.fTimed : 1;
    const double frame = aPlace.fFrame / n;
    auto part = [&](const char* apName, double aSum) {
        std::printf("    %-34s %7.2f ms  %5.1f %%\n", apName, aSum / n * 1000.0, frame > 0 ? aSum / n / frame * 100.0 : 0.0);
    };
    std::printf("%s: %.1f frames a second as played; the parts of a frame timed alone (%.2f ms, %.1f a second):\n",
        apWhere, aPlace.fPlayedFps, frame * 1000.0, frame > 0 ? 1.0 / frame : 0.0);
    part("game (input, listeners, the clear)", aPlace.fGame);
    part("3-D view (update and drawing)", aPlace.fView);
    part("2-D layer", aPlace.fLayer);
    part("scaling to the window", aPlace.fScaling);
    part("present (swap, copy to the display)", aPlace.fSwap);
    part("pacing's wait", aPlace.fWait);
}

int RunOnce()
{
    const std::string folder = bench::MakeRunFolder(/*aCopyMeshes=*/true, /*aMovies=*/false);
    if (folder.empty() || chdir(folder.c_str()) != 0)
        return 2;
    Driver driver;
    AddMarks marks;
    LFrameManager::Get()->AddListener(&marks, -1.0e9f);
    LFrameManager::Get()->AddListener(&driver, 1.0e9f);
    GameMain(nullptr, "", 1);
    std::filesystem::remove_all(folder);
    if (gFailed || gScene.fTimed == 0)
        return 3;
    const char* driverName = std::getenv("SDL_VIDEODRIVER");
    const bool headless = driverName != nullptr && std::string(driverName) == "offscreen";
    std::printf("%s, %d frames a place\n", headless ? "headless (offscreen)" : "on the display, full screen", gFrames);
    PrintPlace("main menu", gMenu);
    PrintPlace("scene case01/riverbank", gScene);
    std::printf("plain OpenGL, the menu's pixels scaled and swapped, unpaced: %.1f frames a second (%.2f ms)\n",
        gPlainFps, gPlainFps > 0 ? 1000.0 / gPlainFps : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    gFrames = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : bench::Count(300, 3);
    const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!display || (std::getenv("SDL_VIDEODRIVER") != nullptr && std::string(std::getenv("SDL_VIDEODRIVER")) == "offscreen")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return RunOnce();
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The headless frames first, in a process of their own.
    std::fflush(stdout);
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen \"") + argv[0] + "\" " + std::to_string(gFrames);
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "the headless run failed\n");
        return 1;
    }
    return RunOnce();
}
