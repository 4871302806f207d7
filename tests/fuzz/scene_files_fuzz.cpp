// A scene's files: the input is a bundle (see GameFuzzSupport.h) whose
// sections named by a plain file name ("scene.txt", "cameras.txt",
// "evidence.txt", "animations.txt", "sounds.txt", "audio.txt",
// "lights_low.txt", the hotspot and close-up files the scene names, ...)
// make up the scene "fuzz", and whose sections "movies/cutscenes.txt" and
// "movies/cutscenes_subtitles.txt" replace the cut-scene tables. The scene
// is loaded and entered, every viewpoint its description names is set,
// frames run, and every cut scene of the table is triggered and played to
// its end on the manual clock. tools/fuzz.sh makes the seeds from the
// sample's scene folders.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "container/LPropertyList.h"
#include "container/LString.h"
#include "event/LEventManager.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "ui/QZCutScenePlayer.h"

#include <string>

namespace {

std::string Accept(const std::string& aName)
{
    if (aName == "movies/cutscenes.txt" || aName == "movies/cutscenes_subtitles.txt")
        return aName;
    if (aName.empty() || aName.size() > 40 || aName[0] == '.')
        return std::string();
    for (char c : aName) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '.' || c == '-';
        if (!plain)
            return std::string();
    }
    return "scenes/fuzz/" + aName;
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    fuzzgame::WriteBundle(fuzz::Text(apData, aSize), &Accept);

    QZSceneManager* scenes = QZSceneManager::Get();
    if (scenes->LoadScene(LString(u"fuzz"), true, true) == 1) {
        QZScene* scene = scenes->GetCurrentScene();
        scene->Enter();
        fuzzgame::Frames(1);
        // Every viewpoint the description names, as a player's exits would.
        LPropertyList description;
        description.LoadFromFile(LString(u"//scenes/fuzz/scene.txt"), true);
        LPropertyList* viewpoints = description.GetList(LString(u"viewpoints"));
        for (int i = 0; viewpoints != nullptr && i < viewpoints->GetCount() && i < 4; ++i) {
            if (scenes->GetCurrentScene() != scene)
                break;
            scene->SetViewpoint(viewpoints->GetKey(i));
            fuzzgame::Frames(1);
        }
    }

    // Every cut scene of the table that an event starts, each played out.
    QZCutScenePlayer* cutScenes = QZCutScenePlayer::Get();
    if (cutScenes != nullptr)
        cutScenes->LoadTables();
    LPropertyList table;
    table.LoadFromFile(LString(u"//dataroot/movies/cutscenes.txt"), true);
    for (int i = 0, played = 0; i < table.GetCount() && played < 4; ++i) {
        LPropertyList* entry = table.GetListAt(i);
        bool found = false;
        const LString event = entry != nullptr ? entry->GetString(LString(u"triggerevent"), &found) : LString();
        if (!found)
            continue;
        ++played;
        LEventManager::Get()->AddEvent(event, 0, true);
        for (int frame = 0; frame < 100 && cutScenes != nullptr && cutScenes->GetPlaying().GetLength() > 0; ++frame)
            fuzzgame::Frames(1);
        fuzzgame::Frames(1);
    }
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, fuzzgame::SetUp)
