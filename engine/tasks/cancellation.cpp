/*
 * Answers whether work should stop by reading shared flags and an object handle on demand, so a
 * token needs no callback when its object dies.
 */
#include "engine/tasks/task.h"

namespace engine {

bool CancellationToken::IsCancellationRequested() const {
  if (flag && *flag) return true;
  if (linked && *linked) return true;
  if (object && (!object->object || !object->object->IsAlive())) return true;
  return false;
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationToken CancellationToken::ForObject(const Object& owner) {
  CancellationToken t;
  t.object = owner.Handle();
  return t;
}

}  // namespace engine
