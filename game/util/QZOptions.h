// QZOptions: the player's settings for the run (skill, six option flags,
// master volume), read once from "//dataroot/game/.options" when first used
// and written back by the options screen. Readers take the values whenever
// they need them; nothing is notified of changes.
//
// Flags by index: 0 no subtitles, 1 the PDA minimizes without animation,
// 2 no ambient viewpoint animations and extras, 3 no scene-wide music, 4 no
// other scene-wide sounds, 5 simple round shadows. Skill 0 easy, 1 medium,
// 2 hard.
#pragma once

#include "object/LBase.h"

class QZOptions : public LBase
{
public:
    static constexpr int kOptionCount = 6;

    // Made on first call with the defaults (skill 1, flags 0, volume 1.0),
    // loaded from the file when there is one, and handed to QZCleaner.
    static QZOptions* Get();

    ~QZOptions() override;

    // Reads the 32-byte file. A field whose value cannot be read whole keeps
    // the value it had; a skill outside 0..2 reads as 1; the volume is
    // clamped to 0..1 (a value that is not a number reads as 1). False, with
    // "Error opening .options file during load", when the file cannot be
    // opened.
    bool Load();
    // Writes skill, the six flags and the volume, little-endian, 32 bytes.
    // False when the file cannot be opened ("Error opening .options file
    // during save") or a value could not be written.
    bool Save();

    int GetSkill() const { return fSkill; }
    void SetSkill(int aSkill) { fSkill = aSkill; }
    // aIndex 0..5; another index reads 0 and is not stored.
    int GetOption(int aIndex) const;
    void SetOption(int aIndex, int aValue);

    LString ToString() const override;

    float volume;

private:
    QZOptions();

    int fSkill;
    int fOptions[kOptionCount];

    static QZOptions* sInstance;
};
