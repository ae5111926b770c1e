// Evaluates LISP: the special forms, user functions defined with defun, and the built-in
// functions the host offers. An error ends the evaluation of the expression it is in and is
// reported as "; error: ..." on the command line.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "lisp/value.h"

namespace hostcad::lisp {

class Interpreter {
 public:
  Interpreter();

  static Interpreter& instance();

  ValuePtr eval(const ValuePtr& form);
  ValuePtr apply(const ValuePtr& function, const List& args);
  // Evaluates every expression of the text; the last value, or nil. Throws LispError.
  ValuePtr evalText(std::string_view text);
  // Evaluates a whole file, as (load) does; throws LispError naming the file when it cannot be read.
  ValuePtr loadFile(const std::string& path);

  void defineBuiltin(const std::string& name, Builtin call);
  ValuePtr global(const std::string& name) const;
  void setGlobal(const std::string& name, ValuePtr value);

 private:
  ValuePtr lookup(const std::string& name) const;
  void assign(const std::string& name, ValuePtr value);
  ValuePtr evalSpecial(const std::string& name, const List& form, bool& handled);
  ValuePtr evalBody(const List& forms, std::size_t first);

  std::map<std::string, ValuePtr> globals_;
  // Bindings of the functions being run, innermost last (dynamic scope, as AutoLISP has).
  std::vector<std::map<std::string, ValuePtr>> frames_;
  int depth_ = 0;
  int loadDepth_ = 0;
};

// Registers the built-in functions (printing, strings, numbers, lists, files, variables, command).
void defineBuiltins(Interpreter& interpreter);

}  // namespace hostcad::lisp
