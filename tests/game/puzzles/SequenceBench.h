// The puzzle bench for the puzzles solved by one order of clicks: the
// failure lines a normal session of theirs may write, the name of a sound
// player, and whether the game stands in a scene after a cut scene.
#pragma once

#include "CigarBandBench.h"

#include "Sound/LISoundPlayer.h"
#include "state/LState.h"
#include "state/LStateManager.h"

#include <string>
#include <vector>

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

    // Failures beside the lines these screens are known to cause: the
    // riverbank's 3-D nodes, never registered for saving, say so as the
    // scene is unloaded; text areas do not take a height.
    std::vector<std::string> FailuresBesideKnown() const
    {
        std::vector<std::string> found;
        for (const std::string& line : Failures())
            if (line.find("RemoveRestorable failure. Not found.") == std::string::npos &&
                line.find("SetHeight not yet implemented.") == std::string::npos)
                found.push_back(line);
        return found;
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
