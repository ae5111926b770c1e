// Dictionaries of named runtime objects, and the system registry at their root.
#pragma once

#include <memory>

#include "cad/rx_object.h"

#define ACRX_CLASS_DICTIONARY ACRX_T("ClassDictionary")
#define ACRX_DYNAMIC_LINKER ACRX_T("DynamicLinker")
#define ACRX_COMMAND_DOCK ACRX_T("ACAD_REGISTERED_COMMANDS")

class AcRxDictionaryIterator;

class AcRxDictionary : public AcRxObject {
 public:
  AcRxDictionary();
  ~AcRxDictionary() override;
  ACRX_DECLARE_MEMBERS(AcRxDictionary);

  AcRxObject* at(const ACHAR* key) const;
  // Stores the object under the key and returns the object it replaced, if any.
  AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
  // Takes the entry out and returns its object; the caller owns it from then on.
  AcRxObject* remove(const ACHAR* key);
  bool has(const ACHAR* key) const;
  Adesk::UInt32 numEntries() const;
  // Keys in sorted order; the caller deletes the iterator.
  AcRxDictionaryIterator* newIterator() const;

 private:
  friend class AcRxDictionaryIterator;
  struct Entries;
  std::unique_ptr<Entries> entries_;
};

class AcRxDictionaryIterator : public AcRxObject {
 public:
  explicit AcRxDictionaryIterator(const AcRxDictionary& dictionary);
  ~AcRxDictionaryIterator() override;
  bool done() const;
  bool next();
  const ACHAR* key() const;
  AcRxObject* object() const;

 private:
  struct Snapshot;
  std::unique_ptr<Snapshot> snapshot_;
};

AcRxDictionary* acrxSysRegistry();
AcRxDictionary* acrxClassDictionaryPtr();
#define acrxClassDictionary acrxClassDictionaryPtr()
