// Reads one object's groups for its dxfInFields: typed values by group code, points taken
// with their y and z, the file's own text kept for what the object does not model.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "cad/dxf_filer.h"
#include "db/group.h"
#include "db/raw_group_filer.h"

namespace hostcad::files {

class DxfInFiler : public AcDbDxfFiler, public db::RawGroupFiler {
 public:
  DxfInFiler(std::span<const db::Group> groups, AcDbDatabase* database);

  Acad::ErrorStatus filerStatus() const override { return status_; }
  void setFilerStatus(Acad::ErrorStatus status) override { status_ = status; }
  void resetFilerStatus() override { status_ = Acad::eOk; }
  AcDbDatabase* database() const override { return database_; }

  Acad::ErrorStatus readResBuf(resbuf* item) override;
  void pushBackItem() override;
  bool atEOF() override { return next_ >= groups_.size(); }
  // The span covers a single object, so running out of groups and reaching the end of the object
  // are the same event.
  bool atEndOfObject() override { return atEOF(); }
  bool atSubclassData(const ACHAR* subClassName) override;
  bool atExtendedData() override;
  // Needs lastStart_ <= lastEnd_ <= groups_.size(), since the unsigned difference would wrap
  // otherwise. A start of 4 and an end of 7 give the three groups 4, 5 and 6; the initial 0 and 0
  // give an empty span.
  std::span<const db::Group> lastGroups() const override { return groups_.subspan(lastStart_, lastEnd_ - lastStart_); }
  // Where the next read starts, and how far the groups go.
  std::size_t position() const { return next_; }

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
  Acad::ErrorStatus wrongDirection();
  Acad::ErrorStatus invalid(const db::Group& group);
  // A string value as the item gives it, valid until the next read. Short ASCII text, which most
  // values are, is copied into a buffer of the filer's own rather than a string.
  ACHAR* textOf(const std::string& value);

  std::span<const db::Group> groups_;
  AcDbDatabase* database_;
  std::size_t next_ = 0;
  std::size_t lastStart_ = 0;
  bool canPushBack_ = false;
  std::size_t lastEnd_ = 0;
  std::array<ACHAR, 64> shortText_;
  std::u16string text_;
  std::vector<unsigned char> bytes_;
  Acad::ErrorStatus status_ = Acad::eOk;
};

}  // namespace hostcad::files
