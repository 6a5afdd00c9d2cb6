// Form files of the grid: the published properties of TLumora, its columns
// and its settings objects, registered with the platform's streaming on top
// of the window system's and the data layer's classes.
#pragma once

namespace lumora {

/// Registers the window system's, the data layer's and the widgets' classes,
/// then the grid's, once; later calls do nothing. Call it before reading a
/// form file that holds a grid: it is the only registration such a program
/// needs.
void RegisterLumoraClasses();

} // namespace lumora
