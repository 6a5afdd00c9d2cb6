// Placeholder until the SDL2 backend is written.
#include "platform/ui/Backend.h"

std::unique_ptr<TBackend> CreateSdl2Backend() { return nullptr; }
