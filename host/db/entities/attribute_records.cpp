#include "db/entities/attribute_records.h"

#include <cmath>
#include <span>

#include "cad/db_text.h"
#include "db/entities/plane.h"
#include "db/group_values.h"
#include "db/symbol_lookup.h"
#include "text/utf.h"

namespace hostcad::db {

namespace {

constexpr double kDegrees = 180.0 / 3.141592653589793;
constexpr int kInvisibleFlag = 1;

// One ATTRIB record: the groups between its 0 group and the next.
struct Record {
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::vector<Record> attributeRecords(const Groups& groups) {
  std::vector<Record> records;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0) continue;
    if (!records.empty() && records.back().end == 0) records.back().end = i;
    if (trimBlanks(groups[i].value) == "ATTRIB") records.push_back({i + 1, 0});
  }
  if (!records.empty() && records.back().end == 0) records.back().end = groups.size();
  return records;
}

// The value of the first group of the code in the record, read as a number.
double number(const Groups& groups, const Record& record, int code, double fallback) {
  for (std::size_t i = record.begin; i < record.end; ++i) {
    if (groups[i].code == code) return parseDouble(groups[i].value).value_or(fallback);
  }
  return fallback;
}

const std::string* text(const Groups& groups, const Record& record, int code) {
  for (std::size_t i = record.begin; i < record.end; ++i) {
    if (groups[i].code == code) return &groups[i].value;
  }
  return nullptr;
}

AcGePoint3d point(const Groups& groups, const Record& record, int code) {
  return {number(groups, record, code, 0.0), number(groups, record, code + 10, 0.0),
          number(groups, record, code + 20, 0.0)};
}

bool hasGroup(const Groups& groups, const Record& record, int code) { return text(groups, record, code) != nullptr; }

AcGeVector3d normalOf(const Groups& groups, const Record& record) {
  AcGeVector3d normal(number(groups, record, 210, 0.0), number(groups, record, 220, 0.0),
                      number(groups, record, 230, 1.0));
  return normal.length() > 1e-12 ? normal.normal() : AcGeVector3d::kZAxis;
}

// Sets the value of every group of the code in the record (the record keeps its own order).
void setNumber(Groups& groups, const Record& record, int code, double value) {
  for (std::size_t i = record.begin; i < record.end; ++i) {
    if (groups[i].code == code) groups[i].value = formatDouble(value);
  }
}

void setPoint(Groups& groups, const Record& record, int code, const AcGePoint3d& p) {
  setNumber(groups, record, code, p.x);
  setNumber(groups, record, code + 10, p.y);
  setNumber(groups, record, code + 20, p.z);
}

// Where a missing rotation goes: after the height, in the text part of the record.
std::size_t afterHeight(const Groups& groups, const Record& record) {
  for (std::size_t i = record.begin; i < record.end; ++i) {
    if (groups[i].code == 40) return i + 1;
  }
  return record.end;
}

}  // namespace

void drawAttributeRecords(const Groups& groups, AcDbDatabase* database, AcGiWorldDraw* mode) {
  for (const Record& record : attributeRecords(groups)) {
    if ((static_cast<int>(number(groups, record, 70, 0)) & kInvisibleFlag) != 0) continue;
    const std::string* value = text(groups, record, 1);
    if (value == nullptr || value->empty()) continue;
    AcGeVector3d normal = normalOf(groups, record);
    AcDbText shown;
    shown.setNormal(normal);
    shown.setPosition(planeToWorld(normal, point(groups, record, 10)));
    shown.setAlignmentPoint(hasGroup(groups, record, 11) ? planeToWorld(normal, point(groups, record, 11))
                                                         : shown.position());
    shown.setTextString(platform::fromUtf8(*value).c_str());
    shown.setHeight(number(groups, record, 40, 1.0));
    shown.setRotation(number(groups, record, 50, 0.0) / kDegrees);
    shown.setWidthFactor(number(groups, record, 41, 1.0));
    shown.setOblique(number(groups, record, 51, 0.0) / kDegrees);
    int generation = static_cast<int>(number(groups, record, 71, 0));
    shown.mirrorInX((generation & 2) != 0);
    shown.mirrorInY((generation & 4) != 0);
    shown.setHorizontalMode(static_cast<AcDb::TextHorzMode>(number(groups, record, 72, 0)));
    shown.setVerticalMode(static_cast<AcDb::TextVertMode>(number(groups, record, 74, 0)));
    if (database != nullptr) {
      const std::string* style = text(groups, record, 7);
      shown.setTextStyle(findRecord(database->textStyleTableId(), platform::fromUtf8(style != nullptr ? *style : "Standard")));
    }
    shown.worldDraw(mode);
  }
}

void transformAttributeRecords(Groups& groups, const AcGeMatrix3d& xform) {
  auto records = attributeRecords(groups);
  // From the last record back, so that a group added to one leaves the others where they are.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    const Record& record = *it;
    AcGeVector3d normal = normalOf(groups, record);
    AcGeVector3d direction = planeDirection(normal, number(groups, record, 50, 0.0) / kDegrees);
    direction.transformBy(xform);
    AcGeVector3d moved = transformedNormal(normal, xform);
    for (int code : {10, 11}) {
      AcGePoint3d p = planeToWorld(normal, point(groups, record, code));
      p.transformBy(xform);
      setPoint(groups, record, code, worldToPlane(moved, p));
    }
    setNumber(groups, record, 40, number(groups, record, 40, 1.0) * xform.scale());
    double angle = planeAngle(moved, direction) * kDegrees;
    if (hasGroup(groups, record, 50))
      setNumber(groups, record, 50, angle);
    else
      groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(afterHeight(groups, record)), {50, formatDouble(angle)});
    if (hasGroup(groups, record, 210)) {
      setNumber(groups, record, 210, moved.x);
      setNumber(groups, record, 220, moved.y);
      setNumber(groups, record, 230, moved.z);
    }
  }
}

}  // namespace hostcad::db
