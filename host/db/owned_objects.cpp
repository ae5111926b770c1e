#include "db/owned_objects.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cad/database.h"
#include "cad/db_dictionary.h"
#include "db/object_access.h"

namespace hostcad::db {
namespace {

// Objects copied so far: a malformed drawing may hold an object that, through its entries, owns
// itself.
using Seen = std::set<AcDbObjectId>;

// The ids the object owns: its extension dictionary, and a dictionary's entries that name it
// as their owner (other entries only refer to objects owned elsewhere).
std::vector<AcDbObjectId> ownedIds(const AcDbObject& object) {
  std::vector<AcDbObjectId> owned;
  if (const ObjectExtras* extras = ObjectAccess::extrasIfAny(object); extras && !extras->extensionDictionary.isNull())
    owned.push_back(extras->extensionDictionary);
  if (const auto* dictionary = AcDbDictionary::cast(&object)) {
    for (const auto& entry : dictionary->entries()) {
      AcDbObject* member = nullptr;
      if (acdbOpenAcDbObject(member, entry.second, AcDb::kForRead, true) != Acad::eOk) continue;
      if (member->ownerId() == object.objectId()) owned.push_back(entry.second);
      member->close();
    }
  }
  return owned;
}

AcDbObjectId copyTree(AcDbObjectId sourceId, AcDbObjectId owner, AcDbDatabase& database, Seen& seen);

// Points the copy at a copy of its original's extension dictionary.
void copyExtensionDictionary(AcDbObject& copy, AcDbDatabase& database, Seen& seen) {
  const ObjectExtras* extras = ObjectAccess::extrasIfAny(copy);
  if (extras == nullptr || extras->extensionDictionary.isNull()) return;
  const AcDbObjectId made = copyTree(extras->extensionDictionary, copy.objectId(), database, seen);
  ObjectAccess::extras(copy).extensionDictionary = made;
}

// Points the copy at copies of what its original owns.
void copyChildren(AcDbObject& copy, AcDbObjectId originalId, AcDbDatabase& database, Seen& seen) {
  copyExtensionDictionary(copy, database, seen);
  auto* dictionary = AcDbDictionary::cast(&copy);
  if (dictionary == nullptr) return;
  AcDbDictionary::Entries entries;
  for (const auto& [name, id] : ObjectAccess::entries(*dictionary)) {
    if (id.isErased()) continue;
    AcDbObject* member = nullptr;
    if (acdbOpenAcDbObject(member, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool owned = member->ownerId() == originalId;
    member->close();
    if (!owned) {
      entries.emplace_back(name, id);
    } else if (AcDbObjectId made = copyTree(id, copy.objectId(), database, seen); !made.isNull()) {
      entries.emplace_back(name, made);
    }
  }
  ObjectAccess::entries(*dictionary) = std::move(entries);
}

// A copy of the object, owned by owner, with copies of what it owns; null when it cannot be made.
AcDbObjectId copyTree(AcDbObjectId sourceId, AcDbObjectId owner, AcDbDatabase& database, Seen& seen) {
  if (sourceId.isErased() || !seen.insert(sourceId).second) return AcDbObjectId::kNull;
  AcDbObject* copy = nullptr;
  {
    AcDbObject* source = nullptr;
    if (acdbOpenAcDbObject(source, sourceId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcRxObject* made = source->clone();
    source->close();
    copy = AcDbObject::cast(made);
    if (copy == nullptr) {
      delete made;
      return AcDbObjectId::kNull;
    }
  }
  ObjectAccess::setOwner(*copy, owner);
  AcDbObjectId id;
  if (database.addAcDbObject(id, copy) != Acad::eOk) {
    delete copy;
    return AcDbObjectId::kNull;
  }
  copyChildren(*copy, sourceId, database, seen);
  copy->close();
  return id;
}

}  // namespace

// Each owned object's own erase goes on down the tree; an object erased already ends it, which
// also ends a malformed tree that owns itself.
void eraseOwnedObjects(const AcDbObject& object, bool erasing) {
  for (AcDbObjectId id : ownedIds(object)) {
    AcDbObject* member = nullptr;
    if (acdbOpenAcDbObject(member, id, AcDb::kForWrite, true) != Acad::eOk) continue;
    member->erase(erasing);
    member->close();
  }
}

void copyOwnedObjects(AcDbObject& copy) {
  if (copy.database() == nullptr) return;
  Seen seen{copy.objectId()};
  copyExtensionDictionary(copy, *copy.database(), seen);
}

}  // namespace hostcad::db
