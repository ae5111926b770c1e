#include "entity/pellox_voice.h"

PelloxVoice::PelloxVoice()
    : objectVersion(1),
      erasable(true),
      displayMode(0),
      linkCode(1),
      extraCode(0),
      normal(0, 0, 1),
      textDirection(1, 0, 0),
      position(0, 0, 0),
      iconRadius(0),
      durationSeconds(0) {}

PelloxVoice::~PelloxVoice() {
  remark.Empty();
  audio.clear();
}

// Running out of memory gives null here instead of an exception.
AcRxObject* createPelloxVoice() { return new (std::nothrow) PelloxVoice; }
