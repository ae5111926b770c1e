// The filer through which objects save and restore their data as DXF groups: a group code
// and a typed value. Reading hands back one group per call; a group read too far can be
// pushed back once. The first failure stays the filer's status.
#pragma once

#include "cad/db_object.h"
#include "cad/dwg_filer.h"
#include "cad/geometry.h"
#include "cad/result_buffer.h"

namespace AcDb {
// The group codes objects use most; any other number is a group code too.
enum DxfCode {
  kDxfInvalid = -9999,
  kDxfStart = 0,
  kDxfText = 1,
  kDxfXTextString = 3,
  kDxfHandle = 5,
  kDxfLinetypeName = 6,
  kDxfTextStyleName = 7,
  kDxfLayerName = 8,
  kDxfXCoord = 10,
  kDxfYCoord = 20,
  kDxfZCoord = 30,
  kDxfReal = 40,
  kDxfAngle = 50,
  kDxfColor = 62,
  kDxfInt16 = 70,
  kDxfInt32 = 90,
  kDxfSubclass = 100,
  kDxfControlString = 102,
  kDxfNormalX = 210,
  kDxfBool = 290,
  kDxfText2 = 300,
  kDxfBinaryChunk = 310,
  kDxfSoftPointerId = 330,
  kDxfHardPointerId = 340,
  kDxfSoftOwnershipId = 350,
  kDxfHardOwnershipId = 360,
  kDxfLineWeight = 370,
  kDxfXdAsciiString = 1000,
  kDxfRegAppName = 1001,
};
enum DxfPrecision { kDfltPrec = -1, kMaxPrec = 16 };
}  // namespace AcDb

class AcDbDxfFiler : public AcRxObject {
 public:
  ~AcDbDxfFiler() override;
  ACRX_DECLARE_MEMBERS(AcDbDxfFiler);

  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const { return AcDb::kFileFiler; }
  virtual void setFilerStatus(Acad::ErrorStatus status) = 0;
  virtual void resetFilerStatus() = 0;
  virtual AcDbDatabase* database() const { return nullptr; }
  virtual int precision() const { return AcDb::kMaxPrec; }

  // Reading. The next group of the object, or eEndOfObject (which leaves the filer's status
  // alone) when its groups are used up. Strings and chunks in the buffer belong to the filer
  // and stay valid until the next read.
  virtual Acad::ErrorStatus readResBuf(resbuf* item) = 0;
  Acad::ErrorStatus readItem(resbuf* item) { return readResBuf(item); }
  // Gives the last group read back, so that the next read returns it again.
  virtual void pushBackItem() = 0;
  virtual bool atEOF() = 0;
  virtual bool atEndOfObject() = 0;
  // True when the next group is the subclass marker with this name; the marker is then taken.
  virtual bool atSubclassData(const ACHAR* subClassName) = 0;
  // True when the next group starts the extended data (a group 1001).
  virtual bool atExtendedData() = 0;

  // Writing.
  virtual Acad::ErrorStatus writeResBuf(const resbuf& item) = 0;
  Acad::ErrorStatus writeItem(const resbuf& item) { return writeResBuf(item); }
  virtual Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) = 0;
  virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) = 0;
  virtual Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) = 0;
  virtual Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) = 0;
  virtual Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) = 0;
  virtual Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) = 0;
  virtual Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) = 0;
  virtual Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) = 0;
  virtual Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) = 0;
  virtual Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) = 0;
  virtual Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = AcDb::kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double value, int precision = AcDb::kDfltPrec) = 0;
  // Points and vectors take the code of their x; y and z follow at +10 and +20.
  virtual Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value,
                                         int precision = AcDb::kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value,
                                         int precision = AcDb::kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value,
                                          int precision = AcDb::kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value,
                                          int precision = AcDb::kDfltPrec) = 0;
  // Bytes of any length, as groups of at most 127 bytes each.
  virtual Acad::ErrorStatus writeBinaryChunk(AcDb::DxfCode code, const ads_binary& chunk) = 0;
  virtual Acad::ErrorStatus writeBytes(AcDb::DxfCode code, const void* bytes, Adesk::UIntPtr count) = 0;

 protected:
  AcDbDxfFiler();
};
