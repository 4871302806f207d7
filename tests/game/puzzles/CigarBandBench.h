// The puzzle bench with the cigar band puzzle at hand, the first puzzle
// screen and the one through which the shared life cycle is tested: its
// bands, the subtitle bar's text, the sample's colours, and a counter of the
// scene's screen calls (the scene stands on the stack behind a screen that
// counts and forwards them).
#pragma once

#include "PuzzleBench.h"
#include "TestText.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LTextArea.h"
#include "event/LEventManager.h"
#include "puzzles/cigarband/QZCigarBandPiece.h"
#include "puzzles/cigarband/QZCigarBandPuzzle.h"
#include "scene/QZScene.h"
#include "ui/QZSubtitle.h"

#include <string>

// Colours and places of the sample's cigar band data.
constexpr uint32_t kBackground = 0x2A553C;
constexpr uint32_t kPiece3 = 0xE0C020;
constexpr uint32_t kPiece6 = 0xF08020;
constexpr uint32_t kPiece7 = 0x909090;
constexpr float kBackX = 760.0f;
constexpr float kBackY = 40.0f;
constexpr const char16_t* kCigarState = u"sta_cigarbandpuzzle_active";

// Forwards the screen calls to the scene and counts them.
class CountingScene : public QZScreen
{
public:
    explicit CountingScene(QZScene* apScene) : fpScene(apScene) {}
    void Deactivate() override { fpScene->Deactivate(); }
    void Exit() override
    {
        ++exits;
        fpScene->Exit();
    }
    void Enter() override
    {
        ++enters;
        fpScene->Enter();
    }
    int enters = 0;
    int exits = 0;

private:
    QZScene* fpScene;
};

// A screen of no content, to cover the puzzle or run a fade.
class EmptyScreen : public QZScreen
{
public:
    void Deactivate() override {}
    void Exit() override { ++exits; }
    void Enter() override { ++enters; }
    int enters = 0;
    int exits = 0;
};

class CigarBandBench : public PuzzleBench
{
protected:
    void SetUp() override
    {
        PuzzleBench::SetUp();
        if (HasFatalFailure())
            return;
        QZScreenManager* screens = QZScreenManager::Get();
        fpScene = new CountingScene(QZSceneManager::Get()->GetCurrentScene());
        screens->RemoveScreen(QZSceneManager::Get()->GetCurrentScene());
        screens->PushScreen(fpScene);
        // The counter is the screen shown from here on; it counts afresh.
        screens->ShowTop();
        fpScene->enters = 0;
        fpScene->exits = 0;
    }
    void TearDown() override
    {
        if (QZScreenManager* screens = QZScreenManager::GetExisting())
            screens->RemoveScreen(fpScene);
        PuzzleBench::TearDown();
        delete fpScene;
    }

    static QZCigarBandPuzzle* Puzzle() { return QZCigarBandPuzzle::Get(); }
    static QZCigarBandPiece* Band(const char16_t* apId)
    {
        LDisplayGroup* root = Puzzle()->GetRoot();
        return root != nullptr ? dynamic_cast<QZCigarBandPiece*>(root->GetMember(LString(apId))) : nullptr;
    }
    static std::string BarText()
    {
        auto* text = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.subtitle")));
        return text != nullptr ? Narrow(text->GetText()) : "<none>";
    }
    // Opens the puzzle at the skill, optionally with its first-open line
    // already played in this game.
    void OpenAt(int aSkill, bool aLinePlayedBefore = true)
    {
        QZOptions::Get()->SetSkill(aSkill);
        const LString event(u"evt_cigarbandpuzzle_initvo");
        if (aLinePlayedBefore && !LEventManager::Get()->IsEventSet(event))
            LEventManager::Get()->AddEvent(event, 0, false);
        Open(kCigarState);
    }

    CountingScene* fpScene = nullptr;
};
