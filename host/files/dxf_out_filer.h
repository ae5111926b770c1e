// Writes an object's groups from its dxfOutFields into a group sink: the text of a DXF file,
// or memory. Reals take the shortest text that reads back exactly; binary data goes in
// groups of at most 127 bytes.
#pragma once

#include <string_view>

#include "cad/dxf_filer.h"
#include "db/group.h"
#include "db/raw_group_filer.h"

namespace hostcad::files {

// Separates how values are turned into groups from where the groups end up. DxfOutFiler formats
// what an object's dxfOutFields writes and hands each group to a GroupSink; MemoryGroupSink
// collects them for code that wants to read the record back at once. The filer borrows its sink
// and remembers the first error, which silences later writes until it is reset. It is write-only,
// so its reading members answer as if the data had ended.
class GroupSink {
 public:
  virtual ~GroupSink() = default;
  virtual void put(int code, std::string_view value) = 0;
};

class MemoryGroupSink : public GroupSink {
 public:
  // The text is copied because callers pass views of temporary strings that are gone once put
  // returns.
  void put(int code, std::string_view value) override { groups.push_back({code, std::string(value)}); }
  // Groups in the order written; for a record from writeDxfObject the first is its group 0.
  db::Groups groups;
};

class DxfOutFiler : public AcDbDxfFiler, public db::RawGroupFiler {
 public:
  DxfOutFiler(GroupSink& sink, AcDbDatabase* database);

  Acad::ErrorStatus filerStatus() const override { return status_; }
  void setFilerStatus(Acad::ErrorStatus status) override { status_ = status; }
  void resetFilerStatus() override { status_ = Acad::eOk; }
  AcDbDatabase* database() const override { return database_; }

  Acad::ErrorStatus readResBuf(resbuf* item) override;
  // Nothing is ever read here, so there is no item to push back.
  void pushBackItem() override {}
  bool atEOF() override { return true; }
  bool atEndOfObject() override { return true; }
  bool atSubclassData(const ACHAR*) override { return false; }
  bool atExtendedData() override { return false; }
  std::span<const db::Group> lastGroups() const override { return {}; }

  Acad::ErrorStatus writeResBuf(const resbuf& item) override;
  Acad::ErrorStatus writeGroup(const db::Group& group) override;
  Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) override;
  Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override;
  Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override;
  Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override;
  Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override;
  Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override;
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) override;
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) override;
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) override;
  Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision) override;
  Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double value, int precision) override;
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision) override;
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision) override;
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int precision) override;
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision) override;
  Acad::ErrorStatus writeBinaryChunk(AcDb::DxfCode code, const ads_binary& chunk) override;
  Acad::ErrorStatus writeBytes(AcDb::DxfCode code, const void* bytes, Adesk::UIntPtr count) override;

 private:
  Acad::ErrorStatus put(int code, std::string_view value);
  // Text up to this many characters is written without a string of its own when it can be.
  static constexpr std::size_t kShortText = 256;
  // Codes 0 to 1071 are all a file can hold.
  bool validCode(int code);

  // Borrowed, so the sink must outlive the filer.
  GroupSink& sink_;
  AcDbDatabase* database_;
  // Sticky: a writer made of several puts relies on it to report an early failure through its last
  // one.
  Acad::ErrorStatus status_ = Acad::eOk;
};

}  // namespace hostcad::files
