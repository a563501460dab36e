// Feeds arbitrary bytes to the stat-file reader the way a controller loads its file: JSON, then the record's
// fields, then each modifier built and ticked. Any input must end in modifiers that run or in a refusal (an
// exception that reaches the caller), never in a crash.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/content/data.h"
#include "framework/core/stat_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  struct NoObjects : engine::ReadContext {
    engine::Object* ResolveObject(const engine::Data& path, std::string_view field) override {
      path.Fail(field, "stat files hold no object references");
    }
  } context;
  try {
    engine::Data read = engine::Data::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    ostrel::ObjectStatSaveData record;
    engine::TypeRegistry::Of<ostrel::ObjectStatSaveData>().ReadFields(&record, read, context);
    ostrel::StatController stats;
    stats.ImportSaveData(record.Modifiers);
    for (int i = 0; i < 4; ++i) stats.Tick(0.5f);
    (void)stats.ExportSaveData();
  } catch (const std::exception&) {
  }
  return 0;
}
