#include "lisp/command_line_glue.h"

#include <deque>
#include <new>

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

// Runs an evaluation; an error is reported and ends only this evaluation. Memory running out
// part way is such an error too: what the expression built is freed as the stack unwinds.
template <typename Evaluation>
std::optional<ValuePtr> reportingErrors(Evaluation evaluation) {
  try {
    return evaluation();
  } catch (const LispError& error) {
    editor::reportError("LISP error: " + error.message);
  } catch (const std::bad_alloc&) {
    editor::reportError("LISP error: out of memory");
  }
  return std::nullopt;
}

std::optional<ValuePtr> evaluateReporting(const std::string& text) {
  return reportingErrors([&] { return Interpreter::instance().evalText(text); });
}

bool runCFunction(const std::string& name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  ValuePtr function = Interpreter::instance().global("C:" + upper);
  if (!std::holds_alternative<Function>(function->data)) return false;
  reportingErrors([&] { return Interpreter::instance().apply(function, {}); });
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
  // Showing the value can fail as evaluating it can.
  reportingErrors([&] {
    ValuePtr value = Interpreter::instance().evalText(text);
    editor::writeUtf8(display(value, true) + "\n");
    return value;
  });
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

void joinCommandLine() { editor::setCommandLineHooks({runQueuedExpressions, runCFunction, typedExpression}); }

}  // namespace hostcad::lisp

int ads_queueexpr(const ACHAR* expression) {
  if (expression == nullptr) return 0;
  hostcad::lisp::queue().push_back(platform::toUtf8(expression));
  return 1;
}
