#include <cstring>

#include "cad/database.h"
#include "cad/heap.h"
#include "db/binary_filer.h"
#include "db/object_slot.h"

namespace hostcad::db {

BinaryInFiler::BinaryInFiler(ByteSource& source, AcDb::FilerType type, IdEncoding ids, AcDbDatabase* database)
    : source_(source), type_(type), ids_(ids), database_(database) {}

Acad::ErrorStatus BinaryInFiler::get(void* bytes, std::size_t count) {
  if (status_ != Acad::eOk) return status_;
  if (!source_.read(bytes, count)) status_ = Acad::eEndOfFile;
  return status_;
}

Acad::ErrorStatus BinaryInFiler::getId(AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  std::uint64_t value = 0;
  if (Acad::ErrorStatus status = get(&value, sizeof value); status != Acad::eOk) return status;
  if (value == 0) return Acad::eOk;
  if (ids_ == IdEncoding::Slots) {
    id = AcDbObjectId(reinterpret_cast<db::ObjectSlot*>(static_cast<std::uintptr_t>(value)));
    return Acad::eOk;
  }
  if (database_ == nullptr) return status_ = Acad::eNoDatabase;
  if (Acad::ErrorStatus status = database_->getAcDbObjectId(id, true, AcDbHandle::fromValue(value));
      status != Acad::eOk)
    status_ = status;
  return status_;
}

Acad::ErrorStatus BinaryInFiler::wrongDirection() {
  if (status_ == Acad::eOk) status_ = Acad::eNotApplicable;
  return status_;
}

Acad::ErrorStatus BinaryInFiler::readHardOwnershipId(AcDbHardOwnershipId* id) { return getId(*id); }
Acad::ErrorStatus BinaryInFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id) { return getId(*id); }
Acad::ErrorStatus BinaryInFiler::readHardPointerId(AcDbHardPointerId* id) { return getId(*id); }
Acad::ErrorStatus BinaryInFiler::readSoftPointerId(AcDbSoftPointerId* id) { return getId(*id); }

Acad::ErrorStatus BinaryInFiler::readString(ACHAR** value) {
  *value = nullptr;
  Adesk::UInt32 length = 0;
  if (Acad::ErrorStatus status = get(&length, sizeof length); status != Acad::eOk) return status;
  if (std::uint64_t{length} * sizeof(ACHAR) > source_.remaining()) return status_ = Acad::eEndOfFile;
  auto* text = static_cast<ACHAR*>(acdbAlloc((std::size_t{length} + 1) * sizeof(ACHAR)));
  if (text == nullptr) return status_ = Acad::eOutOfMemory;
  if (get(text, length * sizeof(ACHAR)) != Acad::eOk) {
    acdbFree(text);
    return status_;
  }
  text[length] = 0;
  *value = text;
  return Acad::eOk;
}

Acad::ErrorStatus BinaryInFiler::readBChunk(ads_binary* chunk) {
  chunk->clen = 0;
  chunk->buf = nullptr;
  Adesk::Int32 length = 0;
  if (Acad::ErrorStatus status = get(&length, sizeof length); status != Acad::eOk) return status;
  if (length < 0 || static_cast<std::uint64_t>(length) > source_.remaining()) return status_ = Acad::eEndOfFile;
  auto* bytes = static_cast<char*>(acdbAlloc(static_cast<std::size_t>(length) + 1));
  if (bytes == nullptr) return status_ = Acad::eOutOfMemory;
  if (get(bytes, static_cast<std::size_t>(length)) != Acad::eOk) {
    acdbFree(bytes);
    return status_;
  }
  chunk->clen = length;
  chunk->buf = bytes;
  return Acad::eOk;
}

Acad::ErrorStatus BinaryInFiler::readAcDbHandle(AcDbHandle* handle) {
  std::uint64_t value = 0;
  Acad::ErrorStatus status = get(&value, sizeof value);
  *handle = AcDbHandle::fromValue(status == Acad::eOk ? value : 0);
  return status;
}

