// Form files of the window system: the published properties of fonts,
// controls, windowed controls and forms, with the class library's defaults
// and stored rules, and the parent link that puts a control read inside
// another one into that control's Parent.
//
// Classes that build on these (a grid, a program's own form) register
// themselves with one of these classes as their base, so call
// RegisterUiClasses first; it runs once, later calls do nothing.
#pragma once

#include "platform/streaming/PropertyKinds.h"

namespace lumora {

/// Registers the window system's classes, enumerations and properties for form files;
/// runs once, later calls do nothing.
void RegisterUiClasses();

/// The colour names a form file may use instead of numbers ("clBtnFace").
const TIdentMap& ColorIdents();
/// The cursor names a form file may use instead of numbers ("crDrag").
const TIdentMap& CursorIdents();

} // namespace lumora
