// The voice kernel itself, written once for any lane count. Only the kernels'
// translation units include it, inside an anonymous namespace, after defining:
//   W                      lanes per group
//   F, I                   vectors of W floats and int32, one register
//   Fh, Ih                 their halves; H, Lh: a register of W/2 doubles and int64
//   low(v), high(v), join(a, b)  halves of F and I, and back
//   gather(table, index)   F of table[index[l]]
//   gatherHalf(table, index)  H of table[index[l]] for an Ih of indices
//   maskBits(I mask)       lane l's sign bit as bit l
// Doubles of W lanes take two registers, D below: a vector type that wide would
// leave the compiler to split it, and it splits comparisons lane by lane.
// Every operation mirrors the voice's frame-by-frame code in order and
// precision, with std::min/std::max/std::clamp's choices (which decide where a
// not-a-number goes); only the filters' tangent differs from the library's
// (rounded once from double, or a single-precision polynomial up to 96 kHz).
// No floating-point contraction: a fused multiply-add would round differently.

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

inline D splat(double value) { return { H {} + value, H {} + value }; }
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
inline D operator-(D a, D b) { return { a.lo - b.lo, a.hi - b.hi }; }
inline D operator*(D a, D b) { return { a.lo * b.lo, a.hi * b.hi }; }
inline D operator/(D a, D b) { return { a.lo / b.lo, a.hi / b.hi }; }
inline D operator-(D a) { return { -a.lo, -a.hi }; }
inline D operator+(D a, double b) { return { a.lo + b, a.hi + b }; }
inline D operator-(D a, double b) { return { a.lo - b, a.hi - b }; }
inline D operator*(D a, double b) { return { a.lo * b, a.hi * b }; }
inline D operator*(double a, D b) { return { a * b.lo, a * b.hi }; }
inline M operator<(D a, D b) { return { a.lo < b.lo, a.hi < b.hi }; }
inline M operator>(D a, D b) { return { a.lo > b.lo, a.hi > b.hi }; }
inline M operator>=(D a, double b) { return { a.lo >= b, a.hi >= b }; }
inline D select(M m, D a, D b) { return { m.lo ? a.lo : b.lo, m.hi ? a.hi : b.hi }; }

inline D toDouble(F v) { return { __builtin_convertvector(low(v), H), __builtin_convertvector(high(v), H) }; }
inline D toDouble(I v) { return { __builtin_convertvector(low(v), H), __builtin_convertvector(high(v), H) }; }
inline F toFloat(D v) { return join(__builtin_convertvector(v.lo, Fh), __builtin_convertvector(v.hi, Fh)); }
/** Truncated toward zero, as a cast to int does. */
inline I toInt(D v) { return join(__builtin_convertvector(v.lo, Ih), __builtin_convertvector(v.hi, Ih)); }
inline D gatherDouble(const double* table, I index) { return { gatherHalf(table, low(index)), gatherHalf(table, high(index)) }; }

// std::min(a, b) is (b < a) ? b : a; std::max(a, b) is (a < b) ? b : a.
inline F minStd(F a, F b) { return b < a ? b : a; }
inline F maxStd(F a, F b) { return a < b ? b : a; }
inline D minStd(D a, D b) { return select(b < a, b, a); }
inline D maxStd(D a, D b) { return select(a < b, b, a); }
inline F clampStd(F v, float lo, float hi) { return v < lo ? splat(lo) : (hi < v ? splat(hi) : v); }

inline F absolute(F v) { return reinterpret_cast<F>(reinterpret_cast<I>(v) & 0x7fffffff); }

/** fold: a value above 1 mirrored below it, then its magnitude. */
inline F fold(F v) { return absolute(v > 1.0f ? 2.0f - v : v); }

/** floor for phases (|x| < 2^31); a non-finite phase stays non-finite through phase - floor(phase). */
inline D floorPhase(D x)
{
    const D t = toDouble(toInt(x));
    return select(t > x, t - 1.0, t);
}

inline D wrapPhase(D phase) { return phase - floorPhase(phase); }

