// Layers: each entity stands on one; the layer gives colour, linetype and line weight to the
// entities that take them by layer, and can be off, frozen or locked.
#pragma once

#include "cad/cm_color.h"
#include "cad/db_enums.h"
#include "cad/db_symbol_table.h"

// Gives entities set to by layer the values they defer to, with one record for each layer in a
// table typed to these records. Frozen and locked are bits in the base record's flags, while off
// and plottable are fields here, so a layer's state is read from two places. The table declares no
// data of its own and builds on the base symbol table.
class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbLayerTableRecord();
  ~AcDbLayerTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);

  AcCmColor color() const { return color_; }
  void setColor(const AcCmColor& color);
  AcDbObjectId linetypeObjectId() const { return linetype_; }
  void setLinetypeObjectId(AcDbObjectId linetype);
  AcDb::LineWeight lineWeight() const { return lineWeight_; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
  bool isOff() const { return off_; }
  void setIsOff(bool off);
  // Flags of 5 make both this and isLocked() true, since they test bits 1 and 4; off_ plays no
  // part in either.
  bool isFrozen() const { return (flags() & 1) != 0; }
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const { return (flags() & 4) != 0; }
  void setIsLocked(bool locked);
  bool isPlottable() const { return plottable_; }
  Acad::ErrorStatus setIsPlottable(bool plottable);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcCmColor color_ = AcCmColor::fromIndex(7);
  AcDbObjectId linetype_;
  // By default (-3) and not by layer (-1), the value entities start with, because a layer has no
  // layer to defer to.
  AcDb::LineWeight lineWeight_ = AcDb::kLnWtByLwDefault;
  bool off_ = false;
  bool plottable_ = true;
};

using AcDbLayerTableIterator = AcDbTypedSymbolTableIterator<AcDbLayerTableRecord>;

class AcDbLayerTable : public AcDbSymbolTable {
 public:
  AcDbLayerTable();
  ~AcDbLayerTable() override;
  ACRX_DECLARE_MEMBERS(AcDbLayerTable);
  HOSTCAD_TYPED_TABLE_MEMBERS(AcDbLayerTableRecord, AcDbLayerTableIterator)

 protected:
  AcRxClass* recordClass() const override;
};
