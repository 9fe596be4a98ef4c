#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace murvhost {

// Names for a writer's temporary files, tried in turn until one can be created:
// ".murv-" and six random letters or digits, short enough for any folder,
// hidden, and recognisable as ours if one is ever left behind.
class TemporaryNames {
public:
  // How many names a writer tries before it gives up.
  static constexpr int kAttempts = 100;

  // Seeded from the system's randomness and the process, so that two writers
  // (in one process or two) go through different names.
  explicit TemporaryNames(uint64_t processId) {
    std::random_device seed;
    mRandom.seed((static_cast<uint64_t>(seed()) << 32) ^ seed() ^ processId);
  }

  std::string Next() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = ".murv-";
    for (int i = 0; i < 6; ++i)
      name += kLetters[mRandom() % (sizeof kLetters - 1)];
    return name;
  }

private:
  std::mt19937_64 mRandom;
};

} // namespace murvhost
