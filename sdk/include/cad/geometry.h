// The geometry library and the arrays the CAD API passes around: include this for all of it.
#pragma once

#include "cad/array.h"
#include "cad/ge/matrix3d.h"
#include "cad/ge/point2d.h"
#include "cad/ge/point3d.h"
#include "cad/ge/tol.h"
#include "cad/ge/vector2d.h"
#include "cad/ge/vector3d.h"
