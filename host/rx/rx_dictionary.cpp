#include "cad/rx_dictionary.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rx/class_members.h"

struct AcRxDictionary::Entries {
  std::map<std::u16string, AcRxObject*> byKey;
};

AcRxDictionary::AcRxDictionary() : entries_(std::make_unique<Entries>()) {}
AcRxDictionary::~AcRxDictionary() = default;

HOSTCAD_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
  if (key == nullptr) return nullptr;
  auto it = entries_->byKey.find(key);
  return it == entries_->byKey.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object) {
  if (key == nullptr) return nullptr;
  // operator[] adds a null slot for a new key, so the exchange returns null on first insertion and
  // the displaced object afterwards. A stored null still counts for has() and numEntries(), though
  // at() returns null for it.
  AcRxObject*& slot = entries_->byKey[key];
  return std::exchange(slot, object);
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
  if (key == nullptr) return nullptr;
  auto it = entries_->byKey.find(key);
  if (it == entries_->byKey.end()) return nullptr;
  AcRxObject* object = it->second;
  entries_->byKey.erase(it);
  return object;
}

bool AcRxDictionary::has(const ACHAR* key) const { return key != nullptr && entries_->byKey.count(key) != 0; }

Adesk::UInt32 AcRxDictionary::numEntries() const { return static_cast<Adesk::UInt32>(entries_->byKey.size()); }

AcRxDictionaryIterator* AcRxDictionary::newIterator() const { return new AcRxDictionaryIterator(*this); }

// The iterator walks a snapshot, so entries may be removed while it runs.
struct AcRxDictionaryIterator::Snapshot {
  std::vector<std::pair<std::u16string, AcRxObject*>> entries;
  std::size_t at = 0;
};

AcRxDictionaryIterator::AcRxDictionaryIterator(const AcRxDictionary& dictionary)
    : snapshot_(std::make_unique<Snapshot>()) {
  // Copies pointers, not objects: an object deleted during the walk must not be used through
  // object().
  snapshot_->entries.assign(dictionary.entries_->byKey.begin(), dictionary.entries_->byKey.end());
}

AcRxDictionaryIterator::~AcRxDictionaryIterator() = default;

bool AcRxDictionaryIterator::done() const { return snapshot_->at >= snapshot_->entries.size(); }

bool AcRxDictionaryIterator::next() {
  if (!done()) ++snapshot_->at;
  return !done();
}

const ACHAR* AcRxDictionaryIterator::key() const {
  return done() ? nullptr : snapshot_->entries[snapshot_->at].first.c_str();
}

AcRxObject* AcRxDictionaryIterator::object() const {
  return done() ? nullptr : snapshot_->entries[snapshot_->at].second;
}
