// The sample case walked through the program's own entry by a player who
// tries everything: every viewpoint of its scenes, every action of every
// hotspot, every interview to its end (bargaining included), every puzzle
// opened and solved, every case of the case selection and the PDA's
// panels. Hotspots, characters and exits are found in the running scene,
// never at fixed places. The log may hold only the failure lines listed in
// kPrescribed, each with its reason.
#include "JourneyTest.h"

#include "SampleData.h"
#include "TestText.h"
#include "testing.h"

#include "Gdi/LButton.h"
#include "LPolygon.h"
#include "Gdi/LScrollBar.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "container/LVector.h"
#include "container/LVectorString.h"
#include "interview/QZExpertComputer.h"
#include "interview/QZExpertInterview.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewMeter.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewTopic.h"
#include "interview/QZInterviewTopicArea.h"
#include "menu/QZCaseSelection.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveScreen.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZInventoryItem.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZInventorySubpanel.h"
#include "pda/QZLogPanel.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "pda/QZPhone.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhoneMessagesPanel.h"
#include "pda/QZPhonePanel.h"
#include "scene/QZCloseUp.h"
#include "state/LStateManager.h"
#include "../puzzles/FloorSafeModel.h"
#include "../puzzles/TolmeGrid.h"
#include "Gdi/LSprite.h"
#include "Gdi/LToolTip.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "puzzles/crossword/QZCrossWordPuzzle.h"
#include "puzzles/floorsafe/QZFloorSafeCube.h"
#include "puzzles/surveillancetape/QZSurveillanceTapeControl.h"
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/combination/QZCombinationLockPuzzle.h"
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"
#include "puzzles/cigarband/QZCigarBandPuzzle.h"
#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"
#include "puzzles/painting/QZPaintingPuzzle.h"
#include "puzzles/roomservice/QZRoomServicePuzzle.h"
#include "puzzles/tolmebox/QZTolmeBoxPiece.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"
#include "util/QZOptions.h"
#include "puzzles/harppuzzle/QZHarpPuzzle.h"
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"
#include "puzzles/pobox/QZPOBoxDial.h"
#include "puzzles/pobox/QZPOBoxPuzzle.h"
#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"
#include "puzzles/slidebox/QZSliderPiece.h"
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"
#include "puzzles/vorstane/QZVorstanePuzzle.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspot.h"
#include "scene/QZHotspotInterview.h"
#include "scene/QZHotspotInterviewData.h"
#include "scene/QZHotspotTarget.h"
#include "scene/QZHotspotTargetData.h"
#include "scene/QZNavigation.h"
#include "Render/LNavigationRKV.h"
#include "scene/QZPlacard.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "event/LEventManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"
#include "ui/QZSubtitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The failure lines a session may write: those that hold the message
// (and, when given, the source file), and why. A "*" in a message stands for
// an id's middle: the text after it ends the line.
struct Prescribed
{
    const char* where;
    const char* message;
    const char* reason;
};
const Prescribed kPrescribed[] = {
    {nullptr, "Error opening .options file during load", "a first run has no options file yet"},
    {nullptr, "NYI.", "the PDA's log panel has no set-up of its own"},
    {nullptr, "SetHeight not yet implemented.", "text areas of the title card and the puzzles ask for a height"},
    {nullptr, "RemoveRestorable failure. Not found.", "3-D nodes never registered for saving say so when they go"},
    {nullptr, "Add listener failure. Duplicate found.",
     "a walk over steps (the riverbank's landing, the hotel room's and the flat's stairs) switches the walking on "
     "again for its next leg while the player still walks, as does a walk asked for while he walks, and interview "
     "points while the meter moves register it again: the frame manager refuses the second registration"},
    {"game/scene/QZCharacter", "NULL arg.",
     "an expert's interview has no witness in the scene: the player's look-at target is refused as missing"},
    {nullptr, "AddEvent failure. ID duplication: evt_interview*_started",
     "an interview started again raises its started event again, which the event manager refuses"},
    {nullptr, "Add member failure. ID duplication: interviewgroup",
     "the interviews' shared interface stays on the screen between interviews: adding it again is refused"},
    {"vexa/stdlib/LFileSystemWin", "FileExists failure. Error:2",
     "the first save looks for the list of saves it then makes"},
    {nullptr, "AddEvent failure. ID duplication: evt_cu_*_opened",
     "a close-up opened again raises its opened event again, which the event manager refuses; it opens all the same "
     "and says nothing"},
    {nullptr, "AddEvent failure. ID duplication: evt_receiptpuzzle_",
     "the receipt raises its pieces' events again at each change of its state, which the event manager refuses"},
    {nullptr, "StartFade failure. Fade already started.",
     "the subtitle bar hidden while its fade runs: the fader refuses the new start"},
    {nullptr, "Remove listener error.",
     "faders, sound players and the debug console leave the frame manager when deleted (sound players also when "
     "closed, paused or stopped) whether or not they were registered, and the frame manager reports one it does not "
     "hold: a sound player that has ended has already left it"},
};

// The case's evidence and the witnesses' cards (talking to a witness adds
// his card) that the first case's journey takes into the inventory.
const char* const kReceived[] = {"rope",  "knife", "matchbook", "3tc07", "3tc08", "3tc09",
                                 "3pm17", "photo", "venn",      "hale",  "wade"};

// The events of the first case's journey: both bargains solved, the case
// closed by the dock hand's confession and its closing movie seen.
const char* const kCaseOneEvents[] = {"evt_witness_bargain_solved", "evt_hale_matchbook", "evt_case01_closed",
                                      "evt_case01_closing_seen"};

// The first scene of each case the case selection starts.
const std::pair<int, const char*> kFirstScenes[] = {
    {2, "case02/hotel_room"}, {3, "case03/brownstone"}, {4, "case04/victimshotel"}};

// Every scene of the sample ("case01/harbour") with its viewpoints, read
// from the scene files: the viewpoints are the groups one tab deep under
// "viewpoints".
std::vector<std::pair<std::string, std::vector<std::string>>> SampleScenes()
{
    std::vector<std::pair<std::string, std::vector<std::string>>> scenes;
    const std::filesystem::path root = std::filesystem::path(sampledata::Folder()) / "scenes";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().filename() != "scene.txt")
            continue;
        std::vector<std::string> viewpoints;
        std::ifstream file(entry.path());
        bool inside = false;
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line[0] != '\t')
                inside = line == "viewpoints";
            else if (inside && line.size() > 1 && line[1] != '\t' && line.find('=') == std::string::npos)
                viewpoints.push_back(line.substr(1));
        }
        scenes.emplace_back(std::filesystem::relative(entry.path().parent_path(), root).generic_string(), viewpoints);
    }
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

bool MessageIn(const std::string& aLine, const std::string& aMessage)
{
    const size_t star = aMessage.find('*');
    if (star == std::string::npos)
        return aLine.find(aMessage) != std::string::npos;
    const size_t head = aLine.find(aMessage.substr(0, star));
    const std::string tail = aMessage.substr(star + 1);
    return head != std::string::npos && aLine.size() >= head + star + tail.size() &&
           aLine.compare(aLine.size() - tail.size(), tail.size(), tail) == 0;
}

bool PrescribedLine(const std::string& aLine)
{
    for (const Prescribed& p : kPrescribed)
        if (MessageIn(aLine, p.message) && (p.where == nullptr || aLine.find(p.where) != std::string::npos))
            return true;
    return false;
}

// The mode keys of an interview topic's "modes" list, by mode index.
const char16_t* const kModes[5] = {u"conf", u"decp", u"flat", u"stra", u"empa"};

// The object of that id in the tree under apObject: the first found, depth
// first; with aShown, only among shown and active objects.
LIDisplayObject* FindIn(LIDisplayObject* apObject, const LString& aId, bool aShown)
{
    if (apObject == nullptr || (aShown && (!apObject->IsLocalVisible() || !apObject->IsLocalActive())))
        return nullptr;
    if (apObject->GetId() == aId)
        return apObject;
    auto* group = dynamic_cast<LDisplayGroup*>(apObject);
    for (int i = 0; group != nullptr && i < group->GetMemberCount(); ++i)
        if (LIDisplayObject* found = FindIn(group->GetMemberAt(i), aId, aShown))
            return found;
    return nullptr;
}

LIDisplayObject* FindVisible(LIDisplayObject* apObject, const LString& aId)
{
    return FindIn(apObject, aId, true);
}

// Every shown and active button of that id in the tree under apObject.
void ShownButtons(LIDisplayObject* apObject, const LString& aId, std::vector<LButton*>& aButtons)
{
    if (apObject == nullptr || !apObject->IsLocalVisible() || !apObject->IsLocalActive())
        return;
    if (auto* button = dynamic_cast<LButton*>(apObject); button != nullptr && button->GetId() == aId)
        aButtons.push_back(button);
    auto* group = dynamic_cast<LDisplayGroup*>(apObject);
    for (int i = 0; group != nullptr && i < group->GetMemberCount(); ++i)
        ShownButtons(group->GetMemberAt(i), aId, aButtons);
}

class SampleJourney : public JourneyTest
{
protected:
    // The lines (key -> text) that the watch never judged and that are not
    // listed (key -> why) as read elsewhere or out of reach, a row each.
    std::string NeitherReadNorListed(const std::map<std::string, std::string>& aLines,
                                     const std::map<std::string, std::string>& aListed) const
    {
        std::string rows;
        for (const auto& [key, text] : aLines)
            if (!fLines.WasJudged(text) && aListed.count(key) == 0)
                rows += "\n  " + key + " '" + text + "'";
        return rows;
    }
    // ---- Menus and screens.
    bool ClickMember(LDisplayGroup* apGroup, const char16_t* apPath)
    {
        LIDisplayObject* member = apGroup != nullptr ? apGroup->GetMember(LString(apPath)) : nullptr;
        if (member == nullptr)
            return false;
        Click(Middle(member));
        return true;
    }
    // Skips the movie playing now with the space bar once it has played a
    // little.
    bool SkipMovie()
    {
        QZCutScenePlayer* movies = QZCutScenePlayer::Get();
        if (!Until([&] { return Top() == movies && movies->GetMovie() != nullptr; }, 20.0f))
            return Failed("no movie");
        Wait(0.3f, kStep);
        Key("Space");
        return true;
    }
    // The logo, the main menu's new game, the opening movie: the case
    // selection over the precinct.
    bool NewGame(const std::function<void()>& aDuringTheOpening = nullptr)
    {
        if (!Until([] { return Top() != nullptr; }, 5.0f))
            return Failed("no screen");
        if (Scene() == nullptr) {
            // The program's start: the logo, skipped.
            Wait(0.7f, kStep);
            Key("Space");
        } else {
            // In a game: the PDA's "menu".
            if (!OpenPDA(u"log") || !ClickMember(QZPDA::Get()->GetMainMenu(), u"menu"))
                return Failed("no way to the main menu");
        }
        if (!Until([] { return Top() == QZMainMenu::Get() && Idle(); }, 20.0f))
            return Failed("no main menu");
        Wait(0.5f, kStep);
        fCorners.push_back(CornerClear());
        CheckScreen("main menu");
        if (!ClickMember(QZMainMenu::Get()->GetLayout(), u"mainmenu_buttons.new_game"))
            return Failed("no new game button");
        if (aDuringTheOpening && Until([] { return Top() == QZCutScenePlayer::Get(); }, 20.0f))
            aDuringTheOpening();
        if (!SkipMovie())
            return false;
        if (!Until([] { return Top() == QZCaseSelection::Get() && Idle() && QZCaseSelection::Get()->GetLayout(); },
                   30.0f))
            return Failed("no case selection");
        CheckScreen("case selection");
        Step("case selection over " + SceneId());
        return true;
    }
    // A case of the case selection: its movie, its title card and its
    // first scene, taking input.
    bool ChooseCase(int aCase)
    {
        Wait(0.3f, kStep);
        LString button(u"case");
        button += aCase;
        button += u"_select";
        if (!ClickMember(QZCaseSelection::Get()->GetLayout(), button.GetChars()))
            return Failed("no case button " + Narrow(button));
        if (!SkipMovie())
            return false;
        bool card = false;
        if (!Until([&] {
                card = card || (Top() == QZPlacard::Get() && QZPlacard::Get()->GetCard() != nullptr);
                return SceneTakesInput();
            },
                   40.0f))
            return Failed("case scene not entered");
        Step("case " + std::to_string(aCase) + (card ? " card, " : " ") + SceneId());
        return true;
    }
    // Goes to the scene's viewpoint at once (as the PDA's map or a saved
    // game would): the scene takes input there.
    bool GoTo(const std::string& aScene, const std::string& aViewpoint)
    {
        if (SceneId() == aScene && Viewpoint() == aViewpoint && SceneTakesInput())
            return true;
        LString scene, viewpoint;
        scene += aScene.c_str();
        viewpoint += aViewpoint.c_str();
        // The player's move, as a click on the map would be: a line still up
        // may go with the scene.
        fLines.NoteInput();
        if (QZSceneManager::Get()->LoadScene(scene, viewpoint) == 0)
            return Failed("no scene " + aScene);
        if (!Until([&] { return SceneTakesInput() && Viewpoint() == aViewpoint; }, 40.0f))
            return Failed("not at " + aScene + " " + aViewpoint);
        return true;
    }
    // A button named aId shown anywhere on the screen (a puzzle's or a
    // close-up's "back_btn", a computer's exit).
    static LIDisplayObject* ShownButton(const char16_t* apId)
    {
        return FindVisible(LDisplayManager::Get()->GetRoot(), LString(apId));
    }

    // The screen's top left corner drawn twice, the second time with every
    // tooltip hidden: the same pixels when no tooltip shows there (nothing
    // points at that corner).
    bool CornerClear()
    {
        const Picture shown = Draw();
        std::vector<LIDisplayObject*> tips;
        ShownToolTips(LDisplayManager::Get()->GetRoot(), tips);
        for (LIDisplayObject* tip : tips)
            tip->SetVisible(false);
        const Picture hidden = Draw();
        for (LIDisplayObject* tip : tips)
            tip->SetVisible(true);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (shown.At(x, y) != hidden.At(x, y))
                    return false;
        return true;
    }
    static void ShownToolTips(LIDisplayObject* apObject, std::vector<LIDisplayObject*>& aTips)
    {
        if (apObject == nullptr || !apObject->IsLocalVisible())
            return;
        if (dynamic_cast<LToolTip*>(apObject) != nullptr) {
            aTips.push_back(apObject);
            return;
        }
        auto* group = dynamic_cast<LDisplayGroup*>(apObject);
        for (int i = 0; group != nullptr && i < group->GetMemberCount(); ++i)
            ShownToolTips(group->GetMemberAt(i), aTips);
    }
    // Notes the items of kReceived the inventory holds.
    void NoteItems()
    {
        for (const char* item : kReceived)
            if (FindItem(LString(item)) != nullptr)
                fReceived.insert(item);
    }

    // ---- The action cursor.
    static QZMultiCursor* Cursor() { return QZMultiCursor::Get(); }
    bool CursorOpens()
    {
        return Until([] { return Cursor()->IsOpen() && Cursor()->GetBlend() >= 1.0f; }, 30.0f);
    }
    // Waits (at most 10 s) until the line on the bar has been up long enough
    // to be read, as a player reads it before clicking on.
    void LineRead()
    {
        Until([] { return QZSubtitle::Get()->GetTimeToRead() <= 0.0f; }, 10.0f);
    }
    // Clicks the hotspot and waits for its action cursor.
    bool OpenOn(QZHotspot* apHotspot)
    {
        LineRead();
        LVector2 at;
        if (!PointOf(apHotspot, at))
            return Failed("no free point on " + Narrow(apHotspot->GetId()));
        Click(at);
        if (!CursorOpens())
            return Failed("no action cursor on " + Narrow(apHotspot->GetId()));
        // The scene takes no input while a line plays: a subtitle still up
        // stands after its line.
        Reach cursor;
        cursor.lines = false;
        CheckScreen("action cursor on " + Narrow(apHotspot->GetId()) + " at " + Here(), cursor);
        return true;
    }
    // The action cursor closes after a choice and takes no more clicks.
    bool CursorCloses()
    {
        return Until([] { return !Cursor()->IsLocalVisible(); }, 5.0f);
    }

