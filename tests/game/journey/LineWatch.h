// Every line the subtitle bar shows, watched frame by frame as the player
// sees it: the time each text stands on the screen at full brightness, from
// the frame its fade-in has ended (or it was put into a bar already up) to
// the first frame on which it is dimmer, replaced or gone. Dimmer counts the
// bar's own fade and the screen fader's black when the bar lies under it.
// A text shorter than 0.5 s plus 0.05 s a character is a fault, unless the
// player took it away unread: a skip or leaving its close-up or puzzle (the
// bar counts those), or a press of a button or key while it was up that
// led on to the next line before this one was read.
// With VEXA_LINE_DEBUG set to a piece of a text, the bar's state is printed
// on every frame that shows that text.
#pragma once

#include <set>
#include <string>
#include <vector>

class LineWatch
{
public:
    // Called once a frame, at its start, before the clock moves on: what it
    // reads is the frame drawn last, at aTime.
    void Sample(float aTime);
    // The lines still up when the session ends are not judged.
    void End();
    // The player pressed a mouse button or a key.
    void NoteInput() { ++fInputs; }
    // Lines ended early by the player.
    int LeftByThePlayer() const { return fLeft; }
    // Whether a text was judged (it stood at full brightness and ended).
    bool WasJudged(const std::string& aText) const { return fTexts.count(aText) != 0; }

    // One line a text too short, with its times.
    const std::vector<std::string>& Faults() const { return fFaults; }
    // The texts judged, each "<seconds at full> / <needed> '<text>'".
    const std::vector<std::string>& Judged() const { return fJudged; }

private:
    struct Line
    {
        const void* area = nullptr;
        std::string text;
        float fullFrom = -1.0f;
        int cutShortAtStart = 0;
        int inputsAtStart = 0;
        bool over = false;
    };
    void Watch(Line& aLine, const void* apArea, const std::string& aText, bool aFull, float aTime, int aCutShort);
    void Judge(const Line& aLine, float aUntil, int aCutShort, const std::string& aEnd);

    Line fText;
    Line fAppended;
    // What the bar showed at the last sample, for the faults' lines.
    std::string fState;
    std::set<std::string> fTexts;
    int fInputs = 0;
    int fLeft = 0;
    std::vector<std::string> fFaults;
    std::vector<std::string> fJudged;
};
