// A compact byte form of a display list, for keeping an entity's last graphics in a drawing
// (proxies) and bringing them back. All numbers little-endian:
//   list      = "HGDL" u16:version(1) u32:count primitive*count
//   primitive = u8:kind traits shape
//   traits    = u8:colorMethod u16:colorIndex u32:rgb i16:lineWeight u8:fillType
//   kind 1 polyline, 2 polygon, 3 points: u32:n point*n
//   kind 4 circle: point f64:radius vector
//   kind 5 arc: point:start point:middle point:end u8:arcType
//   kind 6 text: point:position vector:normal vector:direction f64:height f64:widthFactor
//                f64:oblique u8:flags(1 backward, 2 upside down) string:text string:fontFile
//                string:bigFontFile string:typeface
//   point, vector = f64 f64 f64;  string = u32:units u16*units (UTF-16)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gi/display_list.h"

namespace hostcad::gi {

std::vector<std::uint8_t> toBytes(const DisplayList& list);

// Nothing when the bytes are not a display list of this form: a wrong tag or version, an
// unknown primitive, a count or length beyond what the bytes hold, or bytes left over.
std::optional<DisplayList> fromBytes(std::span<const std::uint8_t> bytes);

}  // namespace hostcad::gi
