// The set of accepted solutions: digit records in blocks that are never moved, indexed by a hash
// table with linear probing that doubles before it is three quarters full.
#include "solutionstore.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace factorcheck {

using namespace checklib;

namespace {

constexpr std::size_t FirstCapacity = 64;

// The bits of a record's orders byte.
constexpr char KeyOrder = 1;      // added with the key's first number first
constexpr char ReverseOrder = 2;  // added with the key's second number first

// Whether x comes first in the key of a pair of x and y: the shorter number, and of two of the
// same length the one whose digits, units first, compare lower. Of two equal numbers neither does.
bool KeyBefore(const LongNumber& x, const LongNumber& y) {
  if (x.Length != y.Length) return x.Length < y.Length;
  return std::lexicographical_compare(x.Digits.begin(), x.Digits.begin() + x.Length,
                                      y.Digits.begin(), y.Digits.begin() + y.Length);
}

// The key of a pair, the same for both its orders, built on the stack: the length and the digits,
// units first, of the number that comes first by KeyBefore, then the same for the other; one byte
// each, at most 2 * 101 bytes.
class PairKey {
 public:
  PairKey(const LongNumber& first, const LongNumber& second) : Reversed(KeyBefore(second, first)) {
    Put(Reversed ? second : first);
    Put(Reversed ? first : second);
  }
  std::string_view View() const { return {Bytes.data(), Size}; }
  // The orders bit of the pair as given, and of the pair swapped.
  char Order() const { return Reversed ? ReverseOrder : KeyOrder; }
  char SwappedOrder() const { return Reversed ? KeyOrder : ReverseOrder; }

 private:
  void Put(const LongNumber& number) {
    char* out = Bytes.data() + Size;
    const auto length = static_cast<std::size_t>(number.Length);
    out[0] = static_cast<char>(length);
    for (std::size_t i = 0; i < length; ++i) out[1 + i] = static_cast<char>(number.Digits[i]);
    Size += 1 + length;
  }
  bool Reversed;
  std::array<char, 2 * (MaxDigits + 1)> Bytes;
  std::size_t Size = 0;
};

// A hash of the key eight bytes at a time, the last word filled up with zeros: each word is mixed
// in by a multiplication, whose high bits are folded down so that every byte reaches the low bits
// that pick the slot.
std::uint64_t HashOf(std::string_view key) {
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;
  auto mix = [](std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * Multiplier;
    return hash ^ (hash >> 32);
  };
  std::uint64_t hash = key.size();
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, key.data() + i, 8);
    hash = mix(hash, word);
  }
  std::uint64_t last = 0;
  for (std::size_t k = 0; i + k < key.size(); ++k)
    last |= std::uint64_t{static_cast<unsigned char>(key[i + k])} << (8 * k);
  return mix(hash, last);
}

}  // namespace

char* SolutionStore::RecordAt(std::uint64_t offset) const {
  return Records[offset / RecordBlock].get() + offset % RecordBlock;
}

// The key of the record at the offset, after its orders byte.
std::string_view SolutionStore::KeyAt(std::uint64_t offset) const {
  const char* key = RecordAt(offset) + 1;
  auto firstLength = static_cast<std::size_t>(static_cast<unsigned char>(key[0]));
  auto secondLength = static_cast<std::size_t>(static_cast<unsigned char>(key[1 + firstLength]));
  return {key, 2 + firstLength + secondLength};
}

// The slot that holds the key, or the empty slot at which it would be added.
std::size_t SolutionStore::FindSlot(std::string_view key, std::uint64_t hash) const {
  const std::size_t mask = Slots.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
    const Slot& slot = Slots[i];
    if (slot.Record == 0 || (slot.Hash == hash && KeyAt(slot.Record - 1) == key)) return i;
  }
}

bool SolutionStore::Contains(const LongNumber& first, const LongNumber& second) const {
  if (Slots.empty()) return false;
  PairKey key(first, second);
  std::uint64_t record = Slots[FindSlot(key.View(), HashOf(key.View()))].Record;
  return record != 0 && (*RecordAt(record - 1) & key.Order()) != 0;
}

// A record for the key with no orders yet, in a new block if the last has no room for it; returns
// its offset.
std::uint64_t SolutionStore::NewRecord(std::string_view key) {
  if (LastBlockUsed + 1 + key.size() > RecordBlock) {
    std::unique_ptr<char[]> block(new char[RecordBlock]);
    Records.push_back(std::move(block));
    LastBlockUsed = 0;
  }
  const std::uint64_t offset = (Records.size() - 1) * RecordBlock + LastBlockUsed;
  char* record = Records.back().get() + LastBlockUsed;
  record[0] = 0;
  std::memcpy(record + 1, key.data(), key.size());
  LastBlockUsed += 1 + key.size();
  return offset;
}

void SolutionStore::Grow() {
  std::vector<Slot> old(Slots.empty() ? FirstCapacity : 2 * Slots.size());
  old.swap(Slots);
  const std::size_t mask = Slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.Record == 0) continue;
    // The keys are distinct: the first empty slot is the one.
    std::size_t i = static_cast<std::size_t>(slot.Hash) & mask;
    while (Slots[i].Record != 0) i = (i + 1) & mask;
    Slots[i] = slot;
  }
}

PairOrders SolutionStore::Add(const LongNumber& first, const LongNumber& second) {
  // Stored counts both orders of a pair, so it never falls below the slots in use.
  if (4 * (Stored + 1) > 3 * Slots.size()) Grow();
  PairKey key(first, second);
  const std::uint64_t hash = HashOf(key.View());
  Slot& slot = Slots[FindSlot(key.View(), hash)];
  if (slot.Record == 0) slot = {NewRecord(key.View()) + 1, hash};
  char& orders = *RecordAt(slot.Record - 1);
  PairOrders before{(orders & key.Order()) != 0, (orders & key.SwappedOrder()) != 0};
  if (!before.Same) {
    orders = static_cast<char>(orders | key.Order());
    ++Stored;
  }
  return before;
}

}  // namespace factorcheck
