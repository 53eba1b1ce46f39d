// The accepted solutions as a set of ordered pairs of factors. A pair is kept once, as a short
// record of its digits, and found again through an open-addressing hash table, so that looking
// for a repeat costs the same on the ten-thousandth line as on the first.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "longnumber.h"

namespace factorcheck {

class SolutionStore {
 public:
  // Whether the pair, in this order, has been added.
  bool Contains(const LongNumber& first, const LongNumber& second) const;
  // Adds the pair, in this order; a pair already there is not kept twice. Running out of memory
  // ends the check as a failure.
  void Add(const LongNumber& first, const LongNumber& second);
  // How many distinct pairs have been added.
  std::uint64_t Count() const { return Stored; }

 private:
  std::size_t FindSlot(std::string_view key, std::size_t hash) const;
  std::string_view RecordAt(std::uint64_t offset) const;
  void Grow();

  // One record per pair: the first factor's length, its digits units first, then the same for
  // the second factor; one byte each.
  std::vector<char> Records;
  // A power of two of slots, at most half of them used: a record's offset + 1, or 0 for none.
  std::vector<std::uint64_t> Slots;
  std::uint64_t Stored = 0;
};

}  // namespace factorcheck
