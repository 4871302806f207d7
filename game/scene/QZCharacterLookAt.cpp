// The head look-at of interviews: the angles toward the other's eyes and their blend.
#include "scene/QZCharacter.h"

#include "LIMatrixUtil.h"
#include "LLine2.h"
#include "LMatrix.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "container/LPropertyList.h"
#include "stdlib/LLog.h"

#include <cmath>

namespace {

// std::acos gives NaN outside -1 to 1, so 1.0000001 has to become 1 first.
float Clamp1(float aValue)
{
    return aValue > 1.0f ? 1.0f : (aValue < -1.0f ? -1.0f : aValue);
}

} // namespace

// The angles are worked out once, from where both characters' eyes are at this call; UpdateLookAt
// only scales them, so neither is followed if they move later. On false the earlier angles stay,
// but past the null check the target and the head and neck frames are already replaced.
bool QZCharacter::SetLookAtTarget(QZCharacter* apTarget)
{
    if (apTarget == nullptr) {
        LASSERT_FAILURE(u"NULL arg.");
        return false;
    }
    fpLookAtTarget = apTarget;
    LDrawElement* own = GetArrayElement(0);
    fpHeadFrame = own != nullptr ? own->FindFrame(LString(u"BN_Head"), true) : nullptr;
    fpNeckFrame = own != nullptr ? own->FindFrame(LString(u"BN_Neck"), true) : nullptr;

    bool ownFound = false;
    bool targetFound = false;
    // The table is keyed by lower-case name and side: "Anna" looks up "anna.right" here, and the
    // target's key ends in ".left".
    const LString ownEye =
        sEyeTable != nullptr ? sEyeTable->GetString(fName.ToLower() + u".right", &ownFound) : LString();
    if (!ownFound)
        LASSERT_FAILURE(u"'right' eye data not found.");
    const LString targetEye = sEyeTable != nullptr
                                  ? sEyeTable->GetString(apTarget->GetName().ToLower() + u".left", &targetFound)
                                  : LString();
    if (!targetFound)
        LASSERT_FAILURE(u"'left' eye data not found.");
    // Tested only after both lookups, so that two missing entries are both reported.
    if (!ownFound || !targetFound)
        return false;

    LDrawElement* targetElement = apTarget->GetArrayElement(0);
    LFrame* targetFrame = targetElement != nullptr ? targetElement->FindFrame(targetEye, true) : nullptr;
    if (targetFrame == nullptr)
        LASSERT_FAILURE(LString(u"Target eye frame not found:") + targetEye);
    LFrame* ownFrame = own != nullptr ? own->FindFrame(ownEye, true) : nullptr;
    if (ownFrame == nullptr)
        LASSERT_FAILURE(LString());
    if (targetFrame == nullptr || ownFrame == nullptr)
        return false;

    const LMatrix& t = targetFrame->GetCombinedMatrix();
    const LMatrix& o = ownFrame->GetCombinedMatrix();
    const LVector3 targetEyePoint(t.m41, t.m42, t.m43);
    const LVector3 ownEyePoint(o.m41, o.m42, o.m43);
    const LVector3 d(targetEyePoint.x - ownEyePoint.x, targetEyePoint.y - ownEyePoint.y,
                     targetEyePoint.z - ownEyePoint.z);
    const LVector3 facing = GetDirection().Normalize(kNormalizeTolerance);

    const LVector3 flat = LVector3(d.x, 0.0f, d.z).Normalize(kNormalizeTolerance);
    // Rounding can carry a dot product of unit vectors just past 1.
    float horizontal = std::acos(Clamp1(DotProduct(flat, facing)));
    // The height is set against the distance along the ground: d = (3, 5, 4) gives reach 5 and an
    // angle of 45 degrees.
    const float reach = LVector2(d.x, d.z).Length();
    const LVector3 rise = LVector3(0.0f, d.y, reach).Normalize(kNormalizeTolerance);
    float vertical = std::acos(Clamp1(DotProduct(LVector3(0.0f, 0.0f, 1.0f), rise)));

    LLine2 line;
    const LVector3& position = GetPosition();
    line.SetFromDirection(LVector2(position.x, position.z), LVector2(facing.x, facing.z));
    // acos yields 0 to pi whichever side the target is on; the sign comes from the side of the
    // facing line its eye lies on.
    if (line.SideOfPoint(LVector2(targetEyePoint.x, targetEyePoint.z)) == -1)
        horizontal = -horizontal;
    if (targetEyePoint.y > ownEyePoint.y)
        vertical = -vertical;

    // Only a share of each angle is used: an eye 45 degrees above gives -45 * 0.4 = -18 degrees.
    fLookAtHorizontal = horizontal * 0.9f;
    fLookAtVertical = vertical * 0.4f;
    return true;
}

void QZCharacter::SetLookAt(bool aOn)
{
    if (aOn) {
        fLookAtActive = true;
        fLookAtDirection = 1;
    } else {
        fLookAtDirection = -1;
    }
    // The start is dated back by the part already done, so that a reversal midway doesn't jump.
    // Switching off at blend 0.25 with speed 2 gives done 0.75 and a start 0.375 ago; the next t
    // is about 0.75 and the blend still about 0.25.
    const float done = fLookAtDirection == 1 ? fLookAtBlend : 1.0f - fLookAtBlend;
    fLookAtStart = Now() - done / fLookAtSpeed;
    if (fLookAtDirection == -1 && fLookAtBlend <= 0.0f)
        fLookAtActive = false;
}

// Must run after the clips have set the local matrices: the turns are multiplied into them in
// place and would otherwise add up from update to update.
void QZCharacter::UpdateLookAt()
{
    if (!fLookAtActive)
        return;
    const float t = (Now() - fLookAtStart) * fLookAtSpeed;
    fLookAtBlend = fLookAtDirection == 1 ? t : 1.0f - t;
    // A finished blend-in stays active and holds the full turn; a finished blend-out goes inactive
    // and leaves the clips' pose untouched from this update on.
    if (t >= 1.0f) {
        if (fLookAtDirection == 1) {
            fLookAtBlend = 1.0f;
        } else {
            fLookAtBlend = 0.0f;
            fLookAtActive = false;
        }
    } else if (t < 0.0f) {
        if (fLookAtDirection == 1) {
            fLookAtBlend = 0.0f;
            fLookAtActive = false;
        } else {
            fLookAtBlend = 1.0f;
        }
    }
    if (!fLookAtActive || fpHeadFrame == nullptr || fpNeckFrame == nullptr)
        return;

    // On top of the pose the clips just set: the neck turns about x, the
    // head about y, each by the blended share of its angle.
    LMatrix turn, result;
    MatrixRotationX(&turn, fLookAtHorizontal * fLookAtBlend);
    MatrixMultiply(&result, &turn, &fpNeckFrame->GetLocalMatrix());
    fpNeckFrame->GetLocalMatrix() = result;
    MatrixRotationY(&turn, fLookAtVertical * fLookAtBlend);
    // The factors are the other way round than for the neck: this turn acts after the head's local
    // matrix, so about the parent's axes.
    MatrixMultiply(&result, &fpHeadFrame->GetLocalMatrix(), &turn);
    fpHeadFrame->GetLocalMatrix() = result;
    fpNeckFrame->UpdateMatrices(fpNeckFrame->GetParent());
}
