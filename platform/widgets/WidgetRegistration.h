// Form-file registration of the widgets: their classes, enumerations and
// published properties with defaults and stored rules. RegisterWidgetClasses
// runs once (after the window system's and the data layer's); later calls do
// nothing. It also makes the help viewer the application's help system.
#pragma once

namespace lumora {

/// Registers the widgets' classes and properties for form files (after the window system's);
/// runs once, later calls do nothing.
void RegisterWidgetClasses();

} // namespace lumora
