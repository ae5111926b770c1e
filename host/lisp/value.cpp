#include "lisp/value.h"

#include <algorithm>
#include <cstdio>

namespace hostcad::lisp {

ValuePtr nil() {
  static const ValuePtr empty = std::make_shared<const Value>(Value{List{}});
  return empty;
}

ValuePtr truth() {
  static const ValuePtr t = std::make_shared<const Value>(Value{true});
  return t;
}

ValuePtr makeInteger(long value) { return std::make_shared<const Value>(Value{value}); }
ValuePtr makeReal(double value) { return std::make_shared<const Value>(Value{value}); }
void checkStringSize(std::size_t bytes) {
  if (bytes > kMaxStringBytes)
    throw LispError{"string too long: " + std::to_string(bytes) + " bytes (at most " + std::to_string(kMaxStringBytes) +
                    ")"};
}

ValuePtr makeString(std::string text) {
  checkStringSize(text.size());
  return std::make_shared<const Value>(Value{String{std::move(text)}});
}

ValuePtr makeSymbol(std::string name) { return std::make_shared<const Value>(Value{Symbol{std::move(name)}}); }

ValuePtr makeList(List items) {
  if (items.empty()) return nil();
  if (items.size() > kMaxListLength)
    throw LispError{"list too long: " + std::to_string(items.size()) + " items (at most " +
                    std::to_string(kMaxListLength) + ")"};
  std::size_t nesting = 0;
  for (const ValuePtr& item : items) nesting = std::max(nesting, item->nesting);
  if (++nesting > kMaxNesting)
    throw LispError{"list nested too deeply (more than " + std::to_string(kMaxNesting) + " levels)"};
  return std::make_shared<const Value>(Value{std::move(items), nesting});
}

// Tests the content and not the pointer, so an empty list built without makeList is nil too.
bool isNil(const ValuePtr& value) {
  const List* list = std::get_if<List>(&value->data);
  return list != nullptr && list->empty();
}

namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string display(const ValuePtr& value, bool readable) {
  struct Shower {
    bool readable;
    std::string operator()(const List& list) const {
      if (list.empty()) return "nil";
      std::string out = "(";
      for (std::size_t i = 0; i < list.size(); ++i) {
        out += (i ? " " : "") + display(list[i], readable);
        // A list may hold one long string many times over; its text would not fit in memory.
        if (out.size() > kMaxShownBytes) throw LispError{"value too large to show"};
      }
      return out + ")";
    }
    std::string operator()(bool) const { return "T"; }
    std::string operator()(long n) const { return std::to_string(n); }
    std::string operator()(double r) const {
      char text[64];
      std::snprintf(text, sizeof text, "%.6g", r);
      return text;
    }
    std::string operator()(const String& s) const { return readable ? quoted(s.text) : s.text; }
    std::string operator()(const Symbol& s) const { return s.name; }
    std::string operator()(const Function& f) const { return "#<USUBR @" + f.name + ">"; }
    std::string operator()(const BuiltinFunction& f) const { return "#<SUBR @" + f.name + ">"; }
  };
  return std::visit(Shower{readable}, value->data);
}

}  // namespace hostcad::lisp
