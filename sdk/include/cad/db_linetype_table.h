// Linetypes: the dash patterns lines are drawn with. ByLayer, ByBlock and Continuous are in
// every drawing.
#pragma once

#include "cad/db_symbol_table.h"

// Describes a dash pattern as a comment, a length and an ordered list of signed dashes, and keeps
// such records in a table typed to them. The filer overrides carry a record to and from DWG and
// DXF.
class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbLinetypeTableRecord();
  ~AcDbLinetypeTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);

  // Points into comments_, so the result must not be used after the comments change or the record
  // is gone.
  const ACHAR* comments() const { return comments_.c_str(); }
  Acad::ErrorStatus setComments(const ACHAR* comments);
  // Returns the stored field and does not add up dashes_; dashes of 0.5, -0.25, 0 and -0.25 span
  // 1.0 in absolute lengths.
  double patternLength() const { return patternLength_; }
  void setPatternLength(double length);
  // Dash lengths: positive a dash, negative a gap, zero a dot.
  int numDashes() const { return static_cast<int>(dashes_.size()); }
  double dashLengthAt(int index) const;
  void setDashes(const std::vector<double>& dashes);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  std::u16string comments_;
  double patternLength_ = 0.0;
  std::vector<double> dashes_;
};

using AcDbLinetypeTableIterator = AcDbTypedSymbolTableIterator<AcDbLinetypeTableRecord>;

class AcDbLinetypeTable : public AcDbSymbolTable {
 public:
  AcDbLinetypeTable();
  ~AcDbLinetypeTable() override;
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);
  HOSTCAD_TYPED_TABLE_MEMBERS(AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)

 protected:
  AcRxClass* recordClass() const override;
};
