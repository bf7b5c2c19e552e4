#pragma once

/**
    Readies a display that has no window manager (the tests' virtual one) for
    real windows: JUCE only looks up the window-manager atoms, and on a bare
    display "WM_PROTOCOLS" does not exist, so making a window fails with an X
    error. Creating the atoms first lets GUI tests put a window on the desktop
    and drive it through its peer. Does nothing without a display.
*/
void prepareBareDisplay();
