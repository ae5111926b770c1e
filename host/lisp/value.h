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
  // How many lists deep the value goes (0 for an atom), so that no value is made that printing,
  // comparing or freeing it would have to follow further down the stack than it can.
  std::size_t nesting = 0;
};

// The largest values the evaluator makes; past them an expression fails with a LispError
// rather than taking the session down with it.
inline constexpr std::size_t kMaxNesting = 5000;
inline constexpr std::size_t kMaxStringBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxListLength = 1'000'000;
// The longest text a value is shown or compared as.
inline constexpr std::size_t kMaxShownBytes = 4 * kMaxStringBytes;

ValuePtr nil();
ValuePtr truth();
ValuePtr makeInteger(long value);
ValuePtr makeReal(double value);
// These throw LispError when the value would pass the limits above.
ValuePtr makeString(std::string text);
ValuePtr makeSymbol(std::string name);
ValuePtr makeList(List items);
// Throws LispError when a string of this many bytes would be too long.
void checkStringSize(std::size_t bytes);

bool isNil(const ValuePtr& value);
// Text as princ shows it (strings bare) or as prin1 shows it (strings quoted and escaped);
// throws LispError past kMaxShownBytes.
std::string display(const ValuePtr& value, bool readable);

// An error raised while evaluating: its text is what the user is shown after "; error: ".
struct LispError {
  std::string message;
};

}  // namespace hostcad::lisp
