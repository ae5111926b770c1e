// Reads arbitrary bytes as a binary drawing; what reads is written back in both forms.
#include "files/binary_format.h"
#include "fuzz_host.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hostcad::fuzz::setUpHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hostcad::fuzz::readAndWriteBack(data, size, hostcad::files::readBinaryDrawing);
  return 0;
}
