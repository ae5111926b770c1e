// A drawing database: the objects of one drawing, each with its id and handle.
#pragma once

#include <memory>

#include "cad/db_object.h"

class AcDbDatabase : public AcRxObject {
 public:
  AcDbDatabase();
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

  // Takes the object into the database; it stays open for write until the caller closes it.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);

  // Ids of every object in the order they were added (erased ones included).
  int objectCount() const;
  AcDbObjectId objectAt(int index) const;

  // Every database alive in the process, oldest first.
  static int liveCount();
  static AcDbDatabase* liveAt(int index);

 private:
  struct Objects;
  std::unique_ptr<Objects> objects_;
};
