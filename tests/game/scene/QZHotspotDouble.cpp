// Link-time double of the hotspot until its own code is merged: the
// character's notices do nothing. Deleted when the real hotspot arrives.
#include "scene/QZHotspot.h"

void QZHotspot::OnActionPoint() {}
void QZHotspot::OnActionDone(int) {}
void QZHotspot::OnTurnDone() {}
