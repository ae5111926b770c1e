// Proxies: objects whose class the host does not have at hand (the module that defines it is
// not loaded, or its reader refused the data). A proxy keeps the object's data and its last
// graphics exactly as they came and writes them back unchanged, so nothing is lost.
#pragma once

#include <memory>

#include "cad/db_entity.h"

namespace hostcad::db {
struct ProxyData;
}

class AcDbProxyEntity : public AcDbEntity {
 public:
  enum GraphicsMetafileType { kNoMetafile = 0, kBoundingBox = 1, kFullGraphics = 2 };

  AcDbProxyEntity();
  ~AcDbProxyEntity() override;
  ACRX_DECLARE_MEMBERS(AcDbProxyEntity);

  // The class the data belongs to, as it was registered when the data was made.
  const ACHAR* originalClassName() const;
  const ACHAR* originalDxfName() const;
  const ACHAR* applicationDescription() const;
  // Which edits the class allows on its proxies (AcDb::ProxyFlags).
  int proxyFlags() const;
  GraphicsMetafileType graphicsMetafileType() const;

  // Replays the graphics the object had when it was last drawn by its own class.
  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  void list() const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLayer(const ACHAR* layerName, bool doSubents = true) override;
  Acad::ErrorStatus setLayer(AcDbObjectId layer, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  AcRxObject* clone() const override;

 protected:
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  friend struct hostcad::db::ObjectAccess;
  bool allows(int flag) const;
  std::unique_ptr<hostcad::db::ProxyData> data_;
};

class AcDbProxyObject : public AcDbObject {
 public:
  AcDbProxyObject();
  ~AcDbProxyObject() override;
  ACRX_DECLARE_MEMBERS(AcDbProxyObject);

  const ACHAR* originalClassName() const;
  const ACHAR* originalDxfName() const;
  const ACHAR* applicationDescription() const;
  int proxyFlags() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  AcRxObject* clone() const override;

 protected:
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  friend struct hostcad::db::ObjectAccess;
  std::unique_ptr<hostcad::db::ProxyData> data_;
};
