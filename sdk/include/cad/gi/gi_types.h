// The small enumerations the graphics interface shares with the entities that draw through it.
#pragma once

// Why the host asks an entity to draw.
enum AcGiRegenType {
  eAcGiRegenTypeInvalid = 0,
  kAcGiStandardDisplay = 2,
  kAcGiHideOrShadeCommand = 3,
  kAcGiRenderCommand = 4,
  kAcGiShadedDisplay = kAcGiRenderCommand,
  kAcGiForExplode = 5,
  kAcGiSaveWorldDrawForProxy = 6,
};

// Whether closed shapes (polygons, circles) are filled or drawn as outlines.
enum AcGiFillType {
  kAcGiFillAlways = 1,
  kAcGiFillNever = 2,
};

// How an arc is closed: not at all, through its centre, or along its chord.
enum AcGiArcType {
  kAcGiArcSimple = 0,
  kAcGiArcSector = 1,
  kAcGiArcChord = 2,
};

// The tolerances an entity may ask for when it tessellates curves itself.
enum AcGiDeviationType {
  kAcGiMaxDevForCircle = 0,
  kAcGiMaxDevForCurve = 1,
  kAcGiMaxDevForBoundary = 2,
  kAcGiMaxDevForIsoline = 3,
  kAcGiMaxDevForFacet = 4,
};
