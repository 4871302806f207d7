#include "interview/QZInterviewMeter.h"

#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LRenderer.h"
#include "Gdi/LSprite.h"
#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "Render/LIRasterizer.h"
#include "Render/LTextureManager.h"
#include "Render/LVertexBuffer.h"
#include "container/LPropertyList.h"
#include "interview/QZInterview.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"

#include <cmath>

namespace {

constexpr float kStepSeconds = 0.02f;
constexpr float kBlinkSeconds = 0.5f;
constexpr int kBlinks = 3;
constexpr float kFull = 100.0f;
constexpr float kRoundsUp = 98.0f;
constexpr float kSegmentDegrees = 9.0f;
constexpr float kSegmentsPerPoint = 0.4f;
constexpr float kRingScale = 31.0f;
constexpr float kDiscScale = 19.5f;
constexpr float kPi = 3.14159265358979f;
// Position-only vertices (format 1): one wedge from the centre, and one
// band between radius 0.7 and 1, each a strip of two triangles spanning the
// first 9 degrees clockwise from straight up.
constexpr int kPositionFormat = 1;
constexpr float kSin9 = 0.156434f;
constexpr float kCos9 = 0.987688f;
const float kDisc[12] = {0, 0, 0, 0, 1, 0, kSin9, kCos9, 0, 0, 0, 0};
const float kRing[12] = {0, 0.7f, 0, 0, 1, 0, 0.7f * kSin9, 0.7f * kCos9, 0, kSin9, kCos9, 0};

LVertexBuffer* MakeBuffer(const float* apVertices)
{
    LVertexBuffer* buffer = LNEW LVertexBuffer();
    if (buffer == nullptr || !buffer->Create(kPositionFormat, apVertices, 4)) {
        LASSERT_FAILURE(u"");
        delete buffer;
        return nullptr;
    }
    return buffer;
}

unsigned int TextureHandle(const char16_t* apName)
{
    LTextureManager* textures = LTextureManager::Get();
    if (textures == nullptr)
        return 0;
    const LString name(apName);
    const unsigned int handle = textures->GetHandle(name);
    return handle != 0 ? handle : textures->CreateTexture(name);
}

} // namespace

QZInterviewMeter::QZInterviewMeter()
    : fpRasterizer(LIRasterizer::Get()), fpCurrentBuffer(nullptr), fpDiscBuffer(nullptr), fpRingBuffer(nullptr),
      fGoodTexture(0), fBadTexture(0), fGoodValue(0.0f), fBadValue(0.0f), fGoodTarget(0.0f), fBadTarget(0.0f),
      fLastStepTime(0.0f), fpInterview(nullptr), fpBackground(nullptr), fpTop(nullptr),
      fpRedGlow(nullptr), fpGreenGlow(nullptr), fRedBlinking(false), fGreenBlinking(false), fBlinkCount(0),
      fFrameListening(false)
{
}

QZInterviewMeter::~QZInterviewMeter()
{
    Listen(false);
    delete fpDiscBuffer;
    delete fpRingBuffer;
    delete fpBackground;
    delete fpTop;
    delete fpRedGlow;
    delete fpGreenGlow;
}

LString QZInterviewMeter::ToString() const
{
    return FormatDump("QZInterviewMeter", this);
}

int QZInterviewMeter::Create(const LPropertyList* apLayout)
{
    fGoodTexture = TextureHandle(u"meter_good.tga");
    fBadTexture = TextureHandle(u"meter_bad.tga");
    fpDiscBuffer = MakeBuffer(kDisc);
    fpRingBuffer = MakeBuffer(kRing);

    const LPropertyList* sprites = apLayout != nullptr ? apLayout->GetList(LString(u"groups.meter.sprites")) : nullptr;
    if (sprites == nullptr) {
        LASSERT_FAILURE(u"'meter.sprites' not found.");
        return 1;
    }
    fpBackground = LLayoutBuilder::BuildSprite(sprites->GetList(LString(u"bg")));
    fpTop = LLayoutBuilder::BuildSprite(sprites->GetList(LString(u"top")));
    fpRedGlow = LLayoutBuilder::BuildSprite(sprites->GetList(LString(u"redglow")));
    fpGreenGlow = LLayoutBuilder::BuildSprite(sprites->GetList(LString(u"greenglow")));
    if (fpRedGlow != nullptr)
        fpRedGlow->SetVisible(false);
    if (fpGreenGlow != nullptr)
        fpGreenGlow->SetVisible(false);
    return 1;
}

int QZInterviewMeter::SegmentCount(float aValue)
{
    return static_cast<int>(aValue * kSegmentsPerPoint);
}

void QZInterviewMeter::SetValues(float aGood, float aBad)
{
    // The next points start from these values, not from an earlier target.
    fGoodValue = aGood;
    fBadValue = aBad;
    fGoodTarget = aGood;
    fBadTarget = aBad;
}

float QZInterviewMeter::AddGood(float aAmount)
{
    return AddPoints(true, aAmount);
}

float QZInterviewMeter::AddBad(float aAmount)
{
    return AddPoints(false, aAmount);
}

float QZInterviewMeter::AddPoints(bool aGood, float aAmount)
{
    float& value = aGood ? fGoodValue : fBadValue;
    float& target = aGood ? fGoodTarget : fBadTarget;
    // Points of a gauge that is still climbing add to where it is heading:
    // quick answers, and lines skipped at once, lose none of them.
    target = (target > value ? target : value) + aAmount;
    if (target > kRoundsUp)
        target = kFull;
    fLastStepTime = Now();
    // A second registration is refused by the frame manager with its own
    // report; the meter stays registered either way.
    if (LFrameManager* frames = LFrameManager::Get())
        frames->AddListener(this, 0.0f);
    fFrameListening = true;
    return target;
}

