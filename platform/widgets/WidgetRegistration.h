// Form-file registration of the widgets: their classes, enumerations and
// published properties with defaults and stored rules. RegisterWidgetClasses
// runs once (after the window system's and the data layer's); later calls do
// nothing.
#pragma once

void RegisterWidgetClasses();