/** The shared table read at x cycles, interpolated in double as the table's own read does. */
inline F readTable(const float* table, D x)
{
    constexpr double lastCycle = 1.0 - 0x1p-53;
    x = maxStd(splat(0.0), minStd(splat(lastCycle), x));
    const D position = x * 100000.0;
    const I index = toInt(position);
    const D fraction = position - toDouble(index);
    const F left = gather(table, index);
    const F difference = gather(table, index + 1) - left;
    return toFloat(toDouble(left) + toDouble(difference) * fraction);
}

/** The table oscillator at squeezed = phase / width: a sine squeezed into width, morphed towards its sign by shape. */
inline F morphWave(const float* table, D squeezed, F shape)
{
    const F s = readTable(table, minStd(squeezed, splat(0.9999)));
    const F q = s > 0.0f ? splat(1.0f) : splat(-1.0f);
    return s + (q - s) * shape;
}

/**
    2^x for float x, by the very steps of the C library's exp2f: x = k/32 + r,
    2^(k/32) from a table, a cubic for 2^r, all in double and rounded once.
    Not correctly rounded in about one case in 2000, as exp2f is not; matching
    it to the bit keeps the pitch, and the filters tuned from it, identical.
*/
inline F exp2Float(F x)
{
    const D xd = toDouble(x);
    constexpr double shift = 0x1.8p+52 / 32; // adding it rounds to a multiple of 1/32
    const D kd = (xd + shift) - shift;
    const D r = xd - kd;
    const I k = toInt(kd * 32.0);
    // 2^(k >> 5) from its exponent bits: k >> 5 plus 1023 in the low bits of this sum, shifted into place.
    const D biased = toDouble(k >> 5) + (0x1p52 + 1023.0);
    const D scale = { reinterpret_cast<H>(reinterpret_cast<Lh>(biased.lo) << 52),
                      reinterpret_cast<H>(reinterpret_cast<Lh>(biased.hi) << 52) };
    const D s = gatherDouble(VoiceKernel::exp2Table, k & 31) * scale;
    const D z = 0x1.c6af84b912394p-5 * r + 0x1.ebfce50fac4f3p-3;
    const D r2 = r * r;
    D y = 0x1.62e42ff0c52d6p-1 * r + 1.0;
    y = z * r2 + y;
    return toFloat(y * s);
}

/**
    tan(x) for 0 < x < pi/2, rounded once to float: a rational approximation
    in double (within 1e-16) on [-pi/4, pi/4], the upper half by the
    cofunction. Mostly the very float the library's tangent gives.
*/
inline F tangent(F x)
{
    const D xd = toDouble(x);
    const M upper = xd * 1.2732395447351628 >= 1.0; // beyond pi/4
    const D y = select(upper, splat(2.0), splat(0.0));
    // x - y pi/4 in three parts, so the reduction keeps the argument's precision.
    const D z = ((xd - y * 7.853981554508209228515625e-1) - y * 7.94662735614792836714e-9) - y * 3.06161699786838294307e-17;
    const D zz = z * z;
    const D p = (-1.30936939181383777646e4 * zz + 1.15351664838587416140e6) * zz - 1.79565251976484877988e7;
    const D q = (((zz + 1.36812963470692954678e4) * zz - 1.32089234440210967447e6) * zz + 2.50083801823357915839e7) * zz
                - 5.38695755929454629881e7;
    // tan(z) = n / q; beyond pi/4, tan(x) = -1 / tan(z) = -q / n: one division either way.
    const D n = z * q + z * zz * p;
    return toFloat(select(upper, -q, n) / select(upper, n, q));
}

/**
    cot(x) for 0 < x < pi/2 in single precision, within about 3e-7: a
    polynomial for tan on [-pi/4, pi/4], the upper half by the cofunction.
    Close enough up to engine rates of 96 kHz, where no pole sits so near
    z = 1 that an ulp of a coefficient shows.
*/
inline F cotangent(F x)
{
    const I upper = x * 1.27323954473516f >= 1.0f; // beyond pi/4
    const F y = upper ? splat(2.0f) : splat(0.0f);
    // x - y pi/4 in three parts, so the reduction keeps the argument's precision.
    const F z = ((x - y * 0.78515625f) - y * 2.4187564849853515625e-4f) - y * 3.77489497744594108e-8f;
    const F zz = z * z;
    const F t = (((((9.38540185543e-3f * zz + 3.11992232697e-3f) * zz + 2.44301354525e-2f) * zz + 5.34112807005e-2f) * zz
                  + 1.33387994085e-1f) * zz + 3.33331568548e-1f) * zz * z + z;
    // Below pi/4 tan(x) = t; above it tan(x) = -1/t, so its reciprocal is -t.
    return upper ? -t : 1.0f / t;
}

