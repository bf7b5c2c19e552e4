// The voice kernel itself, written once for any lane count. Only the kernels'
// translation units include it, inside an anonymous namespace, after defining:
//   W                      lanes per group
//   F, I                   vectors of W floats and int32, one register
//   H, Lh                  a register of W/2 doubles and int64: half a group
//   Fh, Ih                 half a group's floats and int32
//   low(v), high(v), join(a, b)  the halves of an F, and back
//   widen(Fh or Ih), narrow(H), truncate(H)  conversions between floats, int32 and doubles of a half
//   floorHalf(h)           floor of each double of an H
//   tableEntries(table, indexLo, indexHi, left, difference)  for the Ih of indices of
//                          both halves, the F of table[index[l]] and of
//                          table[index[l] + 1] - table[index[l]]
//   gatherHalf(table, index)  H of table[index[l]] for an Ih of indices
//   multiplyAdd(a, b, c)   a * b + c of Hs or Fs, where the kernel may fuse it
//   lesser(a, b), greater(a, b)  a < b ? a : b and a > b ? a : b of Hs or Fs in one
//                          instruction (b where either is not a number)
//   fusesMultiplyAdd       whether it does
//   maskBits(I mask)       lane l's sign bit as bit l
//   transpose(rows, columns)  W Fs of W lanes each turned so that columns[l][r] is rows[r][l]
// and after it, inside the same namespace:
//   readTable(table, F x)  the table at a float 0 <= x < 1, the very read of x's double
// Doubles of W lanes take two registers, D below: a vector type that wide would
// leave the compiler to split it, and it splits comparisons lane by lane.
//
// A group renders in passes over chunks of frames, each pass with only its own
// state in registers: the modulation (glide, LFO, pitch), the rotations, the
// oscillator, the filters' coefficients and the filters themselves. Every
// operation mirrors the voice's frame-by-frame code in order and precision,
// with std::min/std::max/std::clamp's choices (which decide where a
// not-a-number goes), but for the filters' tangent (rounded once from double,
// or a single-precision polynomial up to 96 kHz, fused where the kernel fuses)
// and the table's interpolation (in float). No floating-point contraction
// elsewhere: a fused multiply-add would round differently. In double precision, where a value is rounded to
// float once at the end, a kernel may fuse (multiplyAdd): the float it rounds
// to is the same but in about one case in 2^28.