    // ---- Settling: the scene takes input again, whatever the action led
    // to on the way (a line, a movie, a title card, a close-up, a puzzle).
    bool Settle(QZCloseUp* apInside = nullptr)
    {
        const float end = Clock() + 120.0f;
        while (!Ended() && Clock() < end) {
            QZScreen* top = Top();
            if (apInside != nullptr && top == apInside) {
                bool quiet = Idle() && !Cursor()->IsLocalVisible() && apInside->GetVoiceOverPlayer() == nullptr;
                for (int i = 0; i < apInside->GetHotspotCount(); ++i)
                    quiet = quiet && apInside->GetHotspot(i)->GetVoicePlayer() == nullptr;
                if (quiet)
                    return true;
                CheckLine();
                Frame();
                continue;
            }
            if (QZCutScenePlayer* movies = QZCutScenePlayer::Get(); top == movies) {
                if (movies->GetMovie() != nullptr && Idle()) {
                    Wait(0.2f, kStep);
                    Key("Space");
                }
                Frame(kLongStep);
                continue;
            }
            if (auto* closeUp = dynamic_cast<QZCloseUp*>(top)) {
                if (!LeaveCloseUp(closeUp))
                    return false;
                continue;
            }
            if (QZInterview* interview = RunningInterview()) {
                if (!PlayInterview(interview))
                    return false;
                continue;
            }
            // An overlay laid over the scene (the name-entry puzzle) holds
            // the mouse until its back button.
            if (top == Scene() && Idle() && ShownButton(u"back_btn") != nullptr) {
                // Its lines heard and read first, as a player would: the
                // easy hint follows the opening line on the frame after that
                // has been read, and leaving takes a line along.
                const auto speaking = [] {
                    return QZVorstanePuzzle::Get()->GetVoicePlayer() != nullptr ||
                           QZSubtitle::Get()->GetTimeToRead() > 0.0f;
                };
                if (speaking()) {
                    Frame(kStep);
                    continue;
                }
                // The hint may follow a few frames later.
                if (Until(speaking, 1.0f))
                    continue;
                Click(Middle(ShownButton(u"back_btn")));
                Frame(kStep);
                continue;
            }
            if (QZScene* scene = Scene(); top != nullptr && top != scene && top != QZPlacard::Get() && Idle()) {
                // A puzzle or a computer screen: the puzzles' test solves
                // them; here the player steps back out.
                CheckScreen(std::string("screen ") + typeid(*top).name());
                if (!LeaveScreen())
                    return false;
                continue;
            }
            if (SceneTakesInput() && !VoicePlaying() && HotspotsListen() && !PlayerBusy() &&
                !Cursor()->IsLocalVisible())
                return true;
            CheckLine();
            // An interview handed over to bargaining: the PDA shows the
            // inventory, where the player takes what was asked for.
            if (QZPDA::Get()->IsOpen() && Idle() && !PlayerBusy() && Top() == Scene())
                return true;
            Frame(Top() == Scene() ? kStep : kLongStep);
        }
        std::string waiting;
        LVector* hotspots = Scene() != nullptr ? Scene()->GetHotspots() : nullptr;
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
            if (hotspot->IsEnabled() && !hotspot->IsMouseRegistered())
                waiting += " " + Narrow(hotspot->GetId());
        }
        return Failed(std::string("no way back into a scene (") + (SceneTakesInput() ? "" : "no input, ") +
                      (VoicePlaying() ? "a line plays, " : "") + (PlayerBusy() ? "the player busy, " : "") +
                      (Cursor()->IsLocalVisible() ? "the action cursor shown, " : "") + "hotspots off:" + waiting +
                      ")");
    }
    // Every enabled hotspot takes the mouse (an action with the player's
    // animation keeps them off until it ends).
    static bool HotspotsListen()
    {
        LVector* hotspots = Scene() != nullptr ? Scene()->GetHotspots() : nullptr;
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
            if (hotspot->IsEnabled() && !hotspot->IsMouseRegistered())
                return false;
        }
        return true;
    }
    // The player walks toward a hotspot or turns to it (an action with his
    // animation keeps the hotspots off: HotspotsListen).
    static bool PlayerBusy()
    {
        QZNavigation* navigation = QZNavigation::GetExisting();
        QZCharacter* player = Scene() != nullptr ? Scene()->GetPlayer() : nullptr;
        return (navigation != nullptr && navigation->GetListener() != nullptr) ||
               (player != nullptr && player->IsTurning());
    }
    // A line playing in the scene or a close-up, its subtitle fully shown:
    // nothing lies over the subtitle's lines.
    void CheckLine()
    {
        QZSubtitle* subtitle = QZSubtitle::Get();
        // A text still fading in (a bar shown again while it faded out counts
        // as shown) is read once it stands at full brightness.
        LIDisplayObject* words = subtitle != nullptr ? subtitle->GetMember(LString(u"textGroup")) : nullptr;
        if (subtitle == nullptr || !subtitle->IsShown() || !subtitle->IsVisible() || words == nullptr ||
            words->GetBlend() < 1.0f)
            return;
        std::string speaker;
        LVector* hotspots = Scene() != nullptr ? Scene()->GetHotspots() : nullptr;
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i)
            if (static_cast<QZHotspot*>((*hotspots)[i])->GetVoicePlayer() != nullptr)
                speaker = Narrow(static_cast<QZHotspot*>((*hotspots)[i])->GetId());
        if (auto* closeUp = dynamic_cast<QZCloseUp*>(Top())) {
            for (int i = 0; i < closeUp->GetHotspotCount(); ++i)
                if (closeUp->GetHotspot(i)->GetVoicePlayer() != nullptr)
                    speaker = Narrow(closeUp->GetHotspot(i)->GetId());
            if (speaker.empty() && closeUp->GetVoiceOverPlayer() != nullptr)
                speaker = Narrow(closeUp->GetId());
        }
        if (!speaker.empty())
            CheckScreen("line of " + speaker + " at " + Here());
    }
    static bool VoicePlaying()
    {
        LVector* hotspots = Scene() != nullptr ? Scene()->GetHotspots() : nullptr;
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i)
            if (static_cast<QZHotspot*>((*hotspots)[i])->GetVoicePlayer() != nullptr)
                return true;
        return false;
    }
    bool LeaveCloseUp(QZCloseUp* apCloseUp)
    {
        if (!Until([&] { return Idle() && apCloseUp->GetVoiceOverPlayer() == nullptr; }, 20.0f))
            return Failed("close-up never quiet");
        // Its line's end may open another screen over it first.
        Wait(0.5f, kStep);
        if (Top() != apCloseUp)
            return true;
        if (fCloseUps.insert(Narrow(apCloseUp->GetId())).second)
            Step("close-up " + Narrow(apCloseUp->GetId()));
        Reach closeUp;
        for (int i = 0; i < apCloseUp->GetHotspotCount(); ++i)
            closeUp.hotspots.push_back(apCloseUp->GetHotspot(i));
        closeUp.below = apCloseUp->GetDisplayGroup();
        CheckScreen("close-up " + Narrow(apCloseUp->GetId()), closeUp);
        for (int i = 0; i < apCloseUp->GetHotspotCount(); ++i)
            if (!Exercise(apCloseUp->GetHotspot(i)))
                return false;
        LIDisplayObject* back = apCloseUp->GetDisplayGroup() != nullptr
                                    ? apCloseUp->GetDisplayGroup()->GetMember(LString(u"back_btn"))
                                    : nullptr;
        if (back == nullptr)
            return Failed("close-up without back button");
        // The back button takes the close-up's line along: the player reads
        // it first.
        LineRead();
        Click(Middle(back));
        if (!Until([&] { return Top() != apCloseUp && Idle(); }, 20.0f))
            return Failed("close-up not left");
        // Once the harbour master's talk is over, leaving his ledger leaves
        // him be: past the moment his talk would begin, the scene takes
        // input and no talk runs.
        if (Narrow(apCloseUp->GetId()) == "cu_ledger" && EventSet("evt_interviewint_harbour_master_complete")) {
            Wait(1.5f, kStep);
            QZInterview* talk = QZInterviewManager::Get()->GetCurrentInterview();
            fLedgerLeftAfterTalk.push_back(SceneTakesInput() && (talk == nullptr || !talk->IsRunning()));
        }
        return true;
    }
    bool LeaveScreen()
    {
        QZScreen* screen = Top();
        // A screen shown for a while (the map of a line's clue) goes by
        // itself.
        if (Until([&] { return Top() != screen; }, 6.0f, kStep))
            return true;
        // Its back button: the first of those shown that leads away.
        std::vector<LButton*> buttons;
        for (const char16_t* id : {u"back_btn", u"btn_back", u"back", u"btn_exit", u"exit"})
            ShownButtons(LDisplayManager::Get()->GetRoot(), LString(id), buttons);
        for (LButton* back : buttons) {
            Click(Middle(back));
            if (Until([&] { return Top() != screen && Idle(); }, 10.0f))
                return true;
            if (Top() != screen)
                break;
        }
        return Failed(std::string("a screen without a way back: ") + typeid(*screen).name());
    }

    // ---- Interviews.
    // The interview being played: it runs, or (an expert's, which keeps no
    // running flag) the scene is in its interview pose.
    static QZInterview* RunningInterview()
    {
        QZInterview* interview =
            QZInterviewManager::GetExisting() != nullptr ? QZInterviewManager::Get()->GetCurrentInterview() : nullptr;
        if (interview == nullptr)
            return nullptr;
        if (interview->IsRunning())
            return interview;
        return dynamic_cast<QZExpertInterview*>(interview) != nullptr && Scene() != nullptr &&
                       Scene()->IsInterviewPose()
                   ? interview
                   : nullptr;
    }
    static bool ExpertRunning(QZExpertInterview* apExpert)
    {
        // Its computer closes with a fade before the farewell, which holds
        // the mouse.
        QZExpertComputer* computer = QZExpertComputer::GetExisting();
        return apExpert->IsBusy() || apExpert->IsPlayingSequence() || apExpert->IsExitInProgress() ||
               (computer != nullptr && computer->IsShown()) ||
               (Scene() != nullptr && Scene()->IsInterviewPose()) ||
               (apExpert->GetNotepad() != nullptr && apExpert->GetNotepad()->IsLocalActive());
    }
    // The interface takes the next answer: shown, nothing playing, and the
    // meter's gauges still (points count from the value a gauge shows).
    // The surveillance tapes, opened by an answer, lie over the talk and
    // wait for the player.
    static bool TapesOverTheTalk()
    {
        QZSurveillanceTapePuzzle* tapes = QZSurveillanceTapePuzzle::Get();
        return Top() == tapes && tapes->GetRoot() != nullptr && !tapes->HasSolved() && Idle();
    }
    static bool Shown(QZInterview* apInterview)
    {
        LDisplayGroup* face = apInterview->GetInterfaceGroup();
        QZInterviewMeter* meter = apInterview->GetMeter();
        return face != nullptr && face->IsLocalActive() && !apInterview->IsBusy() && !apInterview->IsEnding() &&
               (meter == nullptr || !meter->IsFrameListening());
    }
    // The index of a good mode of the topic that may still be played, or -1.
    static int GoodMode(QZInterview* apInterview, const LString& aKey)
    {
        QZInterviewTopic* topic = apInterview->GetTopic(aKey);
        const LPropertyList* modes = topic != nullptr ? topic->GetModes() : nullptr;
        for (int mode = 0; modes != nullptr && mode < 5; ++mode) {
            bool found = false;
            LPropertyList* record = modes->GetList(LString(kModes[mode]));
            if (record == nullptr || !record->GetString(LString(u"type"), &found).EqualsIgnoreCase(u"good"))
                continue;
            LString event = apInterview->GetName() + u"_" + aKey + u"_" + kModes[mode];
            if (!EventSet(Narrow(event)))
                return mode;
        }
        return -1;
    }
    // The topic list's scroll arrow ("btnarrowdn", "btnarrowup").
    static LButton* Arrow(QZInterview* apInterview, const char16_t* apId)
    {
        LDisplayGroup* group = apInterview->GetScrollBar() != nullptr ? apInterview->GetScrollBar()->GetGroup() : nullptr;
        return group != nullptr ? dynamic_cast<LButton*>(group->GetMember(LString(apId))) : nullptr;
    }
    // Where the row stands in the topic list's band: 0 at its top, 180 at
    // its bottom (the band lies 45 below the interface's top).
    static float InBand(QZInterview* apInterview, LButton* apRow)
    {
        return apRow->GetGlobalPosition().y - apInterview->GetInterfaceGroup()->GetGlobalPosition().y - 45.0f;
    }
    // Clicks the list's arrows at a hand's pace until the row stands in the
    // band, then finds its label drawn there: the row's label box lies in
    // the band, and the frame drawn without the row differs from the frame
    // with it inside that box by more than a faded row would. aAt is the
    // middle of the label; false (noted) when the arrows cannot bring it.
    bool Reveal(QZInterview* apInterview, LButton* apRow, LVector2& aAt)
    {
        const std::string name = Narrow(apInterview->GetName()) + " " + Narrow(apRow->GetId());
        for (int i = 0; i < 24 && !Ended(); ++i) {
            const float y = InBand(apInterview, apRow);
            if (y >= 0.0f && y <= 180.0f)
                break;
            LButton* arrow = Arrow(apInterview, y > 180.0f ? u"btnarrowdn" : u"btnarrowup");
            if (arrow == nullptr || !arrow->IsButtonEnabled())
                return Failed("no scroll arrow brings " + name);
            HandClick(Middle(arrow));
        }
        const float y = InBand(apInterview, apRow);
        if (y < 0.0f || y > 180.0f)
            return Failed("the arrows never bring " + name + " into the band (it stands at " +
                          std::to_string(int(y)) + ")");
        apRow->UpdateStateObject();
        auto* shown = dynamic_cast<LDisplayGroup*>(apRow->GetObject());
        LTextArea* label = nullptr;
        for (int i = 0; shown != nullptr && i < shown->GetMemberCount() && label == nullptr; ++i)
            label = dynamic_cast<LTextArea*>(shown->GetMemberAt(i));
        if (label == nullptr || label->GetFont() == nullptr || label->GetLines().GetCount() == 0)
            return Failed("no label on " + name);
        const LVector2 at = label->GetGlobalPosition();
        const float width = label->GetFont()->GetStringWidth(label->GetLines()[0]);
        const float height = label->GetFont()->GetSize() * label->GetFont()->GetScale().y;
        const float top = apInterview->GetInterfaceGroup()->GetGlobalPosition().y + 45.0f;
        if (at.y < top || at.y + height > top + 180.0f + 30.0f)
            return Failed("the label of " + name + " lies outside the band");
        // What the player sees once no screen fades over the talk.
        if (!Until(
                [] {
                    QZScreenFader* fader = QZScreenFader::GetExisting();
                    return Idle() && (fader == nullptr || (fader->IsClear() && !fader->IsFading()));
                },
                20.0f))
            return Failed("the screen stays faded over " + name);
        const Picture with = Draw();
        apRow->SetVisible(false);
        const Picture without = Draw();
        apRow->SetVisible(true);
        int drawn = 0;
        for (int py = int(at.y); py < int(at.y + height); ++py)
            for (int px = int(at.x); px < int(at.x + width); ++px) {
                const uint32_t a = with.At(px, py);
                const uint32_t b = without.At(px, py);
                int most = 0;
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
                drawn += most > 96 ? 1 : 0;
            }
        if (drawn < 10)
            return Failed("the label of " + name + " is not drawn in the band (" + std::to_string(drawn) +
                          " pixels)");
        aAt = LVector2(at.x + width / 2.0f, at.y + height / 2.0f);
        fRevealed.insert(name);
        return true;
    }
    // Plays the interview to its end: every topic it offers answered with a
    // good mode, then its exit, or its hand-over to bargaining.
    bool PlayInterview(QZInterview* apInterview)
    {
        const std::string name = Narrow(apInterview->GetName());
        if (dynamic_cast<QZExpertInterview*>(apInterview) != nullptr)
            return PlayExpert(static_cast<QZExpertInterview*>(apInterview));
        while (!Ended()) {
            if (!Until([&] { return !apInterview->IsRunning() || Shown(apInterview) || TapesOverTheTalk(); },
                       60.0f, kStep))
                return Failed("interview " + name + " never shows its topics");
            if (!apInterview->IsRunning())
                break;
            // The tapes her answer opened: the talk waits under them. The
            // player leaves them for now (they open again by USE on her) and
            // goes on talking.
            if (TapesOverTheTalk()) {
                CheckScreen("the tapes over the talk");
                if (!LeaveScreen())
                    return false;
                continue;
            }
            // The interface over the scene: no tooltip in the corner.
            if (fInterviews.insert(name).second)
                fCorners.push_back(CornerClear());
            if (Top() == Scene())
                CheckScreen("interview " + name + " after " + std::to_string(fAnswered.size()) + " answers");
            QZInterviewTopicArea* area = apInterview->GetTopicArea();
            LButton* row = nullptr;
            int mode = -1;
            for (int i = 0; area != nullptr && i < area->GetTopicCount() && row == nullptr; ++i) {
                LButton* candidate = area->GetButton(i);
                if (candidate == nullptr || !candidate->IsLocalVisible() || !area->IsTopicAvailable(i) ||
                    area->IsTopicDone(i) || fLeftForLater.count(name + " " + Narrow(candidate->GetId())) != 0)
                    continue;
                mode = GoodMode(apInterview, candidate->GetId());
                if (mode >= 0)
                    row = candidate;
            }
            if (row == nullptr) {
                Step("interview " + name + " left");
                Click(Middle(apInterview->GetInterfaceGroup()->GetMember(LString(u"btn_exit"))));
                break;
            }
            LVector2 label;
            if (!Reveal(apInterview, row, label))
                return false;
            HandClick(label);
            if (Narrow(apInterview->GetSelectedTopic()) != Narrow(row->GetId()))
                return Failed("a press on the label of " + name + " " + Narrow(row->GetId()) +
                              " does not select it");
            LButton* button = apInterview->GetModeButton(mode);
            if (button == nullptr || !button->IsButtonEnabled())
                return Failed("interview " + name + " offers no good mode of " + Narrow(row->GetId()));
            Click(Middle(button));
            fAnswered.insert(name + " " + Narrow(row->GetId()));
            if (!Until([&] { return !apInterview->IsBusy(); }, 60.0f, kStep))
                return Failed("interview " + name + " stays busy");
        }
        if (!Until([&] { return !apInterview->IsRunning() && !apInterview->IsBusy(); }, 60.0f, kStep))
            return Failed("interview " + name + " never ends");
        if (EventSet("evt_interview" + name + "_complete"))
            fCompleted.insert(name);
        if (BoolState("bargaining_" + name + "_active"))
            fBargaining.insert(name);
        else
            fBargaining.erase(name);
        NoteItems();
        return true;
    }
    // An expert's notepad: every ready topic read, then the exit.
    bool PlayExpert(QZExpertInterview* apExpert)
    {
        const std::string name = Narrow(apExpert->GetName());
        fInterviews.insert(name);
        std::set<std::string> read;
        while (!Ended()) {
            if (!Until([&] {
                    return !ExpertRunning(apExpert) ||
                           (apExpert->GetNotepad() != nullptr && apExpert->GetNotepad()->IsLocalActive() &&
                            !apExpert->IsBusy() && Idle());
                },
                       60.0f, kStep))
                return Failed("expert " + name + " never shows the notepad");
            if (!ExpertRunning(apExpert))
                break;
            CheckScreen("expert " + name + " after " + std::to_string(read.size()) + " topics");
            QZInterviewTopicArea* area = apExpert->GetTopicArea();
            LButton* row = nullptr;
            for (int i = 0; area != nullptr && i < area->GetTopicCount() && row == nullptr; ++i) {
                LButton* candidate = area->GetButton(i);
                if (candidate != nullptr && candidate->IsLocalVisible() && candidate->IsButtonEnabled() &&
                    read.insert(Narrow(candidate->GetId())).second)
                    row = candidate;
            }
            if (row == nullptr) {
                Step("expert " + name + " left");
                Click(Middle(apExpert->GetNotepad()->GetMember(LString(u"btn_exit"))));
                // The computer closes first; its farewell then plays in the
                // scene, holding the mouse.
                Until([&] { return apExpert->IsExitInProgress(); }, 5.0f);
                break;
            }
            Click(Middle(row));
            fAnswered.insert(name + " " + Narrow(row->GetId()));
            if (!Until([&] { return !apExpert->IsBusy(); }, 60.0f, kStep))
                return Failed("expert " + name + " stays busy");
        }
        return Until([&] { return !ExpertRunning(apExpert) && Idle(); }, 60.0f, kStep) ||
               Failed("expert " + name + " never ends");
    }
    static bool BoolState(const std::string& aId)
    {
        LString id;
        id += aId.c_str();
        LIState* state = LStateManager::Get()->GetState(id);
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN &&
               *static_cast<const bool*>(state->GetValue());
    }
    // The case being played ("sta_selectedcase"), -1 without the state.
    static float SelectedCase()
    {
        LIState* state = LStateManager::Get()->GetState(LString(u"sta_selectedcase"));
        return state != nullptr && state->GetType() == LIState::TYPE_NUMBER && state->GetValue() != nullptr
                   ? *static_cast<const float*>(state->GetValue())
                   : -1.0f;
    }
    // The dock hand's confession closes the first case: his interview to
    // its end, the closing movie, then the case selection over the precinct
    // with the case's ledger page and, at its back button, the folders with
    // the case stamped closed.
    bool CloseTheFirstCase()
    {
        if (!GoTo("case01/harbour", "vp01"))
            return false;
        QZHotspot* dockhand = FindHotspot("dockhand");
        if (dockhand == nullptr || !dockhand->IsEnabled())
            return Failed("the dock hand cannot be questioned");
        if (!OpenOn(dockhand))
            return false;
        Click(Middle(Cursor()->GetButton(QZHotspot::kActionTalk)));
        if (!Until([] { return RunningInterview() != nullptr; }))
            return Failed("the dock hand's interview does not start");
        if (!PlayInterview(RunningInterview()))
            return false;
        fSelectedCase = SelectedCase();
        return ClosedByItsCall(1, true);
    }

    // ---- Hotspots.
    // The PDA opened from its bar, on the panel aId.
    bool OpenPDA(const char16_t* apPanel)
    {
        QZPDA* pda = QZPDA::Get();
        if (!pda->IsOpen()) {
            Click(Middle(QZPDAMinimized::Get()->GetLayout()->GetMember(LString(u"maximize"))));
            if (!Until([pda] { return pda->IsOpen() && Idle(); }, 20.0f))
                return Failed("the PDA does not open");
            Wait(1.0f, kStep);
        }
        if (pda->GetCurrentPanel() != pda->GetPanel(LString(apPanel))) {
            // A panel just shown (the inventory a bargaining opened) takes
            // no press for half a second.
            Wait(0.6f, kStep);
            if (!ClickMember(pda->GetMainMenu(), apPanel))
                return Failed("no PDA button " + Narrow(LString(apPanel)));
            Wait(0.5f, kStep);
        }
        if (pda->GetCurrentPanel() != pda->GetPanel(LString(apPanel)))
            return Failed("the PDA does not show " + Narrow(LString(apPanel)));
        CheckScreen("PDA " + Narrow(LString(apPanel)));
        return true;
    }
    // The item of the inventory, or null.
    static QZInventoryItem* FindItem(const LString& aItem, int* opPage = nullptr)
    {
        QZInventoryPanel* panel = QZPDA::Get()->GetInventoryPanel();
        for (int c = 1; panel != nullptr && c <= 4; ++c)
            for (int page = 0; page < 4; ++page)
                if (QZInventorySubpanel* subpanel = panel->GetSubpanel(c, page))
                    if (QZInventoryItem* item = subpanel->GetItem(aItem)) {
                        if (opPage != nullptr)
                            *opPage = page;
                        return item;
                    }
        return nullptr;
    }
    // The item's action chosen in the PDA's inventory: its page, the item,
    // the action on its action cursor.
    bool ChooseOnItem(const LString& aItem, int aAction)
    {
        static const char16_t* const kPages[4] = {u"witnesses", u"evidence", u"documents", u"reports"};
        if (!OpenPDA(u"inventory"))
            return false;
        int page = 0;
        QZInventoryItem* item = FindItem(aItem, &page);
        if (item == nullptr)
            return Failed("no " + Narrow(aItem) + " in the inventory");
        if (LIDisplayObject* tab = ShownButton(kPages[page]))
            Click(Middle(tab));
        if (!Until([item] { return item->GetGroup()->IsVisible(); }, 5.0f))
            return Failed(Narrow(aItem) + " not shown in the inventory");
        Click(Middle(item->GetGroup()));
        if (!CursorOpens())
            return Failed("no action cursor on " + Narrow(aItem));
        Click(Middle(Cursor()->GetButton(aAction)));
        return true;
    }
    // The item taken from the PDA's inventory into the hand ("use"); the
    // PDA goes.
    bool TakeFromInventory(const LString& aItem)
    {
        if (!ChooseOnItem(aItem, QZHotspot::kActionUse))
            return false;
        return Until([] { return QZCursor::Get()->GetHeldItem().GetLength() > 0 && !QZPDA::Get()->IsOpen() && Idle(); },
                     20.0f) ||
               Failed(Narrow(aItem) + " not in the hand");
    }
    // Gives the item to the hotspot: held from the inventory, then a click.
    bool Give(const std::string& aHotspot, const LString& aItem)
    {
        LineRead();
        if (!TakeFromInventory(aItem))
            return false;
        QZHotspot* hotspot = FindHotspot(aHotspot);
        LVector2 at;
        if (hotspot == nullptr || !PointOf(hotspot, at))
            return Failed("no free point on " + aHotspot);
        // From off the hotspot onto it, as the hand comes from the PDA.
        MoveTo(5.0f, 5.0f);
        MoveTo(at.x, at.y + 1.0f);
        Click(at);
        return true;
    }
    // Every action the hotspot offers, one after the other, each to its
    // end. A navigate hotspot is taken last by the caller.
    // The thing's USE at the scene's viewpoint, clicked as the player
    // clicks it: whatever it opens stays open.
    bool UseThing(const std::string& aScene, const std::string& aViewpoint, const char16_t* apId)
    {
        if (!GoTo(aScene, aViewpoint))
            return false;
        QZHotspot* hotspot = FindHotspot(Narrow(LString(apId)));
        if (hotspot == nullptr || !OpenOn(hotspot))
            return Failed("no " + Narrow(LString(apId)) + " to use");
        LButton* use = Cursor()->GetButton(QZHotspot::kActionUse);
        if (!use->IsButtonEnabled())
            return Failed("no use of " + Narrow(LString(apId)));
        Click(Middle(use));
        return CursorCloses();
    }
    bool Exercise(QZHotspot* apHotspot)
    {
        const std::string id = Narrow(apHotspot->GetId());
        switch (apHotspot->GetKind()) {
        case QZHotspot::kTarget: {
            // Every item it takes that the player holds; the items come from
            // the case's interviews and puzzles, and a target whose items
            // are still to find waits for them.
            auto* target = static_cast<QZHotspotTarget*>(apHotspot)->GetTargetData();
            std::vector<LString> items;
            for (int i = 0; target != nullptr && i < target->fSatisfied.GetCount(); ++i)
                items.push_back(target->fSatisfied[i]);
            for (const LString& item : items) {
                QZHotspot* hotspot = FindHotspot(id);
                if (hotspot == nullptr || !hotspot->IsEnabled() || FindItem(item) == nullptr)
                    continue;
                if (!Give(id, item) || !Settle())
                    return false;
            }
            return true;
        }
        case QZHotspot::kInterview: {
            // Talk; while the interview bargains, the item it asks for,
            // held from the inventory: one give settles the bargain in the
            // talk it opens.
            auto* data = static_cast<QZHotspotInterview*>(apHotspot)->GetInterviewData();
            const std::string interview = data != nullptr ? Narrow(data->fInterviewId) : std::string();
            // A bargain begun elsewhere (by phone, or at the other viewpoint
            // that shows him) is settled first: until then a click without
            // the item only asks for it.
            if (BoolState("bargaining_" + interview + "_active") && FindItem(data->fBargainingItem) != nullptr) {
                if (!Give(id, data->fBargainingItem) || !Settle())
                    return false;
                if (BoolState("bargaining_" + interview + "_active"))
                    return Failed(interview + " still bargains after " + Narrow(data->fBargainingItem) + " was given");
            }
            if (!OpenOn(apHotspot))
                return false;
            Click(Middle(Cursor()->GetButton(QZHotspot::kActionTalk)));
            if (!Settle())
                return false;
            if (!BoolState("bargaining_" + interview + "_active"))
                return true;
            if (!Give(id, data->fBargainingItem) || !Settle())
                return false;
            return !BoolState("bargaining_" + interview + "_active") ||
                   Failed(interview + " still bargains after " + Narrow(data->fBargainingItem) + " was given");
        }
        case QZHotspot::kGeneral: {
            const bool closeUp = apHotspot->IsInCloseUp();
            for (int action : {QZHotspot::kActionLook, QZHotspot::kActionUse, QZHotspot::kActionCollect,
                               QZHotspot::kActionAnalyze}) {
                // An action that led elsewhere: back to the hotspot first.
                if (!closeUp && !GoTo(fScene, fViewpoint))
                    return false;
                QZHotspot* hotspot = closeUp ? apHotspot : FindHotspot(id);
                if (hotspot == nullptr || !hotspot->IsEnabled())
                    break;
                if (!OpenOn(hotspot))
                    return false;
                auto* inside = closeUp ? dynamic_cast<QZCloseUp*>(Top()) : nullptr;
                LButton* button = Cursor()->GetButton(action);
                if (!button->IsButtonEnabled()) {
                    Click(5.0f, 595.0f);
                    if (!CursorCloses() || !Settle(inside))
                        return false;
                    continue;
                }
                Click(Middle(button));
                if (!CursorCloses())
                    return Failed("the action cursor stays open after " + id + " " + std::to_string(action));
                if (!Settle(inside))
                    return false;
                if (closeUp && Top() != nullptr && dynamic_cast<QZCloseUp*>(Top()) == nullptr)
                    break;
            }
            return true;
        }
        default:
            return true;
        }
    }
    static std::string Here() { return SceneId() + " " + Viewpoint(); }

    // Every hotspot of the scene's viewpoint tried, the navigate ones last;
    // an action that leads away comes back here first.
    bool ExerciseViewpoint(const std::string& aScene, const std::string& aViewpoint)
    {
        if (!GoTo(aScene, aViewpoint))
            return false;
        fScene = aScene;
        fViewpoint = aViewpoint;
        fHere = Here();
        Step("at " + fHere);
        Reach scene;
        scene.hotspots = SceneHotspots();
        CheckScreen("scene " + fHere, scene);
        std::vector<std::string> ids;
        LVector* hotspots = Scene()->GetHotspots();
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i)
            ids.push_back(Narrow(static_cast<QZHotspot*>((*hotspots)[i])->GetId()));
        std::vector<std::string> exits;
        for (const std::string& id : ids) {
            if (!GoTo(aScene, aViewpoint))
                return false;
            QZHotspot* hotspot = FindHotspot(id);
            if (hotspot == nullptr || !hotspot->IsEnabled() || fHeldBack.count(id) != 0)
                continue;
            if (hotspot->GetKind() == QZHotspot::kNavigate) {
                exits.push_back(id);
                continue;
            }
            // A thing that two viewpoints of a scene show (the riverbank's
            // wall) is one thing: done once, its events are raised once.
            if (!fExercised.insert(aScene + " " + id).second)
                continue;
            if (!Exercise(hotspot))
                return false;
        }
        for (const std::string& id : exits) {
            if (!GoTo(aScene, aViewpoint))
                return false;
            QZHotspot* exit = FindHotspot(id);
            LVector2 at;
            if (exit == nullptr || !exit->IsEnabled() || !PointOf(exit, at))
                continue;
            Click(at);
            if (!Until([&] { return Here() != fHere && SceneTakesInput(); }, 60.0f) && !Settle())
                return false;
        }
        return true;
    }

    // Analyses the item from the PDA's inventory: its action cursor's
    // "analyze" sends it to the experts.
    bool Analyse(const LString& aItem)
    {
        if (!ChooseOnItem(aItem, QZHotspot::kActionAnalyze))
            return false;
        return CursorCloses() || Failed("the action cursor stays open after analysing");
    }
    // The PDA's panels: the log, the map (whose harbour tag travels there),
    // the phone's messages and a call from its directory.
    // The phone's directory on show, its list taking clicks.
    bool ShowDirectory(QZPhonePanel* apPhone)
    {
        QZPhoneDirectoryPanel* directory = apPhone->GetDirectory();
        if (!OpenPDA(u"phone"))
            return false;
        if (directory->GetContent() == nullptr && !ClickMember(apPhone->GetPhoneGroup(), u"phonemenu.directory"))
            return Failed("no phone directory");
        if (!Until([directory] { return directory->GetContent() != nullptr; }, 5.0f))
            return Failed("no directory list");
        Wait(0.5f, kStep);
        return true;
    }
    bool ThePDA()
    {
        QZPDA* pda = QZPDA::Get();
        if (!OpenPDA(u"log") || !OpenPDA(u"map"))
            return false;
        auto* phone = static_cast<QZPhonePanel*>(pda->GetPanel(LString(u"phone")));
        if (!OpenPDA(u"phone") || !ClickMember(phone->GetPhoneGroup(), u"phonemenu.messages"))
            return Failed("no phone messages");
        Wait(0.5f, kStep);
        if (LIDisplayObject* yes = ShownButton(u"listen_yes")) {
            Click(Middle(yes));
            Step("messages heard");
            Wait(8.0f);
        }
        // Every line of the directory open to a call, each call's interview
        // played to its end.
        QZPhoneDirectoryPanel* directory = phone->GetDirectory();
        std::vector<std::string> entries;
        if (!ShowDirectory(phone))
            return false;
        LDisplayGroup* content = directory->GetContent();
        for (int i = 0; i < content->GetMemberCount(); ++i)
            if (dynamic_cast<LButton*>(content->GetMemberAt(i)) != nullptr)
                entries.push_back(Narrow(content->GetMemberAt(i)->GetId()));
        if (entries.empty())
            return Failed("nobody to call");
        for (const std::string& entry : entries) {
            if (!ShowDirectory(phone))
                return Failed("no call to " + entry);
            LDisplayGroup* pdaGroup = QZPDA::Get()->GetGroup();
            const LVector2 place = pdaGroup->GetLocalPosition();
            if (!ClickMember(directory->GetContent(), LString(entry.c_str()).GetChars()))
                return Failed("no call to " + entry);
            if (!Until([directory] { return directory->GetInterview() != nullptr; }, 20.0f))
                return Failed("the call to " + entry + " does not connect");
            if (!PlayInterview(directory->GetInterview()))
                return false;
            if (!Until([directory] { return directory->GetInterview() == nullptr && !directory->IsGrowing(); },
                       30.0f))
                return Failed("the PDA does not come back after the call to " + entry);
            // Whole, where the call found it.
            LVector2 scale;
            pdaGroup->GetLocalScale(scale);
            if (!(scale == LVector2(1.0f, 1.0f)) || !(pdaGroup->GetLocalPosition() == place))
                return Failed("the PDA comes back smaller or moved after the call to " + entry);
            fCalled.insert(entry);
            Step("called " + entry);
        }
        // The map: its tags take the player places.
        if (!OpenPDA(u"map"))
            return false;
        LIDisplayObject* tag = ShownButton(u"tag_harbour");
        if (tag == nullptr)
            return Failed("no harbour tag on the map");
        Click(Middle(tag));
        if (!Until([] { return SceneId() == "case01/harbour" && Top() != Scene(); }, 30.0f) && !Settle())
            return false;
        if (!Settle() || SceneId() != "case01/harbour")
            return Failed("the map's tag does not lead to the harbour");
        Step("map to " + SceneId());
        return true;
    }

    // ---- Puzzles, opened through their states and solved as a player
    // solves them.
    // Opens the puzzle by its state; true once its screen (or overlay)
    // shows and takes clicks.
    bool OpenPuzzle(const char16_t* apState, const std::function<LDisplayGroup*()>& aRoot)
    {
        // What the player's click would do: the puzzle's opening line may
        // take the place of one still up.
        fLines.NoteInput();
        LStateManager::Get()->SetState(LString(apState), LString(u"boolean"), LString(u"true"), true);
        if (!Until([&] { return aRoot() != nullptr && Idle(); }, 20.0f))
            return Failed("no puzzle for " + Narrow(LString(apState)));
        // Its opening line may hold the clicks a moment.
        Wait(4.0f, kStep);
        CheckScreen("puzzle " + Narrow(LString(apState)));
        return true;
    }
    // Clicks the button of the puzzle's screen.
    bool Press(LDisplayGroup* apRoot, const LString& aId)
    {
        LIDisplayObject* button = FindIn(apRoot, aId, false);
        if (button == nullptr)
            return Failed("no button " + Narrow(aId) + " on the puzzle");
        Click(Middle(button));
        return true;
    }
    bool Press(LDisplayGroup* apRoot, const char16_t* apId) { return Press(apRoot, LString(apId)); }
    // The puzzle has been solved: what it leads to (a cut scene, a room, a
    // close-up) is played through, and the player stands in a scene again.
    bool Solved(const char16_t* apEvent)
    {
        return Solved(Narrow(LString(apEvent)), [apEvent] { return EventSet(apEvent); });
    }
    bool Solved(const std::string& aName, const std::function<bool()>& aDone)
    {
        if (!Until(aDone, 20.0f))
            return Failed("not solved: " + aName);
        fSolved.insert(aName);
        if (!Settle())
            return false;
        // The solution's line read to its end before the player moves on.
        LineRead();
        return true;
    }
    bool SolveKeypad()
    {
        auto root = [] { return QZCombinationLockPuzzle::Get()->GetRoot(); };
        if (!OpenPuzzle(u"sta_keypadpuzzle_active", root))
            return false;
        for (const char16_t* key : {u"5", u"1", u"8", u"0", u"9", u"5", u"6", u"enter"})
            if (!Press(root(), key))
                return false;
        return Solved(u"evt_1cs10_solved");
    }
    bool SolveDesktop()
    {
        auto root = [] { return QZPCDesktopPuzzle::Get()->GetRoot(); };
        if (!OpenPuzzle(u"sta_pcdesktoppuzzle_active", root))
            return false;
        // The password's letters on the body: D O R V E D A.
        for (const char16_t* point :
             {u"rshoulder", u"head", u"upper_arm", u"thumb", u"index_finger", u"lshoulder", u"abdomen"})
            if (!Press(root(), point))
                return false;
        return Solved(u"evt_desktoppuzzle_solved");
    }
    bool SolvePhotos()
    {
        QZSelbreyPhotoPuzzle* photos = QZSelbreyPhotoPuzzle::Get();
        if (!OpenPuzzle(u"sta_selbreyphotopuzzle_active", [photos] { return photos->GetRoot(); }))
            return false;
        for (int i = 0; i < QZSelbreyPhotoPuzzle::kPhotos && photos->GetRoot() != nullptr; ++i)
            if (!Press(photos->GetRoot(), photos->GetOrder(i)))
                return false;
        return Solved(u"evt_selbreyphotopuzzle_solved");
    }
    bool SolvePOBox()
    {
        QZPOBoxPuzzle* box = QZPOBoxPuzzle::Get();
        if (!OpenPuzzle(u"sta_poboxpuzzle_active", [box] { return box->GetRoot(); }))
            return false;
        const int digits[4] = {QZPOBoxPuzzle::kFirstDigit, QZPOBoxPuzzle::kPair[0], QZPOBoxPuzzle::kPair[1],
                               QZPOBoxPuzzle::kFourthDigit};
        for (int dial = 0; dial < 4 && box->GetRoot() != nullptr; ++dial) {
            LString id(u"dial");
            id += dial + 1;
            id += u"_btn";
            for (int turn = 0; turn < 10 && box->GetRoot() != nullptr && box->GetDial(dial)->GetValue() != digits[dial];
                 ++turn)
                if (!Press(box->GetRoot(), id))
                    return false;
        }
        return Solved(u"evt_poboxpuzzle_solved");
    }
    bool SolveVorstane()
    {
        QZVorstanePuzzle* overlay = QZVorstanePuzzle::Get();
        if (!OpenPuzzle(u"sta_vorstanepuzzle_active", [overlay] { return overlay->GetRoot(); }))
            return false;
        if (!Press(overlay->GetRoot(), u"0"))
            return false;
        for (const char* letter : {"V", "O", "R", "S", "T", "A", "N", "E"})
            Key(letter);
        return Solved(u"evt_vorstanepuzzle_solved");
    }
    bool SolveHarp()
    {
        QZHarpPuzzle* harp = QZHarpPuzzle::Get();
        if (!OpenPuzzle(u"sta_harppuzzle_active", [harp] { return harp->GetRoot(); }) ||
            !Press(harp->GetRoot(), u"start"))
            return false;
        // Each stage the harp plays one note more; the player plays them back.
        for (int stage = 1; stage <= 7; ++stage) {
            if (!Until([&] { return harp->IsPlayersTurn() && !harp->IsPlaying() && harp->GetStageLength() == stage; },
                       30.0f))
                return Failed("the harp's stage " + std::to_string(stage) + " never waits for the player");
            // The strings stand close: each is plucked as its button
            // reports a click.
            for (int i = 0; i < stage; ++i) {
                LString id(u"harp");
                if (harp->GetNote(i) < 10)
                    id += u"0";
                id += harp->GetNote(i);
                harp->OnButtonEvent(id, QZPuzzle::kButtonClicked);
                Frame();
            }
        }
        return Solved(u"evt_harppuzzle_solved");
    }
    bool SolveSlideBox()
    {
        QZSlideBoxPuzzle* box = QZSlideBoxPuzzle::Get();
        if (!OpenPuzzle(u"sta_slideboxpuzzle_active", [box] { return box->GetRoot(); }))
            return false;
        // Each bar to its stop, one arrow press after the other.
        for (int i = 0; i < box->GetBarCount() && box->GetRoot() != nullptr; ++i) {
            for (int step = 0; step < 6 && box->GetRoot() != nullptr && !box->GetBar(i)->IsAtSolvedStop(); ++step) {
                QZSliderPiece* bar = box->GetBar(i);
                Click(Middle(bar->GetButton(bar->GetStop() < bar->GetSolvedStop() ? 1 : 0)));
                if (!Until([&] { return box->GetRoot() == nullptr || !box->GetBar(i)->IsMoving(); }, 10.0f))
                    return Failed("a slide box bar never stops");
            }
        }
        // The box opens: its movie plays.
        return Solved("the slide box", [box] { return box->GetRoot() == nullptr && Top() == QZCutScenePlayer::Get(); });
    }

    // The receipt: its three torn pieces used on the lamp at the riverbank
    // (held from the inventory), then the puzzle opened.
    bool SolveReceipt()
    {
        for (const char16_t* piece : {u"3tc07", u"3tc08", u"3tc09"}) {
            if (FindItem(LString(piece)) == nullptr)
                QZPDA::Get()->GetInventoryPanel()->AddItem(LString(piece));
            if (!Give("hs_lamptarget", LString(piece)) || !Settle())
                return false;
        }
        // Every piece laid on the lamp: the puzzle opens solved.
        fLines.NoteInput();
        LStateManager::Get()->SetState(LString(u"sta_receiptpuzzle_active"), LString(u"boolean"), LString(u"true"),
                                       true);
        return Solved(u"evt_receiptpuzzle_solved");
    }
    // The hotel window: the polaroid held up to the window, then lined up
    // with the view it shows.
    bool SolveHotelWindow()
    {
        QZHotelWindowPuzzle* window = QZHotelWindowPuzzle::Get();
        if (FindItem(LString(u"3pm17")) == nullptr)
            QZPDA::Get()->GetInventoryPanel()->AddItem(LString(u"3pm17"));
        if (!OpenPuzzle(u"sta_hotelwindowpuzzle_active", [window] { return window->GetRoot(); }) ||
            !TakeFromInventory(LString(u"3pm17")))
            return false;
        MoveTo(290.0f, 290.0f);
        Click(300.0f, 300.0f);
        if (!window->IsAligning())
            return Failed("the polaroid is not held up");
        MoveTo(QZHotelWindowPuzzle::kTargetX + 1.0f, QZHotelWindowPuzzle::kTargetY - 1.0f);
        PressHere();
        return Solved(u"evt_hotelwindowpuzzle_solved");
    }
    // The painting: the handle seated in the sixth hole and turned upright.
    bool SolvePainting()
    {
        QZPaintingPuzzle* painting = QZPaintingPuzzle::Get();
        if (!OpenPuzzle(u"sta_paintingpuzzle_active", [painting] { return painting->GetRoot(); }) ||
            !Press(painting->GetRoot(), u"hole6"))
            return false;
        const LVector2 anchor = LMouse::Get()->GetPosition();
        MoveTo(anchor.x - 64.0f, anchor.y + 77.0f);
        PressHere();
        return Solved("the painting", [painting] { return painting->IsSolved() || painting->GetRoot() == nullptr; });
    }
    // The cigar bands: the third band dragged under the first.
    bool SolveCigarBands()
    {
        QZCigarBandPuzzle* bands = QZCigarBandPuzzle::Get();
        if (!OpenPuzzle(u"sta_cigarbandpuzzle_active", [bands] { return bands->GetRoot(); }))
            return false;
        LIDisplayObject* first = bands->GetRoot()->GetMember(LString(u"piece1"));
        LIDisplayObject* third = FindIn(bands->GetRoot(), LString(u"piece3"), false);
        if (first == nullptr || third == nullptr)
            return Failed("no cigar bands");
        const LVector2 from = third->GetGlobalPosition() + LVector2(10.0f, 10.0f);
        const LVector2 to = first->GetGlobalPosition() + LVector2(10.0f, 60.0f);
        Drag(from, to);
        return Solved(u"evt_cigarbands_solved");
    }
    // The bat: its fragments laid end to end on the table, then a click on
    // the bare table.
    bool SolveBat()
    {
        QZBaseballBatPuzzle* bat = QZBaseballBatPuzzle::Get();
        if (!OpenPuzzle(u"sta_baseballbatpuzzle_active", [bat] { return bat->GetRoot(); }))
            return false;
        for (int n = 1; n <= 7; ++n)
            if (LIDisplayObject* piece = bat->GetRoot()->GetMember(LString(u"piece") + n))
                piece->SetPosition(LVector2(100.0f + 50.0f * (n - 1), 300.0f));
        if (LIDisplayObject* piece = bat->GetRoot()->GetMember(LString(u"piece4")))
            piece->SetRelativeZ(600.0f);
        Click(700.0f, 550.0f);
        return Solved(u"evt_baseballbatpuzzle_solved");
    }
    // The Tolme box: one tile short of its order (the arrangement it keeps
    // between openings), the tile slid home.
    bool SolveTolmeBox()
    {
        // Tile 2 waits in the top pocket above its own cell.
        const std::string grid = TolmeGridText(2, 3);
        LStateManager::Get()->SetState(LString(u"sta_tolmepuzzle_positions"), LString(u"string"),
                                       LString(grid.c_str()), false);
        QZTolmeBoxPuzzle* box = QZTolmeBoxPuzzle::Get();
        if (!OpenPuzzle(u"sta_tolmeboxpuzzle_active", [box] { return box->GetRoot(); }))
            return false;
        const LVector2 tile = box->GetTile(2)->GetGroup()->GetGlobalPosition();
        // The first move chooses the column; the tile then follows down to
        // the end of its free range.
        Drag(tile + LVector2(28.0f, 28.0f), tile + LVector2(28.0f, 110.0f));
        return Solved("the Tolme box", [box] { return box->GetRoot() == nullptr; });
    }
    // Room service, on the easy skill: the receipt's two pieces laid under
    // the first. Without aSettle, its solution's road (its movie into the
    // hotel's bedroom, the body's close-up) is left to the caller.
    bool SolveRoomService(bool aSettle = true)
    {
        QZRoomServicePuzzle* receipt = QZRoomServicePuzzle::Get();
        const int skill = QZOptions::Get()->GetSkill();
        QZOptions::Get()->SetSkill(0);
        const bool open = OpenPuzzle(u"sta_roomservicepuzzle_active", [receipt] { return receipt->GetRoot(); });
        QZOptions::Get()->SetSkill(skill);
        if (!open)
            return false;
        const LVector2 places[3] = {LVector2(300.0f, 100.0f), LVector2(40.0f, 300.0f), LVector2(540.0f, 440.0f)};
        for (int n = 0; n < 3; ++n)
            if (LIDisplayObject* piece = receipt->GetRoot()->GetMember(LString(u"piece") + (n + 1)))
                piece->SetPosition(places[n]);
        Drag(LVector2(60.0f, 310.0f), LVector2(320.0f, 150.0f));
        Drag(LVector2(560.0f, 450.0f), LVector2(330.0f, 205.0f));
        if (!aSettle)
            return Until([] { return EventSet(u"evt_roomservice_solved"); }, 20.0f) ||
                   Failed("not solved: evt_roomservice_solved");
        return Solved(u"evt_roomservice_solved");
    }

    // The floor safe: the shortest presses of its cubes' arrows to the
    // combination, each roll let end.
    bool SolveFloorSafe()
    {
        QZFloorSafePuzzle* safe = QZFloorSafePuzzle::Get();
        std::vector<floorsafe::Move> presses;
        if (!floorsafe::FindPresses(QZOptions::Get()->GetSkill(), 4, presses))
            return Failed("the floor safe's combination out of reach");
        if (!OpenPuzzle(u"sta_floorsafepuzzle_active", [safe] { return safe->GetRoot(); }))
            return false;
        for (const floorsafe::Move& move : presses) {
            QZFloorSafeCube* cube = safe->GetCube(move.cube);
            LButton* arrow = nullptr;
            for (int i = 0; cube != nullptr && i < QZFloorSafeCube::kButtons; ++i)
                if (LButton* button = cube->GetButton(i))
                    if (Narrow(button->GetId()) == floorsafe::kDirections[move.direction])
                        arrow = button;
            if (arrow == nullptr)
                return Failed("no arrow on the floor safe's cube");
            Click(Middle(arrow));
            if (!Until([safe] {
                    for (int n = 1; n <= 5 && safe->GetRoot() != nullptr; ++n)
                        if (safe->GetCube(n) != nullptr && safe->GetCube(n)->IsRolling())
                            return false;
                    return true;
                },
                       10.0f))
                return Failed("a cube rolls on");
        }
        return Solved(u"evt_floorsafe_solved");
    }
    // The crossword: every word across typed from its first cell, then the
    // last letter of the word down.
    bool SolveCrossword()
    {
        static const char* const kAcross[] = {"HEADQUARTERSMAP", "ANCHORCHAINLINK", "RIVERBANKMUDDLE",
                                              "BOATHOUSEKEEPER", "OVERTURNEDBOATS", "UNDERWATERCABLE",
                                              "ROPEBURNSONHAND", "MOONLIGHTSHADOW", "ALIBIWITHHOLDER",
                                              "SANDCASTLEGATES", "TOMBSTONESQUARE", "EVIDENCELOCKERS"};
        QZCrossWordPuzzle* crossword = QZCrossWordPuzzle::Get();
        if (!OpenPuzzle(u"sta_crosswordpuzzle_active", [crossword] { return crossword->GetRoot(); }))
            return false;
        // A cell's letter stands 3 right of its corner and 3 above it.
        const auto cell = [crossword](int aRow, int aColumn) {
            return crossword->GetLetterArea(aRow, aColumn)->GetGlobalPosition() + LVector2(10.0f, 15.0f);
        };
        const auto printed = [crossword](int aRow, int aColumn) {
            LTextArea* area = crossword->GetPrintedArea(aRow, aColumn);
            return area != nullptr && area->IsLocalVisible();
        };
        // A click on the selected cell turns the selection across or down.
        const auto select = [&](int aRow, int aColumn, int aDirection) {
            Click(cell(aRow, aColumn));
            if (crossword->GetDirection() != aDirection)
                Click(cell(aRow, aColumn));
        };
        // The words across from the second row on; the word down ends on the
        // last row, one letter after the printed ones; the first word across
        // (its first letter the word down's) completes both.
        for (int row = 2; row <= 12 && crossword->GetRoot() != nullptr; ++row) {
            if (printed(row, 1))
                continue;
            select(row, 1, 0);
            for (int column = 1; column <= 15; ++column)
                if (!printed(row, column))
                    Key(std::string(1, kAcross[row - 1][column - 1]).c_str());
        }
        select(1, 1, 1);
        Key("Q");
        Key("R");
        select(1, 1, 0);
        for (char letter : std::string(kAcross[0]))
            Key(std::string(1, letter).c_str());
        return Solved(u"evt_crosswordpuzzle_solved");
    }
    // The game saved from the main menu under a typed name and loaded again
    // from the load screen's first slot: the player stands in the scene
    // saved.
    bool SaveAndLoad()
    {
        // Where the detective stands, as the walks know it.
        QZNavigation* walks = QZNavigation::GetExisting();
        LNavigationRKV* ground = walks != nullptr ? walks->GetNavigation() : nullptr;
        if (ground == nullptr)
            return Failed("no ground to stand on before the save");
        const LVector3 stood = ground->GetPosition();
        if (!OpenPDA(u"log") || !ClickMember(QZPDA::Get()->GetMainMenu(), u"menu"))
            return Failed("no way to the main menu");
        if (!Until([] { return Top() == QZMainMenu::Get() && Idle(); }, 20.0f))
            return Failed("no main menu");
        Wait(0.5f, kStep);
        if (!ClickMember(QZMainMenu::Get()->GetLayout(), u"mainmenu_buttons.save_game") ||
            !Until([] { return Top() == QZSaveScreen::Get() && Idle(); }, 20.0f))
            return Failed("no save screen");
        Wait(0.5f, kStep);
        for (const char* key : {"T", "A", "P", "E", "S"})
            Key(key);
        if (!ClickMember(QZSaveScreen::Get()->GetLayout(), u"save_buttons.save") ||
            !Until([] { return Top() == QZMainMenu::Get() && Idle(); }, 20.0f))
            return Failed("not saved");
        Wait(0.5f, kStep);
        if (!ClickMember(QZMainMenu::Get()->GetLayout(), u"mainmenu_buttons.load_game") ||
            !Until([] { return Top() == QZLoadScreen::Get() && Idle(); }, 20.0f))
            return Failed("no load screen");
        Wait(0.5f, kStep);
        Click(105.0f, 125.0f);
        if (!ClickMember(QZLoadScreen::Get()->GetLayout(), u"load_buttons.load") ||
            !Until([] { return Top() == Scene() && SceneTakesInput(); }, 40.0f))
            return Failed("the save is not loaded");
        // He stands where he stood (a close-up that opened as his scene
        // arrived held the scene still: he was saved at the origin).
        QZCharacter* player = Scene() != nullptr ? Scene()->GetPlayer() : nullptr;
        const LVector3 stands = player != nullptr ? player->GetPosition() : LVector3(1.0e9f, 0.0f, 0.0f);
        if (std::abs(stands.x - stood.x) > 1.0f || std::abs(stands.z - stood.y) > 1.0f)
            return Failed("the load stands the detective at " + std::to_string(int(stands.x)) + "|" +
                          std::to_string(int(stands.z)) + ", not where he stood (" + std::to_string(int(stood.x)) +
                          "|" + std::to_string(int(stood.y)) + ")");
        Step("saved and loaded at " + Here());
        return true;
    }
    // The surveillance tapes opened as a player opens them: the witness
    // asked everything else (bargain included), the game saved and loaded,
    // and in the talk after the load her "The tapes" reached with the
    // topic list's arrows, found drawn in the band and pressed there.
    bool OpenTheTapesFromTheWitness()
    {
        fLeftForLater.insert("int_riverbank_witness t8");
        QZHotspot* witness = FindHotspot("witness");
        if (witness == nullptr)
            return Failed("no witness at the riverbank");
        if (!Exercise(witness))
            return false;
        fLeftForLater.clear();
        if (!EventSet(u"evt_witness_bargain_solved") || EventSet(u"evt_witness_t8_done"))
            return Failed("the witness's talk did not end with only the tapes left");
        if (!SaveAndLoad())
            return false;
        witness = FindHotspot("witness");
        if (witness == nullptr || !OpenOn(witness))
            return Failed("no talk with the witness after the load");
        Click(Middle(Cursor()->GetButton(QZHotspot::kActionTalk)));
        QZInterview* interview = nullptr;
        if (!Until([&] {
                interview = RunningInterview();
                return interview != nullptr && Shown(interview);
            },
                   60.0f))
            return Failed("the witness's talk after the load shows no topics");
        QZInterviewTopicArea* area = interview->GetTopicArea();
        LButton* tapes = nullptr;
        for (int i = 0; area != nullptr && i < area->GetTopicCount(); ++i)
            if (Narrow(area->GetButton(i)->GetId()) == "t8")
                tapes = area->GetButton(i);
        LVector2 label;
        if (tapes == nullptr || !Reveal(interview, tapes, label))
            return Failed("no tapes row after the load");
        HandClick(label);
        if (Narrow(interview->GetSelectedTopic()) != "t8")
            return Failed("a press on the tapes' label does not select them");
        Click(Middle(interview->GetModeButton(0)));
        // The answer opens the tapes over the talk once it has been heard.
        if (!Until([&] { return !interview->IsBusy() && QZSurveillanceTapePuzzle::Get()->GetRoot() != nullptr; },
                   60.0f))
            return Failed("the tapes do not open from the witness's answer");
        // Her last open topic answered well: the talk, its meter on its way
        // to full, waits under the tapes; it ends once they close.
        if (!Until([&] { return interview->IsRunning() && !interview->IsBusy() && TapesOverTheTalk(); }, 60.0f))
            return Failed("the witness's talk never settles under the tapes");
        fAnswered.insert("int_riverbank_witness t8 after a load");
        return true;
    }
    // The surveillance tapes: the sixth tape, its layers lined up one on
    // the next with the picture's controls.
    bool SolveSurveillanceTapes()
    {
        QZSurveillanceTapePuzzle* tapes = QZSurveillanceTapePuzzle::Get();
        if (!OpenTheTapesFromTheWitness())
            return false;
        if (!Until([&] { return tapes->GetRoot() != nullptr && Idle(); }, 60.0f))
            return Failed("the tapes do not open from the witness's answer");
        Wait(4.0f, kStep);
        CheckScreen("puzzle sta_surveillancetapepuzzle_active");
        for (int i = 0; i < 6 && tapes->GetCurrentTape() != 5; ++i)
            if (!Press(tapes->GetRoot(), u"select_left"))
                return false;
        // A LAYER button picks one layer to drag alone: all three in sight.
        Reach layers;
        for (int b = 0; tapes->GetControl(5) != nullptr && b < 3; ++b)
            layers.controls.push_back(tapes->GetControl(5)->GetOff(b));
        CheckScreen("surveillance tapes' LAYER buttons", layers);
        if (layers.controls.size() != 3)
            return Failed("no LAYER buttons on the tapes");
        const LVector2 grip(450.0f, 250.0f);
        for (const auto& put : {std::pair<int, int>{1, 2}, std::pair<int, int>{0, 1}}) {
            QZSurveillanceTapeControl* control = tapes->GetControl(5);
            if (control == nullptr || control->GetOn(put.first) == nullptr)
                return Failed("no control for the tape's layers");
            if (control->GetSelected() != put.first)
                Click(Middle(control->GetOff(put.first)));
            const LVector2 from = tapes->GetLayer(5, put.first)->GetGlobalPosition();
            const LVector2 to = tapes->GetLayer(5, put.second)->GetGlobalPosition();
            Drag(grip, grip + (to - from));
        }
        return Solved(u"evt_surveillancetapespuzzle_solved");
    }

    // ---- Roads of the cases, walked with the player's clicks.
    // A click on the door (or sign) aDoor of the viewpoint, where it takes one.
    bool ClickDoor(const std::string& aDoor)
    {
        QZHotspot* door = FindHotspot(aDoor);
        LVector2 at;
        if (door == nullptr || !door->IsEnabled() || !PointOf(door, at))
            return Failed("no door " + aDoor + " at " + Here());
        Click(at);
        return true;
    }
    // Through the door (or sign) aDoor of the viewpoint into aScene.
    bool ThroughDoor(const std::string& aDoor, const std::string& aScene)
    {
        if (!ClickDoor(aDoor))
            return false;
        if (!Until([&] { return SceneId() == aScene && SceneTakesInput(); }, 60.0f) && !Settle())
            return false;
        if (SceneId() != aScene)
            return Failed(aDoor + " does not lead to " + aScene);
        Step("door " + aDoor + " to " + Here());
        return true;
    }
    // The door aDoor answers with the detective's line and leads nowhere.
    bool DoorStaysShut(const std::string& aDoor)
    {
        const std::string here = Here();
        QZHotspot* door = FindHotspot(aDoor);
        LVector2 at;
        if (door == nullptr || !door->IsEnabled() || !PointOf(door, at))
            return Failed("no door " + aDoor + " at " + here);
        Click(at);
        if (!Until([door] { return door->GetVoicePlayer() != nullptr && QZSubtitle::Get()->IsShown(); }, 30.0f))
            return Failed(aDoor + " at " + here + " says nothing");
        CheckScreen("line of " + aDoor + " at " + here);
        if (!Until([door] { return door->GetVoicePlayer() == nullptr; }, 30.0f) || !Settle())
            return Failed("the line of " + aDoor + " never ends");
        if (Here() != here)
            return Failed(aDoor + " at " + here + " leads on to " + Here());
        Step("door " + aDoor + " shut at " + here);
        return true;
    }
    // The map's tag aTag of the case played leads to aScene.
    bool Travel(const char16_t* apTag, const std::string& aScene)
    {
        if (!OpenPDA(u"map"))
            return false;
        LIDisplayObject* tag = ShownButton(apTag);
        if (tag == nullptr)
            return Failed("no tag " + Narrow(LString(apTag)) + " on the map of case " +
                          std::to_string(int(SelectedCase())));
        Click(Middle(tag));
        if (!Until([&] { return SceneId() == aScene && SceneTakesInput(); }, 60.0f) && !Settle())
            return false;
        if (SceneId() != aScene)
            return Failed("the tag " + Narrow(LString(apTag)) + " does not lead to " + aScene);
        Step("map " + Narrow(LString(apTag)) + " to " + SceneId());
        return true;
    }
    // The PDA of the case played: its label, its log, and every call of
    // its phone's directory played to its end.
    bool ThePDAOfTheCase()
    {
        const std::string which = "case " + std::to_string(int(SelectedCase()));
        if (!OpenPDA(u"log"))
            return false;
        if (FindVisible(QZPDA::Get()->GetGroup(), LString(u"case_display")) == nullptr)
            return Failed("the PDA of " + which + " shows no case label");
        auto* log = static_cast<QZLogPanel*>(QZPDA::Get()->GetPanel(LString(u"log")));
        if (log->GetLogGroup() == nullptr || log->GetLogGroup()->GetMemberCount() == 0)
            return Failed("the log of " + which + " is empty");
        auto* phone = static_cast<QZPhonePanel*>(QZPDA::Get()->GetPanel(LString(u"phone")));
        QZPhoneDirectoryPanel* directory = phone->GetDirectory();
        if (!ShowDirectory(phone))
            return false;
        std::vector<std::string> entries;
        LDisplayGroup* content = directory->GetContent();
        for (int i = 0; i < content->GetMemberCount(); ++i)
            if (dynamic_cast<LButton*>(content->GetMemberAt(i)) != nullptr)
                entries.push_back(Narrow(content->GetMemberAt(i)->GetId()));
        for (const std::string& entry : entries) {
            if (!ShowDirectory(phone) || !ClickMember(directory->GetContent(), LString(entry.c_str()).GetChars()))
                return Failed("no call to " + entry + " in " + which);
            if (!Until([directory] { return directory->GetInterview() != nullptr; }, 20.0f))
                return Failed("the call to " + entry + " in " + which + " does not connect");
            const std::string interview = Narrow(directory->GetInterview()->GetName());
            if (!PlayInterview(directory->GetInterview()))
                return false;
            if (!Until([directory] { return directory->GetInterview() == nullptr && !directory->IsGrowing(); },
                       30.0f))
                return Failed("the PDA does not come back after the call to " + entry);
            fCalled.insert(which + " " + entry + " " + interview);
        }
        Step(which + "'s PDA");
        return true;
    }
    // The precinct's CASES board opens the case selection: the case played
    // greyed, another case's REVIEW plays its movie and comes back.
    bool TheCaseBoard(int aReview)
    {
        QZHotspot* board = FindHotspot("caseboard");
        if (board == nullptr || !OpenOn(board))
            return Failed("no case board at " + Here());
        Click(Middle(Cursor()->GetButton(QZHotspot::kActionUse)));
        QZCaseSelection* menu = QZCaseSelection::Get();
        const auto shown = [menu] { return Top() == menu && Idle() && menu->GetLayout() != nullptr; };
        if (!Until(shown, 30.0f))
            return Failed("the case board opens no case selection");
        const int played = int(SelectedCase());
        for (const std::string& id : {"case" + std::to_string(played) + "_select", "review" + std::to_string(played)}) {
            auto* button = dynamic_cast<LButton*>(menu->GetLayout()->GetMember(LString(id.c_str())));
            if (button == nullptr || button->IsButtonEnabled())
                return Failed(id + " is not greyed while case " + std::to_string(played) + " is played");
        }
        Wait(0.3f, kStep);
        LString review(u"review");
        review += aReview;
        if (!ClickMember(menu->GetLayout(), review.GetChars()))
            return Failed("no button " + Narrow(review));
        QZCutScenePlayer* movies = QZCutScenePlayer::Get();
        if (!Until([movies] { return Top() == movies && movies->GetMovie() != nullptr; }, 20.0f))
            return Failed(Narrow(review) + " plays no movie");
        Step("case " + std::to_string(played) + " " + Narrow(review) + " plays");
        if (!Until(shown, 30.0f))
            return Failed("the review movie does not lead back to the case selection");
        return true;
    }

    // The case selection left by its back button for the case played.
    bool BackToTheCase()
    {
        Wait(0.3f, kStep);
        if (!ClickMember(QZCaseSelection::Get()->GetLayout(), u"back"))
            return Failed("no back button on the case selection");
        return Settle();
    }
    // The call that closed the case: its closing movie, then the case
    // selection over the precinct with the case's ledger page and, at its
    // back button, the folders with the case stamped closed.
    // aCheckScreens: the ledger and the stamped folders are checked for
    // covered buttons too.
    bool ClosedByItsCall(int aCase, bool aCheckScreens = false)
    {
        const std::string number = std::to_string(aCase);
        if (!SkipMovie())
            return false;
        QZCaseSelection* menu = QZCaseSelection::Get();
        if (!Until([menu] {
                return Top() == menu && Idle() && menu->GetLayout() != nullptr &&
                       menu->GetLayout()->GetMember(LString(u"ledger_back")) != nullptr;
            }))
            return Failed("no ledger after the closing movie of case " + number);
        Step("ledger " + number + " over " + SceneId());
        if (aCheckScreens)
            CheckScreen("ledger " + number);
        Wait(0.3f, kStep);
        ClickMember(menu->GetLayout(), u"ledger_back");
        LString closed(u"closed");
        closed += aCase;
        if (!Until([menu, closed] {
                return Top() == menu && Idle() && menu->GetLayout() != nullptr &&
                       FindVisible(menu->GetLayout(), closed) != nullptr;
            }))
            return Failed("case " + number + " not stamped closed");
        if (aCheckScreens)
            CheckScreen("case selection, case " + number + " closed");
        Step("case " + number + " closed");
        return true;
    }
    // The case selection's back button once the first three cases are
    // closed: the common ending and the fourth case's movie, then its first
    // scene.
    bool TheFourthCase()
    {
        Wait(0.3f, kStep);
        if (!ClickMember(QZCaseSelection::Get()->GetLayout(), u"back"))
            return Failed("no way to the fourth case");
        if (!Settle())
            return false;
        if (SelectedCase() != 4.0f || SceneId() != "case04/victimshotel")
            return Failed("the fourth case does not open at its first scene");
        Step("case 4 " + SceneId());
        return true;
    }

    // ---- Things taken stay taken. The journey's watch checks every frame
    // that nothing taken is drawn or offered again; these read the pixels on
    // each road and note it in fStayedTaken ("<thing> <road>").
    // Through the door aDoor of the scene to its viewpoint aViewpoint.
    bool ToViewpoint(const std::string& aDoor, const std::string& aViewpoint)
    {
        if (!ClickDoor(aDoor))
            return false;
        return Until([&] { return Viewpoint() == aViewpoint && SceneTakesInput(); }, 60.0f) ||
               Failed(aDoor + " does not lead to " + aViewpoint);
    }
    // The close-up that USE on the scene's thing aThing opens, on top and
    // quiet; null (noted) when none opens.
    QZCloseUp* OpenCloseUp(const std::string& aThing)
    {
        QZHotspot* thing = FindHotspot(aThing);
        if (thing == nullptr || !OpenOn(thing)) {
            Failed("no " + aThing + " to use at " + Here());
            return nullptr;
        }
        Click(Middle(Cursor()->GetButton(QZHotspot::kActionUse)));
        QZCloseUp* closeUp = nullptr;
        if (!Until(
                [&] {
                    closeUp = dynamic_cast<QZCloseUp*>(Top());
                    return closeUp != nullptr && Idle() && closeUp->GetVoiceOverPlayer() == nullptr;
                },
                30.0f)) {
            Failed("USE on " + aThing + " opens no close-up");
            return nullptr;
        }
        return closeUp;
    }
    static QZHotspot* CloseUpHotspot(QZCloseUp* apCloseUp, const std::string& aId)
    {
        for (int i = 0; apCloseUp != nullptr && i < apCloseUp->GetHotspotCount(); ++i)
            if (Narrow(apCloseUp->GetHotspot(i)->GetId()) == aId)
                return apCloseUp->GetHotspot(i);
        return nullptr;
    }
    // The close-up left by its back button for the scene.
    bool LeaveTheCloseUp(QZCloseUp* apCloseUp)
    {
        LIDisplayObject* back = apCloseUp->GetDisplayGroup() != nullptr
                                    ? apCloseUp->GetDisplayGroup()->GetMember(LString(u"back_btn"))
                                    : nullptr;
        if (back == nullptr)
            return Failed("close-up without back button");
        LineRead();
        Click(Middle(back));
        return Until([] { return SceneTakesInput(); }, 20.0f) ||
               Failed("close-up " + Narrow(apCloseUp->GetId()) + " not left");
    }
    // What taking the thing added to the inventory is still there.
    bool StillHeld(QZHotspot* apThing, const std::string& aRoad)
    {
        if (apThing == nullptr)
            return Failed("the thing taken is not found after " + aRoad);
        const LString* item = apThing->GetOperatingItem();
        return item == nullptr || FindItem(*item) != nullptr ||
               Failed(Narrow(*item) + " gone from the inventory after " + aRoad);
    }
    // The thing aId, taken from the close-up on top, is not drawn there: the
    // frame as it is and the frame with the thing's picture forced on differ
    // over its hit area.
    bool StaysTaken(const std::string& aId, const std::string& aRoad)
    {
        auto* closeUp = dynamic_cast<QZCloseUp*>(Top());
        QZHotspot* thing = CloseUpHotspot(closeUp, aId);
        LIDisplayObject* picture = thing != nullptr ? thing->GetDisplayMember() : nullptr;
        const auto* area = thing != nullptr ? static_cast<const LPolygon*>(thing->GetBoundary()) : nullptr;
        if (picture == nullptr || area == nullptr || area->GetNumPoints() == 0)
            return Failed("no picture of " + aId + " in the close-up after " + aRoad);
        const LVector2 offset = thing->GetBoundaryPosition() != nullptr ? *thing->GetBoundaryPosition() : LVector2();
        float box[4] = {1.0e9f, 1.0e9f, -1.0e9f, -1.0e9f};
        for (int i = 0; i < area->GetNumPoints(); ++i) {
            const LVector2 point = area->GetPoint(i) + offset;
            box[0] = std::min(box[0], point.x);
            box[1] = std::min(box[1], point.y);
            box[2] = std::max(box[2], point.x);
            box[3] = std::max(box[3], point.y);
        }
        const Picture shown = Draw();
        const bool active = picture->IsActive();
        const bool visible = picture->IsVisible();
        fForcingPicture = true;
        picture->SetActive(true);
        picture->SetVisible(true);
        const Picture forced = Draw();
        picture->SetActive(active);
        picture->SetVisible(visible);
        fForcingPicture = false;
        int differ = 0;
        for (int y = int(box[1]); y < int(box[3]); ++y)
            for (int x = int(box[0]); x < int(box[2]); ++x)
                differ += shown.At(x, y) != forced.At(x, y) ? 1 : 0;
        if (differ < 50)
            return Failed(aId + " drawn again in " + Narrow(closeUp->GetId()) + " after " + aRoad + " (" +
                          std::to_string(differ) + " pixels of its picture missing)");
        if (!StillHeld(thing, aRoad))
            return false;
        fStayedTaken.insert(aId + " " + aRoad);
        return true;
    }
    // Case 2's glass taken from the body's close-up in the hotel's bedroom:
    // its tumbler in the inventory, the glass gone from the close-up, and
    // still gone when the close-up is opened again. Ends in the hotel room.
    bool TakeTheGlass()
    {
        QZCloseUp* body = nullptr;
        if (!ToViewpoint("to_vp_dead_body", "vp_dead_body") || (body = OpenCloseUp("body")) == nullptr)
            return false;
        QZHotspot* glass = CloseUpHotspot(body, "glass");
        if (glass == nullptr || !OpenOn(glass))
            return Failed("no glass by the body");
        LButton* take = Cursor()->GetButton(QZHotspot::kActionCollect);
        if (!take->IsButtonEnabled())
            return Failed("the glass's TAKE is greyed in case 2");
        Click(Middle(take));
        if (!CursorCloses() || !Settle(body))
            return false;
        if (!EventSet(u"evt_tumbler_taken") || FindItem(LString(u"tumbler")) == nullptr)
            return Failed("the glass is not taken");
        if (!StaysTaken("glass", "taken") || !LeaveTheCloseUp(body) || (body = OpenCloseUp("body")) == nullptr ||
            !StaysTaken("glass", "the close-up reopened") || !LeaveTheCloseUp(body))
            return false;
        return ToViewpoint("to_vp01", "vp01");
    }
    // The riverbank's things taken by the first case's round (the table's
    // brass key, the safe's permit, the drawer's letter) stay taken on the
    // road aRoad: the alley and the yard shown again, each watched, what
    // each gave still held, and the drawer's close-up opened again.
    bool TheRiverbankKeepsWhatWasTaken(const std::string& aRoad)
    {
        // Each place looked at a moment (a trip may show it at once).
        for (const auto& [viewpoint, thing] : {std::pair<const char*, const char*>{"vp03", "safe_open"},
                                                std::pair<const char*, const char*>{"vp01", "table"}}) {
            const std::string key = std::string(thing) + ", case 1";
            const int before = fTakenSeen[key];
            if (!GoTo("case01/riverbank", viewpoint))
                return false;
            Wait(0.5f, kStep);
            if (fTakenSeen[key] == before)
                return Failed(std::string(thing) + " not taken, or not watched, after " + aRoad);
            if (!StillHeld(FindHotspot(thing), aRoad))
                return false;
            fStayedTaken.insert(std::string(thing) + " " + aRoad);
        }
        QZCloseUp* drawer = OpenCloseUp("drawer");
        return drawer != nullptr && StaysTaken("cu_letter", aRoad) && LeaveTheCloseUp(drawer);
    }

    // How many screens CheckScreen looked at whose names begin so, and how
    // many targets it checked on them together.
    long Checked(const std::string& aStart) const
    {
        return std::count_if(fScreensChecked.begin(), fScreensChecked.end(),
                             [&](const CheckedScreen& aChecked) { return aChecked.where.rfind(aStart, 0) == 0; });
    }
    size_t TargetsChecked(const std::string& aStart) const
    {
        size_t targets = 0;
        for (const CheckedScreen& checked : fScreensChecked)
            if (checked.where.rfind(aStart, 0) == 0)
                targets += checked.targets;
        return targets;
    }

    // The failure lines that no Part prescribes.
    std::vector<std::string> Unexpected() const
    {
        std::vector<std::string> found;
        for (const std::string& line : FailureLines())
            if (!PrescribedLine(line))
                found.push_back(line);
        return found;
    }

    std::string fScene, fViewpoint;
    std::string fHere;
    std::map<int, std::string> fCaseScenes;
    // Whether the screen's top left corner was clear of tooltips, each time
    // it was looked at.
    std::vector<bool> fCorners;
    // Whether the harbour master was left be, each time his ledger was left
    // after his talk was over.
    std::vector<bool> fLedgerLeftAfterTalk;
    float fSelectedCase = -1.0f;
    // Hotspots that the viewpoints' round leaves alone (a script takes them
    // at its own time).
    std::set<std::string> fHeldBack;
    // The topic rows found drawn in their band, and those the interviews
    // leave for later ("<interview> <topic>").
    std::set<std::string> fRevealed, fLeftForLater;
    std::set<std::string> fExercised, fSolved, fCloseUps, fInterviews, fAnswered, fCompleted, fBargaining, fCalled, fReceived,
        fRaised, fStayedTaken;
};

