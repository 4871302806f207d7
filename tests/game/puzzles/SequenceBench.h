// The puzzle bench for the puzzles solved by one order of clicks: the
// failure lines a normal session of theirs may write, the name of a sound
// player, and whether the game stands in a scene after a cut scene.
#pragma once

#include "CigarBandBench.h"

#include "Gdi/LButton.h"
#include "Sound/LISoundPlayer.h"
#include "multicursor/QZMultiCursor.h"
#include "state/LState.h"
#include "state/LStateManager.h"

#include <string>
#include <vector>

// Failures beside the lines these screens are known to cause: the
// riverbank's 3-D nodes, never registered for saving, say so as the scene is
// unloaded; text areas do not take a height; a click on a hotspot walks the
// player to it, and a walk asked for while the player walks registers the
// navigation again, which the frame manager refuses.
inline std::vector<std::string> BesideKnownFailures(const std::vector<std::string>& aFailures)
{
    std::vector<std::string> found;
    for (const std::string& line : aFailures)
        if (line.find("RemoveRestorable failure. Not found.") == std::string::npos &&
            line.find("SetHeight not yet implemented.") == std::string::npos &&
            line.find("Add listener failure. Duplicate found.") == std::string::npos)
            found.push_back(line);
    return found;
}

class SequenceBench : public CigarBandBench
{
protected:
    // A game of the second case is under way: cut scenes end in their
    // target scene rather than in the case selection.
    void SetUp() override
    {
        CigarBandBench::SetUp();
        if (HasFatalFailure())
            return;
        LIState* selected = new LIState();
        const float number = 2.0f;
        selected->Set(LString(u"sta_selectedcase"), LIState::TYPE_NUMBER, &number);
        ASSERT_TRUE(LStateManager::Get()->AddState(selected, false, true));
    }

    std::vector<std::string> FailuresBesideKnown() const { return BesideKnownFailures(Failures()); }
    // Uses the riverbank hotspot of that id at the current viewpoint (in the middle of where the
    // data places it) through the radial cursor's use button; whether the
    // screen then stands open on top.
    bool OpenByHotspot(const char* apId, QZScreen* apPuzzle)
    {
        const LVector2 spot = sceneplaces::Middle(apId);
        Click(spot.x, spot.y);
        QZMultiCursor* cursor = QZMultiCursor::Get();
        if (!FramesUntil([cursor] { return cursor->IsOpen() && cursor->GetBlend() >= 1.0f; }, 40.0f))
            return false;
        LButton* use = cursor->GetButton(1);
        if (use == nullptr)
            return false;
        const LVector2 at = use->GetGlobalPosition();
        Click(at.x + 10.0f, at.y + 10.0f);
        return FramesUntil([apPuzzle] { return Top() == apPuzzle && !QZScreenManager::Get()->IsBusy(); });
    }
    static std::string NameOf(LISoundPlayer* apPlayer)
    {
        return apPlayer != nullptr ? Narrow(apPlayer->GetName()) : "<none>";
    }
    // The scene is current and no screen fade runs.
    static bool InScene(const char16_t* apSceneId)
    {
        QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
        return scene != nullptr && scene->GetSceneId() == LString(apSceneId) && !QZScreenManager::Get()->IsBusy();
    }
};
