#include "engine/object/object.h"

#include <atomic>

#include "engine/object/type_info.h"

namespace engine {

namespace {
// Ids are never reused, not even across engine restarts in one process.
std::atomic<uint64_t> nextObjectId{1};
}  // namespace

Object::Object() : handle(std::make_shared<ObjectHandle>()) {
  handle->object = this;
  handle->id = nextObjectId.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
  handle->object = nullptr;
}

const TypeInfo& Object::Type() const {
  return TypeRegistry::Of(*this);
}

}  // namespace engine
