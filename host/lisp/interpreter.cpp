#include "lisp/interpreter.h"

#include <fstream>
#include <sstream>

#include "lisp/reader.h"

namespace hostcad::lisp {

namespace {

constexpr int kMaxDepth = 500;
constexpr int kMaxLoadDepth = 32;

const std::string* symbolName(const ValuePtr& value) {
  const Symbol* s = std::get_if<Symbol>(&value->data);
  return s != nullptr ? &s->name : nullptr;
}

std::string needSymbol(const ValuePtr& value, const char* form) {
  const std::string* name = symbolName(value);
  if (name == nullptr) throw LispError{std::string("bad argument type in ") + form + ": " + display(value, true)};
  return *name;
}

// Counts one level for as long as it lives, also when an exception unwinds. The constructor lowers
// the count itself before throwing, because the destructor does not run for an object whose
// constructor failed. With a limit of 500, level 500 still runs and level 501 throws.
struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d, int limit, const char* what) : depth(d) {
    if (++depth > limit) {
      --depth;
      throw LispError{what};
    }
  }
  ~DepthGuard() { --depth; }
};

}  // namespace

Interpreter::Interpreter() { defineBuiltins(*this); }

Interpreter& Interpreter::instance() {
  static Interpreter interpreter;
  return interpreter;
}

void Interpreter::defineBuiltin(const std::string& name, Builtin call) {
  globals_[name] = std::make_shared<const Value>(Value{BuiltinFunction{name, std::move(call)}});
}

ValuePtr Interpreter::global(const std::string& name) const {
  auto it = globals_.find(name);
  return it == globals_.end() ? nil() : it->second;
}

void Interpreter::setGlobal(const std::string& name, ValuePtr value) { globals_[name] = std::move(value); }

// A name bound nowhere gives nil rather than an error, so a missing function is noticed only when
// eval tries to call it.
ValuePtr Interpreter::lookup(const std::string& name) const {
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
    if (auto it = frame->find(name); it != frame->end()) return it->second;
  }
  return global(name);
}

// Changes the innermost binding, which may be a local of a calling function. Only a name that no
// running frame binds becomes a global.
void Interpreter::assign(const std::string& name, ValuePtr value) {
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
    if (auto it = frame->find(name); it != frame->end()) {
      it->second = std::move(value);
      return;
    }
  }
  globals_[name] = std::move(value);
}

ValuePtr Interpreter::evalBody(const List& forms, std::size_t first) {
  ValuePtr result = nil();
  for (std::size_t i = first; i < forms.size(); ++i) result = eval(forms[i]);
  return result;
}

// Special forms receive their arguments unevaluated. They are matched by name before any lookup,
// so a variable or defun called IF does not replace the form. When handled comes back false, the
// returned nil means nothing.
ValuePtr Interpreter::evalSpecial(const std::string& name, const List& form, bool& handled) {
  handled = true;
  if (name == "QUOTE") {
    if (form.size() != 2) throw LispError{"bad number of arguments to quote"};
    return form[1];
  }
  if (name == "SETQ") {
    ValuePtr result = nil();
    // Each pair is assigned before the next is evaluated, so (setq a 1 b a) sets B to 1. In (setq
    // a 1 b) the form has size 4: A is set first, then the check below throws.
    for (std::size_t i = 1; i + 1 < form.size(); i += 2) {
      result = eval(form[i + 1]);
      assign(needSymbol(form[i], "setq"), result);
    }
    if (form.size() % 2 == 0) throw LispError{"bad number of arguments to setq"};
    return result;
  }
  if (name == "DEFUN") {
    if (form.size() < 3) throw LispError{"bad number of arguments to defun"};
    std::string fname = needSymbol(form[1], "defun");
    const List* params = std::get_if<List>(&form[2]->data);
    if (params == nullptr) throw LispError{"bad argument list in defun " + fname};
    Function function{fname, {}, {}, List(form.begin() + 3, form.end())};
    bool afterSlash = false;
    // Names before the "/" are parameters and those after it are locals: (a b / c) takes two
    // arguments and has C as a local. The slash must stand alone, since a/b is read as one symbol.
    for (const ValuePtr& p : *params) {
      std::string pname = needSymbol(p, "defun");
      if (pname == "/") {
        afterSlash = true;
      } else {
        (afterSlash ? function.locals : function.parameters).push_back(pname);
      }
    }
    // Goes straight to globals_, even when defun runs inside a function that has a local of the
    // same name.
    globals_[fname] = std::make_shared<const Value>(Value{std::move(function)});
    return makeSymbol(fname);
  }
  if (name == "PROGN") return evalBody(form, 1);
  if (name == "IF") {
    if (form.size() < 3 || form.size() > 4) throw LispError{"bad number of arguments to if"};
    if (!isNil(eval(form[1]))) return eval(form[2]);
    return form.size() == 4 ? eval(form[3]) : nil();
  }
  if (name == "COND") {
    for (std::size_t i = 1; i < form.size(); ++i) {
      const List* clause = std::get_if<List>(&form[i]->data);
      if (clause == nullptr || clause->empty()) throw LispError{"bad cond clause"};
      ValuePtr test = eval((*clause)[0]);
      // A clause holding only a test gives the test's own value, which is kept so that the test is
      // not evaluated twice.
      if (!isNil(test)) return clause->size() == 1 ? test : evalBody(*clause, 1);
    }
    return nil();
  }
  if (name == "WHILE") {
    if (form.size() < 2) throw LispError{"bad number of arguments to while"};
    ValuePtr result = nil();
    while (!isNil(eval(form[1]))) result = evalBody(form, 2);
    return result;
  }
  if (name == "REPEAT") {
    if (form.size() < 2) throw LispError{"bad number of arguments to repeat"};
    ValuePtr count = eval(form[1]);
    // The count is evaluated once and must be an integer, so 3.0 is refused. Zero or a negative
    // count runs nothing and gives nil.
    const long* n = std::get_if<long>(&count->data);
    if (n == nullptr) throw LispError{"bad argument type in repeat: " + display(count, true)};
    ValuePtr result = nil();
    for (long i = 0; i < *n; ++i) result = evalBody(form, 2);
    return result;
  }
  // Stops at the first nil and gives T, not the last value; with no arguments it is T. OR mirrors
  // this and gives nil when it has none.
  if (name == "AND") {
    for (std::size_t i = 1; i < form.size(); ++i)
      if (isNil(eval(form[i]))) return nil();
    return truth();
  }
  if (name == "OR") {
    for (std::size_t i = 1; i < form.size(); ++i)
      if (!isNil(eval(form[i]))) return truth();
    return nil();
  }
  if (name == "FOREACH") {
    if (form.size() < 3) throw LispError{"bad number of arguments to foreach"};
    std::string var = needSymbol(form[1], "foreach");
    ValuePtr items = eval(form[2]);
    const List* list = std::get_if<List>(&items->data);
    if (list == nullptr) throw LispError{"bad argument type in foreach: " + display(items, true)};
    ValuePtr result = nil();
    frames_.emplace_back();
    for (const ValuePtr& item : *list) {
      // The frame is fetched anew for each item, because calls made by the body push onto frames_
      // and may move its maps in memory.
      frames_.back()[var] = item;
      result = evalBody(form, 3);
    }
    frames_.pop_back();
    return result;
  }
  handled = false;
  return nil();
}

