// The HEADER section: the variables the database models (current layer, linetype, text style,
// colour, linetype scale, tile mode, handle seed) and every other one kept as it came.
#pragma once

#include <string>
#include <string_view>

#include "cad/database.h"
#include "db/database_state.h"
#include "files/dxf_out_filer.h"

namespace hostcad::files {

// The comments (group 999) a file opens with are kept as a section of this name, which no
// section of a file can have: the reader takes a section's name without its blanks.
inline constexpr std::string_view kLeadingComments = " 999";

// What the header says that the reader needs before the rest is read.
struct HeaderFacts {
  std::string version = "AC1009";
  std::string codePage = "ANSI_1252";
  std::uint64_t handseed = 0;
  std::u16string clayer, celtype, textstyle;
};

// Takes one variable: modelled ones into the facts or the database, the rest kept.
void readHeaderVariable(db::DatabaseState& state, HeaderFacts& facts, const std::string& name, db::Groups groups);
// The names of the current layer, linetype and style become ids once the tables are read.
void resolveHeaderNames(AcDbDatabase& database, const HeaderFacts& facts);
// The leading comments, then the HEADER section.
void writeHeader(GroupSink& sink, AcDbDatabase& database);

}  // namespace hostcad::files
