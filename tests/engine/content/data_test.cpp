// The save format: values written as CBOR read back as they were, in the bytes the format has always used.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/data.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Sets the entries in one go, in the given order and with repeated keys, which the "map" case
// below needs.
Data MapOf(std::vector<Data::Entry> entries) {
  Data d = Data::Map();
  d.Entries() = std::move(entries);
  return d;
}

/// The same values, maps compared by key whatever their order.
void ExpectSame(const Data& a, const Data& b, const std::string& where = "record") {
  // A failed ASSERT leaves only this call; the caller goes on with the next entry or item.
  ASSERT_EQ(a.GetKind(), b.GetKind()) << where;
  // With equal sizes, finding each key of a in b is enough to show that b has no extra ones, as
  // long as keys do not repeat.
  ASSERT_EQ(a.Size(), b.Size()) << where;
  if (a.IsMap()) {
    for (const auto& [key, value] : a.Entries()) {
      const Data* other = b.Find(key);
      ASSERT_NE(other, nullptr) << where << "." << key;
      ExpectSame(value, *other, where + "." + key);
    }
  } else if (a.IsList()) {
    for (size_t i = 0; i < a.Size(); ++i) ExpectSame(a.Items()[i], b.Items()[i], where + "[" + std::to_string(i) + "]");
  } else if (a.IsNumber() || a.IsString() || a.GetKind() == Data::Kind::Bool) {
    // Compared by their JSON text. A null needs no more than the matching kind above.
    EXPECT_EQ(a.ToJson(), b.ToJson()) << where;
  }
}

TEST(DataCbor, ValuesAreWrittenInTheirShortestForm) {
  struct Case {
    const char* name;
    Data value;
    Bytes bytes;
  };
  // Values up to 23 sit in the first byte, so 24 is the first to need another. A negative n is
  // stored as -1 - n: -24 becomes 23 and fits, -25 becomes 24 and does not. 0.5 takes four bytes
  // because a float holds it exactly, while 0.1 needs all eight; the two-byte float appears here
  // only for NaN and infinity.
  const Case cases[] = {
      {"null", Data(), {0xF6}},
      {"true", Data(true), {0xF5}},
      {"small int", Data(23), {0x17}},
      {"one-byte int", Data(24), {0x18, 0x18}},
      {"two-byte int", Data(256), {0x19, 0x01, 0x00}},
      {"four-byte int", Data(int64_t{65536}), {0x1A, 0x00, 0x01, 0x00, 0x00}},
      {"eight-byte int", Data(int64_t{1} << 32), {0x1B, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"small negative", Data(-24), {0x37}},
      {"one-byte negative", Data(-25), {0x38, 0x18}},
      {"most negative",
       Data(std::numeric_limits<int64_t>::min()),
       {0x3B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"float that fits", Data(0.5), {0xFA, 0x3F, 0x00, 0x00, 0x00}},
      {"double that does not", Data(0.1), {0xFB, 0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
      {"beyond float range", Data(1e300), {0xFB, 0x7E, 0x37, 0xE4, 0x3C, 0x88, 0x00, 0x75, 0x9C}},
      {"NaN", Data(std::nan("")), {0xF9, 0x7E, 0x00}},
      {"minus infinity", Data(-std::numeric_limits<double>::infinity()), {0xF9, 0xFC, 0x00}},
      {"text", Data("ab"), {0x62, 'a', 'b'}},
      {"empty list", Data::List(), {0x80}},
      // Keys in bytewise order; of two equal keys the later one stands.
      {"map", MapOf({{"b", Data(1)}, {"a", Data(2)}, {"b", Data(3)}}), {0xA2, 0x61, 'a', 0x02, 0x61, 'b', 0x03}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToCbor(), c.bytes) << c.name;
}

TEST(DataCbor, NestedRecordsAndLongTextsReadBackAsWritten) {
  Data pets = Data::Map();
  // Sixty pets are too many for a count inside the first byte, and the 36-character texts are too
  // long for it as well. The levels run from -30 to 29, across the one-byte limits on both sides
  // of zero.
  for (int i = 0; i < 60; ++i) {
    Data pet = MapOf({{"_UUID", Data(std::string(36, static_cast<char>('a' + i % 26)))},
                      {"_ID", Data("pet_w1_" + std::to_string(i))},
                      {"_lvCraft", Data(i - 30)},
                      {"_isLocked", Data(i % 2 == 0)},
                      {"_scale", Data(1.0f / static_cast<float>(i + 1))}});
    pets.Set("pet" + std::to_string(i), std::move(pet));
  }
  // 70000 characters exceed 65535, the most a two-byte length can state. The null entry must come
  // back as a key that is present.
  Data record = MapOf({{"_pets", std::move(pets)}, {"_notes", Data(std::string(70000, 'x'))}, {"_none", Data()}});
  Data list = Data::List();
  for (int i = 0; i < 300; ++i) list.Push(Data(i * 1000));  // a list longer than one byte can count
  record.Set("_counts", std::move(list));

  const Data read = Data::FromCbor(record.ToCbor());
  // Maps are written in key order, not in the order they were filled, so the comparison goes by
  // key.
  ExpectSame(read, record);
  EXPECT_EQ(read.ToCbor(), record.ToCbor());  // the order it was read in writes the same bytes
}

}  // namespace
}  // namespace engine
