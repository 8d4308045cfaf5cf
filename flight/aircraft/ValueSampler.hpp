#pragma once
// ValueSampler: the running mean of the last N samples of a value (a ring of N slots, all zero at
// first, so the mean ramps up over the first N samples).
#include <vector>

class ValueSampler {
public:
    // A sample count below 1 is taken as 1.
    explicit ValueSampler(int numSamples);

    // Stores the sample in the next slot (wrapping after the last) and updates the mean.
    void AddSample(float s);
    // Zeroes every slot and the mean.
    void Reset();
    // Mean of all slots after the last AddSample.
    float Average() const { return mCur; }

    std::vector<float> mSamples;  // the ring of samples
    int mNumSamples = 1;          // number of slots
    int mSampleIndex = 0;         // slot of the newest sample
    float mCur = 0;               // the current mean
};
