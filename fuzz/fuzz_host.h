// The host a fuzz target reads drawings in: its classes and the voice mark's registered, with
// settings and output kept out of the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cad/database.h"

namespace hostcad::fuzz {

// With HOSTCAD_FUZZ_SEEDS naming a folder, first writes a drawing with a voice mark, a line,
// a circle and a text there in both forms, as seeds for the corpus.
void setUpHost();
// The bytes as a file a reader can take; null for no bytes. The caller closes it.
std::FILE* asFile(const std::uint8_t* data, std::size_t size);

using DrawingReader = std::unique_ptr<AcDbDatabase> (*)(std::FILE* file, std::uint64_t size, std::string& error);
using DrawingWriter = std::optional<std::string> (*)(AcDbDatabase& database, std::FILE* file);
// Reads the bytes with the reader; a drawing that reads is written back in both forms, and each
// form must read again.
void readAndWriteBack(const std::uint8_t* data, std::size_t size, DrawingReader read);
// Aborts, saying why, when what the writer saves of the drawing does not read with the reader:
// a drawing that opened must not be saved as a file that does not.
void expectReadsBack(AcDbDatabase& database, DrawingWriter write, DrawingReader read);

}  // namespace hostcad::fuzz
