#include "files/dxf_subclass_markers.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "db/group_values.h"

namespace hostcad::files {

namespace {

// A subclass part: its marker and the codes that go in it (empty: all that are left).
struct Part {
  const char* marker;
  std::set<int> codes;
};

// The groups every entity has in its AcDbEntity part.
const std::set<int> kEntityCodes = {8, 6, 62, 48, 60, 67, 370, 420, 430, 440};

// The parts of each record type after the entity part (or the table record part).
const std::map<std::string_view, std::vector<Part>>& partsByType() {
  static const std::map<std::string_view, std::vector<Part>> parts = {
      {"LINE", {{"AcDbLine", {}}}},
      {"POINT", {{"AcDbPoint", {}}}},
      {"CIRCLE", {{"AcDbCircle", {}}}},
      {"ARC", {{"AcDbCircle", {10, 20, 30, 39, 40, 210, 220, 230}}, {"AcDbArc", {}}}},
      {"TEXT",
       {{"AcDbText", {10, 20, 30, 11, 21, 31, 39, 40, 1, 50, 41, 51, 7, 71, 72, 210, 220, 230}}, {"AcDbText", {}}}},
      {"SOLID", {{"AcDbTrace", {}}}},
      {"TRACE", {{"AcDbTrace", {}}}},
      {"3DFACE", {{"AcDbFace", {}}}},
      {"SHAPE", {{"AcDbShape", {}}}},
      {"INSERT", {{"AcDbBlockReference", {}}}},
      {"ATTRIB",
       {{"AcDbText", {10, 20, 30, 11, 21, 31, 39, 40, 1, 50, 41, 51, 7, 71, 72, 210, 220, 230}},
        {"AcDbAttribute", {}}}},
      {"ATTDEF",
       {{"AcDbText", {10, 20, 30, 11, 21, 31, 39, 40, 1, 50, 41, 51, 7, 71, 72, 210, 220, 230}},
        {"AcDbAttributeDefinition", {}}}},
      {"DIMENSION", {{"AcDbDimension", {}}}},
      {"VIEWPORT", {{"AcDbViewport", {}}}},
      {"BLOCK", {{"AcDbBlockBegin", {}}}},
      {"ENDBLK", {{"AcDbBlockEnd", {}}}},
      {"SEQEND", {}},
      {"LAYER", {{"AcDbLayerTableRecord", {}}}},
      {"LTYPE", {{"AcDbLinetypeTableRecord", {}}}},
      {"STYLE", {{"AcDbTextStyleTableRecord", {}}}},
      {"VIEW", {{"AcDbViewTableRecord", {}}}},
      {"UCS", {{"AcDbUCSTableRecord", {}}}},
      {"APPID", {{"AcDbRegAppTableRecord", {}}}},
      {"DIMSTYLE", {{"AcDbDimStyleTableRecord", {}}}},
      {"VPORT", {{"AcDbViewportTableRecord", {}}}},
      {"BLOCK_RECORD", {{"AcDbBlockTableRecord", {}}}},
  };
  return parts;
}

int flagsOf(const db::Groups& groups) {
  for (const db::Group& group : groups) {
    if (group.code == 70) return static_cast<int>(db::parseInt(group.value).value_or(0));
  }
  return 0;
}

// Polylines and their vertices name their kind by their flags.
std::vector<Part> polylineParts(std::string_view type, const db::Groups& groups) {
  int flags = flagsOf(groups);
  if (type == "POLYLINE") {
    if (flags & 64) return {{"AcDbPolyFaceMesh", {}}};
    if (flags & 16) return {{"AcDbPolygonMesh", {}}};
    if (flags & 8) return {{"AcDb3dPolyline", {}}};
    return {{"AcDb2dPolyline", {}}};
  }
  const char* kind = (flags & 128) && (flags & 64) ? "AcDbPolyFaceMeshVertex"
                     : (flags & 128)               ? "AcDbFaceRecord"
                     : (flags & 64)                ? "AcDbPolygonMeshVertex"
                     : (flags & 32)                ? "AcDb3dPolylineVertex"
                                                   : "AcDb2dVertex";
  // The vertex's own part holds nothing; no group has code 0 inside a record.
  return {{"AcDbVertex", {0}}, {kind, {}}};
}

}  // namespace

void addSubclassMarkers(std::string_view type, RecordKind kind, db::Groups& groups) {
  if (kind == RecordKind::Other) return;
  std::vector<Part> parts;
  if (type == "POLYLINE" || type == "VERTEX") {
    parts = polylineParts(type, groups);
  } else if (auto it = partsByType().find(type); it != partsByType().end()) {
    parts = it->second;
  }
  // The handle and owner stay in front and the extended data at the end; everything else is
  // sorted into its part.
  db::Groups head;
  db::Groups rest;
  db::Groups xdata;
  auto xdataStart = std::find_if(groups.begin(), groups.end(), [](const db::Group& g) { return g.code == 1001; });
  xdata.assign(std::make_move_iterator(xdataStart), std::make_move_iterator(groups.end()));
  groups.erase(xdataStart, groups.end());
  for (db::Group& group : groups) {
    bool front = group.code == 5 || group.code == 105 || group.code == 330 || group.code == 102;
    (front && rest.empty() ? head : rest).push_back(std::move(group));
  }
  db::Groups out = std::move(head);
  if (kind == RecordKind::Entity) {
    out.push_back({100, "AcDbEntity"});
    std::erase_if(rest, [&](db::Group& group) {
      if (kEntityCodes.count(group.code) == 0) return false;
      out.push_back(std::move(group));
      return true;
    });
  } else {
    out.push_back({100, "AcDbSymbolTableRecord"});
  }
  for (const Part& part : parts) {
    out.push_back({100, part.marker});
    std::erase_if(rest, [&](db::Group& group) {
      if (!part.codes.empty() && part.codes.count(group.code) == 0) return false;
      out.push_back(std::move(group));
      return true;
    });
  }
  // Groups of a type the table does not know stay after the last marker.
  for (db::Group& group : rest) out.push_back(std::move(group));
  for (db::Group& group : xdata) out.push_back(std::move(group));
  groups = std::move(out);
}

}  // namespace hostcad::files
