#include "engine/DelayInputFilter.h"

#include <algorithm>

namespace
{
constexpr float damping = 0.7f;
constexpr float cutoffScale = 20000.0f;
} // namespace

void DelayInputFilter::setSampleRate(float rate)
{
    highPassSection.setSampleRate(rate);
    highPassSection.clear();
    lowPassSection.setSampleRate(rate);
}

float DelayInputFilter::highCutoff(float highPass)
{
    return std::clamp(highPass * highPass * cutoffScale, 20.0f, 20000.0f);
}

float DelayInputFilter::lowCutoff(float lowPass)
{
    return std::clamp(lowPass * lowPass * cutoffScale, 60.0f, 15000.0f);
}

float DelayInputFilter::process(float x, float highPass, float lowPass)
{
    const float h = highPassSection.process(x, highCutoff(highPass), damping) - x;
    return lowPassSection.process(h, lowCutoff(lowPass), damping, LowpassSection::Precision::singleQuotient);
}

void DelayInputFilter::processRun(const float* x, float* out, int frames, float highPass, float lowPass)
{
    float h[effectRunFrames];
    highPassSection.processRun(x, h, frames, highCutoff(highPass), damping);
    for (int f = 0; f < frames; ++f)
        h[f] -= x[f];
    lowPassSection.processRun(h, out, frames, lowCutoff(lowPass), damping, LowpassSection::Precision::singleQuotient);
}
