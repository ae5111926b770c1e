#include "files/dxf_header.h"

#include <set>

#include "db/group_values.h"
#include "db/symbol_lookup.h"
#include "text/utf.h"

namespace hostcad::files {

namespace {

// Written by the writer from the database; never kept from a file.
const std::set<std::string, std::less<>>& modelled() {
  static const std::set<std::string, std::less<>> names = {"$ACADVER",   "$HANDSEED", "$CLAYER",  "$CELTYPE",
                                                           "$TEXTSTYLE", "$CECOLOR",  "$LTSCALE", "$TILEMODE"};
  return names;
}

std::string firstValue(const db::Groups& groups) { return groups.empty() ? std::string() : groups.front().value; }

}  // namespace

void readHeaderVariable(db::DatabaseState& state, HeaderFacts& facts, const std::string& name, db::Groups groups) {
  // Modelled variables use the first group alone; kept ones hold on to all their groups,
  // untrimmed.
  std::string value(db::trimBlanks(firstValue(groups)));
  if (name == "$ACADVER") {
    facts.version = value;
  } else if (name == "$HANDSEED") {
    facts.handseed = db::parseHandle(value).value_or(0);
  } else if (name == "$CLAYER") {
    facts.clayer = platform::fromUtf8(value);
  } else if (name == "$CELTYPE") {
    facts.celtype = platform::fromUtf8(value);
  } else if (name == "$TEXTSTYLE") {
    facts.textstyle = platform::fromUtf8(value);
  } else if (name == "$CECOLOR") {
    // 256 is the ByLayer colour. Unreadable text and numbers outside 0 to 256 become it, so "300"
    // and "-1" give 256 while "7" stays 7.
    auto index = db::parseInt(value).value_or(256);
    state.cecolor.setColorIndex(static_cast<Adesk::UInt16>(index < 0 || index > 256 ? 256 : index));
  } else if (name == "$LTSCALE") {
    double scale = db::parseDouble(value).value_or(1.0);
    // A scale of zero or less is replaced by 1.0.
    state.ltscale = scale > 0 ? scale : 1.0;
  } else if (name == "$TILEMODE") {
    state.tilemode = db::parseInt(value).value_or(1) != 0;
  } else {
    // The code page is noted for the reader and also kept below, so it is written back.
    if (name == "$DWGCODEPAGE") facts.codePage = value;
    // A repeated variable replaces the earlier groups in place, which keeps names unique and in
    // their first order.
    for (db::HeaderVariable& variable : state.header) {
      if (variable.name == name) {
        variable.groups = std::move(groups);
        return;
      }
    }
    state.header.push_back({name, std::move(groups)});
  }
}

void resolveHeaderNames(AcDbDatabase& database, const HeaderFacts& facts) {
  db::DatabaseState& state = db::DatabaseState::of(database);
  // An empty name means the file gave none, and the current id stays.
  if (!facts.clayer.empty()) state.clayer = db::findRecord(state.layerTable, facts.clayer);
  if (!facts.celtype.empty()) state.celtype = db::findRecord(state.linetypeTable, facts.celtype);
  if (!facts.textstyle.empty()) state.textstyle = db::findRecord(state.textStyleTable, facts.textstyle);
}

void writeHeader(GroupSink& sink, AcDbDatabase& database) {
  db::DatabaseState& state = db::DatabaseState::of(database);
  auto variable = [&](std::string_view name, int code, const std::string& value) {
    sink.put(9, name);
    sink.put(code, value);
  };
  for (const db::KeptSection& kept : state.sections) {
    if (kept.name != kLeadingComments) continue;
    for (const db::Group& group : kept.groups) sink.put(group.code, group.value);
  }
  sink.put(0, "SECTION");
  sink.put(2, "HEADER");
  variable("$ACADVER", 1, "AC1021");
  bool codePage = false;
  for (const db::HeaderVariable& kept : state.header) {
    if (modelled().count(kept.name) != 0) continue;
    codePage = codePage || kept.name == "$DWGCODEPAGE";
    sink.put(9, kept.name);
    for (const db::Group& group : kept.groups) sink.put(group.code, group.value);
  }
  // Text in this version is UTF-8 whatever the code page says; readers still expect one.
  if (!codePage) variable("$DWGCODEPAGE", 3, "ANSI_1252");
  variable("$HANDSEED", 5, db::formatHandle(database.handseed().value()));
  auto name = [](AcDbObjectId id, const char* fallback) {
    std::u16string text = db::recordName(id);
    return text.empty() ? std::string(fallback) : platform::toUtf8(text);
  };
  variable("$CLAYER", 8, name(state.clayer, "0"));
  variable("$CELTYPE", 6, name(state.celtype, "ByLayer"));
  variable("$TEXTSTYLE", 7, name(state.textstyle, "Standard"));
  variable("$CECOLOR", 62, db::formatInt(state.cecolor.colorIndex()));
  variable("$LTSCALE", 40, db::formatDouble(state.ltscale));
  variable("$TILEMODE", 70, state.tilemode ? "1" : "0");
  sink.put(0, "ENDSEC");
}

}  // namespace hostcad::files
