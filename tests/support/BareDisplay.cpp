#include "support/BareDisplay.h"

// Kept apart from every JUCE header: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <thread>

namespace
{
/** The display, waiting out the moment a bare server takes to reset after its last client left. */
Display* openDisplay()
{
    if (std::getenv("DISPLAY") == nullptr)
        return nullptr;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}
} // namespace

void prepareBareDisplay()
{
    // Kept open for the life of the process: a bare server resets, forgetting
    // every atom, when its last client goes.
    static Display* const display = openDisplay();
    if (display == nullptr)
        return;
    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
                              "_NET_WM_STATE_HIDDEN" })
        XInternAtom(display, name, False);
    XFlush(display);
}
