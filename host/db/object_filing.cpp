// The data every object files before its class's own: owner, extension dictionary,
// reactors, extended data and application groups.
#include "cad/db_object.h"
#include "cad/db_other_tables.h"
#include "cad/dwg_filer.h"
#include "cad/dxf_filer.h"
#include "db/binary_filer.h"
#include "db/group_filing.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/raw_group_filer.h"
#include "text/utf.h"

using hostcad::db::ObjectAccess;

// Writes the references first and the plain data after them, in the order dwgInFields reads.
// Derived classes call this before they file their own fields.
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  const hostcad::db::ObjectExtras* extras = ObjectAccess::extrasIfAny(*this);
  filer->writeSoftPointerId(ownerId_);
  // Without extras, a null id and a count of zero still go out, because dwgInFields reads both
  // unconditionally.
  filer->writeHardOwnershipId(extras != nullptr ? extras->extensionDictionary : AcDbObjectId::kNull);
  filer->writeUInt32(extras != nullptr ? static_cast<Adesk::UInt32>(extras->reactors.size()) : 0);
  if (extras != nullptr) {
    for (AcDbObjectId reactor : extras->reactors) filer->writeSoftPointerId(reactor);
  }
  // Id translation concerns references only, so the text groups are left out here and not looked
  // for in dwgInFields.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  static const hostcad::db::Groups none;
  hostcad::db::writeGroups(filer, extras != nullptr ? extras->xdata : none);
  return hostcad::db::writeGroups(filer, extras != nullptr ? extras->applicationGroups : none);
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  AcDbSoftPointerId owner;
  AcDbHardOwnershipId dictionary;
  Adesk::UInt32 reactorCount = 0;
  filer->readSoftPointerId(&owner);
  filer->readHardOwnershipId(&dictionary);
  if (Acad::ErrorStatus status = filer->readUInt32(&reactorCount); status != Acad::eOk) return status;
  std::vector<AcDbObjectId> reactors;
  for (Adesk::UInt32 i = 0; i < reactorCount; ++i) {
    AcDbSoftPointerId reactor;
    if (Acad::ErrorStatus status = filer->readSoftPointerId(&reactor); status != Acad::eOk) return status;
    reactors.push_back(reactor);
  }
  ownerId_ = owner;
  hostcad::db::Groups xdata;
  hostcad::db::Groups applicationGroups;
  if (filer->filerType() != AcDb::kIdXlateFiler) {
    // Extended data is kept as the text of the DXF record it came in; application groups are read
    // by the kinds of their codes.
    constexpr auto kAsText = hostcad::db::GroupCheck::Lines;
    if (Acad::ErrorStatus status = hostcad::db::readGroups(filer, xdata, kAsText); status != Acad::eOk) return status;
    if (Acad::ErrorStatus status = hostcad::db::readGroups(filer, applicationGroups); status != Acad::eOk)
      return status;
    // In a DXF record extended data starts at its application's name; anything before that
    // would be read back as the object's own groups.
    if (filer->filerType() == AcDb::kFileFiler && !xdata.empty() && xdata.front().code != 1001) {
      filer->setFilerStatus(Acad::eInvalidDxfCode);
      return Acad::eInvalidDxfCode;
    }
  }
  if (!dictionary.isNull() || !reactors.empty() || !xdata.empty() || !applicationGroups.empty() || extras_) {
    hostcad::db::ObjectExtras& extras = ObjectAccess::extras(*this);
    extras.extensionDictionary = dictionary;
    extras.reactors = std::move(reactors);
    if (filer->filerType() != AcDb::kIdXlateFiler) {
      extras.xdata = std::move(xdata);
      extras.applicationGroups = std::move(applicationGroups);
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  // Dimension styles name their handle with another code, so that it is not taken for theirs.
  auto handleCode = static_cast<AcDb::DxfCode>(isKindOf(AcDbDimStyleTableRecord::desc()) ? 105 : 5);
  hostcad::db::writeGroup(filer, {handleCode, hostcad::db::formatHandle(objectId().handleValue())});
  // Unlike the binary form, DXF needs no placeholders: an empty list or a null dictionary writes
  // no group at all, since each one is recognised by its opening name.
  if (const hostcad::db::ObjectExtras* extras = ObjectAccess::extrasIfAny(*this)) {
    hostcad::db::writeGroups(filer, extras->applicationGroups);
    if (!extras->reactors.empty()) {
      filer->writeString(AcDb::kDxfControlString, u"{ACAD_REACTORS");
      for (AcDbObjectId reactor : extras->reactors) filer->writeObjectId(AcDb::kDxfSoftPointerId, reactor);
      filer->writeString(AcDb::kDxfControlString, u"}");
    }
    if (!extras->extensionDictionary.isNull()) {
      filer->writeString(AcDb::kDxfControlString, u"{ACAD_XDICTIONARY");
      filer->writeObjectId(AcDb::kDxfHardOwnershipId, extras->extensionDictionary);
      filer->writeString(AcDb::kDxfControlString, u"}");
    }
  }
  // The owner uses the same code 330 as the reactors. It stands outside the braces, which is how
  // dxfInFields tells them apart.
  return filer->writeObjectId(AcDb::kDxfSoftPointerId, ownerId_);
}

namespace {

// For an id item, rlname[0] holds the slot pointer itself, not a handle, so no lookup is needed.
AcDbObjectId idOf(const resbuf& item) {
  return AcDbObjectId(reinterpret_cast<hostcad::db::ObjectSlot*>(item.resval.rlname[0]));
}

// One "102 {NAME" ... "102 }" group; reactors and the extension dictionary are the host's,
// any other application's groups are kept as they are.
Acad::ErrorStatus readApplicationGroup(AcDbDxfFiler* filer, const resbuf& opening, AcDbObject& object) {
  std::u16string name = opening.resval.rstring != nullptr ? opening.resval.rstring : u"";
  hostcad::db::ObjectExtras& extras = ObjectAccess::extras(object);
  bool reactors = name == u"{ACAD_REACTORS";
  bool dictionary = name == u"{ACAD_XDICTIONARY";
  hostcad::db::GroupKeeper keeper(filer);
  if (!reactors && !dictionary) keeper.keepLastRead(opening, extras.applicationGroups);
  resbuf item{};
  for (;;) {
    Acad::ErrorStatus status = filer->readResBuf(&item);
    if (status == Acad::eEndOfObject) return Acad::eBadDxfSequence;
    if (status != Acad::eOk) return status;
    bool closing =
        item.restype == 102 && item.resval.rstring != nullptr && std::u16string_view(item.resval.rstring) == u"}";
    if (reactors && !closing && item.restype == 330) {
      extras.reactors.push_back(idOf(item));
    } else if (dictionary && !closing && item.restype == 360) {
      extras.extensionDictionary = idOf(item);
    } else if (!reactors && !dictionary) {
      keeper.keepLastRead(item, extras.applicationGroups);
    }
    if (closing) return Acad::eOk;
  }
}

}  // namespace

// Reads the common data up to the first item it does not know, which is normally the first
// subclass marker, and leaves that item for the derived class.
Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  resbuf item{};
  for (;;) {
    Acad::ErrorStatus status = filer->readResBuf(&item);
    if (status == Acad::eEndOfObject) break;
    if (status != Acad::eOk) return status;
    // The handle is passed over, as it belongs to the object's id and not to a field set here.
    if (item.restype == 5 || item.restype == 105) continue;
    if (item.restype == 102 && item.resval.rstring != nullptr && item.resval.rstring[0] == u'{') {
      if (Acad::ErrorStatus group = readApplicationGroup(filer, item, *this); group != Acad::eOk) return group;
      continue;
    }
    // Reactor ids never get this far, because readApplicationGroup consumes everything up to its
    // closing brace. A 330 seen here is the owner.
    if (item.restype == 330) {
      ownerId_ = idOf(item);
      continue;
    }
    // The item is already read, so without this the derived class would miss its marker.
    filer->pushBackItem();
    break;
  }
  return filer->filerStatus();
}

AcRxObject* AcDbObject::clone() const {
  AcRxObject* made = isA()->create();
  auto* copy = AcDbObject::cast(made);
  if (copy == nullptr) {
    delete made;
    return nullptr;
  }
  hostcad::db::MemorySink sink;
  hostcad::db::BinaryOutFiler out(sink, AcDb::kCopyFiler, hostcad::db::IdEncoding::Slots, database());
  if (dwgOutFields(&out) != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  hostcad::db::MemorySource source(sink.bytes());
  hostcad::db::BinaryInFiler in(source, AcDb::kCopyFiler, hostcad::db::IdEncoding::Slots, database());
  if (copy->dwgInFields(&in) != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  return copy;
}
