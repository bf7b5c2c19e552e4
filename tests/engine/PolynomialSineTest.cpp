#include "engine/PolynomialSine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace
{
/** Distance in floats between two values of one sign, or across zero. */
int floatsApart(float a, float b)
{
    if (a == b)
        return 0;
    const auto ordered = [](float v) {
        std::int32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits < 0 ? std::int64_t { std::numeric_limits<std::int32_t>::min() } - bits : std::int64_t { bits };
    };
    return static_cast<int>(std::abs(ordered(a) - ordered(b)));
}

/** A million phases over the chorus's turn and the floats on both sides of each of its zeros and peaks. */
std::vector<float> phases()
{
    std::vector<float> x;
    constexpr float turn = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i <= 1000000; ++i)
        x.push_back(turn * static_cast<float>(i) / 1000000.0f);
    for (int quarter = 0; quarter <= 4; ++quarter)
    {
        float below = static_cast<float>(quarter * std::numbers::pi / 2.0);
        float above = below;
        for (int i = 0; i < 2000; ++i)
        {
            x.push_back(below = std::nextafter(below, -1.0f));
            x.push_back(above = std::nextafter(above, 10.0f));
        }
    }
    return x;
}
} // namespace

TEST(PolynomialSine, GivesTheFloatNearestTheSineWithinOneOfTheLibrarysSinf)
{
    // The sine in long double, rounded once, is the float nearest it; the
    // library's sinf misses that float now and then, by one.
    for (const float v : phases())
    {
        const float sine = PolynomialSine::sine(v);
        ASSERT_EQ(sine, static_cast<float>(std::sin(static_cast<long double>(v)))) << "sin(" << v << ")";
        ASSERT_LE(floatsApart(sine, std::sin(v)), 1) << "sin(" << v << ")";
    }
}

TEST(PolynomialSine, AnArrayGetsEachValueAsAloneIncludingAnOddLast)
{
    for (const int count : { 0, 1, 2, 7, 128 })
    {
        SCOPED_TRACE(count);
        std::vector<float> values;
        for (int i = 0; i < count; ++i)
            values.push_back(-20.0f + 0.37f * static_cast<float>(i * i));
        std::vector<float> sines = values;
        PolynomialSine::sines(sines.data(), count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(sines[static_cast<size_t>(i)], PolynomialSine::sine(values[static_cast<size_t>(i)])) << values[static_cast<size_t>(i)];
    }
}
