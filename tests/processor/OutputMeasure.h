#pragma once

#include <algorithm>
#include <cmath>

/** What the tests look for in one output channel: non-finite samples, the peak, DC and what is left without it. */
struct ChannelMeasure
{
    float peak = 0.0f;
    double sum = 0.0;
    double sumOfSquares = 0.0;
    int samples = 0;
    bool finite = true;

    void add(const float* data, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            finite = finite && std::isfinite(data[i]);
            peak = std::max(peak, std::abs(data[i]));
            sum += data[i];
            sumOfSquares += static_cast<double>(data[i]) * data[i];
        }
        samples += n;
    }

    double mean() const { return sum / samples; }
    /** RMS with the mean taken out: what is left of the signal once a DC offset is removed. */
    double acRms() const { return std::sqrt(std::max(0.0, sumOfSquares / samples - mean() * mean())); }
};
