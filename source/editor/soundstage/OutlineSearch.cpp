/*
 * Finds the lag at which a new right-channel frame best matches the reference kept from the
 * previous outline, like a trigger. Each of the 1024 lags is resampled to 128 evenly spaced
 * samples over an 8192-sample window and correlated with the reference, and the first best lag
 * wins. Resampling is split over worker threads, each writing only its own lags' slots of a shared
 * candidate list. Correlation and the choice run on the calling thread once every worker has
 * finished.
 */
#include "OutlineSearch.h"

#include "WorkerThreads.h"

#include <cmath>

namespace outlineSearch
{
std::vector<float> resampleEvenly (int count, const float* source, std::uint64_t offset, int length)
{
    std::vector<float> samples;
    if (count <= 0)
        return samples;

    samples.reserve ((size_t) count);

    // A single sample is the window's first one.
    const float step = count > 1 ? (float) (length - 1) / (float) (count - 1) : 0.0f;

    for (int j = 0; j < count; ++j)
    {
        // Rounds to the nearest index. At the largest lag, 1023, the last index is 1023 + 8191 =
        // 9214, which is still inside the frame.
        const auto index = offset + (std::uint64_t) ((float) j * step + 0.5f);
        samples.push_back (index < (std::uint64_t) frameLength ? source[index] : 0.0f);
    }

    return samples;
}

float pearsonCorrelation (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size() || a.empty())
        return 0.0f;

    const auto n = (float) a.size();
    float sa = 0.0f, sb = 0.0f, saa = 0.0f, sbb = 0.0f, sab = 0.0f;

    for (size_t i = 0; i < a.size(); ++i)
    {
        sa += a[i];
        sb += b[i];
        saa += a[i] * a[i];
        sbb += b[i] * b[i];
        sab += a[i] * b[i];
    }

    // The product of the two n-scaled variances; a constant input, such as a silent frame, makes
    // it 0.
    const float s = std::sqrt ((n * sbb - sb * sb) * (n * saa - sa * sa));

    if (s == 0.0f)
        return 0.0f;

    // The result lies in -1 to 1 apart from rounding.
    return (n * sab - sb * sa) / s;
}

int firstBestLag (const std::vector<float>& correlations)
{
    int best = 0;
    // Starting at -1 means an all-zero list, such as one from a silent frame, leaves lag 0.
    float bestCorrelation = -1.0f;

    for (size_t g = 0; g < correlations.size(); ++g)
    {
        if (correlations[g] > bestCorrelation)
        {
            bestCorrelation = correlations[g];
            best = (int) g;
        }
    }

    return best;
}

std::vector<WorkRange> lagSplit (unsigned int hardwareThreads)
{
    // With 6 threads the share is 170 and the remainder 4, so four workers take 171 lags and two
    // take 170, covering all 1024.
    const unsigned int workers = hardwareThreads == 0 ? 2 : hardwareThreads;
    const unsigned int share = (unsigned int) lagCount / workers;
    const unsigned int extra = (unsigned int) lagCount % workers;

    std::vector<WorkRange> ranges;
    ranges.reserve (workers);

    int first = 0;
    for (unsigned int i = 0; i < workers; ++i)
    {
        const int end = first + (int) (share + (i < extra ? 1 : 0));
        ranges.push_back ({ first, end });
        first = end;
    }

    return ranges;
}

void outlineResampleWorker (WorkRange lags, const float* rightFrame, std::vector<std::vector<float>>& candidates)
{
    for (int g = lags.first; g < lags.end; ++g)
        candidates[(size_t) g] = resampleEvenly (referenceLength, rightFrame, (std::uint64_t) g, windowLength);
}

std::optional<int> searchLag (const std::vector<float>& reference, const float* rightFrame)
{
    const auto ranges = lagSplit (workerThreads::hardwareThreads());
    // The list is sized up front so each worker only assigns into its own slots and nothing
    // resizes the shared vector while threads run.
    std::vector<std::vector<float>> candidates ((size_t) lagCount);

    const bool allRan = workerThreads::runEach ((int) ranges.size(), [&] (int i)
    {
        outlineResampleWorker (ranges[(size_t) i], rightFrame, candidates);
    });

    // Some candidates would be empty and correlate as 0, so a partial search is dropped instead of
    // choosing from it.
    if (! allRan)
        return std::nullopt;

    std::vector<float> correlations;
    correlations.reserve ((size_t) lagCount);
    for (const auto& candidate : candidates)
        correlations.push_back (pearsonCorrelation (reference, candidate));

    return firstBestLag (correlations);
}
} // namespace outlineSearch
