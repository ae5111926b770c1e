#include <cstdlib>
#include <cstring>

#include "cad/ed_input.h"
#include "editor/system_variables.h"

using hostcad::editor::SysVarValue;

int acedGetVar(const ACHAR* name, resbuf* result) {
  // A null name has to stop here, since a string view cannot be built from a null pointer.
  if (name == nullptr || result == nullptr) return RTERROR;
  auto value = hostcad::editor::sysVar(name);
  if (!value) return RTERROR;
  result->rbnext = nullptr;
  if (const short* number = std::get_if<short>(&*value)) {
    result->restype = RTSHORT;
    result->resval.rint = *number;
  } else if (const double* real = std::get_if<double>(&*value)) {
    result->restype = RTREAL;
    result->resval.rreal = *real;
  } else if (const AcGePoint3d* point = std::get_if<AcGePoint3d>(&*value)) {
    result->restype = RT3DPOINT;
    result->resval.rpoint[0] = point->x;
    result->resval.rpoint[1] = point->y;
    result->resval.rpoint[2] = point->z;
  } else {
    const std::u16string& text = std::get<std::u16string>(*value);
    // The text needs a block of its own because value ends with this function. The block leaves
    // with the result buffer and is not freed here; the extra ACHAR holds the terminating zero.
    auto* copy = static_cast<ACHAR*>(std::malloc((text.size() + 1) * sizeof(ACHAR)));
    if (copy == nullptr) return RTERROR;
    std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(ACHAR));
    result->restype = RTSTR;
    result->resval.rstring = copy;
  }
  return RTNORM;
}

int acedSetVar(const ACHAR* name, const resbuf* value) {
  if (name == nullptr || value == nullptr) return RTERROR;
  SysVarValue v;
  switch (value->restype) {
    case RTSHORT:
      v = value->resval.rint;
      break;
    case RTREAL:
    case RTANG:
      v = value->resval.rreal;
      break;
    case RTPOINT:
    case RT3DPOINT:
      v = AcGePoint3d(value->resval.rpoint[0], value->resval.rpoint[1], value->resval.rpoint[2]);
      break;
    case RTSTR:
      v = std::u16string(value->resval.rstring != nullptr ? value->resval.rstring : u"");
      break;
    default:
      return RTERROR;
  }
  // A whole number may be set into a real variable, as the platform allows.
  auto current = hostcad::editor::sysVar(name);
  if (current && std::holds_alternative<double>(*current) && std::holds_alternative<short>(v))
    v = static_cast<double>(std::get<short>(v));
  return hostcad::editor::setSysVar(name, v) ? RTNORM : RTERROR;
}
