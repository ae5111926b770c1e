// The editor's input functions and system variables. Every function answers with a result
// code: RTNORM for a normal answer, RTKWORD when a keyword (or, with control bit 128, any text)
// was typed, RTNONE for Enter on an empty answer, RTCAN for Esc or the end of input, and
// RTERROR or RTREJ when the call itself was wrong.
#pragma once

#include <cstddef>

#include "cad/result_buffer.h"

// Control bits of acedInitGet; they apply to the next input call only.
#define RSG_NONULL 0x0001
#define RSG_NOZERO 0x0002
#define RSG_NONEG 0x0004
#define RSG_NOLIM 0x0008
#define RSG_GETZ 0x0010
#define RSG_DASH 0x0020
#define RSG_2D 0x0040
#define RSG_OTHER 0x0080

int acedInitGet(int controlBits, const ACHAR* keywords);
// The keyword (or text) of the last RTKWORD answer.
int acedGetInput(ACHAR* result, std::size_t size);
int acedGetInput(ACHAR* result);

// Points are in the current user coordinate system; basePoint may be null.
int acedGetPoint(const ads_point basePoint, const ACHAR* prompt, ads_point result);
int acedGetDist(const ads_point basePoint, const ACHAR* prompt, ads_real* result);
int acedGetInt(const ACHAR* prompt, int* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
// cronly non-zero: the answer may hold spaces and only a line end ends it.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t size);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetKword(const ACHAR* prompt, ACHAR* result, std::size_t size);
int acedGetKword(const ACHAR* prompt, ACHAR* result);

// System variables. acedGetVar fills the caller's buffer (a string it sets must be released
// with acutRelRb's rules: it is a malloc block); acedSetVar refuses unknown and read-only
// variables, values of the wrong type and values out of range with RTERROR.
int acedGetVar(const ACHAR* name, resbuf* result);
int acedSetVar(const ACHAR* name, const resbuf* value);
