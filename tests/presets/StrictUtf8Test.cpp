#include "presets/StrictUtf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(StrictUtf8, AcceptsWellFormedTextAndRefusesWhatJuceCannotHold)
{
    const struct
    {
        std::string bytes;
        bool strict;
    } cases[] = {
        { "", true },
        { "03_Warm Pad.tessaropreset", true },
        { "K\xc3\xa4lte \xe2\x82\xac \xf0\x9f\x8e\xb9", true }, // two-, three- and four-byte characters
        { "\xed\x9f\xbf\xf4\x8f\xbf\xbf", true },                // the last before the surrogates, U+10FFFF
        { "Caf\xe9", false },                                      // Latin-1: a lead byte at the end
        { "\xe2\x82", false },                                     // cut short
        { "\x80", false },                                         // a continuation byte alone
        { "\xc0\xbf", false },                                     // overlong two-byte form
        { "\xc1\x81", false },
        { "\xe0\x80\xbf", false },                                 // overlong three-byte form
        { "\xf0\x8f\xbf\xbf", false },                             // overlong four-byte form
        { "\xed\xa0\x80", false },                                 // a surrogate
        { "\xf4\x90\x80\x80", false },                             // past U+10FFFF
        { "\xf5\x80\x80\x80", false },
        { "\xe2\x28\xa1", false },                                 // a continuation that is not one
        { std::string("a\0b", 3), false },                          // NUL
    };
    for (const auto& c : cases)
        EXPECT_EQ(isStrictUtf8(c.bytes.data(), c.bytes.size()), c.strict) << testing::PrintToString(c.bytes);
}
