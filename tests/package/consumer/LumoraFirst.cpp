// Every installed Lumora header first, then the platform's C libraries; the
// program's main, which runs both translation units' code.
#include "AllHeaders.h"

#define SDL_MAIN_HANDLED // our own main, not SDL's
#include <SDL.h>
#include <X11/Xlib.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "AllHeaders.h"
#include "Neighbours.h"

#include <cstdio>

int UseNeighboursFirst();

int main() {
  const int expected = 12 + 1 + 0 + 2 + 0 + 0 + 1;
  if (UseBothLibraries() != expected || UseNeighboursFirst() != expected) return 1;
  std::printf("Lumora builds beside X11, SDL2, SQLite and libpq in either order\n");
  return 0;
}
