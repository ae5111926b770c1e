// Dictionaries: named entries that refer to other objects. The named objects dictionary of a
// drawing is the root of its non-graphical objects (layouts, groups, styles).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cad/db_object.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
 public:
  AcDbDictionary();
  ~AcDbDictionary() override;
  ACRX_DECLARE_MEMBERS(AcDbDictionary);

  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObject*& object, AcDb::OpenMode mode) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  Adesk::UInt32 numEntries() const;
  // Enters the object under the name; a new object joins the dictionary's database and is
  // owned by the dictionary. An entry of the same name is replaced.
  Acad::ErrorStatus setAt(const ACHAR* name, AcDbObject* object, AcDbObjectId& id);
  // Enters an object already in the database.
  Acad::ErrorStatus setAt(const ACHAR* name, AcDbObjectId id);
  Acad::ErrorStatus remove(const ACHAR* name);
  // The caller deletes the iterator.
  AcDbDictionaryIterator* newIterator() const;
  // A hard owner keeps its entries in copies of the drawing.
  bool isTreatElementsAsHard() const { return hardOwner_; }
  void setTreatElementsAsHard(bool hard);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  using Entries = std::vector<std::pair<std::u16string, AcDbObjectId>>;
  const Entries& entries() const { return entries_; }

 private:
  friend struct hostcad::db::ObjectAccess;
  Entries entries_;
  bool hardOwner_ = false;
  Adesk::Int16 mergeStyle_ = 1;
};

class AcDbDictionaryIterator {
 public:
  explicit AcDbDictionaryIterator(AcDbDictionary::Entries entries);
  ~AcDbDictionaryIterator();
  bool done() const;
  bool next();
  const ACHAR* name() const;
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getObject(AcDbObject*& object, AcDb::OpenMode mode) const;

 private:
  AcDbDictionary::Entries entries_;
  std::size_t index_ = 0;
};
