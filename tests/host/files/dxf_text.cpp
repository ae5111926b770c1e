#include "dxf_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "files/dxf_reader.h"
#include "files/dxf_tokens.h"
#include "files/dxf_writer.h"

std::string DxfRecord::value(int code) const {
  for (const auto& group : groups) {
    if (group.code == code) return group.value;
  }
  return "";
}

hostcad::db::Groups groupsOf(const std::string& text) {
  // The stream works directly on the text's own memory, so the text must outlive it. The cast is
  // only for the signature: mode "rb" does not write.
  std::FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  hostcad::files::DxfTokens tokens(file, text.size());
  hostcad::db::Groups groups;
  hostcad::db::Group group;
  while (tokens.next(group)) groups.push_back(group);
  EXPECT_EQ(tokens.error(), "");
  std::fclose(file);
  return groups;
}

std::vector<DxfRecord> recordsOf(const std::string& text) {
  std::vector<DxfRecord> records;
  for (const auto& group : groupsOf(text)) {
    // A group 0 starts a record and gives its type; other groups join the latest record, and those
    // before the first group 0 are dropped.
    if (group.code == 0) records.push_back({group.value, {}});
    else if (!records.empty()) records.back().groups.push_back(group);
  }
  return records;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::unique_ptr<AcDbDatabase> readDxfText(const std::string& text, std::string* error) {
  std::FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  std::string message;
  auto database = hostcad::files::readDxfDrawing(file, text.size(), message);
  std::fclose(file);
  // A caller that passes error expects to judge a failure itself; without it a failed read fails
  // the test.
  if (error != nullptr) *error = message;
  else EXPECT_TRUE(database) << message;
  return database;
}

std::string dxfTextOf(AcDbDatabase& database) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = ::open_memstream(&buffer, &size);
  EXPECT_EQ(hostcad::files::writeDxfDrawing(database, file), std::nullopt);
  // Closing flushes the stream and settles buffer and size, so neither may be read before this.
  std::fclose(file);
  std::string text(buffer, size);
  // open_memstream allocates the buffer with malloc and leaves it to the caller, so it is freed
  // once copied.
  std::free(buffer);
  return text;
}
