#include "signal_match.h"

#include <algorithm>
#include <cmath>

namespace mmtest {

namespace {

double strided(const std::vector<float>& a, std::int64_t aStart, const std::vector<float>& b, std::int64_t bStart,
               std::int64_t count, int stride) {
  double ab = 0;
  double aa = 0;
  double bb = 0;
  for (std::int64_t i = 0; i < count; i += stride) {
    const double x = a[static_cast<std::size_t>(aStart + i)];
    const double y = b[static_cast<std::size_t>(bStart + i)];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

}  // namespace

double correlation(const std::vector<float>& a, std::int64_t aStart, const std::vector<float>& b, std::int64_t bStart,
                   std::int64_t count) {
  return strided(a, aStart, b, bStart, count, 1);
}

Match findPiece(const std::vector<float>& recording, std::int64_t searchFrom, const std::vector<float>& piece,
                std::int64_t pieceStart, std::int64_t count, int stride) {
  const auto last = static_cast<std::int64_t>(recording.size()) - count;
  Match coarse;
  for (std::int64_t offset = searchFrom; offset <= last; offset += stride) {
    const double value = strided(recording, offset, piece, pieceStart, count, stride);
    if (value > coarse.correlation) coarse = {offset, value};
  }
  if (stride == 1 || coarse.offset < 0) return coarse;
  Match best;
  for (std::int64_t offset = std::max(searchFrom, coarse.offset - stride);
       offset <= std::min(last, coarse.offset + stride); ++offset) {
    const double value = correlation(recording, offset, piece, pieceStart, count);
    if (value > best.correlation) best = {offset, value};
  }
  return best;
}

std::vector<float> upsample(const std::vector<float>& samples, int factor) {
  std::vector<float> out;
  out.reserve(samples.size() * static_cast<std::size_t>(factor));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float next = i + 1 < samples.size() ? samples[i + 1] : samples[i];
    for (int k = 0; k < factor; ++k) out.push_back(samples[i] + (next - samples[i]) * static_cast<float>(k) / factor);
  }
  return out;
}

Gap findGap(const std::vector<float>& recording, std::int64_t searchFrom, std::int64_t quietFrames, float threshold) {
  const auto size = static_cast<std::int64_t>(recording.size());
  std::int64_t quietSince = -1;
  for (std::int64_t i = searchFrom; i < size; ++i) {
    const bool quiet = std::fabs(recording[static_cast<std::size_t>(i)]) < threshold;
    if (quiet && quietSince < 0) quietSince = i;
    if (!quiet) {
      if (quietSince >= 0 && i - quietSince >= quietFrames) return {quietSince, i};
      quietSince = -1;
    }
  }
  return {};
}

}  // namespace mmtest
