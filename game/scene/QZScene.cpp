#include "scene/QZScene.h"

// Bodies follow; for now the scene answers as for absent data.
QZScene::QZScene()
    : fpDepthMesh(nullptr), fpDescription(nullptr), fpCamera(nullptr), fpHotspots(nullptr), fpEvidence(nullptr),
      fpCloseUps(nullptr), fpCloseUpFile(nullptr), fpHotspotFile(nullptr), fpCurrentCloseUp(nullptr),
      fpCharacters(nullptr), fpDisplayMembers(nullptr), fKeepAudio(false), fpNodeGroup(nullptr),
      fpBackground(nullptr), fpRasterizer(nullptr), fpPicker(nullptr), fpMultiCursor(nullptr), fpCursor(nullptr),
      fpPlayer(nullptr), fppNPCs(nullptr), fNPCCount(0), fpMouse(nullptr), fpScreenFader(nullptr), fFadingOut(false),
      fFadingIn(false), fInterviewPose(false), fMouseListening(false), fInputEnabled(false), fEntered(false),
      fMouseLocked(false), fpLighting(nullptr), fpShadowBuffer(nullptr), fShadowBlend(0.3f), fpAudio(nullptr),
      fpAmbientPlayer(nullptr), fpAmbientList(nullptr), fppDecals(nullptr), fDecalCount(0),
      fpCutCameraTable(nullptr), fpCutBackgroundTable(nullptr), fpCutDecalTable(nullptr),
      fpCutConditionTable(nullptr), fpCutCamera(nullptr), fpCutBackground(nullptr), fpCutDecals(nullptr),
      fpCutConditions(nullptr), fSimpleShadowOn(false), fpSimpleShadow(nullptr)
{
}

QZScene::~QZScene() {}

int QZScene::Load(const LString&) { return 0; }
int QZScene::SetViewpoint(const LString&) { return 1; }
void QZScene::GoToViewpoint(const LString&) {}
int QZScene::SetCut(const LString&) { return 1; }
LString QZScene::GetCameraId(const LString&) { return LString(); }
int QZScene::AddHotspot(QZHotspot*) { return 0; }
void QZScene::ClearHotspots() {}
void QZScene::RefreshCharacters() {}
void QZScene::SetInputEnabled(bool) {}
void QZScene::SetHotspotsEnabled(bool) {}
void QZScene::UpdateHotspots() {}
void QZScene::SetMouseLock(bool) {}
int QZScene::StartInterview() { return 0; }
void QZScene::EndInterview() {}
void QZScene::StartAudio() {}
void QZScene::StopAudio() {}
void QZScene::SetKeepAudio(bool aKeep) { fKeepAudio = aKeep; }
int QZScene::Update() { return 1; }
int QZScene::Render() { return 1; }
int QZScene::SetupCharacters() { return 1; }
void QZScene::SetupDepthMesh(LPropertyList*) {}
int QZScene::SetupCamera(LPropertyList*) { return 1; }
void QZScene::SetupDisplayMembers(LPropertyList*) {}
void QZScene::SetupPlayer(LPropertyList*) {}
int QZScene::SetupHotspots(LPropertyList*) { return 1; }
bool QZScene::SetupCloseUps(LPropertyList*) { return false; }
bool QZScene::SetupCuts() { return false; }
void QZScene::Deactivate() {}
void QZScene::Exit() {}
void QZScene::Enter() {}
void QZScene::OnDoubleClick(int) {}
void QZScene::OnButtonDown(int) {}
void QZScene::OnMouseMove(const LVector2&) {}
void QZScene::OnButtonUp(int) {}
void QZScene::OnWheel(float) {}
void QZScene::OnWalkDone(const LString&) {}
void QZScene::OnWalkNear(const LString&) {}
void QZScene::OnFade(int) {}
void QZScene::OnPDAEvent(int) {}
void QZScene::OnInterviewEvent(int) {}
QZCharacter* QZScene::FindCharacter(const LString&) { return nullptr; }
LString QZScene::ToString() const { return FormatDump("QZScene", this); }
void QZScene::ApplyCharacterVisibility() {}
void QZScene::DeleteCuts() {}
void QZScene::DeleteDecals() {}
void QZScene::MakeAudio() {}
QZCharacter* QZScene::FindWitness() { return nullptr; }
