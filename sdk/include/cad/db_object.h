// The base of every object kept in a drawing database.
#pragma once

#include <memory>

#include "cad/db_object_id.h"
#include "cad/error_status.h"
#include "cad/result_buffer.h"
#include "cad/rx_object.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
namespace hostcad::db {
struct ObjectAccess;
struct ObjectExtras;
}  // namespace hostcad::db

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum FilerType {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};
}  // namespace AcDb

class AcDbObject;
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

class AcDbObject : public AcRxObject {
 public:
  ~AcDbObject() override;
  ACRX_DECLARE_MEMBERS(AcDbObject);

  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const { return ownerId_; }
  virtual Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
  void getAcDbHandle(AcDbHandle& handle) const;
  AcDbDatabase* database() const;

  // Ends this opening; an object not yet in a database must be deleted instead.
  Acad::ErrorStatus close();
  // Erases or unerases through subErase, which may refuse; needs the object open for write.
  Acad::ErrorStatus erase(Adesk::Boolean erasing = true);
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();

  bool isErased() const;
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return open_ && notifying_; }
  bool isNewObject() const { return slot_ == nullptr; }
  AcDb::OpenMode openMode() const { return openMode_; }
  // Entity operations call these first; a violation is reported on the command line.
  void assertReadEnabled() const;
  void assertWriteEnabled(Adesk::Boolean autoUndo = true, Adesk::Boolean recordModified = true);
  void assertNotifyEnabled() const;

  // Extended data: a copy of the chain for one application (or all, for null), starting with
  // its group 1001; release with acutRelRb. Null when there is none.
  resbuf* xData(const ACHAR* regappName = nullptr) const;
  // Replaces the data of every application the chain names; an application with only its
  // 1001 group loses its data.
  Acad::ErrorStatus setXData(const resbuf* xdata);
  AcDbObjectId extensionDictionary() const;

  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // A new object of the same class with the same data, not in any database.
  virtual AcRxObject* clone() const;

 protected:
  AcDbObject();
  virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode);
  virtual Acad::ErrorStatus subClose();
  virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);

 private:
  friend struct hostcad::db::ObjectAccess;
  friend Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*&, AcDbObjectId, AcDb::OpenMode, bool);
  hostcad::db::ObjectSlot* slot_ = nullptr;
  AcDbObjectId ownerId_;
  std::unique_ptr<hostcad::db::ObjectExtras> extras_;
  AcDb::OpenMode openMode_ = AcDb::kForWrite;
  int readers_ = 0;
  bool open_ = true;
  bool notifying_ = false;
  bool modified_ = false;
};
