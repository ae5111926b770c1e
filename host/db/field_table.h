// A host class's filed data described once as a table of group codes and members, from which
// both filing forms are run: DXF groups by code, and the binary form in table order.
#pragma once

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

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

// Multiplying gives degrees and dividing gives radians: pi/2 in memory is 90 in the file.
constexpr double kDegrees = 180.0 / 3.141592653589793;

// How one type of member is filed: into DXF and out of it, into the binary form and out of it,
// and whether two values are the same (for fields written only when not at their default).
template <class T>
struct Kind;

template <>
struct Kind<double> {
  static void dxfOut(AcDbDxfFiler* filer, AcDb::DxfCode code, double value, Unit unit) {
    filer->writeDouble(code, unit == Unit::Degrees ? value * kDegrees : value);
  }
  static void dxfIn(const resbuf& item, double& value, Unit unit) {
    value = unit == Unit::Degrees ? item.resval.rreal / kDegrees : item.resval.rreal;
  }
  static Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, double value) { return filer->writeDouble(value); }
  static Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, double& value) { return filer->readDouble(&value); }
  static bool same(double a, double b) { return a == b; }
};

template <>
struct Kind<Adesk::Int16> {
  static void dxfOut(AcDbDxfFiler* filer, AcDb::DxfCode code, Adesk::Int16 value, Unit) {
    filer->writeInt16(code, value);
  }
  static void dxfIn(const resbuf& item, Adesk::Int16& value, Unit) { value = item.resval.rint; }
  static Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, Adesk::Int16 value) { return filer->writeInt16(value); }
  static Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, Adesk::Int16& value) { return filer->readInt16(&value); }
  static bool same(Adesk::Int16 a, Adesk::Int16 b) { return a == b; }
};

template <>
struct Kind<Adesk::Int32> {
  static void dxfOut(AcDbDxfFiler* filer, AcDb::DxfCode code, Adesk::Int32 value, Unit) {
    filer->writeInt32(code, value);
  }
  static void dxfIn(const resbuf& item, Adesk::Int32& value, Unit) { value = item.resval.rlong; }
  static Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, Adesk::Int32 value) { return filer->writeInt32(value); }
  static Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, Adesk::Int32& value) { return filer->readInt32(&value); }
  static bool same(Adesk::Int32 a, Adesk::Int32 b) { return a == b; }
};

template <>
struct Kind<bool> {
  static void dxfOut(AcDbDxfFiler* filer, AcDb::DxfCode code, bool value, Unit) { filer->writeBool(code, value); }
  static void dxfIn(const resbuf& item, bool& value, Unit) { value = item.resval.rint != 0; }
  static Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, bool value) { return filer->writeBool(value); }
  static Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, bool& value) { return filer->readBool(&value); }
  static bool same(bool a, bool b) { return a == b; }
};

template <>
struct Kind<AcGePoint3d> {
  static void dxfOut(AcDbDxfFiler* filer, AcDb::DxfCode code, const AcGePoint3d& value, Unit) {
    filer->writePoint3d(code, value);
  }
  static void dxfIn(const resbuf& item, AcGePoint3d& value, Unit) {
    value.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
  }
  static Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, const AcGePoint3d& value) { return filer->writePoint3d(value); }
  static Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, AcGePoint3d& value) { return filer->readPoint3d(&value); }
  static bool same(const AcGePoint3d& a, const AcGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

template <>
struct Kind<AcGeVector3d> {
  static void dxfOut(AcDbDxfFiler* filer, AcDb::DxfCode code, const AcGeVector3d& value, Unit) {
    filer->writeVector3d(code, value);
  }
  static void dxfIn(const resbuf& item, AcGeVector3d& value, Unit) {
    value = AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
  }
  static Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, const AcGeVector3d& value) {
    return filer->writeVector3d(value);
  }
  static Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, AcGeVector3d& value) { return filer->readVector3d(&value); }
  static bool same(const AcGeVector3d& a, const AcGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

template <>
struct Kind<AcGePoint2d> {
  static void dxfOut(AcDbDxfFiler* filer, AcDb::DxfCode code, const AcGePoint2d& value, Unit) {
    filer->writePoint2d(code, value);
  }
  static void dxfIn(const resbuf& item, AcGePoint2d& value, Unit) {
    value.set(item.resval.rpoint[0], item.resval.rpoint[1]);
  }
  static Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, const AcGePoint2d& value) { return filer->writePoint2d(value); }
  static Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, AcGePoint2d& value) { return filer->readPoint2d(&value); }
  static bool same(const AcGePoint2d& a, const AcGePoint2d& b) { return a.x == b.x && a.y == b.y; }
};

