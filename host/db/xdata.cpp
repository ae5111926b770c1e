// Extended data as result buffers: the object keeps it as groups, application by application.
#include <cstdlib>
#include <cstring>

#include "cad/db_object.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "text/utf.h"

using hostcad::db::Group;
using hostcad::db::Groups;

namespace {

ACHAR* copyText(const std::u16string& text) {
  // One character more than the text, for the terminator. On failure the result is null, which
  // appendItem later reads as empty text.
  auto* copy = static_cast<ACHAR*>(std::malloc((text.size() + 1) * sizeof(ACHAR)));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(ACHAR));
  return copy;
}

// The result buffer of one xdata item starting at groups[i]; i moves past the groups it used.
resbuf* itemAt(const Groups& groups, std::size_t& i) {
  // Moves past the first group before anything can fail; a point then takes up to two more groups.
  const Group& group = groups[i++];
  resbuf* item = acutNewRb(group.code);
  if (item == nullptr) return nullptr;
  int code = group.code;
  if (code >= 1010 && code <= 1013) {
    item->resval.rpoint[0] = hostcad::db::parseDouble(group.value).value_or(0.0);
    // A point is spread over codes ten apart: 1011 is followed by 1021 and 1031. The loop stops at
    // the first code out of sequence and leaves that group for the next item.
    for (int axis = 1; axis < 3 && i < groups.size() && groups[i].code == code + 10 * axis; ++axis)
      item->resval.rpoint[axis] = hostcad::db::parseDouble(groups[i++].value).value_or(0.0);
  } else if (code >= 1040 && code <= 1059) {
    // Text that does not parse as a number becomes zero instead of failing the whole list.
    item->resval.rreal = hostcad::db::parseDouble(group.value).value_or(0.0);
  } else if (code >= 1060 && code <= 1070) {
    item->resval.rint = static_cast<short>(hostcad::db::parseInt(group.value).value_or(0));
  } else if (code == 1071) {
    // This code has its own branch because it uses the 32-bit field of the buffer, while the
    // integers above use the 16-bit one.
    item->resval.rlong = static_cast<std::int32_t>(hostcad::db::parseInt(group.value).value_or(0));
  } else {
    // Binary data (1004) travels as its hexadecimal text, which every buffer release handles.
    item->resval.rstring = copyText(platform::fromUtf8(group.value));
  }
  return item;
}

void appendItem(const resbuf& item, Groups& groups) {
  // The reverse of itemAt, with the same code ranges; a change to one needs the same change in the
  // other. A point under 1010 becomes three groups: 1010, 1020 and 1030.
  int code = item.restype;
  if (code >= 1010 && code <= 1013) {
    for (int axis = 0; axis < 3; ++axis)
      groups.push_back({code + 10 * axis, hostcad::db::formatDouble(item.resval.rpoint[axis])});
  } else if (code >= 1040 && code <= 1059) {
    groups.push_back({code, hostcad::db::formatDouble(item.resval.rreal)});
  } else if (code >= 1060 && code <= 1070) {
    groups.push_back({code, hostcad::db::formatInt(item.resval.rint)});
  } else if (code == 1071) {
    groups.push_back({code, hostcad::db::formatInt(item.resval.rlong)});
  } else {
    groups.push_back({code, item.resval.rstring != nullptr ? platform::toUtf8(item.resval.rstring) : ""});
  }
}

// The stretch of groups [begin, end) that belongs to the application named at begin.
std::size_t endOfApplication(const Groups& groups, std::size_t begin) {
  // Starting one past begin guarantees progress: the result is greater than begin even when the
  // next group is another application name.
  std::size_t end = begin + 1;
  while (end < groups.size() && groups[end].code != 1001) ++end;
  return end;
}

}  // namespace

resbuf* AcDbObject::xData(const ACHAR* regappName) const {
  assertReadEnabled();
  // An object without extras has no extended data, and the answer is the same null as for an
  // application that is not found.
  if (!extras_) return nullptr;
  const Groups& groups = extras_->xdata;
  std::string wanted = regappName != nullptr ? platform::toUtf8(regappName) : std::string();
  resbuf* head = nullptr;
  // Points at the link to fill next, so the first item needs no special case and the order of the
  // groups is kept.
  resbuf** tail = &head;
  for (std::size_t begin = 0; begin < groups.size();) {
    std::size_t end = endOfApplication(groups, begin);
    // A null name selects the data of every application in one chain. Otherwise names are compared
    // without regard to case, and each match starts with its 1001 item.
    if (regappName == nullptr || platform::equalsNoCase(platform::fromUtf8(groups[begin].value), regappName)) {
      for (std::size_t i = begin; i < end;) {
        resbuf* item = itemAt(groups, i);
        // Ends this application's items when a buffer cannot be allocated; what was linked before
        // stays in the result.
        if (item == nullptr) break;
        *tail = item;
        tail = &item->rbnext;
      }
    }
    begin = end;
  }
  // The chain is built anew on each call from copies, so releasing it is up to the caller and does
  // not touch the object.
  return head;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  assertWriteEnabled();
  if (xdata == nullptr) return Acad::eOk;
  if (xdata->restype != 1001) return Acad::eInvalidInput;
  Groups incoming;
  for (const resbuf* item = xdata; item != nullptr; item = item->rbnext) {
    if (item->restype < 1000 || item->restype > 1071) return Acad::eInvalidInput;
    appendItem(*item, incoming);
  }
  Groups& groups = hostcad::db::ObjectAccess::extras(*this).xdata;
  for (std::size_t begin = 0; begin < incoming.size();) {
    std::size_t end = endOfApplication(incoming, begin);
    std::u16string name = platform::fromUtf8(incoming[begin].value);
    // The application's old data goes; its new data (if more than its name) comes last.
    for (std::size_t old = 0; old < groups.size();) {
      std::size_t oldEnd = endOfApplication(groups, old);
      if (groups[old].code == 1001 && platform::equalsNoCase(platform::fromUtf8(groups[old].value), name)) {
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(old),
                     groups.begin() + static_cast<std::ptrdiff_t>(oldEnd));
      } else {
        old = oldEnd;
      }
    }
    if (end - begin > 1)
      groups.insert(groups.end(), incoming.begin() + static_cast<std::ptrdiff_t>(begin),
                    incoming.begin() + static_cast<std::ptrdiff_t>(end));
    begin = end;
  }
  return Acad::eOk;
}
