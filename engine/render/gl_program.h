#pragma once
// A linked GLSL ES program with uniforms set by name. A shader that fails to compile or link logs its
// error once and draws nothing.

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource, std::string name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned Id() const { return id; }
  bool IsValid() const { return id != 0; }
  void Use() const;
  void Set(const char* uniform, float value);
  void Set(const char* uniform, int value);
  void Set(const char* uniform, const glm::vec2& value);
  void Set(const char* uniform, const glm::vec3& value);
  void Set(const char* uniform, const glm::vec4& value);
  void Set(const char* uniform, const glm::mat4& value);

 private:
  int Location(const char* uniform);
  unsigned id = 0;
  std::string name;
  std::unordered_map<std::string, int> locations;
};

}  // namespace engine
