// The graphics interface through which entities draw themselves: include this for all of it.
#pragma once

#include "cad/gi/gi_types.h"
#include "cad/gi/sub_entity_traits.h"
#include "cad/gi/text_style.h"
#include "cad/gi/world_draw.h"
#include "cad/gi/world_geometry.h"