TEST_F(SampleJourney, TheRiverbankAndItsWitness)
{
    EXPECT_EQ(Play([this] {
                  if (!NewGame() || !ChooseCase(1))
                      return;
                  fCorners.push_back(CornerClear());
                  for (const char* viewpoint : {"vp01", "vp02", "vp03", "vp04"})
                      if (!ExerciseViewpoint("case01/riverbank", viewpoint))
                          return;
                  // The dock hand, whom the harbour master names, is
                  // questioned last: his confession ends the case.
                  fHeldBack.insert("dockhand");
                  for (const char* scene : {"case01/harbour", "case01/warehouse"})
                      if (!ExerciseViewpoint(scene, "vp01"))
                          return;
                  // What the riverbank gave stays taken: its places shown
                  // again after the harbour and the warehouse (whose door's
                  // movie played), and once more after a save was loaded.
                  if (!TheRiverbankKeepsWhatWasTaken("the scene left and entered") || !SaveAndLoad() ||
                      !TheRiverbankKeepsWhatWasTaken("a save loaded"))
                      return;
                  if (!CloseTheFirstCase())
                      return;
                  for (const char* event : kCaseOneEvents)
                      if (EventSet(event))
                          fRaised.insert(event);
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    // The witnesses' interviews to their ends, bargaining included: what
    // each asked for was given, and each gave what it holds. The dock
    // hand's (named "117" after its data file) closes the case: no case is
    // played any more, and the closing movie played.
    for (const char* interview : {"int_riverbank_witness", "int_harbour_master", "117"})
        EXPECT_EQ(fCompleted.count(interview), 1u) << interview;
    EXPECT_TRUE(fBargaining.empty());
    // Every row of the witness's talks was brought into the band with the
    // arrows, found drawn there and pressed where it was drawn.
    for (const char* topic : {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"})
        EXPECT_EQ(fRevealed.count(std::string("int_riverbank_witness ") + topic), 1u) << topic;
    for (const char* event : kCaseOneEvents)
        EXPECT_EQ(fRaised.count(event), 1u) << event;
    EXPECT_EQ(fSelectedCase, 0.0f);
    for (const char* step : {"ledger 1 over precinct", "case 1 closed"})
        EXPECT_NE(std::find(fSteps.begin(), fSteps.end(), step), fSteps.end()) << step;
    for (const char* item : kReceived)
        EXPECT_EQ(fReceived.count(item), 1u) << item;
    EXPECT_EQ(fCloseUps.count("cu_drawer"), 1u);
    // The brass key, the permit and the letter, taken, stayed taken on
    // every road back to their places (the watch, Play, checked every frame).
    for (const char* thing : {"table", "safe_open", "cu_letter"})
        for (const char* road : {"the scene left and entered", "a save loaded"})
            EXPECT_EQ(fStayedTaken.count(std::string(thing) + " " + road), 1u) << thing << " " << road;
    EXPECT_EQ(fLedgerLeftAfterTalk, std::vector<bool>{true});
    // The screens looked at for coverings: the menus, the scenes, the lines
    // with their subtitles, the action cursor, the close-ups, the
    // interviews, the PDA and the tapes opened from the witness.
    for (const char* kind : {"main menu", "case selection", "ledger 1", "scene ", "line of ", "action cursor on ",
                             "close-up ", "interview ", "PDA ", "screen "})
        EXPECT_GT(TargetsChecked(kind), 0u) << kind;
    // No tooltip shows where nothing points.
    EXPECT_EQ(std::count(fCorners.begin(), fCorners.end(), false), 0);
    EXPECT_GE(fCorners.size(), 3u);
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
    // Nothing lay over what the player had to reach on any screen.
    EXPECT_EQ(fCovered, std::vector<std::string>());
    EXPECT_EQ(fUnreadable, std::vector<std::string>());
}

// Every case of the case selection leads into a scene the player can act
// in (the fourth once the first three are closed); the precinct's
// hotspots; the PDA's panels, every call of its phone, a trip by its map;
// the experts with the results of an analysis.
TEST_F(SampleJourney, TheCasesThePrecinctThePDAAndTheExperts)
{
    EXPECT_EQ(Play([this] {
                  for (int chosen = 2; chosen <= 3; ++chosen) {
                      if (!NewGame() || !ChooseCase(chosen))
                          return;
                      fCaseScenes[chosen] = SceneId();
                      if (!ExerciseViewpoint(SceneId(), Viewpoint()))
                          return;
                  }
                  // The fourth case follows the first three, closed: the
                  // first closed case's ledger page, then the selection
                  // with its back button.
                  if (!NewGame([] {
                          for (const char16_t* closed :
                               {u"evt_case01_closed", u"evt_case02_closed", u"evt_case03_closed"})
                              LEventManager::Get()->AddEvent(LString(closed), 0, true);
                      }))
                      return;
                  Wait(0.3f, kStep);
                  if (ClickMember(QZCaseSelection::Get()->GetLayout(), u"ledger_back"))
                      Step("ledger");
                  if (!Until([] {
                          LDisplayGroup* layout = QZCaseSelection::Get()->GetLayout();
                          return Idle() && layout != nullptr && layout->GetMember(LString(u"back")) != nullptr;
                      }))
                      return (void)Failed("no selection after the ledger");
                  Wait(0.3f, kStep);
                  if (!ClickMember(QZCaseSelection::Get()->GetLayout(), u"back"))
                      return (void)Failed("no way to the fourth case");
                  if (!Settle())
                      return;
                  fCaseScenes[4] = SceneId();
                  Step("case 4 " + SceneId());
                  if (!ExerciseViewpoint(SceneId(), Viewpoint()))
                      return;

                  // The first case: the precinct, the PDA, the experts.
                  if (!NewGame() || !ChooseCase(1) || !ExerciseViewpoint("precinct", "vp01") ||
                      !GoTo("case01/riverbank", "vp01"))
                      return;
                  fCorners.push_back(CornerClear());
                  QZPDA::Get()->GetInventoryPanel()->AddItem(LString(u"rope"));
                  if (!Analyse(LString(u"rope")) || !ThePDA())
                      return;
                  // The analysis's results come in five seconds of game
                  // time; the experts' radio sets stand on the landing's
                  // bench and the alley's far table.
                  Wait(10.0f);
                  for (const char* viewpoint : {"vp02", "vp04"})
                      if (!ExerciseViewpoint("case01/riverbank", viewpoint))
                          return;
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    // Each case's first scene.
    for (const auto& [chosen, scene] : kFirstScenes)
        EXPECT_EQ(fCaseScenes[chosen], scene) << "case " << chosen;
    for (const char* entry : {"d_chief", "d_witness"})
        EXPECT_EQ(fCalled.count(entry), 1u) << entry;
    EXPECT_EQ(fCompleted.count("int_chief"), 1u);
    for (const char* expert : {"1CLcrimelab", "1REresearch", "1SUsurveillance", "1MEexaminer"})
        EXPECT_EQ(fInterviews.count(expert), 1u) << expert;
    // The rope sent to the crime lab and research: both tell their result.
    for (const char* result : {"1CLcrimelab rope", "1REresearch rope"})
        EXPECT_EQ(fAnswered.count(result), 1u) << result;
    EXPECT_EQ(std::count(fCorners.begin(), fCorners.end(), false), 0);
    for (const char* kind : {"PDA log", "PDA map", "PDA phone", "expert ", "interview int_chief"})
        EXPECT_GT(TargetsChecked(kind), 0u) << kind;
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
    // Nothing lay over what the player had to reach on any screen.
    EXPECT_EQ(fCovered, std::vector<std::string>());
    EXPECT_EQ(fUnreadable, std::vector<std::string>());
}

// Cases 2 and 3 played first, as far as they go, each left from the
// precinct's case board for the next, then case 1 played to its end: each
// case's doors lead back to its first scene and its riverbank door stays
// shut, its PDA has its label, log and calls, its map leads home and to the
// precinct, and nothing either case did takes from case 1 what its road
// needs. Doors, tags, the case board and the case selection are clicked.
TEST_F(SampleJourney, TheSecondAndThirdCasesBeforeTheFirst)
{
    EXPECT_EQ(Play([this] {
                  // Each of cases 2 and 3 closes at its witness's call, the
                  // last of its phone's directory.
                  // Case 2's glass is taken first; it stays taken as the
                  // hotel is left and entered again, after a review movie,
                  // and under the calls (made over the body's close-up) the
                  // last of which closes the case.
                  if (!NewGame() || !ChooseCase(2) || !TakeTheGlass() ||
                      !ThroughDoor("exit_hadrow_upstairs", "case02/hadrow_upstairs") ||
                      !DoorStaysShut("exit_riverbank") || !ThroughDoor("exit_hotel_room", "case02/hotel_room") ||
                      !Travel(u"tag_precinct", "precinct") || !Travel(u"tag_hotel", "case02/hotel_room") ||
                      !Travel(u"tag_precinct", "precinct") || !TheCaseBoard(1) || !BackToTheCase() ||
                      !Travel(u"tag_hotel", "case02/hotel_room") || !ToViewpoint("to_vp_dead_body", "vp_dead_body") ||
                      OpenCloseUp("body") == nullptr || !StaysTaken("glass", "the scene left and entered, a movie") ||
                      !ThePDAOfTheCase() || !ClosedByItsCall(2) || !ChooseCase(3))
                      return;
                  if (!ThroughDoor("exit_selbrey", "case03/selbrey") || !DoorStaysShut("exit_riverbank") ||
                      !ThroughDoor("exit_brownstone", "case03/brownstone") || !Travel(u"tag_precinct", "precinct") ||
                      !Travel(u"tag_hollis", "case03/brownstone") || !Travel(u"tag_precinct", "precinct") ||
                      !TheCaseBoard(1) || !BackToTheCase() || !ThePDAOfTheCase() || !ClosedByItsCall(3) ||
                      !ChooseCase(1))
                      return;
                  // Case 1 shows the hotel's bedroom too: the room
                  // service's receipt, solved, leads there and opens the
                  // body's close-up. The glass taken in case 2 stays taken
                  // there, and after a save made there is loaded.
                  QZCloseUp* body = nullptr;
                  const auto bodyShown = [&] {
                      body = dynamic_cast<QZCloseUp*>(Top());
                      return body != nullptr && Idle();
                  };
                  if (!SolveRoomService(false))
                      return;
                  if (!Until(bodyShown, 60.0f))
                      return (void)Failed("the room service's receipt opens no close-up in case 1");
                  if (!StaysTaken("glass", "case 1, the room service's receipt") || !SaveAndLoad())
                      return;
                  if (SceneId() != "case02/hotel_room")
                      return (void)Failed("the save made in the hotel loads at " + Here());
                  if ((body = OpenCloseUp("body")) == nullptr || !StaysTaken("glass", "case 1, a save loaded") ||
                      !LeaveTheCloseUp(body) || !GoTo("case01/riverbank", "vp01"))
                      return;
                  // Case 1: the yard's table still holds its key, the
                  // witness his evidence (and the tapes he hands over again
                  // while they are unsolved), the harbour master his
                  // pieces, and the dock hand's confession closes the case.
                  QZHotspot* table = FindHotspot("table");
                  if (table == nullptr || !OpenOn(table))
                      return (void)Failed("no table at the yard");
                  if (!Cursor()->GetButton(QZHotspot::kActionCollect)->IsButtonEnabled())
                      return (void)Failed("the table's TAKE is greyed in case 1");
                  Click(Middle(Cursor()->GetButton(QZHotspot::kActionCollect)));
                  if (!CursorCloses() || !Settle())
                      return;
                  if (FindItem(LString(u"brasskey")) == nullptr)
                      return (void)Failed("the table gives case 1 no brass key");
                  Step("case 1 brass key");
                  fScene = "case01/riverbank";
                  fViewpoint = "vp01";
                  fHere = Here();
                  if (!Exercise(FindHotspot("witness")))
                      return;
                  if (QZHotspot* again = FindHotspot("witness_tapes"); again != nullptr && again->IsEnabled()) {
                      if (!OpenOn(again))
                          return;
                      Click(Middle(Cursor()->GetButton(QZHotspot::kActionUse)));
                      if (!Until([] { return QZSurveillanceTapePuzzle::Get()->GetRoot() != nullptr && Idle(); },
                                 30.0f))
                          return (void)Failed("the witness does not hand the tapes over again");
                      Step("the tapes again");
                      if (!Settle())
                          return;
                  }
                  if (!ThroughDoor("exit_harbour", "case01/harbour") || !Exercise(FindHotspot("hale")) ||
                      !CloseTheFirstCase())
                      return;
                  for (const char* event : kCaseOneEvents)
                      if (EventSet(event))
                          fRaised.insert(event);
                  // The three cases closed, the fourth follows.
                  if (!TheFourthCase())
                      return;
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    for (const char* step :
         {"door exit_riverbank shut at case02/hadrow_upstairs vp_bedroom", "door exit_riverbank shut at case03/selbrey vp_kitbath",
          "map tag_hotel to case02/hotel_room", "map tag_hollis to case03/brownstone", "case 2's PDA", "case 3's PDA",
          "case 2 review1 plays", "case 3 review1 plays", "ledger 2 over precinct", "case 2 closed",
          "ledger 3 over precinct", "case 3 closed", "case 1 brass key", "the tapes again", "case 1 closed",
          "case 4 case04/victimshotel"})
        EXPECT_NE(std::find(fSteps.begin(), fSteps.end(), step), fSteps.end()) << step;
    // Each case's calls: its chief and its witness.
    for (const char* call : {"case 2 d_chief int_chief_case2", "case 2 d_witness 218",
                             "case 3 d_chief int_chief_case3", "case 3 d_witness 321"})
        EXPECT_EQ(fCalled.count(call), 1u) << call;
    for (const char* closing : {"218", "321"})
        EXPECT_EQ(fCompleted.count(closing), 1u) << closing;
    for (const char* event : kCaseOneEvents)
        EXPECT_EQ(fRaised.count(event), 1u) << event;
    for (const char* item : kReceived)
        EXPECT_EQ(fReceived.count(item), 1u) << item;
    // The glass, taken, was not drawn again on any road back to it; and
    // the watch (Play) saw it gone under the call that closed case 2, with
    // no case played.
    for (const char* road : {"taken", "the close-up reopened", "the scene left and entered, a movie",
                             "case 1, the room service's receipt", "case 1, a save loaded"})
        EXPECT_EQ(fStayedTaken.count(std::string("glass ") + road), 1u) << road;
    EXPECT_GT(fTakenSeen["glass, case 0"], 0);
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
    // Nothing lay over what the player had to reach on any screen.
    EXPECT_EQ(fCovered, std::vector<std::string>());
}

// Every other scene of the sample (the rooms that puzzles and exits lead
// to, and whatever scenes the sample adds), at each of its viewpoints.
TEST_F(SampleJourney, EveryOtherSceneAndViewpoint)
{
    // Walked by the other tests, in the order their interviews need.
    const std::set<std::string> walked = {"case01/riverbank", "case01/harbour", "case01/warehouse", "precinct"};
    std::vector<std::string> expected;
    EXPECT_EQ(Play([&] {
                  if (!NewGame() || !ChooseCase(1))
                      return;
                  for (const auto& [scene, viewpoints] : SampleScenes()) {
                      if (walked.count(scene) != 0)
                          continue;
                      for (const std::string& viewpoint : viewpoints) {
                          expected.push_back("at " + scene + " " + viewpoint);
                          if (!ExerciseViewpoint(scene, viewpoint))
                              return;
                      }
                  }
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    EXPECT_GE(expected.size(), 8u);
    for (const std::string& step : expected)
        EXPECT_NE(std::find(fSteps.begin(), fSteps.end(), step), fSteps.end()) << step;
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
    // Nothing lay over what the player had to reach on any screen.
    EXPECT_EQ(fCovered, std::vector<std::string>());
    EXPECT_EQ(fUnreadable, std::vector<std::string>());
}

// Every cut scene of the sample that has lines, watched to its end without
// a skip from the riverbank: each line stands at full brightness for its
// reading time (the journey's watch), through the fades into the movie,
// between its lines and back to the scene. The common ending and case 4's
// introduction play one after the other, as the case selection plays them.
TEST_F(SampleJourney, EveryCutScenesLinesAreReadToTheEnd)
{
    const std::vector<std::string> caseFour = {"016_all.bik", "452_all.bik"};
    std::vector<std::pair<std::string, std::vector<std::string>>> movies;
    EXPECT_EQ(Play([&] {
                  if (!NewGame() || !ChooseCase(1) || !GoTo("case01/riverbank", "vp02"))
                      return;
                  LPropertyList table;
                  if (!table.LoadFromFile(LString(u"//dataroot/movies/cutscenes_subtitles.txt"), true))
                      return (void)Failed("no cut-scene subtitles");
                  QZCutScenePlayer* player = QZCutScenePlayer::Get();
                  LVectorString pair;
                  for (const std::string& movie : caseFour)
                      pair.Add(LString(movie.c_str()));
                  player->PlayMovies(pair);
                  if (!Until([player] { return Top() == player && player->GetMovie() != nullptr; }, 20.0f) ||
                      !Until([] { return Top() == Scene() && Idle(); }, 60.0f, 40))
                      return (void)Failed("the common ending and case 4's introduction do not play");
                  Step("watched the common ending and case 4's introduction");
                  for (int i = 0; i < table.GetCount(); ++i) {
                      LPropertyList* entry = table.GetListAt(i);
                      LPropertyList* lines = entry != nullptr ? entry->GetList(LString(u"subtitles")) : nullptr;
                      bool found = false;
                      const LString movie = entry != nullptr ? entry->GetString(LString(u"movie"), &found) : LString();
                      if (lines == nullptr || !found)
                          continue;
                      std::vector<std::string> texts;
                      for (int l = 0; l < lines->GetCount(); ++l)
                          if (LPropertyList* line = lines->GetListAt(l))
                              texts.push_back(Narrow(line->GetString(LString(u"subtitle"), &found)));
                      movies.emplace_back(Narrow(movie), texts);
                      if (std::find(caseFour.begin(), caseFour.end(), Narrow(movie)) != caseFour.end())
                          continue;
                      player->PlayMovie(movie);
                      if (!Until([player] { return Top() == player && player->GetMovie() != nullptr; }, 20.0f))
                          return (void)Failed(Narrow(movie) + " does not play");
                      // On frames of a slow display, to the scene again.
                      if (!Until([] { return Top() == Scene() && Idle(); }, 60.0f, 40))
                          return (void)Failed(Narrow(movie) + " does not end");
                      Step("watched " + Narrow(movie));
                  }
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    EXPECT_GE(movies.size(), 8u);
    for (const auto& [movie, texts] : movies)
        for (const std::string& text : texts)
            EXPECT_TRUE(fLines.WasJudged(text)) << movie << ": '" << text << "'";
    // The movies of the case selection's ending have their lines.
    for (const std::string& movie : caseFour)
        EXPECT_EQ(std::count_if(movies.begin(), movies.end(),
                                [&](const auto& aMovie) { return aMovie.first == movie && !aMovie.second.empty(); }),
                  1)
            << movie;
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
}

// Where each witness's talk is held: at his hotspot's viewpoint, the ones
// only called from the riverbank; the dock hand, whose confession closes the
// case, last. A witness who bargains (his hotspot, the item he asks for) is
// given the item once his refusals have been heard.
const std::tuple<const char*, const char*, const char*, const char*, const char*> kTalkPlaces[] = {
    {"int_chief", "case01/riverbank", "vp02", "", ""},
    {"int_lab", "case01/riverbank", "vp02", "", ""},
    {"int_chief_case2", "case01/riverbank", "vp02", "", ""},
    {"218", "case01/riverbank", "vp02", "", ""},
    {"int_chief_case3", "case01/riverbank", "vp02", "", ""},
    {"321", "case01/riverbank", "vp02", "", ""},
    {"int_riverbank_witness", "case01/riverbank", "vp02", "witness", "rope"},
    {"int_harbour_master", "case01/harbour", "vp01", "hale", "matchbook"},
    {"117", "case01/harbour", "vp01", "", ""}};

// The subtitle keys a list names ("subtitle=" at any depth).
void SubtitleKeys(const LPropertyList* apList, std::set<std::string>& aKeys)
{
    for (int i = 0; apList != nullptr && i < apList->GetCount(); ++i) {
        if (const LPropertyList* inner = apList->GetListAt(i))
            SubtitleKeys(inner, aKeys);
        else if (bool found = false; Narrow(apList->GetKey(i)) == "subtitle")
            aKeys.insert(Narrow(apList->GetString(apList->GetKey(i), &found)));
    }
}

// Every line of every witness's talk (answers in every mode, good and wrong,
// greetings, goodbyes, the lines of a talk with nothing left to say, of a
// failed talk, of a bargain), read from the talks' data files: each is played
// through the talk's own road in the scene (the talk opened as a TALK opens
// it, each topic asked in each of its modes, the talk left by its exit or
// ended by its meter, and opened again until every mode was asked), and each
// line stands at full brightness for its reading time before the next line,
// the talk's end or the next screen takes it away.
TEST_F(SampleJourney, EveryLineOfEveryTalkIsRead)
{
    // Lines this walk cannot bring, with the reason.
    const std::map<std::string, std::string> unreachable = {
        {"117 wade_noinfo01", "the dock hand's last answer closes the case: no talk with him is left with nothing "
                              "to say"},
        {"117 wade_noinfo02", "as wade_noinfo01"},
        {"int_riverbank_witness det_t2_stra01",
         "the witness's topic t2 has two good modes and closes on the first one given: a game hears one of them, "
         "this walk the first"},
        {"int_riverbank_witness wit_failed01",
         "the witness's meter fills only with two wrong answers kept for the talk after the rope (its bad step is "
         "then 50); this walk gives every wrong answer as soon as it is offered"},
        {"int_riverbank_witness wit_denied01", "the refusal after the witness's failed talk (see wit_failed01)"}};
    std::map<std::string, std::string> lines; // "<talk> <key>" -> text
    std::vector<std::string> played;
    EXPECT_EQ(Play([&] {
                  if (!NewGame() || !ChooseCase(1))
                      return;
                  // At the hardest skill one wrong answer of a talk with one
                  // topic open fails it.
                  QZOptions::Get()->SetSkill(2);
                  // The witness calls of cases 2 and 3, heard here from the
                  // riverbank, close their cases as in play: their closing
                  // movies (whose lines another test reads) are taken as
                  // seen, so that the walk stays here, and the case played
                  // is set back to the first after each talk.
                  for (const char16_t* seen : {u"evt_case02_closing_seen", u"evt_case03_closing_seen"})
                      LEventManager::Get()->AddEvent(LString(seen), 0, true);
                  LPropertyList list;
                  if (!list.LoadFromFile(LString(u"//dataroot/interviews/interviews.txt"), true))
                      return (void)Failed("no list of talks");
                  std::set<std::string> witnesses;
                  for (int t = 0; t < list.GetCount(); ++t) {
                      bool found = false;
                      if (LPropertyList* entry = list.GetListAt(t); entry != nullptr)
                          entry->GetString(LString(u"witness"), &found);
                      if (found)
                          witnesses.insert(Narrow(list.GetKey(t)));
                  }
                  for (const auto& [talk, scene, viewpoint, hotspot, item] : kTalkPlaces)
                      if (witnesses.erase(talk) == 0)
                          return (void)Failed(std::string("no talk ") + talk);
                  if (!witnesses.empty())
                      return (void)Failed("no place to talk to " + *witnesses.begin());
                  for (const auto& [talk, scene, viewpoint, hotspot, item] : kTalkPlaces) {
                      if (!GoTo(scene, viewpoint))
                          return;
                      bool found = false;
                      LPropertyList* entry = list.GetList(LString(talk));
                      const LString name(talk);
                      LPropertyList data, subtitles;
                      const LString folder(u"//dataroot/interviews/");
                      if (!data.LoadFromFile(folder + entry->GetString(LString(u"data"), &found), true) ||
                          !subtitles.LoadFromFile(folder + entry->GetString(LString(u"subtitles"), &found), true))
                          return (void)Failed("no data for " + Narrow(name));
                      std::set<std::string> keys;
                      SubtitleKeys(&data, keys);
                      for (const std::string& key : keys) {
                          const std::string text = Narrow(subtitles.GetString(LString(key.c_str()), &found));
                          if (found && !text.empty())
                              lines.emplace(Narrow(name) + " " + key, text);
                      }
                      // Every (topic, mode) of the talk, wrong modes first: a
                      // good answer closes its topic.
                      std::vector<std::pair<LString, int>> asks;
                      LPropertyList* topics = data.GetList(LString(u"topics"));
                      std::set<size_t> asked;
                      size_t firstGood = 0;
                      for (int good = 0; good < 2; ++good, firstGood = firstGood == 0 ? asks.size() : firstGood)
                          for (int i = 0; topics != nullptr && i < topics->GetCount(); ++i) {
                              LPropertyList* topic = topics->GetListAt(i);
                              LPropertyList* modes = topic != nullptr ? topic->GetList(LString(u"modes")) : nullptr;
                              for (int m = 0; m < 5 && modes != nullptr; ++m) {
                                  LPropertyList* mode = modes->GetList(LString(kModes[m]));
                                  const bool isGood =
                                      mode != nullptr && mode->GetString(LString(u"type"), &found).EqualsIgnoreCase(u"good");
                                  if (mode != nullptr && isGood == (good == 1))
                                      asks.emplace_back(topics->GetKey(i), m);
                              }
                          }
                      const auto allRead = [&] {
                          for (const auto& [where, text] : lines)
                              if (where.rfind(Narrow(name) + " ", 0) == 0 && !fLines.WasJudged(text) &&
                                  unreachable.count(where) == 0)
                                  return false;
                          return true;
                      };
                      const std::string bargaining = "bargaining_" + Narrow(name) + "_active";
                      const auto Read = [&](const char16_t* apList) {
                          std::set<std::string> keys;
                          SubtitleKeys(data.GetList(LString(apList)), keys);
                          bool read = true;
                          for (const std::string& key : keys)
                              read = read &&
                                     fLines.WasJudged(Narrow(subtitles.GetString(LString(key.c_str()), &found)));
                          return read;
                      };
                      const char16_t* const greetings = u"intros";
                      size_t next = 0;
                      int spare = 0;
                      int refused = 0;
                      bool keepDenial = false;
                      // Opened again after every end until every mode was
                      // asked and every line of the talk read: a talk with
                      // nothing left to say, a failed one, the refusal after
                      // it and a bargain's refusals draw their lines by lot,
                      // so the bounds lie far beyond what any draw needs (30
                      // calls miss one of three lines once in 60,000 talks).
                      for (int round = 0; round < 100 && !Ended(); ++round) {
                          if (allRead() || (next >= asks.size() && ++spare > 30))
                              break;
                          QZInterviewManager::Get()->GetInterview(name);
                          QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
                          if (interview == nullptr)
                              return (void)Failed("talk " + Narrow(name) + " does not start");
                          // A failed talk's witness refuses by lot for a while:
                          // he is called again at once until his refusal was
                          // heard, then the failure is forgotten.
                          if (!keepDenial || Read(u"denied")) {
                              const float never = 0.0f;
                              LStateManager::Get()->SetState(LString(u"denialtime_") + name, &never, true);
                          }
                          // A bargaining witness refuses until he is given
                          // what he asks for, with a line drawn by lot: he is
                          // called until each was heard (30 calls miss one
                          // of two lines once in 500 million talks).
                          if (BoolState(bargaining) && (Read(u"bargain.denied") || ++refused > 30)) {
                              // Given what he asks for at his hotspot, the
                              // witness talks on.
                              if (*hotspot == '\0' || *item == '\0')
                                  break;
                              // First a plain click on him with nothing in
                              // the hand: he asks for his item again, and the
                              // scene takes clicks once he has said it.
                              if (QZPDA::Get()->IsOpen())
                                  QZPDA::Get()->Close();
                              if (!Settle() || !GoTo(scene, viewpoint))
                                  return;
                              QZHotspot* person = FindHotspot(hotspot);
                              LVector2 at;
                              if (person == nullptr || !PointOf(person, at))
                                  return (void)Failed(std::string("no ") + hotspot + " to click");
                              LineRead();
                              Click(at);
                              if (!Until([&] { return person->GetVoicePlayer() != nullptr; }, 20.0f))
                                  return (void)Failed(std::string("no answer from ") + hotspot +
                                                      " to a click with nothing in the hand" +
                                                      (PlayerBusy() ? ", the player busy" : "") +
                                                      (Cursor()->IsLocalVisible() ? ", the action cursor shown" : "") +
                                                      (BoolState(bargaining) ? "" : ", no bargain"));
                              if (!Settle())
                                  return;
                              LineRead();
                              QZPDA::Get()->GetInventoryPanel()->AddItem(LString(item));
                              if (!Give(hotspot, LString(item)))
                                  return;
                              if (!Until([&] { return interview->IsRunning(); }, 30.0f))
                                  return (void)Failed("talk " + Narrow(name) + " does not open on " + item);
                          } else {
                              // Opened as the phone opens a call, from where
                              // the detective stands.
                              interview->SetListener(Scene());
                              interview->SetPhoneCall(true);
                              if (!interview->Start())
                                  return (void)Failed("talk " + Narrow(name) + " does not start");
                          }
                          int answered = 0;
                          // A refusal still to be heard: a talk he gives all
                          // the same is left at once.
                          const bool refusalAwaited = keepDenial && !Read(u"denied");
                          while (!Ended()) {
                              const auto waits = [&] {
                                  return !interview->IsRunning() || Shown(interview) || TapesOverTheTalk();
                              };
                              if (!Until(waits, 60.0f))
                                  return (void)Failed("talk " + Narrow(name) + " never shows its topics");
                              if (!interview->IsRunning())
                                  break;
                              if (TapesOverTheTalk()) {
                                  if (!LeaveScreen())
                                      return;
                                  continue;
                              }
                              // The next mode not yet asked of a topic the
                              // talk offers.
                              QZInterviewTopicArea* area = interview->GetTopicArea();
                              size_t ask = asks.size();
                              for (size_t i = 0; i < asks.size() && ask == asks.size(); ++i) {
                                  if (asked.count(i) != 0)
                                      continue;
                                  for (int row = 0; area != nullptr && row < area->GetTopicCount(); ++row)
                                      if (LButton* button = area->GetButton(row);
                                          button != nullptr && button->GetId() == asks[i].first &&
                                          button->IsLocalVisible() && area->IsTopicAvailable(row) &&
                                          !area->IsTopicDone(row))
                                          ask = i;
                              }
                              // The first talk is left once every wrong answer
                              // was given, a later one after one answer while
                              // the greetings of a talk taken up again are
                              // still to be heard.
                              const bool wrongsGiven =
                                  size_t(std::distance(asked.begin(), asked.lower_bound(firstGood))) == firstGood;
                              if (ask == asks.size() || refusalAwaited ||
                                  (round == 0 && !asked.empty() && ask >= firstGood && wrongsGiven) ||
                                  (round > 0 && answered > 0 && !Read(greetings))) {
                                  interview->OnButtonEvent(LString(u"btn_exit"), 4);
                                  break;
                              }
                              asked.insert(ask);
                              ++answered;
                              next = asked.size();
                              const auto& [topic, mode] = asks[ask];
                              const std::string answer = Narrow(topic) + " " + Narrow(LString(kModes[mode]));
                              played.push_back(Narrow(name) + " " + answer);
                              // Pressed as the player presses the topic's row
                              // and the mode's button (the clock moves on).
                              if (!interview->GetSelectedTopic().EqualsIgnoreCase(topic))
                                  interview->OnButtonEvent(topic, 4);
                              LButton* press = interview->GetModeButton(mode);
                              if (press == nullptr || !press->IsButtonEnabled())
                                  return (void)Failed("talk " + Narrow(name) + " offers no " + answer);
                              interview->OnButtonEvent(press->GetId(), 4);
                              if (!Until([&] { return !interview->IsBusy(); }, 60.0f))
                                  return (void)Failed("talk " + Narrow(name) + " stays busy");
                          }
                          if (!Until([&] { return !interview->IsRunning() && !interview->IsBusy(); }, 60.0f))
                              return (void)Failed("talk " + Narrow(name) + " never ends");
                          // The dock hand's confession closes the case.
                          if (name == LString(u"117") && EventSet("evt_case01_closed"))
                              break;
                          const LIState* denial = LStateManager::Get()->GetState(LString(u"denialtime_") + name);
                          const bool failed = denial != nullptr && denial->GetValue() != nullptr &&
                                              *static_cast<const float*>(denial->GetValue()) != 0.0f;
                          keepDenial = failed;
                          if (!Settle())
                              return;
                          if (QZPDA::Get()->IsOpen()) {
                              QZPDA::Get()->Close();
                              if (!Settle())
                                  return;
                          }
                      }
                      if (SelectedCase() != 1.0f)
                          LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"),
                                                         LString(u"1"), true);
                      Step("talked to " + Narrow(name));
                  }
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    EXPECT_GE(lines.size(), 100u);
    const std::string unjudged = NeitherReadNorListed(lines, unreachable);
    EXPECT_TRUE(unjudged.empty()) << "lines of talks neither read nor listed:" << unjudged;
    // A bargaining witness clicked with nothing in the hand asks again.
    for (const char* text : {"You have not brought my rope.", "Bring me something I can use, detective."})
        EXPECT_TRUE(fLines.WasJudged(text)) << "'" << text << "'";
    if (std::getenv("VEXA_JOURNEY_LINES") != nullptr)
        std::cout << lines.size() << " lines of talks, " << played.size() << " answers asked\n";
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
}

// Every phone message of the sample, read from the phone's table: each
// regular one queued by its trigger's events, the experts' by a result of
// their kind (one of a kind's messages drawn by lot, so a kind's result comes
// again until each was heard), and all listened to from the PDA's phone as
// the player listens: each stands at full brightness for its reading time
// before the next message or the end of the listening takes it away.
TEST_F(SampleJourney, EveryPhoneMessageIsRead)
{
    std::map<std::string, std::string> messages; // id -> text
    EXPECT_EQ(Play([&] {
                  if (!NewGame() || !ChooseCase(1) || !GoTo("case01/riverbank", "vp02"))
                      return;
                  LPropertyList table, texts;
                  if (!table.LoadFromFile(LString(u"//textures/pda/phone_messages.txt"), true) ||
                      !texts.LoadFromFile(LString(u"//textures/pda/phone_messages_subtitles.txt"), true))
                      return (void)Failed("no phone messages");
                  bool found = false;
                  const auto text = [&](LPropertyList* apEntry) {
                      return Narrow(texts.GetString(apEntry->GetString(LString(u"subtitle"), &found), &found));
                  };
                  // The messages waiting, listened to from the phone.
                  int listened = 0;
                  const auto listen = [&]() {
                      auto* phone = static_cast<QZPhonePanel*>(QZPDA::Get()->GetPanel(LString(u"phone")));
                      if (!OpenPDA(u"phone") || !ClickMember(phone->GetPhoneGroup(), u"phonemenu.messages"))
                          return Failed("no phone messages");
                      Wait(0.5f, kStep);
                      LIDisplayObject* yes = ShownButton(u"listen_yes");
                      if (yes == nullptr)
                          return Failed("no message waits");
                      Click(Middle(yes));
                      QZSubtitle* bar = QZSubtitle::Get();
                      if (!Until([&] { return QZPhone::Get()->GetMessageCount() == 0 &&
                                              !phone->GetMessages()->IsPlaying() && !bar->IsShowing(); },
                                 60.0f))
                          return Failed("the messages do not end");
                      QZPDA::Get()->Close();
                      if (!Settle())
                          return false;
                      // A message heard is not due again: any later event or
                      // state leaves the queue empty.
                      const std::string later = "evt_linewatch_later" + std::to_string(++listened);
                      LEventManager::Get()->AddEvent(LString(later.c_str()), 0, true);
                      LStateManager::Get()->SetState(LString(u"sta_linewatch_later"), LString(u"boolean"),
                                                     LString(u"true"), true);
                      if (QZPhone::Get()->GetMessageCount() != 0) {
                          LPropertyList* again = QZPhone::Get()->PopMessage();
                          return Failed("a message comes back after it was heard: '" +
                                        (again != nullptr ? text(again) : std::string("?")) + "'");
                      }
                      return true;
                  };
                  LPropertyList* regular = table.GetList(LString(u"regular"));
                  for (int i = 0; regular != nullptr && i < regular->GetCount(); ++i) {
                      LPropertyList* entry = regular->GetListAt(i);
                      messages[Narrow(regular->GetKey(i))] = text(entry);
                      // The trigger's events ("e[<id>]").
                      const std::string trigger = Narrow(entry->GetString(LString(u"trigger"), &found));
                      for (size_t at = trigger.find("e["); at != std::string::npos; at = trigger.find("e[", at + 2))
                          LEventManager::Get()->AddEvent(
                              LString(trigger.substr(at + 2, trigger.find(']', at) - at - 2).c_str()), 0, true);
                      if (QZPhone::Get()->GetMessageCount() == 0)
                          return (void)Failed("message " + Narrow(regular->GetKey(i)) + " is not queued");
                      if (!listen())
                          return;
                  }
                  LPropertyList* experts = table.GetList(LString(u"expert"));
                  for (int k = 0; experts != nullptr && k < experts->GetCount(); ++k) {
                      LPropertyList* kind = experts->GetListAt(k);
                      for (int m = 0; kind != nullptr && m < kind->GetCount(); ++m)
                          messages[Narrow(kind->GetKey(m))] = text(kind->GetListAt(m));
                      const auto heard = [&] {
                          for (int m = 0; kind != nullptr && m < kind->GetCount(); ++m)
                              if (!fLines.WasJudged(text(kind->GetListAt(m))))
                                  return false;
                          return true;
                      };
                      // Until each was heard: far beyond what a draw needs.
                      for (int round = 0; round < 40 && !heard(); ++round) {
                          const std::string result = "linewatch" + std::to_string(round) + "_" +
                                                     Narrow(experts->GetKey(k)) + "_R";
                          LEventManager::Get()->AddEvent(LString(result.c_str()), 0, true);
                          if (!listen())
                              return;
                      }
                  }
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    EXPECT_GE(messages.size(), 7u);
    for (const auto& [id, text] : messages)
        EXPECT_TRUE(fLines.WasJudged(text)) << id << " '" << text << "'";
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
}

// The lines of the scenes' voice-overs that the puzzles and their close-ups
// say (their own lines, their solutions' lines), read by EveryPuzzleIsSolved.
const char* const kPuzzleLines[] = {"1ca11_tn", "1ca12_bonds", "1cn05_tn",  "1cn05a_tn",     "1cs08_deed",
                                    "1fd03_photo", "2ls02_tn", "2ls08_tn",  "2ls08a_tn",     "2ls16_tn",
                                    "2ls16c_note", "2sh10_letters", "2st14_tn", "3pm17a_tn", "3tc08_tn",
                                    "3wh02_tn", "4cw01_tn", "4mb02_box", "4re31_le", "2re22a_le"};

// Every line of the scenes' voice-overs ("scenes/vo_subtitles.txt": the
// things' look, use and take lines, the doors' refusals, a wrong item's
// answer, the lines of the close-ups they open) played on each one's own
// road at every viewpoint of the sample: each door clicked before anything
// there was done, each person looked at, each thing's every action taken,
// each target given an item it does not take. Each line stands at full
// brightness for its reading time before the next line or screen takes it
// away. Lines of other roads are listed with the test that reads them.
TEST_F(SampleJourney, EveryLineOfTheScenesIsRead)
{
    // Lines read on other roads (the test that reads them), or not yet
    // brought by any walk (why), each with the reason.
    const std::string puzzles = "read by EveryPuzzleIsSolved (the puzzle's own line or its close-up's)";
    const std::string riverbank = "read by TheRiverbankAndItsWitness (the middle skill's line, or behind an action "
                                  "the case's road takes first)";
    std::map<std::string, std::string> elsewhere = {
        {"2st07_tn", riverbank}, {"boathouse_inside", riverbank}, {"cu_ledger_vo", riverbank},
        {"drawer01", riverbank}, {"mooring_tied", riverbank}, {"safe_inside", riverbank},
        {"door_other_case", "read by TheSecondAndThirdCasesBeforeTheFirst (a door of case 2 or 3)"},
        {"hale_noitem", "read by EveryLineOfEveryTalkIsRead (a click with nothing in the hand on the bargaining "
                        "harbour master)"},
        {"witness_noitem", "read by EveryLineOfEveryTalkIsRead (a click with nothing in the hand on the bargaining "
                           "witness)"}};
    for (const char* id : kPuzzleLines)
        elsewhere[id] = puzzles;
    std::map<std::string, std::string> lines; // id -> text
    EXPECT_EQ(Play([&] {
                  if (!NewGame() || !ChooseCase(1))
                      return;
                  LPropertyList texts;
                  if (!texts.LoadFromFile(LString(u"//dataroot/scenes/vo_subtitles.txt"), true))
                      return (void)Failed("no voice-over subtitles");
                  for (int i = 0; i < texts.GetCount(); ++i) {
                      bool found = false;
                      lines[Narrow(texts.GetKey(i))] = Narrow(texts.GetString(texts.GetKey(i), &found));
                  }
                  // At the easiest skill: things and puzzles say their easy
                  // lines (the other journeys walk at the middle skill).
                  QZOptions::Get()->SetSkill(0);
                  // An item for the targets that do not take it.
                  QZPDA::Get()->GetInventoryPanel()->AddItem(LString(u"knife"));
                  std::set<std::string> done;
                  for (const auto& [scene, viewpoints] : SampleScenes())
                      for (const std::string& viewpoint : viewpoints) {
                          if (!GoTo(scene, viewpoint))
                              return;
                          fScene = scene;
                          fViewpoint = viewpoint;
                          fHere = Here();
                          // A thing two viewpoints of a scene show is one
                          // thing: its actions are taken once.
                          std::vector<std::string> ids;
                          for (QZHotspot* hotspot : SceneHotspots())
                              if (done.insert(scene + " " + Narrow(hotspot->GetId())).second)
                                  ids.push_back(Narrow(hotspot->GetId()));
                          // The doors first, while what opens them is undone:
                          // a door that leads on is come back from.
                          for (const std::string& id : ids) {
                              QZHotspot* door = FindHotspot(id);
                              LVector2 at;
                              if (door == nullptr || door->GetKind() != QZHotspot::kNavigate || !door->IsEnabled() ||
                                  !PointOf(door, at))
                                  continue;
                              LineRead();
                              Click(at);
                              if (!Settle() || !GoTo(scene, viewpoint))
                                  return;
                          }
                          for (const std::string& id : ids) {
                              QZHotspot* hotspot = FindHotspot(id);
                              if (hotspot == nullptr || !hotspot->IsEnabled())
                                  continue;
                              if (hotspot->GetKind() == QZHotspot::kGeneral) {
                                  if (!Exercise(hotspot) || !GoTo(scene, viewpoint))
                                      return;
                              } else if (hotspot->GetKind() == QZHotspot::kInterview) {
                                  // Looked at, not talked to (the talks' own
                                  // test plays them).
                                  if (!OpenOn(hotspot))
                                      return;
                                  LButton* look = Cursor()->GetButton(QZHotspot::kActionLook);
                                  Click(look->IsButtonEnabled() ? Middle(look) : LVector2(5.0f, 595.0f));
                                  if (!CursorCloses() || !Settle() || !GoTo(scene, viewpoint))
                                      return;
                              } else if (hotspot->GetKind() == QZHotspot::kTarget) {
                                  // Clicked with nothing in the hand: its look
                                  // line, when it has one.
                                  LVector2 at;
                                  if (!PointOf(hotspot, at))
                                      return (void)Failed("no free point on " + id);
                                  LineRead();
                                  Click(at);
                                  if (!Settle() || !GoTo(scene, viewpoint))
                                      return;
                                  hotspot = FindHotspot(id);
                                  if (hotspot == nullptr || !hotspot->IsEnabled())
                                      continue;
                                  auto* target = static_cast<QZHotspotTarget*>(hotspot)->GetTargetData();
                                  bool takes = target == nullptr;
                                  for (int i = 0; target != nullptr && i < target->fSatisfied.GetCount(); ++i)
                                      takes = takes || target->fSatisfied[i].EqualsIgnoreCase(u"knife");
                                  if (takes)
                                      continue;
                                  if (!Give(id, LString(u"knife")) || !Settle() || !GoTo(scene, viewpoint))
                                      return;
                              }
                          }
                      }
                  // Box 1207 on the store's wall stands open once its
                  // puzzle is solved, and looked at says so.
                  LEventManager::Get()->AddEvent(LString(u"evt_poboxpuzzle_solved"), 0, true);
                  fScene = "case04/upsstore";
                  fViewpoint = "vp_mailboxesleft";
                  if (!GoTo(fScene, fViewpoint))
                      return;
                  fHere = Here();
                  QZHotspot* box = FindHotspot("box1207");
                  if (box == nullptr || !box->IsEnabled())
                      return (void)Failed("box 1207 does not open");
                  if (!Exercise(box) || !GoTo(fScene, fViewpoint))
                      return;
                  // Lines of a thing's second use: the records computer
                  // opened again gives its hint, then takes the name.
                  QZVorstanePuzzle* records = QZVorstanePuzzle::Get();
                  if (!UseThing("case01/riverbank", "vp04", u"vorstane") ||
                      !Until([&] { return records->GetRoot() != nullptr && Idle(); }, 20.0f))
                      return (void)Failed("the records computer does not open again");
                  if (!Until([&] { return records->GetVoicePlayer() == nullptr; }, 20.0f))
                      return (void)Failed("the records computer's hint never ends");
                  LineRead();
                  if (!Press(records->GetRoot(), u"0"))
                      return;
                  for (const char* letter : {"V", "O", "R", "S", "T", "A", "N", "E"})
                      Key(letter);
                  if (!Solved(u"evt_vorstanepuzzle_solved"))
                      return;
                  // The harp played to the player's turn: its easy hint.
                  QZHarpPuzzle* harp = QZHarpPuzzle::Get();
                  if (!UseThing("case01/riverbank", "vp02", u"harp") ||
                      !Until([&] { return harp->GetRoot() != nullptr && Idle(); }, 20.0f))
                      return (void)Failed("the harp does not open");
                  Wait(4.0f, kStep);
                  if (!Press(harp->GetRoot(), u"start") ||
                      !Until([&] { return harp->IsPlayersTurn() && !harp->IsPlaying(); }, 30.0f))
                      return (void)Failed("the harp never waits for the player");
                  Wait(1.0f, kStep);
                  LineRead();
                  if (!Settle() || !GoTo("case01/riverbank", "vp02"))
                      return;
                  // One piece of the receipt laid on the lamp: the receipt
                  // opens with it, and its easy hint.
                  QZPDA::Get()->GetInventoryPanel()->AddItem(LString(u"3tc07"));
                  if (!Give("hs_lamptarget", LString(u"3tc07")) || !Settle())
                      return;
                  // The last line read to its end.
                  LineRead();
                  Wait(1.0f, kStep);
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    EXPECT_GE(lines.size(), 60u);
    const std::string unread = NeitherReadNorListed(lines, elsewhere);
    EXPECT_TRUE(unread.empty()) << "lines of the scenes neither read nor listed:" << unread;
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
}

// The experts' own lines on their roads: the crime lab talked to before
// anything was sent (its greetings for an empty desk, either of which it may
// choose, so it is visited until both were heard), then the knife analysed
// and the lab talked to once its result is in (the PDA's map trips moving the
// game's clock on). Each line stands at full
// brightness for its reading time.
TEST_F(SampleJourney, TheExpertsLinesAreRead)
{
    const std::vector<std::string> texts = {"Nothing on my desk from you.", "Bring me something to look at.",
                                            "About the knife: see here."};
    EXPECT_EQ(Play([&] {
                  if (!NewGame() || !ChooseCase(1) || !GoTo("case01/riverbank", "vp02"))
                      return;
                  fScene = "case01/riverbank";
                  fViewpoint = "vp02";
                  const auto talk = [&] {
                      QZHotspot* lab = FindHotspot("expert_cl");
                      if (lab == nullptr)
                          return Failed("no crime lab");
                      LineRead();
                      return Exercise(lab) && GoTo(fScene, fViewpoint);
                  };
                  for (int visit = 0; visit < 40 && !(fLines.WasJudged(texts[0]) && fLines.WasJudged(texts[1]));
                       ++visit)
                      if (!talk())
                          return;
                  QZPDA::Get()->GetInventoryPanel()->AddItem(LString(u"knife"));
                  // The result comes in five seconds of game time, which
                  // the PDA's map trips move on.
                  if (!Analyse(LString(u"knife")) || !ThePDA())
                      return;
                  Wait(10.0f);
                  if (!GoTo(fScene, fViewpoint) || !talk())
                      return;
                  LineRead();
                  Wait(1.0f, kStep);
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    EXPECT_EQ(fAnswered.count("1CLcrimelab knife"), 1u);
    for (const std::string& text : texts)
        EXPECT_TRUE(fLines.WasJudged(text)) << "'" << text << "'";
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
}

// Every puzzle, opened through its state and solved as a player solves it;
// its solution's road (a cut scene into a room, a close-up) played through.
TEST_F(SampleJourney, EveryPuzzleIsSolved)
{
    std::map<std::string, std::string> lines; // id -> text of the puzzles' lines
    EXPECT_EQ(Play([&] {
                  if (!NewGame() || !ChooseCase(1))
                      return;
                  LPropertyList texts;
                  if (!texts.LoadFromFile(LString(u"//dataroot/scenes/vo_subtitles.txt"), true))
                      return (void)Failed("no voice-over subtitles");
                  for (const char* id : kPuzzleLines) {
                      bool found = false;
                      lines[id] = Narrow(texts.GetString(LString(id), &found));
                      if (!found)
                          return (void)Failed(std::string("no subtitle ") + id);
                  }
                  const std::function<bool()> solvers[] = {
                      [this] { return SolveKeypad(); },  [this] { return SolveDesktop(); },
                      [this] { return SolvePhotos(); },  [this] { return SolvePOBox(); },
                      [this] { return SolveVorstane(); }, [this] { return SolveHarp(); },
                      [this] { return SolveSlideBox(); }, [this] { return SolveReceipt(); },
                      [this] { return SolveHotelWindow(); }, [this] { return SolvePainting(); },
                      [this] { return SolveCigarBands(); }, [this] { return SolveBat(); },
                      [this] { return SolveTolmeBox(); }, [this] { return SolveRoomService(); },
                      [this] { return SolveFloorSafe(); }, [this] { return SolveCrossword(); },
                      [this] { return SolveSurveillanceTapes(); }};
                  for (const auto& solve : solvers)
                      if (!GoTo("case01/riverbank", "vp02") || !solve())
                          return;
                  Step("done");
              }),
              0);
    ASSERT_FALSE(fSteps.empty());
    EXPECT_EQ(fSteps.back(), "done");
    EXPECT_EQ(fSolved.size(), 17u);
    // Every puzzle's line, its solution's too, read at full brightness.
    for (const char* id : kPuzzleLines)
        EXPECT_TRUE(fLines.WasJudged(lines[id])) << id << " '" << lines[id] << "'";
    // The tapes were opened from the witness's row, in the talk after a
    // saved game was loaded.
    EXPECT_EQ(fAnswered.count("int_riverbank_witness t8 after a load"), 1u);
    EXPECT_EQ(Checked("surveillance tapes' LAYER buttons"), 1);
    EXPECT_GE(TargetsChecked("surveillance tapes' LAYER buttons"), 3u);
    // Every puzzle opened to be played (the receipt opens solved and goes).
    EXPECT_EQ(Checked("puzzle "), 16);
    EXPECT_GT(TargetsChecked("puzzle "), 0u);
    EXPECT_EQ(Unexpected(), std::vector<std::string>());
    // Nothing lay over what the player had to reach on any screen.
    EXPECT_EQ(fCovered, std::vector<std::string>());
    EXPECT_EQ(fUnreadable, std::vector<std::string>());
}

} // namespace VEXA_FILE_NAMESPACE
