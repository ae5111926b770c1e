// The voice mark: an entity that carries one recorded voice note inside the drawing.
#pragma once

#include "audio/voice_audio.h"
#include "cad/db_entity.h"
#include "cad/geometry.h"
#include "gui/cstring.h"

class PelloxVoice : public AcDbEntity {
 public:
  PelloxVoice();
  ~PelloxVoice() override;

  // The class descriptor, found in the host's class dictionary; rxInit has to have registered it.
  static AcRxClass* desc();
  // Null for a null object or one of another class. The result is not const even for a const
  // object, so write through it only when the object was opened for writing.
  static PelloxVoice* cast(const AcRxObject* object);
  AcRxClass* isA() const override;
  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  // Registers the class with the host; a repeated call does nothing while the dictionary still
  // holds the same descriptor.
  static void rxInit();

  // Filing: every field in the binary form; in DXF the version, then the other fields.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  // Binary fields carry no names, so dwgInFields has to read them in exactly the order and types
  // written here.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Editing: extents, snap, grips, transforms, explode, list and the property setters.
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true) override;
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  // The indices count through the points that getGripPoints supplied, so the two must agree on
  // their order.
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  void list() const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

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
  // The whole recorded WAV file, bytes and size together.
  VoiceAudio audio;
  // Whole seconds in 16 bits, so at most 32767, about nine hours.
  Adesk::Int16 durationSeconds;
  CString extraText;

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
};

// The creation function the host calls for every voice mark it reads.
AcRxObject* createPelloxVoice();
