// Joins the LISP evaluator to the command line: queued expressions run before the next
// prompt, typed expressions are evaluated, and c: functions answer to their names.
#pragma once

#include <string>

namespace hostcad::lisp {

void joinCommandLine();
// Evaluates the queued expressions now, in the order they were queued.
void runQueuedExpressions();

}  // namespace hostcad::lisp
