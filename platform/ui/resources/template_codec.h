// The compiled form of a dialog template inside a module: little-endian, bounded on reading.
//
//   template := "HDT1" u32 style u32 exStyle i16 x i16 y i16 cx i16 cy str caption
//               u16 pointSize u16 weight u8 italic u8 charset str typeface u16 count item*
//   item     := u32 style u32 exStyle i16 x i16 y i16 cx i16 cy i32 id str className
//               u8 textIsResource (u16 resourceId | str text)
//   str      := u32 byteLength, UTF-8 bytes
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/resources/dialog_template.h"

namespace platform::ui {

std::vector<unsigned char> encodeDialogTemplate(const DialogTemplate& dialog);

// Empty when the bytes are not a complete template; error then says why.
std::optional<DialogTemplate> decodeDialogTemplate(const unsigned char* data, std::size_t size, std::string& error);

}  // namespace platform::ui
