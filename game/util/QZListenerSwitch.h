// QZListenerSwitch: a screen that listens to the frame manager or the
// keyboard only part of the time registers and unregisters through this,
// which calls the service only when the state changes (so the service logs no
// "Remove listener error." for a listener it never held) and fetches the
// service only then.
#pragma once

// aListening remembers the state; without the service nothing changes.
template <class Service, class Listener>
void QZSwitchListener(Service* (*aGetService)(), Listener* apListener, bool& aListening, bool aListen)
{
    if (aListen == aListening)
        return;
    Service* service = aGetService();
    if (service == nullptr)
        return;
    aListening = aListen;
    if (aListen)
        service->AddListener(apListener, 0.0f);
    else
        service->RemoveListener(apListener);
}
