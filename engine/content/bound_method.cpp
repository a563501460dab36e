/*
 * Turns an authored object and method pair into a component handle and a method to call on it
 * later. Resolve reports a bad part at its own place in the data.
 */
#include "engine/content/field_codec.h"

namespace engine {

BoundMethod BoundMethod::Resolve(const Data& d, ReadContext& c) {
  if (!d.IsMap()) d.Fail("", "a listener is {object: PATH, method: Type.Method}");
  const Data* object = d.Find("object");
  const Data* method = d.Find("method");
  if (!object || !method) d.Fail("", "a listener needs its object and method");
  auto* target = dynamic_cast<SceneObject*>(c.ResolveObject(*object, "object"));
  if (!target) object->Fail("object", "not a scene object");
  const std::string& full = method->AsString("method");
  // The last dot splits the name, so "Game.Door.Open" gives type "Game.Door" and method "Open".
  size_t dot = full.rfind('.');
  if (dot == std::string::npos) method->Fail("method", "expected Type.Method");
  std::string typeName = full.substr(0, dot), methodName = full.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) method->Fail("method", "unknown type \"" + typeName + "\"");
  const MethodInfo* info = type->FindMethod(methodName);
  if (!info) method->Fail("method", typeName + " has no bindable method \"" + methodName + "\"");
  // A component of a derived type matches too, and the first match in component order is taken.
  for (auto& component : target->Components())
    if (component->Type().IsA(*type)) return {Ref<Component>(component.get()), info};
  object->Fail("object", "\"" + target->Name() + "\" has no " + typeName);
}

void BoundMethod::Call() const {
  // Does nothing once the component is gone.
  if (Component* c = component.Get()) method->call(c->Type().SelfOf(c));
}

}  // namespace engine
