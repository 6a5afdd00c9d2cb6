// Included first by a public header that uses a name the platform's C
// libraries define as a macro (X11's Bool, True, DisplayWidth, KeyPress, …;
// the min/max of some libraries), so that the header reads the same whatever
// a program included before it. HeaderEpilogue.h, included last, gives the
// program its macros back. Deliberately without an include guard: every
// header that needs it pushes and pops on its own.
#pragma push_macro("Always")
#pragma push_macro("Bool")
#pragma push_macro("DisplayWidth")
#pragma push_macro("False")
#pragma push_macro("KeyPress")
#pragma push_macro("None")
#pragma push_macro("Status")
#pragma push_macro("Success")
#pragma push_macro("True")
#pragma push_macro("WidthValue")
#pragma push_macro("max")
#pragma push_macro("min")
#undef Always
#undef Bool
#undef DisplayWidth
#undef False
#undef KeyPress
#undef None
#undef Status
#undef Success
#undef True
#undef WidthValue
#undef max
#undef min
