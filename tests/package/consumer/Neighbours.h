// What a program that uses Lumora beside the C libraries of its platform
// writes: names of both in one function. Included by the two translation
// units of lumora-neighbours, which include the libraries in both orders.
#pragma once

inline int UseBothLibraries() {
  lumora::TRect rect(0, 0, 4, 3); // our names, untouched by X11's macros
  lumora::TSet<lumora::TLumoraOption> options;
  options.Include(lumora::lmColLines);
  Bool visible = True;           // X11's
  Status status = Success;       // X11's
  SDL_Rect area{0, 0, 2, 2};     // SDL's
  int sqlite = SQLITE_OK;        // SQLite's
  ConnStatusType server = CONNECTION_OK; // libpq's
  return rect.Width() * rect.Height() + (visible ? 1 : 0) + status + area.w + sqlite +
         static_cast<int>(server) + (options.Contains(lumora::lmColLines) ? 1 : 0);
}
