// The platform's C libraries first, then every installed Lumora header
// (AllHeaders.h, written by the package test), then both again.
#define SDL_MAIN_HANDLED // our own main, not SDL's
#include <SDL.h>
#include <X11/Xlib.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "AllHeaders.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "Neighbours.h"

int UseNeighboursFirst() { return UseBothLibraries(); }
