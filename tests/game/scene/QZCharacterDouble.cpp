// Link-time double of the game character while its real body is not merged:
// the engine character with the name of its description; turns never start,
// so walks start at once. Records the calls the scene makes.
#include "scene/QZCharacter.h"

#include "container/LPropertyList.h"

#include <string>
#include <vector>

std::vector<std::string>& CharacterCalls()
{
    static std::vector<std::string> sCalls;
    return sCalls;
}

LPropertyList* QZCharacter::sEyeTable = nullptr;
int QZCharacter::sInstanceCount = 0;

QZCharacter::QZCharacter() : fIsPlayer(false) {}

QZCharacter::~QZCharacter() {}

LString QZCharacter::ToString() const
{
    return FormatDump("QZCharacter", this);
}

bool QZCharacter::Render()
{
    return LCharacter::Render();
}

bool QZCharacter::Create(const LPropertyList& aDescription, const LString* apShadowCachePath)
{
    bool found = false;
    fName = aDescription.GetString(LString(u"name"), &found);
    return LCharacter::Create(aDescription, apShadowCachePath);
}

bool QZCharacter::Update()
{
    return LCharacter::Update();
}

void QZCharacter::SetAmbientPaused(bool aPaused)
{
    CharacterCalls().push_back("SetAmbientPaused " + std::to_string(aPaused));
}

void QZCharacter::ResetAmbient()
{
    CharacterCalls().push_back("ResetAmbient");
}

void QZCharacter::StopAnimations()
{
    CharacterCalls().push_back("StopAnimations");
}

bool QZCharacter::TurnWalk(const LVector2&, int)
{
    return false;
}

void QZCharacter::LoadFootsteps(const LPropertyList&)
{
    CharacterCalls().push_back("LoadFootsteps");
}

bool QZCharacter::SetLookAtTarget(QZCharacter* apTarget)
{
    CharacterCalls().push_back(std::string("SetLookAtTarget ") + (apTarget != nullptr ? "someone" : "none"));
    return apTarget != nullptr;
}

void QZCharacter::SetLookAt(bool aOn)
{
    CharacterCalls().push_back("SetLookAt " + std::to_string(aOn));
}
