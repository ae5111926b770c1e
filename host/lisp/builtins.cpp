#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "cad/ed_input.h"
#include "editor/command_line.h"
#include "editor/command_loop.h"
#include "editor/input_stream.h"
#include "lisp/interpreter.h"
#include "text/utf.h"

namespace hostcad::lisp {

namespace {

// Both bounds are inclusive, so equal ones ask for an exact count.
void needCount(const std::string& name, const List& args, std::size_t low, std::size_t high) {
  if (args.size() < low) throw LispError{"too few arguments"};
  if (args.size() > high) throw LispError{"too many arguments"};
  (void)name;
}

// The reference points into the value itself and lasts only as long as that value does; LOAD takes
// a copy because it may add to the path.
const std::string& needString(const ValuePtr& v, const char* where) {
  const String* s = std::get_if<String>(&v->data);
  if (s == nullptr) throw LispError{std::string("bad argument type in ") + where + ": " + display(v, true)};
  return s->text;
}

double needNumber(const ValuePtr& v, const char* where) {
  if (const long* n = std::get_if<long>(&v->data)) return static_cast<double>(*n);
  if (const double* r = std::get_if<double>(&v->data)) return *r;
  throw LispError{std::string("bad argument type in ") + where + ": " + display(v, true)};
}

const List& needList(const ValuePtr& v, const char* where) {
  const List* l = std::get_if<List>(&v->data);
  if (l == nullptr) throw LispError{std::string("bad argument type in ") + where + ": " + display(v, true)};
  return *l;
}

// True for an empty list too; arithmetic deals with that case before it asks.
bool allIntegers(const List& args) {
  return std::all_of(args.begin(), args.end(), [](const ValuePtr& v) { return std::holds_alternative<long>(v->data); });
}

// One step of integer arithmetic, or none when the result would not fit in an integer.
std::optional<long> integerStep(long acc, long v, char op) {
  long out = 0;
  switch (op) {
    case '+':
      return __builtin_add_overflow(acc, v, &out) ? std::nullopt : std::optional<long>(out);
    case '-':
      return __builtin_sub_overflow(acc, v, &out) ? std::nullopt : std::optional<long>(out);
    case '*':
      return __builtin_mul_overflow(acc, v, &out) ? std::nullopt : std::optional<long>(out);
    default:
      return acc == LONG_MIN && v == -1 ? std::nullopt : std::optional<long>(acc / v);
  }
}

std::optional<long> integerArithmetic(const List& args, char op) {
  long acc = std::get<long>(args[0]->data);
  if (args.size() == 1 && op == '-') return acc == LONG_MIN ? std::nullopt : std::optional<long>(-acc);
  for (std::size_t i = 1; i < args.size(); ++i) {
    long v = std::get<long>(args[i]->data);
    if (op == '/' && v == 0) throw LispError{"divide by zero"};
    auto next = integerStep(acc, v, op);
    if (!next) return std::nullopt;
    acc = *next;
  }
  return acc;
}

// + - * / fold their arguments; whole numbers stay whole, as in AutoLISP, while the result fits
// in an integer, and are worked in reals past that.
ValuePtr arithmetic(const List& args, char op) {
  if (args.empty()) return makeInteger(op == '*' ? 1 : 0);
  if (allIntegers(args)) {
    if (auto whole = integerArithmetic(args, op)) return makeInteger(*whole);
  }
  double acc = needNumber(args[0], "arithmetic");
  if (args.size() == 1 && op == '-') return makeReal(-acc);
  for (std::size_t i = 1; i < args.size(); ++i) {
    double v = needNumber(args[i], "arithmetic");
    if (op == '/' && v == 0) throw LispError{"divide by zero"};
    acc = op == '+' ? acc + v : op == '-' ? acc - v : op == '*' ? acc * v : acc / v;
  }
  return makeReal(acc);
}

// A number as a whole number, truncated toward zero; a real outside the integers' range (or
// not finite) has none, and converting it would be undefined.
long wholeNumber(const ValuePtr& v, const char* where) {
  if (const long* n = std::get_if<long>(&v->data)) return *n;
  double r = needNumber(v, where);
  if (!std::isfinite(r) || r >= 0x1p63 || r < -0x1p63)
    throw LispError{std::string("value out of range in ") + where + ": " + display(v, true)};
  return static_cast<long>(r);
}

// Two values are equal when their readable forms match, which compares lists without a walk of its
// own.
bool equalValues(const ValuePtr& a, const ValuePtr& b) { return display(a, true) == display(b, true); }

// What (command ...) types for a value: strings as they are, numbers as numbers, a list of
// numbers as a point, nil as Enter.
std::string typed(const ValuePtr& v) {
  if (const String* s = std::get_if<String>(&v->data)) return s->text;
  if (isNil(v)) return "";
  if (const List* l = std::get_if<List>(&v->data)) {
    std::string point;
    // The list (1 2 3) becomes 1,2,3, the form in which a point is typed.
    for (std::size_t i = 0; i < l->size(); ++i) point += (i ? "," : "") + display((*l)[i], false);
    return point;
  }
  return display(v, false);
}

void defineOutput(Interpreter& in) {
  // Makes the three printing functions from two flags, captured by value because the inner
  // function outlives this call.
  auto print = [](bool readable, bool newline) {
    return [readable, newline](Interpreter&, const List& args) -> ValuePtr {
      // A bare (princ) writes nothing, as AutoLISP scripts expect when they end with it to finish
      // quietly.
      if (args.empty()) return makeSymbol("");
      if (newline) editor::writeUtf8("\n");
      editor::writeUtf8(display(args[0], readable));
      if (newline) editor::writeUtf8(" ");
      return args[0];
    };
  };
  in.defineBuiltin("PRINC", print(false, false));
  in.defineBuiltin("PRIN1", print(true, false));
  in.defineBuiltin("PRINT", print(true, true));
  in.defineBuiltin("TERPRI", [](Interpreter&, const List&) {
    editor::writeUtf8("\n");
    return nil();
  });
  in.defineBuiltin("PROMPT", [](Interpreter&, const List& args) {
    needCount("prompt", args, 1, 1);
    editor::writeUtf8(needString(args[0], "prompt"));
    return nil();
  });
}

void defineStrings(Interpreter& in) {
  in.defineBuiltin("STRCAT", [](Interpreter&, const List& args) {
    // The length is checked before anything is copied, so a doubling loop fails at once.
    std::size_t bytes = 0;
    for (const auto& a : args) bytes += needString(a, "strcat").size();
    checkStringSize(bytes);
    std::string out;
    out.reserve(bytes);
    for (const auto& a : args) out += needString(a, "strcat");
    return makeString(out);
  });
  in.defineBuiltin("STRLEN", [](Interpreter&, const List& args) {
    long n = 0;
    for (const auto& a : args) n += static_cast<long>(platform::fromUtf8(needString(a, "strlen")).size());
    return makeInteger(n);
  });
  in.defineBuiltin("STRCASE", [](Interpreter&, const List& args) {
    needCount("strcase", args, 1, 2);
    std::string s = needString(args[0], "strcase");
    bool lower = args.size() == 2 && !isNil(args[1]);
    for (char& c : s)
      c = static_cast<char>(lower ? std::tolower(static_cast<unsigned char>(c))
                                  : std::toupper(static_cast<unsigned char>(c)));
    return makeString(s);
  });
  in.defineBuiltin("ITOA", [](Interpreter&, const List& args) {
    needCount("itoa", args, 1, 1);
    return makeString(std::to_string(wholeNumber(args[0], "itoa")));
  });
  in.defineBuiltin("FIX", [](Interpreter&, const List& args) {
    needCount("fix", args, 1, 1);
    return makeInteger(wholeNumber(args[0], "fix"));
  });
  in.defineBuiltin("ATOI", [](Interpreter&, const List& args) {
    needCount("atoi", args, 1, 1);
    // strtol stops at the first character that is not a digit and saturates past the range.
    return makeInteger(std::strtol(needString(args[0], "atoi").c_str(), nullptr, 10));
  });
  in.defineBuiltin("ATOF", [](Interpreter&, const List& args) {
    needCount("atof", args, 1, 1);
    return makeReal(std::strtod(needString(args[0], "atof").c_str(), nullptr));
  });
}

void defineNumbersAndLists(Interpreter& in) {
  for (char op : std::string("+-*/")) {
    in.defineBuiltin(std::string(1, op), [op](Interpreter&, const List& args) { return arithmetic(args, op); });
  }
  in.defineBuiltin("=", [](Interpreter&, const List& args) {
    // Neighbours are compared in turn and the first pair that fails ends the test, so (= 2 2 3) is
    // nil. With fewer than two arguments there is no pair and the answer is true. The same goes
    // for < and > below.
    for (std::size_t i = 1; i < args.size(); ++i)
      if (needNumber(args[i - 1], "=") != needNumber(args[i], "=")) return nil();
    return truth();
  });
  in.defineBuiltin("<", [](Interpreter&, const List& args) {
    for (std::size_t i = 1; i < args.size(); ++i)
      if (!(needNumber(args[i - 1], "<") < needNumber(args[i], "<"))) return nil();
    return truth();
  });
  in.defineBuiltin(">", [](Interpreter&, const List& args) {
    for (std::size_t i = 1; i < args.size(); ++i)
      if (!(needNumber(args[i - 1], ">") > needNumber(args[i], ">"))) return nil();
    return truth();
  });
  // Negating a truth value and testing for nil are the same check, so one function is registered
  // under both names.
  auto negate = [](Interpreter&, const List& args) {
    needCount("not", args, 1, 1);
    return isNil(args[0]) ? truth() : nil();
  };
  in.defineBuiltin("NOT", negate);
  in.defineBuiltin("NULL", negate);
  in.defineBuiltin("EQUAL", [](Interpreter&, const List& args) {
    needCount("equal", args, 2, 3);
    return equalValues(args[0], args[1]) ? truth() : nil();
  });
  in.defineBuiltin("LIST", [](Interpreter&, const List& args) { return makeList(args); });
  in.defineBuiltin("CAR", [](Interpreter&, const List& args) {
    needCount("car", args, 1, 1);
    const List& l = needList(args[0], "car");
    return l.empty() ? nil() : l[0];
  });
  in.defineBuiltin("CDR", [](Interpreter&, const List& args) {
    needCount("cdr", args, 1, 1);
    const List& l = needList(args[0], "cdr");
    return l.empty() ? nil() : makeList(List(l.begin() + 1, l.end()));
  });
  in.defineBuiltin("CONS", [](Interpreter&, const List& args) {
    needCount("cons", args, 2, 2);
    // The second argument must be a list; its items are copied behind the new head and it stays
    // unchanged.
    List l{args[0]};
    const List& rest = needList(args[1], "cons");
    l.insert(l.end(), rest.begin(), rest.end());
    return makeList(std::move(l));
  });
  in.defineBuiltin("LENGTH", [](Interpreter&, const List& args) {
    needCount("length", args, 1, 1);
    return makeInteger(static_cast<long>(needList(args[0], "length").size()));
  });
}

void defineHost(Interpreter& in) {
  in.defineBuiltin("LOAD", [](Interpreter& self, const List& args) {
    needCount("load", args, 1, 2);
    std::string path = needString(args[0], "load");
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 && stat((path + ".lsp").c_str(), &status) == 0) path += ".lsp";
    return self.loadFile(path);
  });
  in.defineBuiltin("FINDFILE", [](Interpreter&, const List& args) {
    needCount("findfile", args, 1, 1);
    const std::string& path = needString(args[0], "findfile");
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? makeString(path) : nil();
  });
  in.defineBuiltin("GETVAR", [](Interpreter&, const List& args) -> ValuePtr {
    needCount("getvar", args, 1, 1);
    resbuf value{};
    if (acedGetVar(platform::fromUtf8(needString(args[0], "getvar")).c_str(), &value) != RTNORM) return nil();
    switch (value.restype) {
      case RTSHORT:
        return makeInteger(value.resval.rint);
      case RTREAL:
        return makeReal(value.resval.rreal);
      case RT3DPOINT:
        return makeList(
            {makeReal(value.resval.rpoint[0]), makeReal(value.resval.rpoint[1]), makeReal(value.resval.rpoint[2])});
      case RTSTR: {
        ValuePtr text = makeString(platform::toUtf8(value.resval.rstring));
        std::free(value.resval.rstring);
        return text;
      }
      default:
        return nil();
    }
  });
  in.defineBuiltin("SETVAR", [](Interpreter&, const List& args) {
    needCount("setvar", args, 2, 2);
    resbuf value{};
    if (const long* n = std::get_if<long>(&args[1]->data)) {
      // Integer variables hold 16 bits: a larger value is refused, not cut down to another.
      if (*n < SHRT_MIN || *n > SHRT_MAX)
        throw LispError{"rejected function: (setvar " + display(args[0], true) + " " + display(args[1], true) +
                        "): value out of range"};
      value.restype = RTSHORT;
      value.resval.rint = static_cast<short>(*n);
    } else {
      value.restype = RTREAL;
      value.resval.rreal = needNumber(args[1], "setvar");
    }
    if (acedSetVar(platform::fromUtf8(needString(args[0], "setvar")).c_str(), &value) != RTNORM)
      throw LispError{"rejected function: (setvar " + display(args[0], true) + " " + display(args[1], true) + ")"};
    return args[1];
  });
  in.defineBuiltin("COMMAND", [](Interpreter&, const List& args) {
    std::deque<std::string> answers;
    for (const auto& a : args) answers.push_back(typed(a));
    auto& input = editor::InputStream::instance();
    input.inject(std::move(answers));
    // Each answer left over when a command ends names the next command, as typed ones would.
    while (auto name = input.takeInjected()) {
      if (name->empty()) continue;
      if (!editor::runCommand(*name)) {
        input.discardPending();
        throw LispError{"unknown command \"" + *name + "\""};
      }
    }
    return nil();
  });
}

}  // namespace

// The four groups define distinct names and do not rely on each other, so their order is free.
void defineBuiltins(Interpreter& interpreter) {
  defineOutput(interpreter);
  defineStrings(interpreter);
  defineNumbersAndLists(interpreter);
  defineHost(interpreter);
}

}  // namespace hostcad::lisp
