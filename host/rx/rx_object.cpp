/*
 * Answers runtime type questions: desc() fetches the class object once, and isKindOf() queries
 * whatever isA() returns, null meaning no.
 */
#include "cad/rx_object.h"

#include "rx/class_members.h"

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
  static AcRxClass* const cls = hostcad::rx::hostClass(ACRX_T("AcRxObject"), nullptr);
  return cls;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

bool AcRxObject::isKindOf(const AcRxClass* aClass) const {
  const AcRxClass* mine = isA();
  return mine != nullptr && mine->isDerivedFrom(aClass);
}
