// LSteeringRKV: walks a character along its navigation's next points. While
// walking it is a frame listener (priority -95, after the navigation) that
// turns the facing at the gait's turn rate, advances at most to the next
// point and stops the walk within 4 units of the target. A linked character
// gets the gait's move clip on starting and the idle clip on stopping.
#pragma once

#include "Render/LISteering.h"
#include "stdlib/LFrameListener.h"

class LCharacter;
class LStopwatch;

class LSteeringRKV : public LISteering, public LFrameListener
{
public:
    static constexpr int kGaitCount = 5;

    LSteeringRKV();
    ~LSteeringRKV() override;

    // Turn rates and speeds of gaits 0 (standing) to 4.
    void SetDefaultGaits();
    void SetTurnRate(int aGait, float aRadiansPerSecond);
    void SetGaitSpeed(int aGait, float aSpeed);
    bool SetCharacter(LCharacter* apCharacter);
    // Starts (gait 1 to 4) or stops the walk; always true. Walking again while
    // walking swaps gait, speed and clip and resets the turn factor.
    bool SetWalking(bool aWalking, int aGait);
    int GetGait() const { return fGait; }
    bool IsTurningInPlace() const { return fTurningInPlace; }
    float GetTurnFactor() const { return fTurnFactor; }

    void OnFrame() override;
    bool Reserved() override;

private:
    // One frame's turn toward the next point.
    void Step(float aDt, float aDistanceToNext);

    int fGait;
    bool fTurningInPlace;
    float* fpTurnRates;
    float fTurnFactor;
    float* fpSpeeds;
    LStopwatch* fpStopwatch;
    LCharacter* fpCharacter;
    bool fHasPrevious;
    float fPrevious;
};
