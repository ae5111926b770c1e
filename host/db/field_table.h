// A host class's filed data described once as a table of group codes and members, from which
// both filing forms are run: DXF groups by code, and the binary form in table order.
#pragma once

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <variant>

#include "cad/dwg_filer.h"
#include "cad/dxf_filer.h"
#include "db/group_filing.h"
#include "db/object_access.h"
#include "db/raw_group_filer.h"

namespace hostcad::db {

// UnlessDefault compares with a default-constructed D and matters to DXF only; the binary form
// files every field.
enum class Write { Always, UnlessDefault };
enum class Unit { Plain, Degrees };

// One row of a class's table: a group code and the member it belongs to. The type held by the
// variant picks the filer call, so a new member type needs its own branch in each of the four
// field functions below; their last else treats whatever is left as a string.
template <class D>
struct Field {
  using Member = std::variant<double D::*, Adesk::Int16 D::*, Adesk::Int32 D::*, bool D::*, AcGePoint3d D::*,
                              AcGeVector3d D::*, AcGePoint2d D::*, std::u16string D::*>;
  int code;
  Member member;
  Write write = Write::Always;
  // Angles are radians in memory and degrees in DXF.
  Unit unit = Unit::Plain;
};

namespace detail {

// The comparison is exact, without tolerance, so a value that differs from the default in its last
// bit is still written.
template <class T>
bool sameValue(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, AcGePoint3d> || std::is_same_v<T, AcGeVector3d>)
    return a.x == b.x && a.y == b.y && a.z == b.z;
  else if constexpr (std::is_same_v<T, AcGePoint2d>)
    return a.x == b.x && a.y == b.y;
  else
    return a == b;
}

// Multiplying gives degrees and dividing gives radians: pi/2 in memory is 90 in the file.
constexpr double kDegrees = 180.0 / 3.141592653589793;

}  // namespace detail

// Writes the table's fields as DXF groups in table order. The results of the single writes are not
// looked at; the filer's status at the end stands for all of them.
template <class D>
Acad::ErrorStatus writeDxfFields(AcDbDxfFiler* filer, const D& data, std::span<const Field<D>> fields) {
  // One default object for each D, so D must be default-constructible. A reader gets a left-out
  // field right only if it starts from the same defaults, since an absent group leaves its member
  // untouched.
  static const D defaults{};
  for (const Field<D>& field : fields) {
    auto code = static_cast<AcDb::DxfCode>(field.code);
    std::visit(
        [&](auto member) {
          const auto& value = data.*member;
          // This leaves the lambda, not the function, so the loop goes on with the next field. The
          // test is made on the value in memory, before any change to degrees.
          if (field.write == Write::UnlessDefault && detail::sameValue(value, defaults.*member)) return;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, double>)
            filer->writeDouble(code, field.unit == Unit::Degrees ? value * detail::kDegrees : value);
          else if constexpr (std::is_same_v<T, Adesk::Int16>)
            filer->writeInt16(code, value);
          else if constexpr (std::is_same_v<T, Adesk::Int32>)
            filer->writeInt32(code, value);
          else if constexpr (std::is_same_v<T, bool>)
            filer->writeBool(code, value);
          else if constexpr (std::is_same_v<T, AcGePoint3d>)
            filer->writePoint3d(code, value);
          else if constexpr (std::is_same_v<T, AcGeVector3d>)
            filer->writeVector3d(code, value);
          else if constexpr (std::is_same_v<T, AcGePoint2d>)
            filer->writePoint2d(code, value);
          else
            filer->writeString(code, value.c_str());
        },
        field.member);
  }
  return filer->filerStatus();
}

// Stores the item in the field with its code; false when no field has it.
template <class D>
bool readDxfField(const resbuf& item, D& data, std::span<const Field<D>> fields) {
  // The first row with the code takes the item, so a second row with the same code would never be
  // filled on reading. When a file repeats a group, the last value stays.
  for (const Field<D>& field : fields) {
    if (field.code != item.restype) continue;
    std::visit(
        [&](auto member) {
          auto& value = data.*member;
          using T = std::decay_t<decltype(value)>;
          // The unit is looked at for doubles only; on a field of another type it has no effect.
          if constexpr (std::is_same_v<T, double>)
            value = field.unit == Unit::Degrees ? item.resval.rreal / detail::kDegrees : item.resval.rreal;
          else if constexpr (std::is_same_v<T, Adesk::Int16>)
            value = item.resval.rint;
          else if constexpr (std::is_same_v<T, Adesk::Int32>)
            value = item.resval.rlong;
          else if constexpr (std::is_same_v<T, bool>)
            value = item.resval.rint != 0;
          else if constexpr (std::is_same_v<T, AcGePoint3d>)
            value.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
          else if constexpr (std::is_same_v<T, AcGeVector3d>)
            value = AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
          else if constexpr (std::is_same_v<T, AcGePoint2d>)
            value.set(item.resval.rpoint[0], item.resval.rpoint[1]);
          else
            value = item.resval.rstring != nullptr ? item.resval.rstring : u"";
        },
        field.member);
    return true;
  }
  // The caller still has the item and can offer it elsewhere or keep it as unmodeled data.
  return false;
}

