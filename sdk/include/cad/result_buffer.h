// Result buffers: the linked records of a type code and a value through which system
// variables, selection filters and input results travel.
#pragma once

#include <cstdint>

#include "cad/adesk.h"

using ads_real = double;
using ads_point = ads_real[3];
using ads_name = std::intptr_t[2];
using ads_matrix = ads_real[4][4];

// Result codes of the input and query functions.
#define RTNORM 5100
#define RTNONE 5000
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

// Type codes of result buffers.
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;
  std::intptr_t rlname[2];
  std::int32_t rlong;
  std::int64_t mnInt64;
  struct {
    std::int32_t clen;
    char* buf;
  } rbinary;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// A new buffer of the type, value zero (strings null); release with acutRelRb.
resbuf* acutNewRb(int type);
// Releases the whole chain, strings included.
int acutRelRb(resbuf* chain);
// Builds a chain from pairs of type code and value, ending with 0. Codes 1-9, 100-109, 300-309,
// 410-419, 1000-1009 and RTSTR take strings; 10-19, 110-112, 210, 1010-1019, RTPOINT and RT3DPOINT
// points; 38-59, 140-149, 1040-1042, RTREAL and RTANG reals; 60-79, 170-179, 270-289, 370-389,
// 400-409, 1060-1070 and RTSHORT shorts; 90-99, 1071 and RTLONG longs; RTENAME names; RTT, RTNIL,
// RTLB, RTLE, RTDOTE and RTVOID nothing. Null when a code is unknown.
resbuf* acutBuildList(int type, ...);
