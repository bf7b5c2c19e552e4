#pragma once

#include <cstddef>

/**
    Whether bytes are UTF-8 that JUCE's Strings can hold safely: well-formed
    sequences only, no overlong forms, no surrogates, nothing past U+10FFFF and
    no NUL. juce::CharPointer_UTF8::isValidString lets overlong forms through,
    and a String built from them is read and written past its end; so names
    from the file system and text from user-writable files are checked here
    before they become Strings.
*/
bool isStrictUtf8(const char* bytes, std::size_t size);
