// Hands a LISP expression to the host, which evaluates it when it next reads input.
#pragma once

#include "cad/adesk.h"

// Returns 1 when the expression was queued.
int ads_queueexpr(const ACHAR* expression);