template <typename V>
V load(const float* p)
{
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

inline void store(float* p, F v) { __builtin_memcpy(p, &v, sizeof v); }
inline F splat(float value) { return F {} + value; }

/** W doubles in two registers. */
struct D
{
    H lo, hi;
};
/** A mask of W double lanes. */
struct M
{
    Lh lo, hi;
};

inline D loadD(const double* p)
{
    D v;
    __builtin_memcpy(&v.lo, p, sizeof v.lo);
    __builtin_memcpy(&v.hi, p + W / 2, sizeof v.hi);
    return v;
}
inline void store(double* p, D v)
{
    __builtin_memcpy(p, &v.lo, sizeof v.lo);
    __builtin_memcpy(p + W / 2, &v.hi, sizeof v.hi);
}

inline D operator+(D a, D b) { return { a.lo + b.lo, a.hi + b.hi }; }
inline D operator/(D a, D b) { return { a.lo / b.lo, a.hi / b.hi }; }
inline D operator+(D a, double b) { return { a.lo + b, a.hi + b }; }
inline D operator*(D a, double b) { return { a.lo * b, a.hi * b }; }

inline D toDouble(F v) { return { widen(low(v)), widen(high(v)) }; }
inline F toFloat(D v) { return join(narrow(v.lo), narrow(v.hi)); }

// std::min(a, b) is (b < a) ? b : a; std::max(a, b) is (a < b) ? b : a.
inline F minStd(F a, F b) { return lesser(b, a); }
inline F maxStd(F a, F b) { return greater(b, a); }
/** v < lo ? lo : (hi < v ? hi : v) for lo < hi: below lo the inner choice is v itself. */
inline F clampStd(F v, float lo, float hi) { return greater(splat(lo), lesser(splat(hi), v)); }

inline F absolute(F v) { return reinterpret_cast<F>(reinterpret_cast<I>(v) & 0x7fffffff); }

/** fold: a value above 1 mirrored below it, then its magnitude. */
inline F fold(F v) { return absolute(v > 1.0f ? 2.0f - v : v); }

/** A phase brought into [0, 1) by whole cycles; a non-finite one stays non-finite. */
inline H wrapPhase(H phase) { return phase - floorHalf(phase); }
inline D wrapPhase(D phase) { return { wrapPhase(phase.lo), wrapPhase(phase.hi) }; }

/** The entry below x cycles (0 <= x < 1) and the fraction of the way to the next, formed in double. */
inline Ih tablePosition(H x, Fh& fraction)
{
    const H position = x * 100000.0;
    const Ih index = truncate(position);
    fraction = narrow(position - widen(index));
    return index;
}
/**
    The shared table at x cycles (0 <= x < 1). Its own read interpolates in
    double and rounds once; here the position and fraction are formed in
    double and the interpolation in float, which comes out one float apart in
    about one read in ten thousand, and on the other side of zero (where the
    sign decides a square's half) only for a fraction within 2^-25 of the
    crossing.
*/
inline F readTable(const float* table, D x)
{
    Fh fractionLo, fractionHi;
    const Ih indexLo = tablePosition(x.lo, fractionLo);
    const Ih indexHi = tablePosition(x.hi, fractionHi);
    F left, difference;
    tableEntries(table, indexLo, indexHi, left, difference);
    return multiplyAdd(difference, join(fractionLo, fractionHi), left);
}

/** Defined by each kernel after this body: a float's table position may take a cheaper way. */
F readTable(const float* table, F x);

/**
    The squeezed phase held at 0.9999 of the table oscillator's period, and at
    or above 0. Not a number reads at 0: it comes of a frequency that is not
    finite, and the voice's output is not a number on that frame either.
*/
inline H holdSqueezed(H x) { return greater(lesser(H {} + 0.9999, x), H {}); }

/** The table oscillator at squeezed = phase / width: a sine squeezed into width, morphed towards its sign by shape. */
inline F morphWave(const float* table, D squeezed, F shape)
{
    const F s = readTable(table, D { holdSqueezed(squeezed.lo), holdSqueezed(squeezed.hi) });
    const F q = s > 0.0f ? splat(1.0f) : splat(-1.0f);
    return s + (q - s) * shape;
}

/**
    2^x for float x, by the very steps of the C library's exp2f: x = k/32 + r,
    2^(k/32) from a table, a cubic for 2^r, all in double and rounded once.
    Not correctly rounded in about one case in 2000, as exp2f is not; matching
    it to the bit keeps the pitch, and the filters tuned from it, identical.
*/
inline H exp2Double(H x)
{
    constexpr double shift = 0x1.8p+52 / 32; // adding it rounds to a multiple of 1/32
    const H kd = (x + shift) - shift;
    const H r = x - kd;
    const Ih k = truncate(kd * 32.0);
    // 2^(k >> 5) from its exponent bits: k >> 5 plus 1023 in the low bits of this sum, shifted into place.
    const H biased = widen(k >> 5) + (0x1p52 + 1023.0);
    const H scale = reinterpret_cast<H>(reinterpret_cast<Lh>(biased) << 52);
    const H s = gatherHalf(VoiceKernel::exp2Table, k & 31) * scale;
    const H z = multiplyAdd(H {} + 0x1.c6af84b912394p-5, r, H {} + 0x1.ebfce50fac4f3p-3);
    const H r2 = r * r;
    const H y = multiplyAdd(z, r2, multiplyAdd(H {} + 0x1.62e42ff0c52d6p-1, r, H {} + 1.0));
    return y * s;
}
inline F exp2Float(F x) { return join(narrow(exp2Double(widen(low(x)))), narrow(exp2Double(widen(high(x))))); }

/**
    tan(x) for 0 < x < pi/2, rounded once to float: a rational approximation
    in double (within 1e-16) on [-pi/4, pi/4], the upper half by the
    cofunction. Mostly the very float the library's tangent gives.
*/
inline Fh tangent(H x)
{
    const Lh upper = x * 1.2732395447351628 >= 1.0; // beyond pi/4
    const H y = upper ? H {} + 2.0 : H {};
    // x - y pi/4 in three parts, so the reduction keeps the argument's precision.
    const H z = ((x - y * 7.853981554508209228515625e-1) - y * 7.94662735614792836714e-9) - y * 3.06161699786838294307e-17;
    const H zz = z * z;
    const H p = (-1.30936939181383777646e4 * zz + 1.15351664838587416140e6) * zz - 1.79565251976484877988e7;
    const H q = (((zz + 1.36812963470692954678e4) * zz - 1.32089234440210967447e6) * zz + 2.50083801823357915839e7) * zz
                - 5.38695755929454629881e7;
    // tan(z) = n / q; beyond pi/4, tan(x) = -1 / tan(z) = -q / n: one division either way.
    const H n = z * q + z * zz * p;
    return narrow((upper ? -q : n) / (upper ? n : q));
}
inline F tangent(D x) { return join(tangent(x.lo), tangent(x.hi)); }

/**
    cot(x) for 0 < x < pi/2 in single precision, within about 3e-7: a
    polynomial for tan on [-pi/4, pi/4], the upper half by the cofunction.
    Close enough up to engine rates of 96 kHz, where no pole sits so near
    z = 1 that an ulp of a coefficient shows. The polynomial is an
    approximation either way, so its steps fuse where the kernel fuses: that
    halves the chain of dependent steps.
*/
inline F cotangent(F x)
{
    const I upper = x * 1.27323954473516f >= 1.0f; // beyond pi/4
    // x - pi/2 in three parts, so the reduction keeps the argument's precision.
    constexpr float halfPi[3] = { 2.0f * 0.78515625f, 2.0f * 2.4187564849853515625e-4f, 2.0f * 3.77489497744594108e-8f };
    const F z = upper ? ((x - halfPi[0]) - halfPi[1]) - halfPi[2] : x;
    const F zz = z * z;
    F p = multiplyAdd(splat(9.38540185543e-3f), zz, splat(3.11992232697e-3f));
    p = multiplyAdd(p, zz, splat(2.44301354525e-2f));
    p = multiplyAdd(p, zz, splat(5.34112807005e-2f));
    p = multiplyAdd(p, zz, splat(1.33387994085e-1f));
    p = multiplyAdd(p, zz, splat(3.33331568548e-1f));
    const F t = multiplyAdd(p * zz, z, z);
    // Below pi/4 tan(x) = t; above it tan(x) = -1/t, so its reciprocal is -t.
    return upper ? -t : 1.0f / t;
}

/**
    Adds each of frames frames' lanes to mono[frame], lane after lane, as the
    channel adds its voices: W frames at a time, their lanes turned into
    columns, so that one addition serves W frames.
*/
inline void addLanes(float* mono, const F* lanes, int frames)
{
    int f = 0;
    for (; f + W <= frames; f += W)
    {
        F columns[W];
        transpose(lanes + f, columns);
        F sum = load<F>(mono + f);
        for (int l = 0; l < W; ++l)
            sum = sum + columns[l];
        store(mono + f, sum);
    }
    for (; f < frames; ++f)
    {
        float sum = mono[f];
        for (int l = 0; l < W; ++l)
            sum += lanes[f][l];
        mono[f] = sum;
    }
}

/** float(x * run.piOverRate), as the product in double rounds. */
inline F timesPiOverRate(F x, const VoiceKernel::Run& run)
{
    if constexpr (fusesMultiplyAdd)
    {
        // In float: a fused multiply-add gives x * high's rounding error exactly,
        // which carries x * low into the sum. It rounds as the double does but
        // for products within about 2^-46 of a tie between two floats.
        const F high = splat(run.piOverRateHigh);
        const F product = x * high;
        return product + multiplyAdd(x, splat(run.piOverRateLow), multiplyAdd(x, high, -product));
    }
    else
        return toFloat(toDouble(x) * run.piOverRate);
}

/** A two-pole low-pass section's coefficients; a1 is twice a0. */
struct Coefficients
{
    F a0, b1, b2;
};

/** The coefficients at cutoff (Hz) and damping (1/Q), single precision. */
template <bool preciseTangent>
[[gnu::always_inline]] inline Coefficients tune(F cutoff, F damping, const VoiceKernel::Run& run)
{
    cutoff = minStd(cutoff, splat(run.maximumCutoff));
    const F quotient = timesPiOverRate(cutoff, run);
    const F c = preciseTangent ? 1.0f / tangent(toDouble(quotient)) : cotangent(quotient);
    const F cc = c * c;
    const F a0 = 1.0f / (cc + 1.0f + damping * c);
    return { a0, (2.0f - 2.0f * cc) * a0, (cc + 1.0f - damping * c) * a0 };
}

struct Section
{
    F x1, x2, y1, y2;

    F process(F x, const Coefficients& k)
    {
        const F a1 = 2.0f * k.a0;
        const F y = k.a0 * (x + x2) + a1 * x1 - (k.b2 * y2 + k.b1 * y1);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A chunk's passes hand each other about 24 KB at most, which stays in the first-level cache.
constexpr int chunkFrames = std::min(64, 512 / W);

/** What one pass hands the next, for a chunk of frames. */
struct Chunk
{
    F lfo[chunkFrames];
    F oscFrequency[chunkFrames];
    F shape[chunkFrames];
    F width[chunkFrames];
    F sample[chunkFrames];
    F output[chunkFrames]; ///< what the alive lanes add to the run's mono frames
    Coefficients highpass[chunkFrames];
    Coefficients lowpass[chunkFrames];
};

/** A group of lanes over a chunk of frames, pass after pass. */
template <bool preciseTangent>
class Group
{
public:
    Group(VoiceKernel::Lanes& lanes, int firstLane, const VoiceKernel::Run& frames, std::uint32_t alive)
        : s(lanes), first(firstLane), run(frames), table(frames.sineTable)
    {
        I laneBit {};
        for (int l = 0; l < W; ++l)
            laneBit[l] = 1 << l;
        aliveMask = ((I {} + static_cast<int>(alive >> first)) & laneBit) != 0;
    }

    /** Renders frames from .. to - 1; stops after a frame in which an alive lane's output is not finite. */
    int render(int from, int to, std::uint32_t& broken)
    {
        for (int start = from; start < to; start += chunkFrames)
        {
            const int end = std::min(to, start + chunkFrames);
            Lfo lfo = modulate(start, end);
            F glide = tunePitch(start, end);
            Rotations rotations = rotate(start, end);
            Oscillator oscillator = oscillate(start, end);
            tuneHighpass(start, end);
            F offsetEnvelope = tuneLowpass(start, end);
            const int filtered = filter(start, end, broken);
            if (filtered < end)
            {
                // A lane broke: the state is taken again up to that frame.
                lfo = modulate(start, filtered);
                glide = tunePitch(start, filtered);
                rotations = rotate(start, filtered);
                oscillator = oscillate(start, filtered);
                offsetEnvelope = tuneLowpass(start, filtered);
            }
            keep(lfo, glide, rotations, oscillator, offsetEnvelope);
            if (filtered < end)
                return filtered;
        }
        return to;
    }

private:
    struct Lfo
    {
        F ramp;
        D phase;
    };
    struct Rotations
    {
        F x, y, shape, width;
    };
    struct Oscillator
    {
        D phase;
    };

    F lanesOf(const float* values) const { return load<F>(values + first); }

    /**
        body(p, frame) for frames from .. to - 1, p being the frame's shared
        values. Those of a steady run are one local copy, so that what follows
        from them alone is worked out once, outside the loop.
    */
    template <typename Body>
    void eachFrame(int from, int to, Body body) const
    {
        if (run.frameStep == 0)
        {
            const VoiceKernel::Frame steady = run.frames[0];
            for (int frame = from; frame < to; ++frame)
                body(steady, frame);
        }
        else
            for (int frame = from; frame < to; ++frame)
                body(run.frames[frame], frame);
    }

    /** The LFO, faded in. */
    Lfo modulate(int from, int to)
    {
        F lfoRamp = lanesOf(s.lfoRamp);
        const F lfoRampStep = lanesOf(s.lfoRampStep);
        D lfoPhase = loadD(s.lfoPhase + first);
        // A fade-in that is over stays so: most chunks skip it.
        const bool anyFading = maskBits(lfoRamp < 1.0f) != 0;
        eachFrame(from, to, [&](const VoiceKernel::Frame& p, int frame) {
            if (anyFading)
                lfoRamp = lfoRamp < 1.0f ? minStd(lfoRamp + lfoRampStep, splat(1.0f)) : lfoRamp;
            lfoPhase = wrapPhase(lfoPhase + p.lfoIncrement);
            // The width is the same for every lane: a multiplication by its reciprocal, not a division per lane.
            chunk.lfo[frame - from] = morphWave(table, wrapPhase(lfoPhase + p.lfoOffset) * p.lfoWidthReciprocal, splat(p.lfoShape)) * lfoRamp;
        });
        return { lfoRamp, lfoPhase };
    }

    /** The oscillator's frequency: the glide towards the target, never past it, moved by the LFO and the bend. */
    F tunePitch(int from, int to)
    {
        F glideCurrent = lanesOf(s.glideCurrent);
        const F glideTarget = lanesOf(s.glideTarget);
        const F glideStep = lanesOf(s.glideStep);
        const F keepPitch = lanesOf(s.keepPitch), sharePitch = lanesOf(s.sharePitch);
        const I glideUp = glideStep > 0.0f;
        const I gliding = (glideStep > 0.0f) | (glideStep < 0.0f); // a step that is not a number holds, as the voice's does
        // A glide that has landed stays so: most chunks skip it.
        const bool anyGliding = maskBits((glideCurrent != glideTarget) & gliding) != 0;
        eachFrame(from, to, [&](const VoiceKernel::Frame& p, int frame) {
            const int i = frame - from;
            if (anyGliding)
            {
                const F next = glideCurrent + glideStep;
                const F landed = glideUp ? minStd(next, glideTarget) : maxStd(next, glideTarget);
                glideCurrent = (glideCurrent != glideTarget) & gliding ? landed : glideCurrent;
            }
            const F pitchDepth = keepPitch * p.pitchKnobSquared + sharePitch;
            chunk.oscFrequency[i] = exp2Float(1.0f + pitchDepth * chunk.lfo[i]) * glideCurrent * run.bendFactor;
        });
        return glideCurrent;
    }

    /** The rotations, read before they move on, and the shape and width they give the oscillator. */
    Rotations rotate(int from, int to)
    {
        F rotationX = lanesOf(s.rotationX);
        F rotationY = lanesOf(s.rotationY);
        F shape = lanesOf(s.oscShape);
        F width = lanesOf(s.oscWidth);
        eachFrame(from, to, [&](const VoiceKernel::Frame& p, int frame) {
            const int i = frame - from;
            const F sx = readTable(table, rotationX);
            const F sy = readTable(table, rotationY);
            rotationX = rotationX + run.rotationStepX;
            rotationX = rotationX >= 1.0f ? rotationX - 1.0f : rotationX;
            rotationY = rotationY + run.rotationStepY;
            rotationY = rotationY >= 1.0f ? rotationY - 1.0f : rotationY;
            shape = fold(p.oscShape + p.rotationMagY * sy);
            width = maxStd(splat(0.015f), fold(p.oscPulse + p.rotationMagX * sx));
            chunk.shape[i] = shape;
            chunk.width[i] = width;
        });
        return { rotationX, rotationY, shape, width };
    }

    /** The oscillator's phase, squeezed into its width, and its wave, enveloped and scaled by velocity and the LFO's gain. */
    Oscillator oscillate(int from, int to)
    {
        D oscPhase = loadD(s.oscPhase + first);
        const F keepGain = lanesOf(s.keepGain), shareGain = lanesOf(s.shareGain);
        const F gainFactor = lanesOf(s.gainFactor);
        eachFrame(from, to, [&](const VoiceKernel::Frame& p, int frame) {
            const int i = frame - from;
            oscPhase = wrapPhase(oscPhase + toDouble(chunk.oscFrequency[i]) * run.oscRateReciprocal);
            const F osc = morphWave(table, oscPhase / toDouble(chunk.width[i]), chunk.shape[i]);
            const F env = load<F>(run.envelope + frame * VoiceKernel::maxLanes + first);
            const F gainDepth = keepGain * p.gainKnob + shareGain;
            chunk.sample[i] = (gainDepth * chunk.lfo[i] + 1.0f) * env * gainFactor * osc;
        });
        return { oscPhase };
    }

    /** The high-pass's coefficients, tuned from the oscillator's frequency (the section's output minus its input). */
    void tuneHighpass(int from, int to)
    {
        const F keepHp = lanesOf(s.keepHp), shareHp = lanesOf(s.shareHp);
        eachFrame(from, to, [&](const VoiceKernel::Frame& p, int frame) {
            const int i = frame - from;
            const F hpDepth = keepHp * p.hpKnob + shareHp;
            const F hpCutoff = clampStd(p.hpFreqSquared * (hpDepth * chunk.lfo[i] * 24.0f + 24.0f) * chunk.oscFrequency[i], 20.0f, 20000.0f);
            chunk.highpass[i] = tune<preciseTangent>(hpCutoff, splat(p.hpDamping), run);
        });
    }

    /** The low-pass's coefficients, its cutoff moved by the offset envelope until that has returned to 0. */
    F tuneLowpass(int from, int to)
    {
        F offsetEnvelope = lanesOf(s.offsetEnvelope);
        const F offsetRate = lanesOf(s.offsetRate);
        const F lpFactor = lanesOf(s.lpFactor);
        const F keepLp = lanesOf(s.keepLp), shareLp = lanesOf(s.shareLp);
        const I offsetRateRising = offsetRate > 0.0f;
        // An offset envelope that has returned to 0 stays there: most chunks skip it.
        const bool anyOffset = maskBits((offsetEnvelope != 0.0f) & (offsetRate != 0.0f)) != 0;
        eachFrame(from, to, [&](const VoiceKernel::Frame& p, int frame) {
            const int i = frame - from;
            const F oscFrequency = chunk.oscFrequency[i];
            F base = (p.lpFreqSquared * (20000.0f - oscFrequency) + oscFrequency) * lpFactor;
            if (anyOffset)
            {
                const I offsetActive = (offsetEnvelope != 0.0f) & (offsetRate != 0.0f);
                base = offsetActive ? base * (1.0f + offsetEnvelope) : base;
                const F moved = offsetEnvelope + offsetRate;
                const F settled = (moved > 0.0f) == offsetRateRising ? splat(0.0f) : moved;
                offsetEnvelope = offsetActive ? settled : offsetEnvelope;
            }
            const F lpDamping = maxStd(splat(0.04f), p.lpDampingBase * lpFactor);
            const F lpDepth = keepLp * p.lpKnob + shareLp;
            const F lpCutoff = clampStd(base * (lpDepth * chunk.lfo[i] + 1.0f), 60.0f, 15000.0f);
            chunk.lowpass[i] = tune<preciseTangent>(lpCutoff, lpDamping, run);
        });
        return offsetEnvelope;
    }

    /** The filters, and the output summed; returns the frame after the last one rendered. */
    int filter(int from, int to, std::uint32_t& broken)
    {
        Section hp { lanesOf(s.hpX1), lanesOf(s.hpX2), lanesOf(s.hpY1), lanesOf(s.hpY2) };
        Section lp { lanesOf(s.lpX1), lanesOf(s.lpX2), lanesOf(s.lpY1), lanesOf(s.lpY2) };
        F output = lanesOf(s.output);
        int frame = from;
        for (; frame < to; ++frame)
        {
            const int i = frame - from;
            const F sample = chunk.sample[i];
            const F high = hp.process(sample, chunk.highpass[i]) - sample;
            F y = lp.process(high, chunk.lowpass[i]);

            const I bad = ((y - y) != 0.0f) & aliveMask;
            const std::uint32_t badBits = maskBits(bad);
            y = bad ? splat(0.0f) : y;
            output = y;
            chunk.output[i] = aliveMask ? y : splat(0.0f);
            if (badBits != 0)
            {
                broken = badBits << first;
                ++frame;
                break;
            }
        }
        addLanes(run.mono + from, chunk.output, frame - from);
        store(s.hpX1 + first, hp.x1);
        store(s.hpX2 + first, hp.x2);
        store(s.hpY1 + first, hp.y1);
        store(s.hpY2 + first, hp.y2);
        store(s.lpX1 + first, lp.x1);
        store(s.lpX2 + first, lp.x2);
        store(s.lpY1 + first, lp.y1);
        store(s.lpY2 + first, lp.y2);
        store(s.output + first, output);
        return frame;
    }

    void keep(const Lfo& lfo, F glide, const Rotations& rotations, const Oscillator& oscillator, F offsetEnvelope)
    {
        store(s.glideCurrent + first, glide);
        store(s.lfoRamp + first, lfo.ramp);
        store(s.lfoPhase + first, lfo.phase);
        store(s.rotationX + first, rotations.x);
        store(s.rotationY + first, rotations.y);
        store(s.oscShape + first, rotations.shape);
        store(s.oscWidth + first, rotations.width);
        store(s.oscPhase + first, oscillator.phase);
        store(s.offsetEnvelope + first, offsetEnvelope);
    }

    VoiceKernel::Lanes& s;
    const int first;
    const VoiceKernel::Run& run;
    const float* const table;
    I aliveMask;
    Chunk chunk;
};

template <bool preciseTangent>
int renderGroup(VoiceKernel::Lanes& lanes, int first, const VoiceKernel::Run& run, int from, int to,
                std::uint32_t alive, std::uint32_t& broken)
{
    return Group<preciseTangent>(lanes, first, run, alive).render(from, to, broken);
}
