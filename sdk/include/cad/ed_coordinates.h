// Coordinate systems of the editor: the world (WCS), the current user coordinate system (UCS),
// the display coordinate system of the current view (DCS) and the object coordinate systems of
// entities (ECS, one per normal by the arbitrary axis algorithm).
#pragma once

#include "cad/error_status.h"
#include "cad/geometry.h"
#include "cad/result_buffer.h"

// Converts pt between the systems named by from and to: an RTSHORT of 0 (world), 1 (current
// UCS) or 2 (display of the current view); an RTENAME, the ECS of that entity; an RT3DPOINT,
// the ECS of that normal. With disp non-zero pt is a displacement (no origin is applied).
// RTERROR for an unknown system or a zero normal.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);

// ECS of the normal to world and back; q may be p. With vec the point is a displacement. False
// when the normal is zero.
bool acdbEcs2Wcs(ads_point p, ads_point q, ads_point normal, bool vec);
bool acdbWcs2Ecs(ads_point p, ads_point q, ads_point normal, bool vec);
// Current UCS to world and back.
bool acdbUcs2Wcs(ads_point p, ads_point q, bool vec);
bool acdbWcs2Ucs(ads_point p, ads_point q, bool vec);

// The current UCS as the matrix from UCS to world coordinates.
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& matrix);
// Makes the coordinate system of the matrix (its origin and axes) the current UCS.
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& matrix);

// Writes the views on the screen into the viewport table of the working database (its record
// "*Active" gets the current view).
Acad::ErrorStatus acedVports2VportTableRecords();
