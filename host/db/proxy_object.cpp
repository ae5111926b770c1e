/*
 * Stands in for an object that is not an entity, with a ProxyData block that supplies its class
 * names and permissions and takes its filed data. Each filing method runs the AcDbObject part
 * first and goes on to the proxy part only if that succeeded. Erase and clone depend on bits of
 * the class's flags.
 */
#include "cad/db_proxy.h"

#include "cad/db_versions.h"
#include "db/db_class.h"
#include "db/proxy_data.h"
#include "db/proxy_filing.h"

HOSTCAD_DEFINE_DB_MEMBERS(AcDbProxyObject, AcDbObject, ACRX_T("ACAD_PROXY_OBJECT"))

AcDbProxyObject::AcDbProxyObject() : data_(std::make_unique<hostcad::db::ProxyData>()) {}
AcDbProxyObject::~AcDbProxyObject() = default;

// This and the next two return pointers into the class record's strings, which stay the proxy's
// own.
const ACHAR* AcDbProxyObject::originalClassName() const { return data_->cls.className.c_str(); }
const ACHAR* AcDbProxyObject::originalDxfName() const { return data_->cls.dxfName.c_str(); }
const ACHAR* AcDbProxyObject::applicationDescription() const { return data_->cls.appName.c_str(); }
int AcDbProxyObject::proxyFlags() const { return data_->cls.proxyFlags; }

Acad::ErrorStatus AcDbProxyObject::subErase(Adesk::Boolean) {
  // The same bit decides for erasing and unerasing, since the argument is not looked at.
  return (data_->cls.proxyFlags & AcDb::kEraseAllowed) != 0 ? Acad::eOk : Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
  return hostcad::db::writeProxyData(filer, *data_);
}

Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readProxyData(filer, *data_);
}

Acad::ErrorStatus AcDbProxyObject::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dxfOutFields(filer); status != Acad::eOk) return status;
  // False picks the object form of the record, which has its own class id and no graphics groups.
  return hostcad::db::writeProxyDxf(filer, *data_, false);
}

Acad::ErrorStatus AcDbProxyObject::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dxfInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readProxyDxf(filer, *data_);
}

AcRxObject* AcDbProxyObject::clone() const {
  // Callers have to take null as a class that does not allow copying.
  if ((data_->cls.proxyFlags & AcDb::kCloningAllowed) == 0) return nullptr;
  return AcDbObject::clone();
}
