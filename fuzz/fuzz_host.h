// The host a fuzz target reads drawings in: its classes and the voice mark's registered, with
// settings and output kept out of the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "cad/database.h"

namespace hostcad::fuzz {

// With HOSTCAD_FUZZ_SEEDS naming a folder, first writes a drawing with a voice mark, a line,
// a circle and a text there in both forms, as seeds for the corpus.
void setUpHost();
// The bytes as a file a reader can take; null for no bytes. The caller closes it.
std::FILE* asFile(const std::uint8_t* data, std::size_t size);

using DrawingReader = std::unique_ptr<AcDbDatabase> (*)(std::FILE* file, std::uint64_t size, std::string& error);
// Reads the bytes with the reader; a drawing that reads is written back in both forms.
void readAndWriteBack(const std::uint8_t* data, std::size_t size, DrawingReader read);

}  // namespace hostcad::fuzz
