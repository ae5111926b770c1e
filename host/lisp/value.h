// The values of the small LISP the host evaluates for menu scripts and queued expressions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace hostcad::lisp {

struct Value;
using ValuePtr = std::shared_ptr<const Value>;
using List = std::vector<ValuePtr>;  // nil is the empty list

class Interpreter;
using Builtin = std::function<ValuePtr(Interpreter&, const List& args)>;

struct Symbol {
  std::string name;  // upper case, as LISP symbols are read
};

struct String {
  std::string text;  // UTF-8
};

struct Function {
  std::string name;
  std::vector<std::string> parameters;
  std::vector<std::string> locals;
  List body;
};

struct BuiltinFunction {
  std::string name;
  Builtin call;
};

struct Value {
  std::variant<List, bool, long, double, String, Symbol, Function, BuiltinFunction> data;
};

ValuePtr nil();
ValuePtr truth();
ValuePtr makeInteger(long value);
ValuePtr makeReal(double value);
ValuePtr makeString(std::string text);
ValuePtr makeSymbol(std::string name);
ValuePtr makeList(List items);

bool isNil(const ValuePtr& value);
// Text as princ shows it (strings bare) or as prin1 shows it (strings quoted and escaped).
std::string display(const ValuePtr& value, bool readable);

// An error raised while evaluating: its text is what the user is shown after "; error: ".
struct LispError {
  std::string message;
};

}  // namespace hostcad::lisp
