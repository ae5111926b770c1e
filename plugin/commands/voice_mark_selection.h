// Selecting voice marks: the selection filter that lets only voice marks through.
#pragma once

#include "cad/db_object_id.h"
#include "cad/result_buffer.h"

// The filter: one entry, the entity type name "PELLOXVOICE". Release it with acutRelRb.
resbuf* buildVoiceMarkFilter();
// One selection step; id stays as the caller set it when nothing is selected, and is null
// when the first member's id cannot be had.
void selectOneVoiceMark(AcDbObjectId& id);
