#pragma once

/**
    The most frames an effect stage's processRun takes at once: the stages keep
    their scratch values for a run on the stack, so the chain works through a
    longer run in pieces of this size.
*/
inline constexpr int effectRunFrames = 128;
