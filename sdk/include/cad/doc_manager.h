// The document manager: the open drawings, and the stack of resource handles that decides
// from which module dialogs and pictures are loaded.
#pragma once

#include <memory>
#include <string>

#include "cad/rx_object.h"

class AcDbDatabase;

class AcApDocument : public AcRxObject {
 public:
  explicit AcApDocument(AcDbDatabase* database);
  ~AcApDocument() override;
  ACRX_DECLARE_MEMBERS(AcApDocument);
  AcDbDatabase* database() const { return database_; }
  const ACHAR* fileName() const { return fileName_.c_str(); }
  void setFileName(const ACHAR* fileName) { fileName_ = fileName != nullptr ? fileName : u""; }

 private:
  AcDbDatabase* database_;
  std::u16string fileName_;
};

class AcApDocManager : public AcRxObject {
 public:
  AcApDocManager();
  ~AcApDocManager() override;
  ACRX_DECLARE_MEMBERS(AcApDocManager);

  // Makes the handle current for resource lookups; pops restore the one before.
  void pushResourceHandle(HINSTANCE resourceHandle);
  void popResourceHandle();

  AcApDocument* curDocument() const;
  AcApDocument* mdiActiveDocument() const { return curDocument(); }
  void setCurDocument(AcApDocument* document);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
