#pragma once
#include "engine/render/Image.h"

struct SDL_Window;

namespace apptest {

/// The window's pixels as the X server holds them, as an RGB picture with rows bottom-up. Records a test failure
/// and gives an empty picture when the window is not an X11 one.
engine::Image GrabWindow(SDL_Window* window);

} // namespace apptest
