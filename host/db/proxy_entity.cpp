#include "cad/db_proxy.h"

#include "cad/db_versions.h"
#include "cad/ed_output.h"
#include "db/db_class.h"
#include "db/field_table.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "db/proxy_filing.h"
#include "gi/display_list.h"
#include "gi/display_list_bytes.h"
#include "gi/display_list_replay.h"

HOSTCAD_DEFINE_DB_MEMBERS(AcDbProxyEntity, AcDbEntity, ACRX_T("ACAD_PROXY_ENTITY"))

hostcad::db::ProxyData* hostcad::db::ObjectAccess::proxyData(AcDbObject& object) {
  // The two proxy classes have different bases, so each is tried in turn. The block stays owned by
  // the proxy, and an object that is no proxy gives null.
  if (auto* entity = AcDbProxyEntity::cast(&object)) return entity->data_.get();
  if (auto* other = AcDbProxyObject::cast(&object)) return other->data_.get();
  return nullptr;
}

// The block exists from construction on, which is why the other methods use data_ without testing
// it.
AcDbProxyEntity::AcDbProxyEntity() : data_(std::make_unique<hostcad::db::ProxyData>()) {}
AcDbProxyEntity::~AcDbProxyEntity() = default;

// The pointer leads into the string held in the class record, so it must not be kept past a change
// to that record or the end of the proxy.
const ACHAR* AcDbProxyEntity::originalClassName() const { return data_->cls.className.c_str(); }
const ACHAR* AcDbProxyEntity::originalDxfName() const { return data_->cls.dxfName.c_str(); }
const ACHAR* AcDbProxyEntity::applicationDescription() const { return data_->cls.appName.c_str(); }
int AcDbProxyEntity::proxyFlags() const { return data_->cls.proxyFlags; }

AcDbProxyEntity::GraphicsMetafileType AcDbProxyEntity::graphicsMetafileType() const {
  return data_->graphics.empty() ? kNoMetafile : kFullGraphics;
}

// True when the flags share a bit with the one asked for: with flags of 5, asking for 4 succeeds
// and asking for 2 does not.
bool AcDbProxyEntity::allows(int flag) const { return (data_->cls.proxyFlags & flag) != 0; }

Adesk::Boolean AcDbProxyEntity::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  if (data_->graphics.empty()) return Adesk::kTrue;
  if (auto list = hostcad::gi::fromBytes(data_->graphics)) hostcad::gi::replay(*list, *mode);
  return Adesk::kTrue;
}

void AcDbProxyEntity::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  Proxy entity of class %s (%s)", originalClassName(), originalDxfName());
}

Acad::ErrorStatus AcDbProxyEntity::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  if (data_->graphics.empty()) return Acad::eInvalidExtents;
  auto list = hostcad::gi::fromBytes(data_->graphics);
  if (!list) return Acad::eInvalidExtents;
  extents = hostcad::gi::worldExtents(*list);
  return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

// The data cannot follow an edit it does not know, so a proxy refuses the edits its class
// does not allow, and the ones it cannot apply to the data at all.
Acad::ErrorStatus AcDbProxyEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbProxyEntity::getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& entity) const {
  // Cleared so that a caller who overlooks the status does not go on with a stale pointer.
  entity = nullptr;
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbProxyEntity::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents) {
  // The test comes before the base call, so a refused change leaves the entity as it was. The
  // layer and linetype setters work the same way, in both their name and id forms.
  if (!allows(AcDb::kColorChangeAllowed)) return Acad::eNotApplicable;
  return AcDbEntity::setColorIndex(color, doSubents);
}

Acad::ErrorStatus AcDbProxyEntity::setLayer(const ACHAR* layerName, bool doSubents) {
  if (!allows(AcDb::kLayerChangeAllowed)) return Acad::eNotApplicable;
  return AcDbEntity::setLayer(layerName, doSubents);
}

Acad::ErrorStatus AcDbProxyEntity::setLayer(AcDbObjectId layer, bool doSubents) {
  if (!allows(AcDb::kLayerChangeAllowed)) return Acad::eNotApplicable;
  return AcDbEntity::setLayer(layer, doSubents);
}

Acad::ErrorStatus AcDbProxyEntity::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  if (!allows(AcDb::kLinetypeChangeAllowed)) return Acad::eNotApplicable;
  return AcDbEntity::setLinetype(linetypeName, doSubents);
}

Acad::ErrorStatus AcDbProxyEntity::setLinetype(AcDbObjectId linetype, bool doSubents) {
  if (!allows(AcDb::kLinetypeChangeAllowed)) return Acad::eNotApplicable;
  return AcDbEntity::setLinetype(linetype, doSubents);
}

// The argument is ignored, so erasing and unerasing depend on the same bit.
Acad::ErrorStatus AcDbProxyEntity::subErase(Adesk::Boolean) {
  return allows(AcDb::kEraseAllowed) ? Acad::eOk : Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  return hostcad::db::writeProxyData(filer, *data_);
}

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readProxyData(filer, *data_);
}

Acad::ErrorStatus AcDbProxyEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  // The last argument picks the entity form of the record, which carries the graphics as well as
  // the data.
  return hostcad::db::writeProxyDxf(filer, *data_, true);
}

Acad::ErrorStatus AcDbProxyEntity::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readProxyDxf(filer, *data_);
}

AcRxObject* AcDbProxyEntity::clone() const {
  // A null clone is a refusal that callers must expect; copyTree, for one, leaves such an object
  // out of the copy.
  if (!allows(AcDb::kCloningAllowed)) return nullptr;
  return AcDbEntity::clone();
}
