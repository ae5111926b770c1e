#include <bit>
#include <cstring>

#include "cad/database.h"
#include "db/binary_filer.h"
#include "os/wide_string.h"

static_assert(std::endian::native == std::endian::little, "the binary form is written as the machine holds it");

namespace hostcad::db {

BinaryOutFiler::BinaryOutFiler(ByteSink& sink, AcDb::FilerType type, IdEncoding ids, AcDbDatabase* database)
    : sink_(sink), type_(type), ids_(ids), database_(database) {}

Acad::ErrorStatus BinaryOutFiler::put(const void* bytes, std::size_t count) {
  if (status_ != Acad::eOk) return status_;
  if (!sink_.write(bytes, count)) status_ = Acad::eWriteError;
  return status_;
}

Acad::ErrorStatus BinaryOutFiler::putId(const AcDbObjectId& id) {
  std::uint64_t value = ids_ == IdEncoding::Handles ? id.handleValue() : reinterpret_cast<std::uintptr_t>(id.slot());
  return put(&value, sizeof value);
}

Acad::ErrorStatus BinaryOutFiler::wrongDirection() {
  if (status_ == Acad::eOk) status_ = Acad::eNotApplicable;
  return status_;
}

Acad::ErrorStatus BinaryOutFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id) { return putId(id); }
Acad::ErrorStatus BinaryOutFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id) { return putId(id); }
Acad::ErrorStatus BinaryOutFiler::writeHardPointerId(const AcDbHardPointerId& id) { return putId(id); }
Acad::ErrorStatus BinaryOutFiler::writeSoftPointerId(const AcDbSoftPointerId& id) { return putId(id); }

Acad::ErrorStatus BinaryOutFiler::writeString(const ACHAR* value) {
  auto length = static_cast<Adesk::UInt32>(value != nullptr ? wcslen(value) : 0);
  put(&length, sizeof length);
  return put(value, length * sizeof(ACHAR));
}

Acad::ErrorStatus BinaryOutFiler::writeBChunk(const ads_binary& chunk) {
  Adesk::Int32 length = chunk.clen < 0 ? 0 : chunk.clen;
  put(&length, sizeof length);
  return put(chunk.buf, static_cast<std::size_t>(length));
}

Acad::ErrorStatus BinaryOutFiler::writeAcDbHandle(const AcDbHandle& handle) {
  std::uint64_t value = handle.value();
  return put(&value, sizeof value);
}

Acad::ErrorStatus BinaryOutFiler::writeInt64(Adesk::Int64 value) { return put(&value, sizeof value); }
Acad::ErrorStatus BinaryOutFiler::writeUInt64(Adesk::UInt64 value) { return put(&value, sizeof value); }
Acad::ErrorStatus BinaryOutFiler::writeInt32(Adesk::Int32 value) { return put(&value, sizeof value); }
Acad::ErrorStatus BinaryOutFiler::writeUInt32(Adesk::UInt32 value) { return put(&value, sizeof value); }
Acad::ErrorStatus BinaryOutFiler::writeInt16(Adesk::Int16 value) { return put(&value, sizeof value); }
Acad::ErrorStatus BinaryOutFiler::writeUInt16(Adesk::UInt16 value) { return put(&value, sizeof value); }
Acad::ErrorStatus BinaryOutFiler::writeInt8(Adesk::Int8 value) { return put(&value, sizeof value); }
Acad::ErrorStatus BinaryOutFiler::writeUInt8(Adesk::UInt8 value) { return put(&value, sizeof value); }
Acad::ErrorStatus BinaryOutFiler::writeBoolean(Adesk::Boolean value) { return writeUInt8(value ? 1 : 0); }
Acad::ErrorStatus BinaryOutFiler::writeBool(bool value) { return writeUInt8(value ? 1 : 0); }
Acad::ErrorStatus BinaryOutFiler::writeDouble(double value) { return put(&value, sizeof value); }

Acad::ErrorStatus BinaryOutFiler::writePoint2d(const AcGePoint2d& value) {
  double xy[2] = {value.x, value.y};
  return put(xy, sizeof xy);
}

Acad::ErrorStatus BinaryOutFiler::writePoint3d(const AcGePoint3d& value) {
  double xyz[3] = {value.x, value.y, value.z};
  return put(xyz, sizeof xyz);
}

Acad::ErrorStatus BinaryOutFiler::writeVector2d(const AcGeVector2d& value) {
  double xy[2] = {value.x, value.y};
  return put(xy, sizeof xy);
}

Acad::ErrorStatus BinaryOutFiler::writeVector3d(const AcGeVector3d& value) {
  double xyz[3] = {value.x, value.y, value.z};
  return put(xyz, sizeof xyz);
}

Acad::ErrorStatus BinaryOutFiler::writeBytes(const void* buffer, Adesk::UIntPtr count) { return put(buffer, count); }

Acad::ErrorStatus BinaryOutFiler::readHardOwnershipId(AcDbHardOwnershipId*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readSoftOwnershipId(AcDbSoftOwnershipId*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readHardPointerId(AcDbHardPointerId*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readSoftPointerId(AcDbSoftPointerId*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readString(ACHAR** value) {
  if (value != nullptr) *value = nullptr;
  return wrongDirection();
}
Acad::ErrorStatus BinaryOutFiler::readBChunk(ads_binary*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readAcDbHandle(AcDbHandle*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readInt64(Adesk::Int64*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readUInt64(Adesk::UInt64*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readInt32(Adesk::Int32*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readUInt32(Adesk::UInt32*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readInt16(Adesk::Int16*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readUInt16(Adesk::UInt16*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readInt8(Adesk::Int8*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readUInt8(Adesk::UInt8*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readBoolean(Adesk::Boolean*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readBool(bool*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readDouble(double*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readPoint2d(AcGePoint2d*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readPoint3d(AcGePoint3d*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readVector2d(AcGeVector2d*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readVector3d(AcGeVector3d*) { return wrongDirection(); }
Acad::ErrorStatus BinaryOutFiler::readBytes(void*, Adesk::UIntPtr) { return wrongDirection(); }

}  // namespace hostcad::db
