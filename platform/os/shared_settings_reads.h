// Lets a stretch of work that reads settings over and over (a regeneration reads one for every
// entity it draws) share one read transaction on the hive instead of taking and dropping the
// hive's lock on every call. Every read still goes to the hive and sees this process's own
// writes at once; a change another process makes shows from the next renewal, at most a quarter
// second later, and that process's write waits for the renewal rather than failing.
#pragma once

namespace platform {

class SharedSettingsReads {
 public:
  SharedSettingsReads();
  ~SharedSettingsReads();
  SharedSettingsReads(const SharedSettingsReads&) = delete;
  SharedSettingsReads& operator=(const SharedSettingsReads&) = delete;

  // Lets writers elsewhere in once the shared transaction is a quarter second old; long work
  // calls it between its pieces, since nothing else renews the transaction while no read comes.
  void letWritersIn();
};

}  // namespace platform