template <>
struct Kind<std::u16string> {
  static void dxfOut(AcDbDxfFiler* filer, AcDb::DxfCode code, const std::u16string& value, Unit) {
    filer->writeString(code, value.c_str());
  }
  static void dxfIn(const resbuf& item, std::u16string& value, Unit) {
    value = item.resval.rstring != nullptr ? item.resval.rstring : u"";
  }
  static Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, const std::u16string& value) {
    return filer->writeString(value.c_str());
  }
  static Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, std::u16string& value) { return readWide(filer, value); }
  static bool same(const std::u16string& a, const std::u16string& b) { return a == b; }
};

// The filing of the member a field names.
template <class D, class M>
using KindOf = Kind<std::remove_cvref_t<decltype(std::declval<D&>().*std::declval<M>())>>;

}  // namespace detail

template <class D>
Acad::ErrorStatus writeDxfFields(AcDbDxfFiler* filer, const D& data, std::span<const Field<D>> fields) {
  static const D defaults{};
  for (const Field<D>& field : fields) {
    std::visit(
        [&](auto member) {
          using K = detail::KindOf<D, decltype(member)>;
          if (field.write == Write::UnlessDefault && K::same(data.*member, defaults.*member)) return;
          K::dxfOut(filer, static_cast<AcDb::DxfCode>(field.code), data.*member, field.unit);
        },
        field.member);
  }
  return filer->filerStatus();
}

// Stores the item in the field with its code; false when no field has it.
template <class D>
bool readDxfField(const resbuf& item, D& data, std::span<const Field<D>> fields) {
  for (const Field<D>& field : fields) {
    if (field.code != item.restype) continue;
    std::visit([&](auto member) { detail::KindOf<D, decltype(member)>::dxfIn(item, data.*member, field.unit); },
               field.member);
    return true;
  }
  return false;
}

template <class D>
Acad::ErrorStatus writeDwgFields(AcDbDwgFiler* filer, const D& data, std::span<const Field<D>> fields) {
  for (const Field<D>& field : fields) {
    std::visit([&](auto member) { detail::KindOf<D, decltype(member)>::dwgOut(filer, data.*member); }, field.member);
  }
  return filer->filerStatus();
}

template <class D>
Acad::ErrorStatus readDwgFields(AcDbDwgFiler* filer, D& data, std::span<const Field<D>> fields) {
  for (const Field<D>& field : fields) {
    const Acad::ErrorStatus status = std::visit(
        [&](auto member) { return detail::KindOf<D, decltype(member)>::dwgIn(filer, data.*member); }, field.member);
    if (status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

// A list filed as its count and then its values, one kind of value a list.
template <class T>
void writeDwgList(AcDbDwgFiler* filer, const std::vector<T>& values) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(values.size()));
  for (const T& value : values) detail::Kind<T>::dwgOut(filer, value);
}

// Values are added as they are read, so a count larger than the data stops at its end.
template <class T>
Acad::ErrorStatus readDwgList(AcDbDwgFiler* filer, std::vector<T>& values) {
  values.clear();
  Adesk::UInt32 count = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    T value{};
    if (Acad::ErrorStatus status = detail::Kind<T>::dwgIn(filer, value); status != Acad::eOk) return status;
    values.push_back(value);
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
  return readDxfPart(filer, object, subclass, lastPart,
                     [&](const resbuf& item) { return readDxfField(item, data, fields) || (other && other(item)); });
}

// The kept groups of a subclass, written back after its fields.
Acad::ErrorStatus writeKept(AcDbDxfFiler* filer, const AcDbObject& object, const std::u16string& subclass);
// In the binary form the kept groups have no marker to find them by, so their place in the order
// of calls matters.
Acad::ErrorStatus writeKept(AcDbDwgFiler* filer, const AcDbObject& object, const std::u16string& subclass);
// Has to be called at the point where writeKept was called on the way out, after the same fields.
Acad::ErrorStatus readKept(AcDbDwgFiler* filer, AcDbObject& object, const std::u16string& subclass);

}  // namespace hostcad::db
