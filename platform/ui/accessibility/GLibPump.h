// Pumping GLib's default main context from the SDL2 backend's message loop,
// where the ATK bridge's D-Bus connection lives: once the bridge runs, the
// loop waits on the window system's connection and GLib's sources together,
// so a client's request is answered at once and an idle program sleeps.
// Until then nothing here runs.
#pragma once

namespace lumora {

/// Whether GLib's main context needs pumping (the bridge started).
bool GLibPumpActive();
/// Marks the context as needing pumping.
void SetGLibPumpActive(bool Active);
/// Dispatches what GLib has ready, without waiting.
void DispatchGLib();
/// Waits until Fd (the window system's connection; -1: none) is readable,
/// one of GLib's sources is ready or TimeoutMs passes (-1: no limit), and
/// dispatches GLib's ready sources.
void WaitForFdOrGLib(int Fd, int TimeoutMs);

} // namespace lumora
