// Lining a recording up with the sound that was played into it.
#pragma once

#include <cstdint>
#include <vector>

namespace mmtest {

// Normalised cross-correlation of a[aStart, aStart + count) and b[bStart, bStart + count).
double correlation(const std::vector<float>& a, std::int64_t aStart, const std::vector<float>& b, std::int64_t bStart,
                   std::int64_t count);

struct Match {
  std::int64_t offset = -1;  // where in the recording the piece begins
  double correlation = 0;
};
// Where piece[pieceStart, pieceStart + count) lies best in recording, searched from searchFrom.
// With a stride above 1 the search first compares every stride-th sample at every stride-th
// offset, then finds the exact offset near the best of those: for sounds sampled far above the
// frequencies they hold (a capture at 48000 Hz of a voice at 8000 Hz).
Match findPiece(const std::vector<float>& recording, std::int64_t searchFrom, const std::vector<float>& piece,
                std::int64_t pieceStart, std::int64_t count, int stride = 1);

// samples at factor times their rate, by linear interpolation: a sound at 8000 Hz that holds
// nothing above 1 kHz lines up with a capture at 48000 Hz to a sixth of its sample, which keeps
// the correlation of a faithful copy near 1 whatever the phase the capture began at.
std::vector<float> upsample(const std::vector<float>& samples, int factor);

// The first stretch of at least quietFrames frames below threshold, from searchFrom on; its
// begin and end (the first loud frame after it). {-1, -1} when there is none.
struct Gap {
  std::int64_t begin = -1;
  std::int64_t end = -1;
};
Gap findGap(const std::vector<float>& recording, std::int64_t searchFrom, std::int64_t quietFrames, float threshold);

}  // namespace mmtest
