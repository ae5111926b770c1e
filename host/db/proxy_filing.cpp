#include "db/proxy_filing.h"

#include <algorithm>

#include "db/binary_filer.h"
#include "db/group_filing.h"
#include "db/group_values.h"
#include "db/raw_group_filer.h"
#include "text/utf.h"

namespace hostcad::db {

namespace {

// Proxy records of the DXF form name themselves by these class ids.
constexpr int kProxyEntityClassId = 498;
constexpr int kProxyObjectClassId = 499;
// The most a block grows ahead of a read: 1,048,576 bytes.
constexpr std::size_t kReadStep = 1 << 20;

// The length goes first as 64 bits, which is what the two-argument readBlock expects.
Acad::ErrorStatus writeBlock(AcDbDwgFiler* filer, const std::vector<unsigned char>& bytes) {
  filer->writeUInt64(bytes.size());
  return filer->writeBytes(bytes.data(), bytes.size());
}

// Grows the block only as far as the data has shown it is there.
Acad::ErrorStatus readBlock(AcDbDwgFiler* filer, std::uint64_t length, std::vector<unsigned char>& bytes) {
  bytes.clear();
  // A length of 2,500,000 is read in steps of 1,048,576, 1,048,576 and 402,848 bytes. A length
  // larger than the data fails in the step where the data runs out, before the rest is allocated.
  // A length of zero reads nothing and gives an empty block.
  while (bytes.size() < length) {
    // The minimum is taken in 64 bits, so the value is at most one step before it is narrowed to
    // size_t.
    std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(kReadStep, length - bytes.size()));
    std::size_t done = bytes.size();
    bytes.resize(done + step);
    if (Acad::ErrorStatus status = filer->readBytes(bytes.data() + done, step); status != Acad::eOk) {
      // A failed read leaves an empty block, not one with a half-filled tail.
      bytes.clear();
      return status;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus readBlock(AcDbDwgFiler* filer, std::vector<unsigned char>& bytes) {
  Adesk::UInt64 length = 0;
  if (Acad::ErrorStatus status = filer->readUInt64(&length); status != Acad::eOk) return status;
  return readBlock(filer, length, bytes);
}

}  // namespace

Acad::ErrorStatus writeProxyData(AcDbDwgFiler* filer, const ProxyData& data) {
  // The proxy's own part hands no ids to the filer, so an id translation pass has nothing to do
  // here. readProxyData leaves at the same point, which keeps the two in step.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (filer->filerType() == AcDb::kFileFiler && data.format == ProxyData::Format::Binary)
    return filer->writeBytes(data.bytes.data(), data.bytes.size());
  // The format byte is 0 for binary and 1 for DXF. From here on the order is the one readProxyData
  // follows; dxfClassNumber is left out, as it belongs to a single DXF file being written.
  filer->writeUInt8(data.format == ProxyData::Format::Binary ? 0 : 1);
  filer->writeString(data.cls.dxfName.c_str());
  filer->writeString(data.cls.className.c_str());
  filer->writeString(data.cls.appName.c_str());
  filer->writeInt32(data.cls.proxyFlags);
  filer->writeBool(data.cls.wasProxy);
  filer->writeBool(data.cls.isEntity);
  filer->writeInt32(data.dwgVersion);
  filer->writeInt32(data.maintenanceVersion);
  writeBlock(filer, data.bytes);
  writeGroups(filer, data.groups);
  return writeBlock(filer, data.graphics);
}

Acad::ErrorStatus readProxyData(AcDbDwgFiler* filer, ProxyData& data) {
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (filer->filerType() == AcDb::kFileFiler) {
    // The drawing reader knows the class; the data is the rest of the object's bytes.
    auto* binary = dynamic_cast<db::BinaryInFiler*>(filer);
    if (binary == nullptr) return Acad::eNotApplicable;
    data.format = ProxyData::Format::Binary;
    return readBlock(filer, binary->remaining(), data.bytes);
  }
  Adesk::UInt8 format = 0;
  filer->readUInt8(&format);
  readWide(filer, data.cls.dxfName);
  readWide(filer, data.cls.className);
  readWide(filer, data.cls.appName);
  filer->readInt32(&data.cls.proxyFlags);
  filer->readBool(&data.cls.wasProxy);
  filer->readBool(&data.cls.isEntity);
  filer->readInt32(&data.dwgVersion);
  if (Acad::ErrorStatus status = filer->readInt32(&data.maintenanceVersion); status != Acad::eOk) return status;
  data.format = format == 0 ? ProxyData::Format::Binary : ProxyData::Format::Dxf;
  if (Acad::ErrorStatus status = readBlock(filer, data.bytes); status != Acad::eOk) return status;
  if (Acad::ErrorStatus status = readGroups(filer, data.groups); status != Acad::eOk) return status;
  return readBlock(filer, data.graphics);
}

Acad::ErrorStatus writeProxyDxf(AcDbDxfFiler* filer, const ProxyData& data, bool entity) {
  // The kept groups are the whole of the proxy's part, so no subclass marker or class id is added
  // to them.
  if (data.format == ProxyData::Format::Dxf) return writeGroups(filer, data.groups);
  filer->writeString(AcDb::kDxfSubclass, entity ? u"AcDbProxyEntity" : u"AcDbProxyObject");
  filer->writeInt32(AcDb::kDxfInt32, entity ? kProxyEntityClassId : kProxyObjectClassId);
  filer->writeInt32(static_cast<AcDb::DxfCode>(91), data.dxfClassNumber);
  if (entity) {
    filer->writeInt32(static_cast<AcDb::DxfCode>(92), static_cast<Adesk::Int32>(data.graphics.size()));
    filer->writeBytes(AcDb::kDxfBinaryChunk, data.graphics.data(), data.graphics.size());
  }
  // Group 93 counts bits where group 92 counts bytes: 10 bytes of data give 80.
  filer->writeInt32(static_cast<AcDb::DxfCode>(93), static_cast<Adesk::Int32>(data.bytes.size() * 8));
  filer->writeBytes(AcDb::kDxfBinaryChunk, data.bytes.data(), data.bytes.size());
  filer->writeInt32(static_cast<AcDb::DxfCode>(94), 0);
  // The drawing version takes the low 16 bits and the maintenance version the bits above: 31 and 2
  // give 31 + 131072 = 131103. The version must fit in 16 bits or it would run into the other.
  filer->writeInt32(static_cast<AcDb::DxfCode>(95), data.dwgVersion | (data.maintenanceVersion << 16));
  return filer->writeInt16(AcDb::kDxfInt16, 0);
}

Acad::ErrorStatus readProxyDxf(AcDbDxfFiler* filer, ProxyData& data) {
  data.format = ProxyData::Format::Dxf;
  data.groups.clear();
  GroupKeeper keeper(filer);
  resbuf item{};
  for (;;) {
    Acad::ErrorStatus status = filer->readResBuf(&item);
    if (status == Acad::eEndOfObject) break;
    if (status != Acad::eOk) return status;
    keeper.keepLastRead(item, data.groups);
  }
  return filer->filerStatus();
}

void noteKeptAsProxy(DatabaseState& state, std::uint64_t handle, std::u16string_view className,
                     std::string_view reason) {
  state.readNotices.push_back("object " + formatHandle(handle) + " (" + platform::toUtf8(className) +
                              ") could not be read: " + std::string(reason) + "; it is kept as a proxy with its data");
}

}  // namespace hostcad::db
