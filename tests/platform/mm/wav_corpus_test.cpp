// Every WAV input the fuzzer found a fault with (fuzz/corpus/wav/) opened again as the device
// opens a file: each must load or be refused with an MCI error, and never crash or hang (the
// test's time limit counts a hang as a failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "mm/mci_errors.h"
#include "mm/waveform.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> corpus() {
  std::vector<std::string> inputs;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(HOSTCAD_SOURCE_DIR) / "fuzz" / "corpus" / "wav", error)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path().string());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

class WavCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(WavCorpus, LoadsOrIsRefusedWithAnMciError) {
  platform::mm::Waveform waveform;
  const MCIERROR result = platform::mm::Waveform::load(GetParam(), waveform);
  if (result == 0) {
    EXPECT_GE(waveform.frames(), 0);
  } else {
    EXPECT_NE(platform::mm::mciErrorName(result), std::to_string(result)) << "not an error the device names";
  }
}

INSTANTIATE_TEST_SUITE_P(Found, WavCorpus, ::testing::ValuesIn(corpus()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = fs::path(info.param).stem().string();
                           const auto other = [](unsigned char c) { return std::isalnum(c) == 0; };
                           std::replace_if(name.begin(), name.end(), other, '_');
                           return name;
                         });

TEST(WavCorpusFolder, HoldsTheInputs) { EXPECT_FALSE(corpus().empty()); }

}  // namespace
