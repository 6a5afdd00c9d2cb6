// GLib's main context, polled together with the window system's connection
// (the external-loop protocol of g_main_context_prepare/query/check/dispatch).
#include "platform/ui/accessibility/GLibPump.h"

#include <glib.h>

#include <vector>

namespace lumora {

namespace {

bool GActive = false;

// Dispatching is bounded so that a flood of requests cannot starve input.
constexpr int MaxDispatchRounds = 64;

// The shorter of two poll timeouts, where -1 means none.
int ShorterTimeout(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return a < b ? a : b;
}

} // namespace

bool GLibPumpActive() {
  return GActive;
}

void SetGLibPumpActive(bool Active) {
  GActive = Active;
}

void DispatchGLib() {
  GMainContext* context = g_main_context_default();
  for (int i = 0; i < MaxDispatchRounds && g_main_context_pending(context); ++i)
    g_main_context_iteration(context, false);
}

void WaitForFdOrGLib(int Fd, int TimeoutMs) {
  GMainContext* context = g_main_context_default();
  if (!g_main_context_acquire(context)) return; // another thread runs it
  gint priority = 0;
  bool ready = g_main_context_prepare(context, &priority);
  std::vector<GPollFD> fds(8);
  gint glibTimeout = -1;
  gint count = 0;
  while ((count = g_main_context_query(context, priority, &glibTimeout, fds.data(),
                                       gint(fds.size()))) > gint(fds.size()))
    fds.resize(size_t(count));
  fds.resize(size_t(count));
  if (Fd >= 0) fds.push_back(GPollFD{Fd, G_IO_IN, 0});
  int timeout = ready ? 0 : ShorterTimeout(TimeoutMs, glibTimeout);
  g_poll(fds.data(), guint(fds.size()), timeout);
  if (g_main_context_check(context, priority, fds.data(), count)) g_main_context_dispatch(context);
  g_main_context_release(context);
}

} // namespace lumora
