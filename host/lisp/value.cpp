/*
 * Builds the immutable values the evaluator passes around and turns them back into text. nil and T
 * are single shared objects, while the other makers allocate a new value each time, except that an
 * empty list becomes nil. display visits whichever alternative a Value holds and calls itself for
 * list elements.
 */
#include "lisp/value.h"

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

// The argument's type selects the alternative stored: long here, double below, so 2 and 2.0 remain
// different kinds of value.
ValuePtr makeInteger(long value) { return std::make_shared<const Value>(Value{value}); }
ValuePtr makeReal(double value) { return std::make_shared<const Value>(Value{value}); }
ValuePtr makeString(std::string text) { return std::make_shared<const Value>(Value{String{std::move(text)}}); }
ValuePtr makeSymbol(std::string name) { return std::make_shared<const Value>(Value{Symbol{std::move(name)}}); }
ValuePtr makeList(List items) {
  return items.empty() ? nil() : std::make_shared<const Value>(Value{std::move(items)});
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
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string display(const ValuePtr& value, bool readable) {
  // One overload for each alternative of Value; a new alternative needs its own here.
  struct Shower {
    bool readable;
    std::string operator()(const List& list) const {
      if (list.empty()) return "nil";
      std::string out = "(";
      // The readable flag is passed down, so a list of A and the string b shows as (A "b") or as
      // (A b).
      for (std::size_t i = 0; i < list.size(); ++i) out += (i ? " " : "") + display(list[i], readable);
      return out + ")";
    }
    // Falsehood is the empty list, so the stored bool is not consulted.
    std::string operator()(bool) const { return "T"; }
    std::string operator()(long n) const { return std::to_string(n); }
    std::string operator()(double r) const {
      char text[64];
      // Six significant digits: 2.0 shows as 2 and 1234567.0 as 1.23457e+06.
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
