// The filing of a multiline: its single values from a table, then each vertex with its
// direction, miter and the offsets and breaks of every line.
#include "db/entities/multiline.h"

#include "db/field_table.h"
#include "db/object_slot.h"

namespace {

using Data = AcDbMline::Data;
using Vertex = AcDbMline::Vertex;
using hostcad::db::Field;

const std::u16string kSubclass = u"AcDbMline";

// Files write the style's name, then its handle, then these, then the vertex count, then the rest.
const Field<Data> kNameFields[] = {{2, &Data::styleName}};
const Field<Data> kShapeFields[] = {{40, &Data::scale}, {70, &Data::justification}, {71, &Data::flags}};
const Field<Data> kPlaceFields[] = {{73, &Data::lineCount}, {10, &Data::start}, {210, &Data::normal}};

constexpr int kVertexCountCode = 72;
constexpr int kStyleCode = 340;

Acad::ErrorStatus writeLists(AcDbDwgFiler* filer, const std::vector<std::vector<double>>& lists) {
  filer->writeInt32(static_cast<Adesk::Int32>(lists.size()));
  for (const auto& values : lists) {
    filer->writeInt32(static_cast<Adesk::Int32>(values.size()));
    for (double value : values) filer->writeDouble(value);
  }
  return filer->filerStatus();
}

// Counts come from the file: nothing is reserved for them, and reading stops at the first
// value the file does not hold.
Acad::ErrorStatus readLists(AcDbDwgFiler* filer, std::vector<std::vector<double>>& lists) {
  Adesk::Int32 count = 0;
  if (Acad::ErrorStatus status = filer->readInt32(&count); status != Acad::eOk) return status;
  lists.clear();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Adesk::Int32 size = 0;
    if (Acad::ErrorStatus status = filer->readInt32(&size); status != Acad::eOk) return status;
    std::vector<double>& values = lists.emplace_back();
    for (Adesk::Int32 k = 0; k < size; ++k) {
      double value = 0.0;
      if (Acad::ErrorStatus status = filer->readDouble(&value); status != Acad::eOk) return status;
      values.push_back(value);
    }
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbMline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeHardPointerId(style_);
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  for (auto fields : {std::span<const Field<Data>>(kNameFields), std::span<const Field<Data>>(kShapeFields),
                      std::span<const Field<Data>>(kPlaceFields)})
    hostcad::db::writeDwgFields<Data>(filer, data_, fields);
  filer->writeInt32(static_cast<Adesk::Int32>(vertices_.size()));
  for (const Vertex& v : vertices_) {
    filer->writePoint3d(v.point);
    filer->writeVector3d(v.direction);
    filer->writeVector3d(v.miter);
    writeLists(filer, v.lines);
    writeLists(filer, v.fills);
  }
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbMline::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  AcDbHardPointerId style;
  if (Acad::ErrorStatus status = filer->readHardPointerId(&style); status != Acad::eOk) return status;
  style_ = style;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  for (auto fields : {std::span<const Field<Data>>(kNameFields), std::span<const Field<Data>>(kShapeFields),
                      std::span<const Field<Data>>(kPlaceFields)}) {
    if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, fields); status != Acad::eOk)
      return status;
  }
  Adesk::Int32 count = 0;
  if (Acad::ErrorStatus status = filer->readInt32(&count); status != Acad::eOk) return status;
  vertices_.clear();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Vertex& v = vertices_.emplace_back();
    filer->readPoint3d(&v.point);
    filer->readVector3d(&v.direction);
    filer->readVector3d(&v.miter);
    if (Acad::ErrorStatus status = readLists(filer, v.lines); status != Acad::eOk) return status;
    if (Acad::ErrorStatus status = readLists(filer, v.fills); status != Acad::eOk) return status;
  }
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbMline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kNameFields);
  if (!style_.isNull()) filer->writeObjectId(AcDb::kDxfHardPointerId, style_);
  hostcad::db::writeDxfFields<Data>(filer, data_, kShapeFields);
  filer->writeInt16(static_cast<AcDb::DxfCode>(kVertexCountCode), static_cast<Adesk::Int16>(vertices_.size()));
  hostcad::db::writeDxfFields<Data>(filer, data_, kPlaceFields);
  for (const Vertex& v : vertices_) {
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), v.point);
    filer->writeVector3d(static_cast<AcDb::DxfCode>(12), v.direction);
    filer->writeVector3d(static_cast<AcDb::DxfCode>(13), v.miter);
    for (std::size_t line = 0; line < v.lines.size(); ++line) {
      filer->writeInt16(static_cast<AcDb::DxfCode>(74), static_cast<Adesk::Int16>(v.lines[line].size()));
      for (double value : v.lines[line]) filer->writeDouble(static_cast<AcDb::DxfCode>(41), value);
      const std::vector<double> none;
      const std::vector<double>& fill = line < v.fills.size() ? v.fills[line] : none;
      filer->writeInt16(static_cast<AcDb::DxfCode>(75), static_cast<Adesk::Int16>(fill.size()));
      for (double value : fill) filer->writeDouble(static_cast<AcDb::DxfCode>(42), value);
    }
  }
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbMline::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  vertices_.clear();
  auto point = [](const resbuf& item) {
    return AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
  };
  auto take = [&](const resbuf& item) {
    switch (item.restype) {
      case kStyleCode:
        style_ = AcDbObjectId(reinterpret_cast<hostcad::db::ObjectSlot*>(item.resval.rlname[0]));
        return true;
      case kVertexCountCode:
        return true;
      case 11:
        vertices_.emplace_back().point = point(item);
        return true;
      default:
        break;
    }
    if (vertices_.empty()) {
      for (auto fields : {std::span<const Field<Data>>(kNameFields), std::span<const Field<Data>>(kShapeFields),
                          std::span<const Field<Data>>(kPlaceFields)})
        if (hostcad::db::readDxfField<Data>(item, data_, fields)) return true;
      return false;
    }
    Vertex& v = vertices_.back();
    switch (item.restype) {
      case 12:
        v.direction = point(item).asVector();
        return true;
      case 13:
        v.miter = point(item).asVector();
        return true;
      case 74:
        v.lines.emplace_back();
        return true;
      case 41:
        if (v.lines.empty()) return false;
        v.lines.back().push_back(item.resval.rreal);
        return true;
      case 75:
        v.fills.emplace_back();
        return true;
      case 42:
        if (v.fills.empty()) return false;
        v.fills.back().push_back(item.resval.rreal);
        return true;
      default:
        return false;
    }
  };
  Acad::ErrorStatus status = hostcad::db::readDxfPart(filer, *this, kSubclass, isA() == desc(), take);
  if (data_.normal.length() <= 1e-12) data_.normal = AcGeVector3d(0, 0, 1);
  return status;
}
