// Registry writes batched into one transaction: counted by SQLite's file change counter, which
// grows by one for every transaction that writes to the hive.
#include "os/registry_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>

#include "registry_fixture.h"

namespace {

std::uint32_t changeCounter(const std::filesystem::path& hive) {
  std::ifstream in(hive, std::ios::binary);
  unsigned char header[28] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  return static_cast<std::uint32_t>(header[24]) << 24 | static_cast<std::uint32_t>(header[25]) << 16 |
         static_cast<std::uint32_t>(header[26]) << 8 | header[27];
}

using RegistryBatchTest = RegistryTest;

TEST_F(RegistryBatchTest, WritesInABatchAreOneTransactionAndEachCallStaysWhole) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  const std::uint32_t before = changeCounter(hiveFile());
  DWORD type = 0;
  std::vector<BYTE> data;
  {
    std::optional<platform::RegistryBatch> outer(std::in_place);
    {
      platform::RegistryBatch inner;
      Key sub;
      ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\Commands", sub));
      ASSERT_ERROR(ERROR_SUCCESS, setDword(sub, u"one", 1));
      ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"two", 2));
    }
    // A call that fails leaves nothing of itself, and the batch goes on.
    Key refused;
    EXPECT_ERROR(ERROR_INVALID_NAME, create(u"Software\\Pellox3\\made\\bad\nname", refused));
    ASSERT_ERROR(ERROR_SUCCESS, query(key, u"two", type, data));
    EXPECT_EQ(data, (std::vector<BYTE>{2, 0, 0, 0}));
    EXPECT_EQ(changeCounter(hiveFile()), before) << "written before the batch ended";
    outer.reset();
  }
  EXPECT_EQ(changeCounter(hiveFile()), before + 1);
  Key made;
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, open(u"Software\\Pellox3\\made", made));
  Key sub;
  ASSERT_ERROR(ERROR_SUCCESS, open(u"Software\\Pellox3\\Commands", sub));
  ASSERT_ERROR(ERROR_SUCCESS, query(sub, u"one", type, data));
  EXPECT_EQ(data, (std::vector<BYTE>{1, 0, 0, 0}));

  // A batch that only reads writes nothing.
  {
    platform::RegistryBatch batch;
    ASSERT_ERROR(ERROR_SUCCESS, query(key, u"two", type, data));
  }
  EXPECT_EQ(changeCounter(hiveFile()), before + 1);
}

}  // namespace
