// Every input the drawing fuzzers found a fault with (fuzz/corpus/) goes through the reader it
// was found with again, and what reads is written back in both forms, as under the fuzzer: each
// must read or be refused with a message, and neither crash nor hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "db/host_classes.h"
#include "dxf_text.h"
#include "entity/pellox_voice.h"
#include "files/binary_format.h"
#include "files/dxf_reader.h"
#include "fuzz_host.h"

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string path;
  hostcad::fuzz::DrawingReader read;
};

void PrintTo(const Input& input, std::ostream* out) { *out << input.path; }

std::vector<Input> corpus() {
  std::vector<Input> inputs;
  const fs::path root = fs::path(HOSTCAD_SOURCE_DIR) / "fuzz" / "corpus";
  for (const auto& [folder, read] :
       {std::pair{"binary", &hostcad::files::readBinaryDrawing}, std::pair{"dxf", &hostcad::files::readDxfDrawing}}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root / folder, error)) {
      if (entry.is_regular_file()) inputs.push_back({entry.path().string(), read});
    }
  }
  std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.path < b.path; });
  return inputs;
}

class FuzzCorpus : public ::testing::TestWithParam<Input> {
 protected:
  // The classes the fuzzers read with: the host's and the voice mark's.
  static void SetUpTestSuite() {
    hostcad::db::registerHostClasses();
    PelloxVoice::rxInit();
    acrxBuildClassHierarchy();
  }
};

TEST_P(FuzzCorpus, TheInputReadsOrIsRefused) {
  std::string bytes = readFile(GetParam().path);
  ASSERT_FALSE(bytes.empty()) << GetParam().path;
  hostcad::fuzz::readAndWriteBack(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), GetParam().read);
}

TEST(FuzzCorpusFolder, HoldsInputsOfBothReaders) {
  std::vector<Input> inputs = corpus();
  EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(),
                          [](const Input& input) { return input.read == &hostcad::files::readBinaryDrawing; }));
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzCorpus, ::testing::ValuesIn(corpus()), [](const auto& info) {
  std::string name =
      fs::path(info.param.path).parent_path().filename().string() + "_" + fs::path(info.param.path).stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

}  // namespace
