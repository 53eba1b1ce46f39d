// The set of accepted solutions: digit records in one growing buffer, indexed by a hash table
// with linear probing that doubles before it is half full.
#include "solutionstore.h"

#include <array>
#include <functional>
#include <new>

namespace factorcheck {

using namespace checklib;

namespace {

constexpr std::size_t FirstCapacity = 64;

// A pair's record, built on the stack: at most two lengths and 2 * 100 digits.
class PairKey {
 public:
  PairKey(const LongNumber& first, const LongNumber& second) {
    Put(first);
    Put(second);
  }
  std::string_view View() const { return {Bytes.data(), Size}; }

 private:
  void Put(const LongNumber& number) {
    Bytes[Size++] = static_cast<char>(number.Length);
    for (int i = 0; i < number.Length; ++i)
      Bytes[Size++] = static_cast<char>(number.Digits[static_cast<std::size_t>(i)]);
  }
  std::array<char, 2 * (MaxDigits + 1)> Bytes{};
  std::size_t Size = 0;
};

std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

std::string_view SolutionStore::RecordAt(std::uint64_t offset) const {
  const char* record = Records.data() + offset;
  auto firstLength = static_cast<std::size_t>(static_cast<unsigned char>(record[0]));
  auto secondLength = static_cast<std::size_t>(static_cast<unsigned char>(record[1 + firstLength]));
  return {record, 2 + firstLength + secondLength};
}

// The slot that holds the key, or the empty slot at which it would be added.
std::size_t SolutionStore::FindSlot(std::string_view key, std::size_t hash) const {
  const std::size_t mask = Slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    if (Slots[i] == 0 || RecordAt(Slots[i] - 1) == key) return i;
  }
}

bool SolutionStore::Contains(const LongNumber& first, const LongNumber& second) const {
  if (Slots.empty()) return false;
  PairKey key(first, second);
  return Slots[FindSlot(key.View(), HashOf(key.View()))] != 0;
}

void SolutionStore::Grow() {
  std::vector<std::uint64_t> old(Slots.empty() ? FirstCapacity : 2 * Slots.size(), 0);
  old.swap(Slots);
  for (std::uint64_t slot : old) {
    if (slot == 0) continue;
    std::string_view record = RecordAt(slot - 1);
    Slots[FindSlot(record, HashOf(record))] = slot;
  }
}

void SolutionStore::Add(const LongNumber& first, const LongNumber& second) {
  try {
    if (2 * (Stored + 1) > Slots.size()) Grow();
    PairKey key(first, second);
    std::size_t slot = FindSlot(key.View(), HashOf(key.View()));
    if (Slots[slot] != 0) return;
    Slots[slot] = Records.size() + 1;
    Records.insert(Records.end(), key.View().begin(), key.View().end());
    ++Stored;
  } catch (const std::bad_alloc&) {
    Finish(ResultFail, Cp866<"Недостаточно памяти для хранения решений">);
  }
}

}  // namespace factorcheck
