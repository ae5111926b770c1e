// What every new drawing holds: the symbol tables with their standard records, model space
// and paper space with their layouts, the named objects dictionary and the current values.
#pragma once

class AcDbDatabase;

namespace hostcad::db {

void buildDefaultDrawing(AcDbDatabase& database);
// The standard objects a drawing read from a file lacks, made as in a new drawing; what
// the file had stays as it was.
void completeDrawing(AcDbDatabase& database);
// The part of that a reader needs before entities: the tables, their standard records and the
// two spaces.
void completeTables(AcDbDatabase& database);
// Every block definition's start and end markers, which files need; made where missing.
void completeBlockMarkers(AcDbDatabase& database);
// Every block's list of entities holds only entities, none twice and none another block holds.
void completeBlockContents(AcDbDatabase& database);

}  // namespace hostcad::db
