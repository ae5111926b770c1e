// A drawing database: the objects of one drawing, each with its id and handle, its symbol
// tables, the named objects dictionary and the header values.
#pragma once

#include <memory>

#include "cad/cm_color.h"
#include "cad/db_object.h"
#include "cad/geometry.h"

namespace hostcad::db {
struct DatabaseState;
}

#define ACDB_MODEL_SPACE ACRX_T("*Model_Space")
#define ACDB_PAPER_SPACE ACRX_T("*Paper_Space")

class AcDbDatabase : public AcRxObject {
 public:
  // A default drawing has the standard tables and records, model and paper space, the named
  // objects dictionary and its layouts; without one the database is empty, for a reader to fill.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

  // Takes the object into the database with a new handle; it stays open for write until the
  // caller closes it.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
  Acad::ErrorStatus addAcDbObject(AcDbObject* object);
  // The id of the object with this handle; with createIfNotFound, an id that an object read
  // later with this handle will fill.
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                    Adesk::UInt32 xRefId = 0);

  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId linetypeTableId() const;
  AcDbObjectId textStyleTableId() const;
  AcDbObjectId regAppTableId() const;
  AcDbObjectId viewportTableId() const;
  AcDbObjectId viewTableId() const;
  AcDbObjectId UCSTableId() const;
  AcDbObjectId dimStyleTableId() const;
  AcDbObjectId namedObjectsDictionaryId() const;

  AcDbObjectId layerZero() const;
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;

  // The block table record of the space new entities go to: model space unless a layout's
  // paper space is current.
  AcDbObjectId currentSpaceId() const;

  // Current properties for new entities.
  AcDbObjectId clayer() const;
  Acad::ErrorStatus setClayer(AcDbObjectId layer);
  AcDbObjectId celtype() const;
  Acad::ErrorStatus setCeltype(AcDbObjectId linetype);
  AcDbObjectId textstyle() const;
  Acad::ErrorStatus setTextstyle(AcDbObjectId style);
  AcCmColor cecolor() const;
  Acad::ErrorStatus setCecolor(const AcCmColor& color);
  double ltscale() const;
  Acad::ErrorStatus setLtscale(double scale);
  bool tilemode() const;
  Acad::ErrorStatus setTilemode(bool modelSpace);

  // The next handle the database will hand out; above every handle in use.
  AcDbHandle handseed() const;

  // Ids of every object in the order they were added (erased ones included).
  int objectCount() const;
  AcDbObjectId objectAt(int index) const;

  // Every database alive in the process, oldest first.
  static int liveCount();
  static AcDbDatabase* liveAt(int index);

 private:
  friend struct hostcad::db::DatabaseState;
  std::unique_ptr<hostcad::db::DatabaseState> state_;
};
