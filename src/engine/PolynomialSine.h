#pragma once

/**
    sin(x) of a float, evaluated in double and rounded once to float: the
    float nearest the sine but where the sine lies within about 1e-16 of
    halfway between two floats (the C library's sinf is one float off in
    about one case in a hundred). One
    formula serves one value and a whole array, two values at a time in SIMD
    lanes (four where the processor has AVX2), with the same result either way. Meant for arguments of a few
    turns; any finite argument gives a finite value in [-1, 1].
*/
namespace PolynomialSine
{
float sine(float x);
/** Replaces each of count values by its sine. */
void sines(float* values, int count);
} // namespace PolynomialSine
