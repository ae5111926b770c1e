// Enumerations the database and its entities share.
#pragma once

namespace AcDb {

// Line weights in hundredths of a millimetre, and the three that defer to something else.
enum LineWeight {
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
};

// A number from a file as a line weight: one of the weights or the three that defer, or by
// layer for anything else.
constexpr LineWeight lineWeightFrom(int value) {
  return value >= kLnWtByLwDefault && value <= kLnWt211 ? static_cast<LineWeight>(value) : kLnWtByLayer;
}

enum Visibility { kVisible = 0, kInvisible = 1 };

// Object snap modes an entity is asked for points of.
enum OsnapMode {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
  kOsModeApint = 12,
  kOsModePar = 13,
  kOsModeStart = 14,
};

// What colour 256 and 0 mean: the entity takes the colour of its layer or of its block.
enum ColorIndex { kByBlock = 0, kByLayer = 256 };

}  // namespace AcDb
