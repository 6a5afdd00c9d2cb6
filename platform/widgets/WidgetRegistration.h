// Form files of the widgets: their published properties with the defaults
// a new control has, so a form file records only what was changed. Call
// RegisterWidgetClasses before reading a form that holds widgets; it
// registers the window system's and the data layer's classes first, runs
// once, and also makes the help viewer the application's help system.
#pragma once

void RegisterWidgetClasses();
