// Reading DXF text in tests: a file's groups, its records, and drawings read from a snippet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cad/database.h"
#include "db/group.h"

struct DxfRecord {
  std::string type;
  hostcad::db::Groups groups;
  // The first value of a code in the record, or "" when it has none.
  std::string value(int code) const;
};

// Every group of the text, and its records (a group 0 and what follows it).
hostcad::db::Groups groupsOf(const std::string& text);
std::vector<DxfRecord> recordsOf(const std::string& text);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

// Reads DXF text into a database; fails the test with the reader's message when it cannot.
std::unique_ptr<AcDbDatabase> readDxfText(const std::string& text, std::string* error = nullptr);
// The database as the DXF text a save writes.
std::string dxfTextOf(AcDbDatabase& database);
