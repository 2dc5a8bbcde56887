// Xlib's macros (None, Bool, Status...) clash with other headers, so the grab lives on its own.
#include "tests/app/WindowGrab.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace apptest {

namespace {

// Scales one colour channel of a packed pixel to 0..255, whatever its width. With mask 0xF800 the
// shift is 11 and the mask becomes 0x1F; a raw value of 16 gives 16 * 255 / 31 = 131. A zero mask
// yields 0, and the divisor of 1 avoids dividing by zero.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
}

} // namespace

engine::Image GrabWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the struct, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        ADD_FAILURE() << "not an X11 window";
        return {};
    }
    Display* display = info.info.x11.display;
    // Waits until the server has handled all requests sent so far, so the grab includes them;
    // False keeps queued events.
    XSync(display, False);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    XImage* shot = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!shot) {
        ADD_FAILURE() << "XGetImage failed";
        return {};
    }
    engine::Image out(attributes.width, attributes.height, engine::PixelFormat::Rgb24);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = XGetPixel(shot, x, y);
            // X counts rows from the top, engine pictures from the bottom.
            out.SetPixel(x, attributes.height - 1 - y,
                         {Channel(p, shot->red_mask), Channel(p, shot->green_mask), Channel(p, shot->blue_mask)});
        }
    }
    // The image from XGetImage belongs to the caller; its pixels are already copied into out.
    XDestroyImage(shot);
    return out;
}

} // namespace apptest
