// The voice mark: an entity that carries one recorded voice note inside the drawing.
#pragma once

#include "cad/db_entity.h"
#include "cad/geometry.h"
#include "entity/audio_block.h"
#include "gui/cstring.h"

class PelloxVoice : public AcDbEntity {
 public:
  PelloxVoice();
  ~PelloxVoice() override;

  static AcRxClass* desc();
  static PelloxVoice* cast(const AcRxObject* object);
  AcRxClass* isA() const override;
  static void rxInit();

  Adesk::UInt16 objectVersion;
  bool erasable;
  Adesk::Int16 displayMode;
  Adesk::UInt16 linkCode;
  Adesk::UInt16 extraCode;
  AcGeVector3d normal;
  AcGeVector3d textDirection;
  AcGePoint3d position;
  double iconRadius;
  CString authorName;
  CString remark;
  Adesk::UInt32 audioSize;
  AudioBlock audioData;
  Adesk::Int16 durationSeconds;
  CString extraText;
};

// The creation function the host calls for every voice mark it reads.
AcRxObject* createPelloxVoice();
