/*
 * Keeps samples in a fixed ring and sums them afresh on each insertion.
 */
#include "flight/aircraft/ValueSampler.hpp"

#include <cstddef>

ValueSampler::ValueSampler(int numSamples)
    : mSamples(static_cast<std::size_t>(numSamples > 0 ? numSamples : 1), 0.0f),
      mNumSamples(numSamples > 0 ? numSamples : 1) {}

void ValueSampler::AddSample(float s) {
    mSampleIndex = mSampleIndex + 1 >= mNumSamples ? 0 : mSampleIndex + 1;
    mSamples[static_cast<std::size_t>(mSampleIndex)] = s;
    // With 4 slots, a first sample of 8 gives a mean of 2, as empty slots count as zero.
    float sum = 0;
    for (float v : mSamples)
        sum += v;
    mCur = sum / static_cast<float>(mNumSamples);
}

void ValueSampler::Reset() {
    for (float& v : mSamples)
        v = 0;
    mCur = 0;
}
