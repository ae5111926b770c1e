// A layout: the tab that shows model space or one paper space, with its plot settings. The
// host models its name, tab order and block table record and keeps the plot settings and
// the rest as they came (new drawings start from the default settings).
#pragma once

#include <string>

#include "cad/db_object.h"

class AcDbLayout : public AcDbObject {
 public:
  AcDbLayout();
  ~AcDbLayout() override;
  ACRX_DECLARE_MEMBERS(AcDbLayout);

  const ACHAR* layoutName() const { return name_.c_str(); }
  void setLayoutName(const ACHAR* name);
  int tabOrder() const { return tabOrder_; }
  void setTabOrder(int order);
  AcDbObjectId getBlockTableRecordId() const { return block_; }
  void setBlockTableRecordId(AcDbObjectId block);
  // Fills the plot settings and limits with the values of a new drawing.
  void setDefaultSettings();

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  std::u16string name_;
  Adesk::Int16 tabOrder_ = 0;
  AcDbObjectId block_;
};