void QZInterviewMeter::OnFrame()
{
    // While the interface is hidden (the surveillance tapes lie over the
    // talk) the gauges wait where they are, so the player sees them fill
    // and blink, and the talk end, once it is back.
    if (!IsActive()) {
        fLastStepTime = Now();
        return;
    }
    if (fRedBlinking)
        Blink(fpRedGlow, fRedBlinking, 0);
    if (fGreenBlinking)
        Blink(fpGreenGlow, fGreenBlinking, 1);
    if (!fRedBlinking && !fGreenBlinking && Now() - fLastStepTime > kStepSeconds)
        Step();
}

namespace {

// One point toward the target; whether the gauge has just become full.
bool Climb(float& aValue, float aTarget)
{
    if (aValue >= aTarget)
        return false;
    aValue += 1.0f;
    if (aValue >= aTarget)
        aValue = aTarget;
    return aValue == kFull;
}

} // namespace

void QZInterviewMeter::Step()
{
    // Both gauges climb at once: points that arrive for one side while the
    // other still climbs leave that one moving on to its target.
    if (Climb(fGoodValue, fGoodTarget)) {
        fGreenBlinking = true;
        fBlinkCount = kBlinks;
    } else if (Climb(fBadValue, fBadTarget)) {
        fRedBlinking = true;
        fBlinkCount = kBlinks;
    } else if (fGoodValue >= fGoodTarget && fBadValue >= fBadTarget) {
        Listen(false);
    }
    fLastStepTime = Now();
}

void QZInterviewMeter::Blink(LSprite* apGlow, bool& aBlinking, int aResult)
{
    if (!(Now() - fLastStepTime > kBlinkSeconds))
        return;
    if (apGlow != nullptr && apGlow->IsLocalVisible()) {
        apGlow->SetVisible(false);
        if (--fBlinkCount <= 0) {
            aBlinking = false;
            Listen(false);
            if (fpInterview != nullptr)
                fpInterview->End(aResult == 1);
        }
    } else if (apGlow != nullptr) {
        apGlow->SetVisible(true);
    } else if (--fBlinkCount <= 0) {
        // Without a glow picture the blinks are counted all the same.
        aBlinking = false;
        Listen(false);
        if (fpInterview != nullptr)
            fpInterview->End(aResult == 1);
    }
    fLastStepTime = Now();
}

void QZInterviewMeter::Listen(bool aListen)
{
    if (aListen == fFrameListening)
        return;
    if (LFrameManager* frames = aListen ? LFrameManager::Get() : LFrameManager::GetExisting()) {
        if (aListen)
            frames->AddListener(this, 0.0f);
        else
            frames->RemoveListener(this);
    }
    fFrameListening = aListen;
}

float QZInterviewMeter::Now() const
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

bool QZInterviewMeter::Render(LRenderer* apRenderer)
{
    UpdateForRender();
    if (!IsActive() || !IsVisible())
        return true;
    const LVector2 origin = GetGlobalPosition();
    const float blend = GetBlend();
    if (fpBackground != nullptr) {
        fpBackground->SetBlend(blend);
        fpBackground->SetPosition(origin + LVector2(3.0f, 3.0f));
        fpBackground->Render(apRenderer);
    }
    if (fpTop != nullptr)
        fpTop->SetBlend(blend);
    if (fpRingBuffer != nullptr) {
        fpCurrentBuffer = fpRingBuffer;
        DrawSegments(apRenderer, fGoodTexture, SegmentCount(fGoodValue), kRingScale);
    }
    if (fpDiscBuffer != nullptr) {
        fpCurrentBuffer = fpDiscBuffer;
        DrawSegments(apRenderer, fBadTexture, SegmentCount(fBadValue), kDiscScale);
    }
    for (LSprite* sprite : {fpTop, fpRedGlow, fpGreenGlow}) {
        if (sprite != nullptr) {
            sprite->SetPosition(origin);
            sprite->Render(apRenderer);
        }
    }
    return true;
}

bool QZInterviewMeter::DrawSegments(LRenderer* apRenderer, unsigned int aTexture, int aCount, float aScale)
{
    if (apRenderer == nullptr || fpRasterizer == nullptr)
        return false;
    bool ok = apRenderer->BeginRender();
    // The gauges' centre, in the renderer's world (y up, screen offset added).
    LVector2 offset;
    apRenderer->GetOffset(offset);
    const LVector2 screen = GetGlobalPosition() + LVector2(2.0f, 0.0f);
    const LVector2 centre(screen.x + offset.x, -screen.y + offset.y);
    const LVector2& pivot = GetCenter();

    ok = fpRasterizer->SetBlend(GetBlend()) && ok;
    ok = fpRasterizer->SetTextureByHandle(aTexture) && ok;
    ok = fpRasterizer->SetVertexBuffer(fpCurrentBuffer) && ok;
    LMatrix toPivot, scaling, rotation, toCentre, scaled, turned, world;
    MatrixTranslation(&toPivot, -pivot.x, pivot.y, 0.0f);
    MatrixScaling(&scaling, aScale, aScale, 0.0f);
    MatrixTranslation(&toCentre, centre.x, centre.y, 0.0f);
    for (int k = 0; k < aCount; ++k) {
        MatrixRotationZ(&rotation, -kSegmentDegrees * static_cast<float>(k) * kPi / 180.0f);
        MatrixMultiply(&scaled, &toPivot, &scaling);
        MatrixMultiply(&turned, &scaled, &rotation);
        MatrixMultiply(&world, &turned, &toCentre);
        ok = fpRasterizer->SetTransform(LTS_WORLD, world) && ok;
        ok = fpRasterizer->DrawPrimitive(LPT_TRIANGLESTRIP, 0, 2) && ok;
    }
    return ok;
}
