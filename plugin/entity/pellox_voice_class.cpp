#include "cad/db_versions.h"
#include "cad/rx_dictionary.h"
#include "entity/pellox_voice.h"

namespace {

AcRxClass* pelloxVoiceClass = nullptr;

const ACHAR* const kClassName = u"PelloxVoice";
const ACHAR* const kApplicationDescription =
    u"\"PelloxObj3|Product Desc:     PelloxVoice|Company:          Pellox Software"
    u"|WEB Address:      www.pellox.example\"";

AcRxClass* registeredClass() { return AcRxClass::cast(acrxClassDictionary->at(kClassName)); }

}  // namespace

AcRxClass* PelloxVoice::desc() {
  // A failed lookup leaves the pointer null, so the next call tries again.
  if (pelloxVoiceClass == nullptr) pelloxVoiceClass = registeredClass();
  return pelloxVoiceClass;
}

AcRxClass* PelloxVoice::isA() const { return desc(); }

PelloxVoice* PelloxVoice::cast(const AcRxObject* object) {
  // isKindOf also accepts classes derived from PelloxVoice.
  return object != nullptr && object->isKindOf(desc()) ? static_cast<PelloxVoice*>(const_cast<AcRxObject*>(object))
                                                       : nullptr;
}

void PelloxVoice::rxInit() {
  if (pelloxVoiceClass != nullptr) {
    AcRxObject* entry = acrxClassDictionary->at(kClassName);
    if (entry == pelloxVoiceClass) return;
    if (entry != nullptr) acrx_abort(u"Class mismatch");
  }
  pelloxVoiceClass =
      newAcRxClass(kClassName, u"AcDbEntity", AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, AcDb::kDisableProxyWarning,
                   createPelloxVoice, u"PELLOXVOICE", kApplicationDescription, nullptr);
}
