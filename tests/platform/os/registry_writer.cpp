// A separate process that writes to the registry, for the tests of concurrent writers and of
// a writer killed in the middle of a write.
//   registry_writer many KEY PREFIX COUNT   writes COUNT values PREFIX0.. under KEY
//   registry_writer churn KEY NAME SIZE     rewrites NAME with SIZE bytes of one number, over
//                                           and over, printing each number once it is stored
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "os/error_names.h"
#include "os/registry.h"
#include "text/utf.h"

namespace {

HKEY createKey(const std::u16string& path) {
  HKEY key = nullptr;
  const LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) {
    std::fprintf(stderr, "registry_writer: create key: %s\n", platform::errorName(status).c_str());
    std::exit(2);
  }
  return key;
}

void setValue(HKEY key, const std::u16string& name, DWORD type, const std::vector<BYTE>& data) {
  const LONG status = RegSetValueExW(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
  if (status != ERROR_SUCCESS) {
    std::fprintf(stderr, "registry_writer: set value: %s\n", platform::errorName(status).c_str());
    std::exit(3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: registry_writer many|churn KEY NAME NUMBER\n");
    return 1;
  }
  const std::string mode = argv[1];
  const std::u16string keyPath = platform::fromUtf8(argv[2]);
  const std::u16string name = platform::fromUtf8(argv[3]);
  const long number = std::strtol(argv[4], nullptr, 10);
  HKEY key = createKey(keyPath);
  if (mode == "many") {
    for (long i = 0; i < number; ++i) {
      const DWORD data = static_cast<DWORD>(i);
      const auto* bytes = reinterpret_cast<const BYTE*>(&data);
      setValue(key, name + platform::fromUtf8(std::to_string(i)), REG_DWORD,
               std::vector<BYTE>(bytes, bytes + sizeof data));
    }
  } else {
    for (unsigned round = 1;; ++round) {
      setValue(key, name, REG_BINARY, std::vector<BYTE>(static_cast<std::size_t>(number), static_cast<BYTE>(round)));
      std::printf("%u\n", round);
      std::fflush(stdout);
    }
  }
  RegCloseKey(key);
  return 0;
}