// Files every member in table order with no code or count. The order of the rows and the types of
// their members are therefore the binary layout: adding, removing or moving a row changes it.
// Angles stay in radians here, and the write rule is not consulted.
template <class D>
Acad::ErrorStatus writeDwgFields(AcDbDwgFiler* filer, const D& data, std::span<const Field<D>> fields) {
  for (const Field<D>& field : fields) {
    std::visit(
        [&](auto member) {
          const auto& value = data.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, double>)
            filer->writeDouble(value);
          else if constexpr (std::is_same_v<T, Adesk::Int16>)
            filer->writeInt16(value);
          else if constexpr (std::is_same_v<T, Adesk::Int32>)
            filer->writeInt32(value);
          else if constexpr (std::is_same_v<T, bool>)
            filer->writeBool(value);
          else if constexpr (std::is_same_v<T, AcGePoint3d>)
            filer->writePoint3d(value);
          else if constexpr (std::is_same_v<T, AcGeVector3d>)
            filer->writeVector3d(value);
          else if constexpr (std::is_same_v<T, AcGePoint2d>)
            filer->writePoint2d(value);
          else
            filer->writeString(value.c_str());
        },
        field.member);
  }
  return filer->filerStatus();
}

// Counterpart of writeDwgFields, to be run with the same table. Each branch has to return a
// status, since std::visit needs one result type for all of them.
template <class D>
Acad::ErrorStatus readDwgFields(AcDbDwgFiler* filer, D& data, std::span<const Field<D>> fields) {
  for (const Field<D>& field : fields) {
    Acad::ErrorStatus status = std::visit(
        [&](auto member) {
          auto& value = data.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, double>)
            return filer->readDouble(&value);
          else if constexpr (std::is_same_v<T, Adesk::Int16>)
            return filer->readInt16(&value);
          else if constexpr (std::is_same_v<T, Adesk::Int32>)
            return filer->readInt32(&value);
          else if constexpr (std::is_same_v<T, bool>)
            return filer->readBool(&value);
          else if constexpr (std::is_same_v<T, AcGePoint3d>)
            return filer->readPoint3d(&value);
          else if constexpr (std::is_same_v<T, AcGeVector3d>)
            return filer->readVector3d(&value);
          else if constexpr (std::is_same_v<T, AcGePoint2d>)
            return filer->readPoint2d(&value);
          else
            return readWide(filer, value);
        },
        field.member);
    // Once a read fails the position of the later values is lost, so nothing more is read. Fields
    // before the failure already hold their new values.
    if (status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

// Reads one subclass part of a record: each group goes to take (which says whether it took
// it) and is kept as unmodeled data of the subclass otherwise. A part that is not the
// object's last stops at the next subclass marker.
Acad::ErrorStatus readDxfPart(AcDbDxfFiler* filer, AcDbObject& object, const std::u16string& subclass, bool lastPart,
                              const std::function<bool(const resbuf&)>& take);

// The same with the part's fields in a table; other takes what the table has no field for.
template <class D>
Acad::ErrorStatus readDxfSection(AcDbDxfFiler* filer, AcDbObject& object, const std::u16string& subclass, D& data,
                                 std::span<const Field<D>> fields, bool lastPart,
                                 const std::function<bool(const resbuf&)>& other = {}) {
  // The table goes first, so other never sees a code that has a row. An empty other is tested
  // before the call because calling an empty std::function throws.
  return readDxfPart(filer, object, subclass, lastPart, [&](const resbuf& item) {
    return readDxfField(item, data, fields) || (other && other(item));
  });
}

// The kept groups of a subclass, written back after its fields.
Acad::ErrorStatus writeKept(AcDbDxfFiler* filer, const AcDbObject& object, const std::u16string& subclass);
// In the binary form the kept groups have no marker to find them by, so their place in the order
// of calls matters.
Acad::ErrorStatus writeKept(AcDbDwgFiler* filer, const AcDbObject& object, const std::u16string& subclass);
// Has to be called at the point where writeKept was called on the way out, after the same fields.
Acad::ErrorStatus readKept(AcDbDwgFiler* filer, AcDbObject& object, const std::u16string& subclass);

}  // namespace hostcad::db
