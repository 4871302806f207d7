// QZInterviewMeter: the interview's two circular gauges. An outer ring fills
// with good answers and an inner disc with bad ones, each drawn as up to 40
// wedges of 9 degrees clockwise from twelve o'clock. Both gauges climb one
// unit per frame, at most every 0.02 s, toward their targets; a gauge that
// reaches 100 blinks its glow three times (0.5 s on, 0.5 s off) and then ends
// the interview it was handed, with success for the good gauge. While the
// meter is hidden with its interface the gauges and the blink wait.
#pragma once

#include "Gdi/LIDisplayObject.h"
#include "stdlib/LFrameListener.h"

class LIRasterizer;
class LPropertyList;
class LSprite;
class LVertexBuffer;
class QZInterview;

class QZInterviewMeter : public LIDisplayObject, public LFrameListener
{
public:
    QZInterviewMeter();
    // Leaves the frame manager; deletes both buffers and the four sprites.
    ~QZInterviewMeter() override;

    // "[QZInterviewMeter <address>]"
    LString ToString() const override;
    // Background, good ring, bad disc, top and glows; 1.
    bool Render(LRenderer* apRenderer) override;
    void OnFrame() override;

    // Textures "meter_good.tga" and "meter_bad.tga" (from the texture root),
    // the two segment buffers and the sprites "bg", "top", "redglow" and
    // "greenglow" of "groups.meter.sprites". Always 1.
    int Create(const LPropertyList* apLayout);
    // Target = the gauge's pending target (its shown value once it has
    // stopped) + amount; above 98 it becomes 100. The gauge moves on to it;
    // the other one keeps moving to its own. The new target.
    float AddGood(float aAmount);
    float AddBad(float aAmount);
    // The interview to end when a gauge has filled and blinked.
    void SetInterview(QZInterview* apInterview) { fpInterview = apInterview; }
    QZInterview* GetInterview() const { return fpInterview; }
    // The shown values, which also become the targets; the interview clears
    // them when it takes the meter.
    void SetValues(float aGood, float aBad);
    float GetGoodValue() const { return fGoodValue; }
    float GetBadValue() const { return fBadValue; }
    float GetGoodTarget() const { return fGoodTarget; }
    float GetBadTarget() const { return fBadTarget; }
    bool IsBlinking() const { return fRedBlinking || fGreenBlinking; }
    bool IsFrameListening() const { return fFrameListening; }
    LSprite* GetGreenGlow() const { return fpGreenGlow; }
    LSprite* GetRedGlow() const { return fpRedGlow; }

    // Whole segments a gauge value shows: value x 0.4, fractions dropped.
    static int SegmentCount(float aValue);

private:
    float AddPoints(bool aGood, float aAmount);
    void Step();
    void Blink(LSprite* apGlow, bool& aBlinking, int aResult);
    void Listen(bool aListen);
    bool DrawSegments(LRenderer* apRenderer, unsigned int aTexture, int aCount, float aScale);
    float Now() const;

    LIRasterizer* fpRasterizer;
    LVertexBuffer* fpCurrentBuffer;
    LVertexBuffer* fpDiscBuffer;
    LVertexBuffer* fpRingBuffer;
    unsigned int fGoodTexture;
    unsigned int fBadTexture;
    float fGoodValue;
    float fBadValue;
    float fGoodTarget;
    float fBadTarget;
    float fLastStepTime;
    QZInterview* fpInterview;
    LSprite* fpBackground;
    LSprite* fpTop;
    LSprite* fpRedGlow;
    LSprite* fpGreenGlow;
    bool fRedBlinking;
    bool fGreenBlinking;
    int fBlinkCount;
    bool fFrameListening;
};
