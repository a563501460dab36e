// Feeds arbitrary bytes to the save reader the way a data block loads its file: CBOR, then the record's fields.
// Any input must end in a loaded record or a refusal (an exception the loader turns into a fresh record).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/content/data.h"
#include "engine/content/field_codec.h"
#include "engine/object/type_info.h"
#include "framework/core/c_value.h"

namespace {

struct Entry {
  static void Describe(engine::Fields<Entry>& f) {
    f.Add("uuid", &Entry::uuid).Add("level", &Entry::level).Add("locked", &Entry::locked);
  }
  std::string uuid;
  int level = 0;
  bool locked = false;
};

struct Record {
  static void Describe(engine::Fields<Record>& f) {
    f.Add("_amounts", &Record::_amounts)
        .Add("_entries", &Record::_entries)
        .Add("_byId", &Record::_byId)
        .Add("_current", &Record::_current)
        .Add("_time", &Record::_time)
        .Add("_flags", &Record::_flags);
  }
  std::map<int, ostrel::CValue<double>> _amounts;
  std::vector<Entry> _entries;
  std::map<std::string, Entry> _byId;
  ostrel::CValue<std::string> _current;
  int64_t _time = 0;
  std::vector<bool> _flags;
};

}  // namespace

VANTER_RECORD(Entry, "Fuzz.Entry");
VANTER_RECORD(Record, "Fuzz.Record");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  struct NoObjects : engine::ReadContext {
    engine::Object* ResolveObject(const engine::Data& path, std::string_view field) override {
      path.Fail(field, "saved records hold no object references");
    }
  } context;
  try {
    engine::Data read = engine::Data::FromCbor(std::vector<uint8_t>(data, data + size));
    Record record;
    engine::TypeRegistry::Of<Record>().ReadFields(&record, read, context);
    // What was read must write back out.
    (void)read.ToCbor();
  } catch (const std::exception&) {
  }
  return 0;
}