ValuePtr Interpreter::eval(const ValuePtr& form) {
  DepthGuard guard(depth_, kMaxDepth, "evaluation nested too deeply");
  if (const std::string* name = symbolName(form)) return lookup(*name);
  const List* list = std::get_if<List>(&form->data);
  // Numbers, strings, T and the empty list stand for themselves.
  if (list == nullptr || list->empty()) return form;
  const ValuePtr& head = (*list)[0];
  if (const std::string* name = symbolName(head)) {
    bool handled = false;
    ValuePtr special = evalSpecial(*name, *list, handled);
    if (handled) return special;
  }
  // Holding the function by value keeps its body alive if the call redefines the same name. The
  // head is evaluated before the arguments, but a missing function is reported only after them, so
  // their side effects have already happened.
  ValuePtr function = eval(head);
  List args;
  for (std::size_t i = 1; i < list->size(); ++i) args.push_back(eval((*list)[i]));
  if (isNil(function)) throw LispError{"no function definition: " + display(head, true)};
  return apply(function, args);
}

ValuePtr Interpreter::apply(const ValuePtr& function, const List& args) {
  if (const BuiltinFunction* builtin = std::get_if<BuiltinFunction>(&function->data)) return builtin->call(*this, args);
  const Function* user = std::get_if<Function>(&function->data);
  if (user == nullptr) throw LispError{"bad function: " + display(function, true)};
  if (args.size() != user->parameters.size())
    throw LispError{"too " + std::string(args.size() < user->parameters.size() ? "few" : "many") + " arguments"};
  std::map<std::string, ValuePtr> frame;
  for (std::size_t i = 0; i < args.size(); ++i) frame[user->parameters[i]] = args[i];
  for (const std::string& local : user->locals) frame[local] = nil();
  frames_.push_back(std::move(frame));
  struct FramePop {
    std::vector<std::map<std::string, ValuePtr>>& frames;
    ~FramePop() { frames.pop_back(); }
  } pop{frames_};
  return evalBody(user->body, 0);
}

// Forms before a faulty one have already taken effect: "(setq a 1) (" sets A and then throws. The
// text must outlive the call, as the reader only views it.
ValuePtr Interpreter::evalText(std::string_view text) {
  Reader reader(text);
  ValuePtr result = nil();
  while (auto form = reader.next()) result = eval(*form);
  return result;
}

ValuePtr Interpreter::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LispError{"LOAD failed: \"" + path + "\""};
  std::ostringstream text;
  text << in.rdbuf();
  // Files that load one another are stopped here with a LispError before they exhaust the stack.
  DepthGuard guard(loadDepth_, kMaxLoadDepth, "LOAD nested too deeply");
  return evalText(text.str());
}

}  // namespace hostcad::lisp
