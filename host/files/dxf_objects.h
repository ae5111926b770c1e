// One object as a DXF record and back: the record's type (its group 0) and its groups. The
// DXF reader and writer go through these, and so does the binary form for objects it keeps
// as DXF records (proxies of what a DXF file brought).
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cad/database.h"
#include "db/database_state.h"
#include "db/group.h"
#include "files/dxf_out_filer.h"

namespace hostcad::files {

// What the reader knows of the classes a file names: the registered classes by DXF name, and
// the file's own class section.
class ClassLookup {
 public:
  ClassLookup();
  ClassLookup(const ClassLookup&) = delete;
  ClassLookup& operator=(const ClassLookup&) = delete;
  AcRxClass* registered(std::string_view dxfName) const;
  // The file's record of a class by DXF name, or by its number (500 and up) in the section.
  const db::ClassRecord* record(std::string_view dxfName) const;
  const db::ClassRecord* recordNumber(int number) const;
  // The file's CLASSES records. A class the file names that no module has registered brings in
  // the module whose demand-load entry asks to be loaded for its objects.
  void setRecords(const std::vector<db::ClassRecord>& records);

 private:
  // The registered classes that have a DXF name, in the class dictionary's order. A name is looked
  // for among them the first time a file asks for it: a file names a few of the many classes.
  std::vector<AcRxClass*> classes_;
  // The names asked for so far (null for those no class has), and those a class section added.
  mutable std::map<std::string, AcRxClass*, std::less<>> byDxfName_;
  // The two types asked for last: drawings hold long runs of one or two types.
  mutable std::map<std::string, AcRxClass*, std::less<>>::const_iterator recent_[2];
  const std::vector<db::ClassRecord>* records_ = nullptr;
};

enum class RecordPlace { Entity, Object };

// Makes the object the record describes and takes it into the database under the record's
// handle (a new handle when it has none or one in use). An object whose class is not
// registered, or whose class refuses the data, becomes a proxy. Null, with a message, when the
// record is damaged.
AcDbObject* readDxfObject(AcDbDatabase& database, std::string_view type, std::span<const db::Group> groups,
                          RecordPlace place, const ClassLookup& classes, std::string& error);

// The object a proxy of the DXF form stands for, made from the proxy's record by the module
// class now registered for the record's type; null when there is none or it refuses the data.
AcDbObject* objectForDxfProxy(AcDbDatabase& database, AcDbObject& proxy);

// The record's type for an object, and the record itself through a group sink.
std::string dxfTypeOf(const AcDbObject& object);
Acad::ErrorStatus writeDxfObject(GroupSink& sink, const AcDbObject& object);
// The same with the record's type known already.
Acad::ErrorStatus writeDxfObject(GroupSink& sink, const AcDbObject& object, std::string_view type);

}  // namespace hostcad::files
