// Selection filters: a chain of result buffers, each a group code and the value an object must
// have for it. Entity type (0, or RTDXF0), layer (8) and colour number (62) are understood;
// texts match without regard to case, with "*" for any run of characters, "?" for one and ","
// between alternatives.
#pragma once

#include <string_view>

#include "cad/db_entity.h"
#include "cad/result_buffer.h"

namespace hostcad::editor {

// Whether the text matches the pattern in the way filters match names.
bool matchesWildcard(std::u16string_view text, std::u16string_view pattern);

// True for every entity when the filter is null.
bool passesFilter(const AcDbEntity& entity, const resbuf* filter);

}  // namespace hostcad::editor
