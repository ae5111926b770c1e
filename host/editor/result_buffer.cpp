#include "cad/result_buffer.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

enum class ValueKind { None, String, Point, Real, Short, Long, Name, Unknown };

bool within(int code, int low, int high) { return code >= low && code <= high; }

// A change here affects both reading arguments and freeing. Once a code counts as String,
// acutRelRb passes that node's rstring to free, so the pointer must be null or come from malloc.
ValueKind kindOf(int code) {
  if (code == RTSTR || code == RTDXF0 || within(code, 0, 9) || within(code, 100, 109) || within(code, 300, 309) ||
      within(code, 410, 419) || within(code, 1000, 1009))
    return ValueKind::String;
  if (code == RTPOINT || code == RT3DPOINT || within(code, 10, 19) || within(code, 110, 112) || code == 210 ||
      within(code, 1010, 1019))
    return ValueKind::Point;
  if (code == RTREAL || code == RTANG || within(code, 38, 59) || within(code, 140, 149) || within(code, 1040, 1042))
    return ValueKind::Real;
  if (code == RTSHORT || within(code, 60, 79) || within(code, 170, 179) || within(code, 270, 289) ||
      within(code, 370, 389) || within(code, 400, 409) || within(code, 1060, 1070))
    return ValueKind::Short;
  if (code == RTLONG || within(code, 90, 99) || code == 1071) return ValueKind::Long;
  if (code == RTENAME || code == RTPICKS || within(code, -2, -1) || within(code, 330, 369)) return ValueKind::Name;
  // Code -4 is singled out from this group because it carries a string; the others carry no value.
  if (code == RTT || code == RTNIL || code == RTLB || code == RTLE || code == RTDOTE || code == RTVOID ||
      code == RTNONE || code == -4)
    return code == -4 ? ValueKind::String : ValueKind::None;
  return ValueKind::Unknown;
}

ACHAR* copyString(const ACHAR* text) {
  if (text == nullptr) return nullptr;
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  auto* copy = static_cast<ACHAR*>(std::malloc((n + 1) * sizeof(ACHAR)));
  if (copy != nullptr) std::memcpy(copy, text, (n + 1) * sizeof(ACHAR));
  return copy;
}

}  // namespace

// The zeroed memory gives a null link and a null string, so a new node can be released before it
// is filled.
resbuf* acutNewRb(int type) {
  auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  if (rb != nullptr) rb->restype = static_cast<short>(type);
  return rb;
}

int acutRelRb(resbuf* chain) {
  while (chain != nullptr) {
    // The link must be read before the node that holds it is freed.
    resbuf* next = chain->rbnext;
    if (kindOf(chain->restype) == ValueKind::String) std::free(chain->resval.rstring);
    std::free(chain);
    chain = next;
  }
  return RTNORM;
}

resbuf* acutBuildList(int type, ...) {
  std::va_list args;
  va_start(args, type);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (int code = type; code != 0; code = va_arg(args, int)) {
    ValueKind kind = kindOf(code);
    resbuf* rb = kind == ValueKind::Unknown ? nullptr : acutNewRb(code);
    if (rb == nullptr) {
      va_end(args);
      acutRelRb(head);
      return nullptr;
    }
    switch (kind) {
      case ValueKind::String:
        rb->resval.rstring = copyString(va_arg(args, const ACHAR*));
        break;
      case ValueKind::Point: {
        const double* p = va_arg(args, const double*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p != nullptr ? p[i] : 0.0;
        break;
      }
      case ValueKind::Real:
        rb->resval.rreal = va_arg(args, double);
        break;
      case ValueKind::Short:
        rb->resval.rint = static_cast<short>(va_arg(args, int));
        break;
      case ValueKind::Long:
        rb->resval.rlong = va_arg(args, std::int32_t);
        break;
      case ValueKind::Name: {
        const std::intptr_t* name = va_arg(args, const std::intptr_t*);
        rb->resval.rlname[0] = name != nullptr ? name[0] : 0;
        rb->resval.rlname[1] = name != nullptr ? name[1] : 0;
        break;
      }
      case ValueKind::None:
      case ValueKind::Unknown:
        break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  va_end(args);
  return head;
}
