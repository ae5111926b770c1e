// Reads arbitrary bytes as text DXF; what reads is written back in both forms.
#include "files/dxf_reader.h"
#include "fuzz_host.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hostcad::fuzz::setUpHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hostcad::fuzz::readAndWriteBack(data, size, hostcad::files::readDxfDrawing);
  return 0;
}
