// The accepted solutions as a set of pairs of factors. A pair is kept once whichever order it came
// in, as a short record of its digits with the orders it was added in, and found again through an
// open-addressing hash table, so that looking for a repeat costs the same on the ten-thousandth
// line as on the first, and one look-up answers for both orders.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "longnumber.h"

namespace factorcheck {

// The orders in which a pair had been added, seen from the pair asked about.
struct PairOrders {
  bool Same = false;     // first, second
  bool Swapped = false;  // second, first
};

class SolutionStore {
 public:
  // Whether the pair, in this order, has been added.
  bool Contains(const LongNumber& first, const LongNumber& second) const;
  // Adds the pair in this order and returns the orders in which it had been added before; a pair
  // of two equal factors has only the same order. Running out of memory ends the check as a
  // failure, as every allocation of the program does.
  PairOrders Add(const LongNumber& first, const LongNumber& second);
  // How many distinct ordered pairs have been added.
  std::uint64_t Count() const { return Stored; }

 private:
  // A record's offset + 1, or 0 for an empty slot, and the hash of its key.
  struct Slot {
    std::uint64_t Record = 0;
    std::uint64_t Hash = 0;
  };

  // Records are kept in blocks of this many bytes, none straddling two, so that the store grows
  // without moving what it holds.
  static constexpr std::size_t RecordBlock = 1 << 16;

  std::size_t FindSlot(std::string_view key, std::uint64_t hash) const;
  char* RecordAt(std::uint64_t offset) const;
  std::string_view KeyAt(std::uint64_t offset) const;
  std::uint64_t NewRecord(std::string_view key);
  void Grow();

  // One record per unordered pair: a byte of the orders it was added in, then its key (see
  // PairKey in the source). A record's offset counts the bytes of all the blocks before its own.
  std::vector<std::unique_ptr<char[]>> Records;
  std::size_t LastBlockUsed = RecordBlock;
  // A power of two of slots, at most three quarters of them used.
  std::vector<Slot> Slots;
  std::uint64_t Stored = 0;
};

}  // namespace factorcheck
