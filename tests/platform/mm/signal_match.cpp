/*
 * Finds a known sound in a recording by scoring every possible offset with a normalised
 * correlation, and finds silence by scanning for a run of quiet samples. Indices count single
 * samples, so they equal frames only in mono. Callers pass ranges that lie inside the vectors;
 * nothing here checks them.
 */
#include "signal_match.h"

#include <cmath>

namespace mmtest {

double correlation(const std::vector<float>& a, std::int64_t aStart, const std::vector<float>& b,
                   std::int64_t bStart, std::int64_t count) {
  double ab = 0;
  double aa = 0;
  double bb = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = a[static_cast<std::size_t>(aStart + i)];
    const double y = b[static_cast<std::size_t>(bStart + i)];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  // A silent stretch has no energy to divide by and counts as no match.
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

Match findPiece(const std::vector<float>& recording, std::int64_t searchFrom, const std::vector<float>& piece,
                std::int64_t pieceStart, std::int64_t count) {
  Match best;
  const auto last = static_cast<std::int64_t>(recording.size()) - count;
  // A recording shorter than count makes last negative, so the loop does not run and the offset
  // stays -1.
  for (std::int64_t offset = searchFrom; offset <= last; ++offset) {
    const double value = correlation(recording, offset, piece, pieceStart, count);
    if (value > best.correlation) best = {offset, value};
  }
  return best;
}

Gap findGap(const std::vector<float>& recording, std::int64_t searchFrom, std::int64_t quietFrames,
            float threshold) {
  const auto size = static_cast<std::int64_t>(recording.size());
  std::int64_t quietSince = -1;
  for (std::int64_t i = searchFrom; i < size; ++i) {
    const bool quiet = std::fabs(recording[static_cast<std::size_t>(i)]) < threshold;
    if (quiet && quietSince < 0) quietSince = i;
    if (!quiet) {
      // Only a loud sample completes a gap, so silence that lasts to the end of the recording is
      // not reported.
      if (quietSince >= 0 && i - quietSince >= quietFrames) return {quietSince, i};
      quietSince = -1;
    }
  }
  return {};
}

}  // namespace mmtest
