// Reads arbitrary bytes as a binary drawing; what reads is written back in both forms.
#include <cstdio>
#include <string>

#include "files/binary_format.h"
#include "files/dxf_writer.h"
#include "fuzz_host.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hostcad::fuzz::setUpHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = hostcad::fuzz::asFile(data, size);
  if (file == nullptr) return 0;
  std::string error;
  auto database = hostcad::files::readBinaryDrawing(file, size, error);
  std::fclose(file);
  if (!database) return 0;
  if (std::FILE* out = std::fopen("/dev/null", "wb")) {
    hostcad::files::writeBinaryDrawing(*database, out);
    hostcad::files::writeDxfDrawing(*database, out);
    std::fclose(out);
  }
  return 0;
}
