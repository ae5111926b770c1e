#include "db/entities/attribute_records.h"

#include <cmath>

#include "cad/db_text.h"
#include "db/entities/follower_records.h"
#include "db/entities/plane.h"
#include "db/group_values.h"
#include "db/symbol_lookup.h"
#include "text/utf.h"

namespace hostcad::db {

namespace {

constexpr double kDegrees = 180.0 / 3.141592653589793;
constexpr int kInvisibleFlag = 1;

AcGeVector3d normalOf(const Groups& groups, const RecordSpan& record) {
  AcGeVector3d normal(groupNumber(groups, record, 210, 0.0), groupNumber(groups, record, 220, 0.0),
                      groupNumber(groups, record, 230, 1.0));
  return normal.length() > 1e-12 ? normal.normal() : AcGeVector3d::kZAxis;
}

// Where a missing rotation goes: after the height, in the text part of the record.
std::size_t afterHeight(const Groups& groups, const RecordSpan& record) {
  for (std::size_t i = record.begin; i < record.end; ++i) {
    if (groups[i].code == 40) return i + 1;
  }
  return record.end;
}

}  // namespace

void drawAttributeRecords(const Groups& groups, AcDbDatabase* database, AcGiWorldDraw* mode) {
  for (const RecordSpan& record : recordsOfType(groups, "ATTRIB")) {
    if ((static_cast<int>(groupNumber(groups, record, 70, 0)) & kInvisibleFlag) != 0) continue;
    const std::string* value = groupText(groups, record, 1);
    if (value == nullptr || value->empty()) continue;
    AcGeVector3d normal = normalOf(groups, record);
    AcDbText shown;
    shown.setNormal(normal);
    shown.setPosition(planeToWorld(normal, groupPoint(groups, record, 10)));
    shown.setAlignmentPoint(hasGroup(groups, record, 11) ? planeToWorld(normal, groupPoint(groups, record, 11))
                                                         : shown.position());
    shown.setTextString(platform::fromUtf8(*value).c_str());
    shown.setHeight(groupNumber(groups, record, 40, 1.0));
    shown.setRotation(groupNumber(groups, record, 50, 0.0) / kDegrees);
    shown.setWidthFactor(groupNumber(groups, record, 41, 1.0));
    shown.setOblique(groupNumber(groups, record, 51, 0.0) / kDegrees);
    int generation = static_cast<int>(groupNumber(groups, record, 71, 0));
    shown.mirrorInX((generation & 2) != 0);
    shown.mirrorInY((generation & 4) != 0);
    shown.setHorizontalMode(static_cast<AcDb::TextHorzMode>(groupNumber(groups, record, 72, 0)));
    shown.setVerticalMode(static_cast<AcDb::TextVertMode>(groupNumber(groups, record, 74, 0)));
    if (database != nullptr) {
      const std::string* style = groupText(groups, record, 7);
      std::u16string styleName = platform::fromUtf8(style != nullptr ? *style : "Standard");
      shown.setTextStyle(findRecord(database->textStyleTableId(), styleName));
    }
    shown.worldDraw(mode);
  }
}

void transformAttributeRecords(Groups& groups, const AcGeMatrix3d& xform) {
  auto records = recordsOfType(groups, "ATTRIB");
  // From the last record back, so that a group added to one leaves the others where they are.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    const RecordSpan& record = *it;
    AcGeVector3d normal = normalOf(groups, record);
    AcGeVector3d original = planeDirection(normal, groupNumber(groups, record, 50, 0.0) / kDegrees);
    AcGeVector3d direction = readableDirection(original, xform);
    AcGeVector3d moved = transformedNormal(normal, xform);
    for (int code : {10, 11}) {
      AcGePoint3d p = planeToWorld(normal, groupPoint(groups, record, code));
      p.transformBy(xform);
      setGroupPoint(groups, record, code, worldToPlane(moved, p));
    }
    setGroupNumber(groups, record, 40, groupNumber(groups, record, 40, 1.0) * xform.scale());
    double angle = planeAngle(moved, direction) * kDegrees;
    if (hasGroup(groups, record, 50)) setGroupNumber(groups, record, 50, angle);
    else
      groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(afterHeight(groups, record)),
                    {50, formatDouble(angle)});
    if (hasGroup(groups, record, 210)) {
      setGroupNumber(groups, record, 210, moved.x);
      setGroupNumber(groups, record, 220, moved.y);
      setGroupNumber(groups, record, 230, moved.z);
    }
  }
}

}  // namespace hostcad::db
