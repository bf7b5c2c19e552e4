#include "presets/StrictUtf8.h"

bool isStrictUtf8(const char* bytes, std::size_t size)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    const auto* const end = at + size;
    while (at < end)
    {
        const unsigned char lead = *at++;
        if (lead == 0)
            return false;
        if (lead < 0x80)
            continue;

        // The lead byte fixes the length and the range its first continuation byte may take.
        int continuations = 0;
        unsigned char low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf)
            continuations = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            continuations = 2;
            if (lead == 0xe0)
                low = 0xa0; // overlong below
            else if (lead == 0xed)
                high = 0x9f; // surrogates above
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            continuations = 3;
            if (lead == 0xf0)
                low = 0x90; // overlong below
            else if (lead == 0xf4)
                high = 0x8f; // past U+10FFFF above
        }
        else
            return false; // a stray continuation byte, an overlong C0/C1 lead, or F5..FF

        if (end - at < continuations)
            return false;
        for (int i = 0; i < continuations; ++i, low = 0x80, high = 0xbf)
            if (at[i] < low || at[i] > high)
                return false;
        at += continuations;
    }
    return true;
}