#define HOSTCAD_READ_PLAIN(NAME, TYPE)                  \
  Acad::ErrorStatus BinaryInFiler::NAME(TYPE* value) {  \
    TYPE read{};                                        \
    Acad::ErrorStatus status = get(&read, sizeof read); \
    if (status == Acad::eOk) *value = read;             \
    return status;                                      \
  }

HOSTCAD_READ_PLAIN(readInt64, Adesk::Int64)
HOSTCAD_READ_PLAIN(readUInt64, Adesk::UInt64)
HOSTCAD_READ_PLAIN(readInt32, Adesk::Int32)
HOSTCAD_READ_PLAIN(readUInt32, Adesk::UInt32)
HOSTCAD_READ_PLAIN(readInt16, Adesk::Int16)
HOSTCAD_READ_PLAIN(readUInt16, Adesk::UInt16)
HOSTCAD_READ_PLAIN(readInt8, Adesk::Int8)
HOSTCAD_READ_PLAIN(readUInt8, Adesk::UInt8)
HOSTCAD_READ_PLAIN(readDouble, double)
#undef HOSTCAD_READ_PLAIN

Acad::ErrorStatus BinaryInFiler::readBoolean(Adesk::Boolean* value) {
  Adesk::UInt8 byte = 0;
  Acad::ErrorStatus status = readUInt8(&byte);
  if (status == Acad::eOk) *value = byte != 0;
  return status;
}

Acad::ErrorStatus BinaryInFiler::readBool(bool* value) { return readBoolean(value); }

Acad::ErrorStatus BinaryInFiler::readPoint2d(AcGePoint2d* value) {
  double xy[2];
  Acad::ErrorStatus status = get(xy, sizeof xy);
  if (status == Acad::eOk) value->set(xy[0], xy[1]);
  return status;
}

Acad::ErrorStatus BinaryInFiler::readPoint3d(AcGePoint3d* value) {
  double xyz[3];
  Acad::ErrorStatus status = get(xyz, sizeof xyz);
  if (status == Acad::eOk) value->set(xyz[0], xyz[1], xyz[2]);
  return status;
}

Acad::ErrorStatus BinaryInFiler::readVector2d(AcGeVector2d* value) {
  double xy[2];
  Acad::ErrorStatus status = get(xy, sizeof xy);
  if (status == Acad::eOk) *value = AcGeVector2d(xy[0], xy[1]);
  return status;
}

Acad::ErrorStatus BinaryInFiler::readVector3d(AcGeVector3d* value) {
  double xyz[3];
  Acad::ErrorStatus status = get(xyz, sizeof xyz);
  if (status == Acad::eOk) *value = AcGeVector3d(xyz[0], xyz[1], xyz[2]);
  return status;
}

Acad::ErrorStatus BinaryInFiler::readBytes(void* buffer, Adesk::UIntPtr count) { return get(buffer, count); }

Acad::ErrorStatus BinaryInFiler::writeHardOwnershipId(const AcDbHardOwnershipId&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeHardPointerId(const AcDbHardPointerId&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeSoftPointerId(const AcDbSoftPointerId&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeString(const ACHAR*) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeBChunk(const ads_binary&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeAcDbHandle(const AcDbHandle&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeInt64(Adesk::Int64) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeUInt64(Adesk::UInt64) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeInt32(Adesk::Int32) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeUInt32(Adesk::UInt32) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeInt16(Adesk::Int16) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeUInt16(Adesk::UInt16) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeInt8(Adesk::Int8) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeUInt8(Adesk::UInt8) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeBoolean(Adesk::Boolean) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeBool(bool) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeDouble(double) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writePoint2d(const AcGePoint2d&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writePoint3d(const AcGePoint3d&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeVector2d(const AcGeVector2d&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeVector3d(const AcGeVector3d&) { return wrongDirection(); }
Acad::ErrorStatus BinaryInFiler::writeBytes(const void*, Adesk::UIntPtr) { return wrongDirection(); }

}  // namespace hostcad::db
