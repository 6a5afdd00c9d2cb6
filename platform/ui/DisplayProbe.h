// Whether the X server a DISPLAY value names answers, asked with a time
// limit before SDL2 connects to it: Xlib waits without end for a server
// that accepts the connection but never replies (one stopped, or a host
// that drops the packets), and the program would hang at start.
#pragma once

#include <string>

namespace lumora {

// Opens the display's socket (the local one for ":N" or "unix:N", TCP port
// 6000 + N on a named host) and sends the X connection request; true when
// the server replies within TimeoutMs, whatever it replies (a refusal for
// want of authorisation is an answer too). A value of another form is
// taken as answering, so SDL2 decides.
bool XDisplayAnswers(const std::string& Display, int TimeoutMs);

} // namespace lumora