template <bool preciseTangent>
struct Section
{
    F x1, x2, y1, y2;

    /** One step of the two-pole low-pass at cutoff (Hz) and damping (1/Q), single precision. */
    F process(F x, F cutoff, F damping, const VoiceKernel::Run& run)
    {
        cutoff = minStd(cutoff, splat(run.maximumCutoff));
        const F quotient = toFloat(toDouble(cutoff) * run.piOverRate);
        const F c = preciseTangent ? 1.0f / tangent(quotient) : cotangent(quotient);
        const F cc = c * c;
        const F a0 = 1.0f / (cc + 1.0f + damping * c);
        const F a1 = 2.0f * a0;
        const F b1 = (2.0f - 2.0f * cc) * a0;
        const F b2 = (cc + 1.0f - damping * c) * a0;
        const F y = a0 * (x + x2) + a1 * x1 - (b2 * y2 + b1 * y1);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

template <bool preciseTangent>
int renderGroup(VoiceKernel::Lanes& s, int first, const VoiceKernel::Run& run, int from, int to,
                std::uint32_t alive, std::uint32_t& broken)
{
    const float* table = run.sineTable;
    I laneBit {};
    for (int l = 0; l < W; ++l)
        laneBit[l] = 1 << l;
    const I aliveMask = ((I {} + static_cast<int>(alive >> first)) & laneBit) != 0;

    D lfoPhase = loadD(s.lfoPhase + first);
    D oscPhase = loadD(s.oscPhase + first);
    F glideCurrent = load<F>(s.glideCurrent + first);
    const F glideTarget = load<F>(s.glideTarget + first);
    const F glideStep = load<F>(s.glideStep + first);
    F lfoRamp = load<F>(s.lfoRamp + first);
    const F lfoRampStep = load<F>(s.lfoRampStep + first);
    const F keepGain = load<F>(s.keepGain + first), shareGain = load<F>(s.shareGain + first);
    const F keepHp = load<F>(s.keepHp + first), shareHp = load<F>(s.shareHp + first);
    const F keepLp = load<F>(s.keepLp + first), shareLp = load<F>(s.shareLp + first);
    const F keepPitch = load<F>(s.keepPitch + first), sharePitch = load<F>(s.sharePitch + first);
    F rotationX = load<F>(s.rotationX + first);
    F rotationY = load<F>(s.rotationY + first);
    const F gainFactor = load<F>(s.gainFactor + first);
    const F lpFactor = load<F>(s.lpFactor + first);
    F offsetEnvelope = load<F>(s.offsetEnvelope + first);
    const F offsetRate = load<F>(s.offsetRate + first);
    Section<preciseTangent> hp { load<F>(s.hpX1 + first), load<F>(s.hpX2 + first), load<F>(s.hpY1 + first), load<F>(s.hpY2 + first) };
    Section<preciseTangent> lp { load<F>(s.lpX1 + first), load<F>(s.lpX2 + first), load<F>(s.lpY1 + first), load<F>(s.lpY2 + first) };
    F output = load<F>(s.output + first);
    F oscShape = load<F>(s.oscShape + first);
    F oscWidth = load<F>(s.oscWidth + first);

    const I glideUp = glideStep > 0.0f;
    const I gliding = (glideStep > 0.0f) | (glideStep < 0.0f); // a step that is not a number holds, as the voice's does
    const I offsetRateRising = offsetRate > 0.0f;

    int frame = from;
    for (; frame < to; ++frame)
    {
        const VoiceKernel::Frame& p = run.frames[frame];

        // Glide towards the target, never past it.
        const F next = glideCurrent + glideStep;
        const F landed = glideUp ? minStd(next, glideTarget) : maxStd(next, glideTarget);
        glideCurrent = (glideCurrent != glideTarget) & gliding ? landed : glideCurrent;

        // LFO, faded in.
        lfoRamp = lfoRamp < 1.0f ? minStd(lfoRamp + lfoRampStep, splat(1.0f)) : lfoRamp;
        lfoPhase = wrapPhase(lfoPhase + p.lfoIncrement);
        // The width is the same for every lane: a multiplication by its reciprocal, not a division per lane.
        const F lfo = morphWave(table, wrapPhase(lfoPhase + p.lfoOffset) * p.lfoWidthReciprocal, splat(p.lfoShape)) * lfoRamp;

        const F gainDepth = keepGain * p.gainKnob + shareGain;
        const F hpDepth = keepHp * p.hpKnob + shareHp;
        const F lpDepth = keepLp * p.lpKnob + shareLp;
        const F pitchDepth = keepPitch * p.pitchKnobSquared + sharePitch;

        const F oscFrequency = exp2Float(1.0f + pitchDepth * lfo) * glideCurrent * run.bendFactor;

        // Rotations, read before they move on.
        const F sx = readTable(table, toDouble(rotationX));
        const F sy = readTable(table, toDouble(rotationY));
        rotationX = rotationX + run.rotationStepX;
        rotationX = rotationX >= 1.0f ? rotationX - 1.0f : rotationX;
        rotationY = rotationY + run.rotationStepY;
        rotationY = rotationY >= 1.0f ? rotationY - 1.0f : rotationY;
        oscShape = fold(p.oscShape + p.rotationMagY * sy);
        oscWidth = maxStd(splat(0.015f), fold(p.oscPulse + p.rotationMagX * sx));

        oscPhase = wrapPhase(oscPhase + toDouble(oscFrequency) * run.oscRateReciprocal);
        const F osc = morphWave(table, oscPhase / toDouble(oscWidth), oscShape);

        const F env = load<F>(run.envelope + frame * VoiceKernel::maxLanes + first);
        const F sample = (gainDepth * lfo + 1.0f) * env * gainFactor * osc;

        // High-pass: the low-pass section's output minus its input.
        const F hpCutoff = clampStd(p.hpFreqSquared * (hpDepth * lfo * 24.0f + 24.0f) * oscFrequency, 20.0f, 20000.0f);
        const F high = hp.process(sample, hpCutoff, splat(p.hpDamping), run) - sample;

        // Low-pass, its cutoff moved by the offset envelope until that has returned to 0.
        const F base = (p.lpFreqSquared * (20000.0f - oscFrequency) + oscFrequency) * lpFactor;
        const I offsetActive = (offsetEnvelope != 0.0f) & (offsetRate != 0.0f);
        const F offsetBase = offsetActive ? base * (1.0f + offsetEnvelope) : base;
        const F moved = offsetEnvelope + offsetRate;
        const F settled = (moved > 0.0f) == offsetRateRising ? splat(0.0f) : moved;
        offsetEnvelope = offsetActive ? settled : offsetEnvelope;
        const F lpDamping = maxStd(splat(0.04f), p.lpDampingBase * lpFactor);
        const F lpCutoff = clampStd(offsetBase * (lpDepth * lfo + 1.0f), 60.0f, 15000.0f);
        F y = lp.process(high, lpCutoff, lpDamping, run);

        const I bad = ((y - y) != 0.0f) & aliveMask;
        const std::uint32_t badBits = maskBits(bad);
        y = bad ? splat(0.0f) : y;
        output = y;
        float* sum = run.accumulator + frame * W;
        store(sum, load<F>(sum) + (aliveMask ? y : splat(0.0f)));
        if (badBits != 0)
        {
            broken = badBits << first;
            ++frame;
            break;
        }
    }

    store(s.lfoPhase + first, lfoPhase);
    store(s.oscPhase + first, oscPhase);
    store(s.glideCurrent + first, glideCurrent);
    store(s.lfoRamp + first, lfoRamp);
    store(s.rotationX + first, rotationX);
    store(s.rotationY + first, rotationY);
    store(s.offsetEnvelope + first, offsetEnvelope);
    store(s.hpX1 + first, hp.x1);
    store(s.hpX2 + first, hp.x2);
    store(s.hpY1 + first, hp.y1);
    store(s.hpY2 + first, hp.y2);
    store(s.lpX1 + first, lp.x1);
    store(s.lpX2 + first, lp.x2);
    store(s.lpY1 + first, lp.y1);
    store(s.lpY2 + first, lp.y2);
    store(s.output + first, output);
    store(s.oscShape + first, oscShape);
    store(s.oscWidth + first, oscWidth);
    return frame;
}
