// The binary drawing file (docs/formats/drawing-file.md): its marks, version and the kinds of
// its class entries, shared by the writer and the reader.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cad/database.h"

namespace hostcad::files {

inline constexpr std::string_view kBinaryMagic{"HCDWG\r\n\x1a\0", 9};
inline constexpr std::uint16_t kBinaryVersion = 1;
inline constexpr std::string_view kHeaderEnd = "HDR.";
inline constexpr std::string_view kObjectMark = "OBJ.";
inline constexpr std::string_view kTrailer = "HCDWGEND";

enum ClassKind : std::uint8_t { kEntityClass = 1, kHostClass = 2, kWasProxyClass = 4 };
enum class ObjectFormat : std::uint8_t { Filed = 0, DxfRecord = 1 };

// Whether the bytes begin as a binary drawing does.
bool looksBinary(std::string_view firstBytes);

// Writes the whole drawing; a message saying what went wrong, or nothing.
std::optional<std::string> writeBinaryDrawing(AcDbDatabase& database, std::FILE* file);
// Reads a whole drawing into a new database; null with a message when the file is damaged.
std::unique_ptr<AcDbDatabase> readBinaryDrawing(std::FILE* file, std::uint64_t size, std::string& error);

}  // namespace hostcad::files
