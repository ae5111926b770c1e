// Selection sets: the objects a user selects, and the names (ads_name) by which sets and
// entities are passed around. A set lives until acedSSFree; an entity name stays usable as long
// as its drawing is open. Every function answers RTNORM, or RTERROR when a name is unknown or an
// argument is wrong; acedSSGet also answers RTCAN for Esc and RTERROR when nothing was selected.
#pragma once

#include "cad/db_object_id.h"
#include "cad/error_status.h"
#include "cad/result_buffer.h"

// Asks the user for objects of the current space and makes a new set of them.
//   mode null or "": selection steps until Enter: picks (a point selects the objects whose
//     extents come within the pick box around it), "W" window and "C" crossing with two
//     corners, "ALL", "L" the last object made, "P" the previous set, "R" remove mode, "A" add
//     mode. A command registered with ACRX_CMD_USEPICKSET gets the pick-first set, when there
//     is one, without a prompt.
//   ":S": one selection step only (a window may still catch several objects).
//   "X": every object of the drawing that passes the filter, without asking.
//   "W" / "C": the window or crossing of pt1 and pt2 (points in the current user coordinate
//     system), without asking.
//   "L", "P": the last object made, the previous set.
// filter (may be null): a chain of group codes and values every object must match: 0 or
// RTDXF0 (5020) the class's DXF name ("LINE", "PELLOXVOICE"; without regard to case; "*" and
// "?" wildcards and a comma between alternatives), 8 the layer name (likewise), 62 the colour
// number.
int acedSSGet(const ACHAR* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int acedSSFree(const ads_name ss);
int acedSSLength(const ads_name ss, Adesk::Int32* length);
// The entity name of member i (from 0).
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entity);
// With both names null, makes a new empty set; with a null set, a new set of the one entity;
// otherwise adds the entity to the set (result names the same set).
int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result);
int acedSSDel(const ads_name entity, const ads_name ss);
// RTNORM when the entity is a member, RTERROR when not.
int acedSSMemb(const ads_name entity, const ads_name ss);
// Makes the set the pick-first set (null clears it).
int acedSSSetFirst(const ads_name pickSet, const ads_name unused);

// Entity names and object ids of the same entity.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name entity);
Acad::ErrorStatus acdbGetAdsName(ads_name& entity, AcDbObjectId id);
// The entity last made in the current space; RTERROR when there is none.
int acdbEntLast(ads_name entity);
