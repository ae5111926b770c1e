/*
 * Hands LISP text from the command line and from ads_queueexpr to the shared interpreter. Queued
 * text waits in one process-wide queue until runQueuedExpressions drains it, while typed text is
 * first read on until its parentheses close. LispError is caught here and reported, so a failed
 * expression does not unwind into the caller.
 */
#include "lisp/command_line_glue.h"

#include <deque>

#include "cad/lisp_queue.h"
#include "editor/command_line.h"
#include "editor/command_loop.h"
#include "editor/input_stream.h"
#include "lisp/interpreter.h"
#include "lisp/reader.h"
#include "text/utf.h"

namespace hostcad::lisp {

namespace {

std::deque<std::string>& queue() {
  static std::deque<std::string> expressions;
  return expressions;
}

// Evaluates; an error is reported and ends only this evaluation.
std::optional<ValuePtr> evaluateReporting(const std::string& text) {
  try {
    return Interpreter::instance().evalText(text);
  } catch (const LispError& error) {
    editor::reportError("LISP error: " + error.message);
  }
  return std::nullopt;
}

// The reader stores symbols in upper case, so "foo" is looked up as "C:FOO". False means that no
// user function has that name; a call that fails still gives true, because the name was found.
bool runCFunction(const std::string& name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  ValuePtr function = Interpreter::instance().global("C:" + upper);
  if (!std::holds_alternative<Function>(function->data)) return false;
  try {
    Interpreter::instance().apply(function, {});
  } catch (const LispError& error) {
    editor::reportError("LISP error: " + error.message);
  }
  return true;
}

void typedExpression(const std::string& start) {
  std::string text = start;
  auto& input = editor::InputStream::instance();
  while (!isComplete(text)) {
    auto more = input.rawLine("");
    if (!more) break;
    text += "\n" + *more;
  }
  if (auto value = evaluateReporting(text)) editor::writeUtf8(display(*value, true) + "\n");
}

}  // namespace

void runQueuedExpressions() {
  while (!queue().empty()) {
    // Taken off the queue before it runs, so an expression that queues another adds it behind the
    // rest and this loop still reaches it.
    std::string text = std::move(queue().front());
    queue().pop_front();
    evaluateReporting(text);
  }
}

void joinCommandLine() {
  editor::setCommandLineHooks({runQueuedExpressions, runCFunction, typedExpression});
}

}  // namespace hostcad::lisp

int ads_queueexpr(const ACHAR* expression) {
  if (expression == nullptr) return 0;
  hostcad::lisp::queue().push_back(platform::toUtf8(expression));
  return 1;
}
