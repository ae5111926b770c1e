// Text styles: the font, height and shape of text.
#pragma once

#include "cad/db_symbol_table.h"

// Keeps the font file names, sizes, slant and mirroring bits of a text style, on top of the name
// and flags inherited from the base record. The table class finds and walks these records through
// the typed members, which cast each opened record to this class.
class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbTextStyleTableRecord();
  ~AcDbTextStyleTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);

  // 0 means that text gives its own height.
  double textSize() const { return textSize_; }
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const { return xScale_; }
  Acad::ErrorStatus setXScale(double scale);
  double obliquingAngle() const { return obliquingAngle_; }
  Acad::ErrorStatus setObliquingAngle(double angle);
  double priorSize() const { return priorSize_; }
  Acad::ErrorStatus setPriorSize(double size);
  // 2 backwards, 4 upside down.
  Adesk::UInt8 flagBits() const { return flagBits_; }
  void setFlagBits(Adesk::UInt8 bits);
  // Points into the record's own string, so copy it if it must outlive a change of the name or the
  // record.
  const ACHAR* fileName() const { return fileName_.c_str(); }
  Acad::ErrorStatus setFileName(const ACHAR* fileName);
  const ACHAR* bigFontFileName() const { return bigFontFileName_.c_str(); }
  Acad::ErrorStatus setBigFontFileName(const ACHAR* fileName);
  // Tests bit 1 of the inherited flags, not of flagBits_. Flags of 17, for example, are 16 + 1: a
  // shape file that is also dependent.
  bool isShapeFile() const { return (flags() & 1) != 0; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  double textSize_ = 0.0;
  double xScale_ = 1.0;
  double obliquingAngle_ = 0.0;
  // Separate from textSize_, which starts at 0, so a new record has a prior size of 2.5 without
  // fixing the text height.
  double priorSize_ = 2.5;
  Adesk::UInt8 flagBits_ = 0;
  std::u16string fileName_;
  std::u16string bigFontFileName_;
};

using AcDbTextStyleTableIterator = AcDbTypedSymbolTableIterator<AcDbTextStyleTableRecord>;

class AcDbTextStyleTable : public AcDbSymbolTable {
 public:
  AcDbTextStyleTable();
  ~AcDbTextStyleTable() override;
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);
  HOSTCAD_TYPED_TABLE_MEMBERS(AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)

 protected:
  AcRxClass* recordClass() const override;
};
