// QZProfilingComputer: the profiling terminal, a full screen pushed with a
// fade when "sta_profiler_active" becomes true. The player drops a held
// inventory item into the analysis slot and presses analyze: evidence raises
// "<item id>_profiler" and, once the analyze sound has ended in the mixer,
// the profile (up to four rows each of characteristics, personality and
// motive from "//textures/profiler/profile_data.txt") is computed again with
// its strength; a match or a buzz tells whether it grew. A witness is tested
// against a profile of strength 3 or more and shows its viability from
// "//textures/profiler/profile_match.txt"; a weaker profile rejects it at
// once. "back_btn" pops the screen. Every opening builds the screen and the
// profile anew from the files and the events.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "LRectangle.h"
#include "QZScreen.h"
#include "Sound/LSoundListener.h"
#include "container/LString.h"
#include "object/LBase.h"
#include "state/LStateListener.h"

class LDisplayGroup;
class LISoundPlayer;
class LPropertyList;
class LSprite;
class LTextArea;
class LVectorString;

class QZProfilingComputer : public LBase,
                            public QZScreen,
                            public LButtonListener,
                            public LMouseListener,
                            public LStateListener,
                            public LSoundListener
{
public:
    static constexpr int kRowCount = 12;
    static constexpr int kRowsPerCategory = 4;
    static constexpr int kStrengthCount = 5;

    // Made on first call, a state listener at priority 0 handed to
    // QZCleaner; null after "QZProfilingComputer creation failed".
    static QZProfilingComputer* Get();
    // The computer when it exists; never makes one.
    static QZProfilingComputer* GetExisting() { return sInstance; }

    ~QZProfilingComputer() override;
    QZProfilingComputer(const QZProfilingComputer&) = delete;
    QZProfilingComputer& operator=(const QZProfilingComputer&) = delete;

    // "[QZProfilingComputer <address>]"
    LString ToString() const override;

    void Deactivate() override;
    void Exit() override;
    void Enter() override;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    void OnStateUpdated(LIState* apState) override;
    void OnSoundDone(const LString& aId) override;

    bool Create();
    void ShowProfile();
    void UpdateViability(const LString& aWitnessId);
    // The keys of the category (at most its first four entries) whose
    // "_profiler" event has occurred, earliest first; equal times keep the
    // file's order.
    static void CollectProfiled(const LPropertyList* apCategory, LVectorString& aKeys);
    // Strength 0..4 of the share of analysed entries (compared as float:
    // exactly 0.85 is 3, exactly 0.15 is 0).
    static int StrengthOf(float aRatio);

    // What the screen shows, for the game's checks and the tests.
    LDisplayGroup* GetRoot() const { return fpRoot; }
    LDisplayGroup* GetIcons() const { return fpIcons; }
    int GetStrength() const { return fStrength; }
    int GetMatchedCount() const { return fMatched; }
    LSprite* GetPlacedSprite() const { return fpPlaced; }
    const LString& GetPlacedId() const { return fPlacedId; }
    const LString& GetWitnessId() const { return fWitnessId; }
    // Null when no sound plays.
    LISoundPlayer* GetSoundPlayer() const { return fpSound; }
    LSprite* GetSlot(int aRow) const;
    LTextArea* GetHeader(int aRow) const;
    LTextArea* GetEntry(int aRow) const;
    LTextArea* GetViability() const { return fpViability; }
    // 0 s02 (analysing), 1 s01 (nothing new), 2 s04 (witness rejected).
    LSprite* GetPhrase(int aIndex) const;
    LSprite* GetStrengthSprite(int aIndex) const;

private:
    struct Row
    {
        LSprite* slot;
        LTextArea* header;
        LTextArea* entry;
    };

    QZProfilingComputer();

    void PlaySound(const char16_t* apId, const char16_t* apPath);
    void StopSound();
    void DeletePlaced();
    void ShowPhrase(int aIndex, bool aShow);
    void CursorToHand();
    void StopListeningToMouse();
    LSprite* BuildItemSprite(const LString& aKey);
    void PlaceIcon(const LString& aKey, const LString& aIconId, int aRow);
    void Teardown();

    static QZProfilingComputer* sInstance;

    LDisplayGroup* fpRoot;
    LDisplayGroup* fpIcons;
    LPropertyList* fpItems;
    LString fSection;
    LPropertyList* fpMatches;
    LSprite* fpStrength[kStrengthCount];
    int fStrength;
    LTextArea* fpViability;
    Row fRows[kRowCount];
    LRectangle fSlotRect;
    LSprite* fpPlaced;
    LString fPlacedId;
    LISoundPlayer* fpSound;
    int fMatched;
    LSprite* fpPhrases[3];
    LString fWitnessId;
    bool fMouseListening;
};
