// Services the host application offers to the database and to modules.
#pragma once

#include "cad/rx_object.h"

class AcDbDatabase;

class AcDbHostApplicationServices : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);

  AcDbDatabase* workingDatabase() const { return workingDatabase_; }
  void setWorkingDatabase(AcDbDatabase* database) { workingDatabase_ = database; }

  // The host's release: 17 unless the host was started as another release.
  int releaseMajorVersion() const { return releaseMajor_; }
  int releaseMinorVersion() const { return releaseMinor_; }
  void setRelease(int major, int minor) { releaseMajor_ = major, releaseMinor_ = minor; }

 private:
  AcDbDatabase* workingDatabase_ = nullptr;
  int releaseMajor_ = 17;
  int releaseMinor_ = 0;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
