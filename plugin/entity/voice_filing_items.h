// What a voice mark files, as two tables: the binary form in its filing order, and the DXF
// groups after the subclass marker. Each table drives both directions of its form.
#pragma once

#include <variant>

#include "entity/pellox_voice.h"

namespace voicefiling {

// Items that are more than a member: the version decides whether the rest can be read at all,
// and the audio goes as its size and then its bytes.
struct Version {};
struct AudioSize {};
struct AudioBytes {};

using Item = std::variant<Version, Adesk::UInt16 PelloxVoice::*, Adesk::Int16 PelloxVoice::*, bool PelloxVoice::*,
                          double PelloxVoice::*, AcGePoint3d PelloxVoice::*, AcGeVector3d PelloxVoice::*,
                          CString PelloxVoice::*, AudioSize, AudioBytes>;

// A binary item with the lines that its write and its read report when they fail.
struct BinaryItem {
  Item item;
  int writeLine;
  int readLine;
};

// The binary order is the one files have always had: the remark comes before the author.
inline const BinaryItem kBinaryItems[] = {
    {Version{}, 382, 321},
    {&PelloxVoice::erasable, 383, 327},
    {&PelloxVoice::displayMode, 384, 328},
    {&PelloxVoice::linkCode, 385, 329},
    {&PelloxVoice::extraCode, 386, 330},
    {&PelloxVoice::normal, 387, 331},
    {&PelloxVoice::textDirection, 388, 332},
    {&PelloxVoice::position, 390, 334},
    {&PelloxVoice::iconRadius, 391, 335},
    {&PelloxVoice::remark, 392, 338},
    {&PelloxVoice::authorName, 393, 343},
    {AudioSize{}, 394, 348},
    {AudioBytes{}, 396, 355},
    {&PelloxVoice::durationSeconds, 398, 358},
    {&PelloxVoice::extraText, 399, 360},
};

// A DXF group with the line its write reports when it fails. Reading takes the groups in any
// order and skips codes the table does not have.
struct DxfItem {
  int code;
  Item item;
  int writeLine;
};

inline const DxfItem kDxfItems[] = {
    {70, Version{}, 302},
    {10, &PelloxVoice::position, 303},
    {11, &PelloxVoice::textDirection, 304},
    {210, &PelloxVoice::normal, 305},
    {40, &PelloxVoice::iconRadius, 306},
    {71, &PelloxVoice::displayMode, 307},
    {72, &PelloxVoice::linkCode, 308},
    {73, &PelloxVoice::extraCode, 309},
    {74, &PelloxVoice::durationSeconds, 310},
    {290, &PelloxVoice::erasable, 311},
    {1, &PelloxVoice::remark, 312},
    {3, &PelloxVoice::authorName, 313},
    {300, &PelloxVoice::extraText, 314},
    {90, AudioSize{}, 315},
    {310, AudioBytes{}, 316},
};

}  // namespace voicefiling
