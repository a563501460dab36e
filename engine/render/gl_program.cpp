#include "engine/render/gl_program.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {
GLuint Compile(GLenum kind, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("shader {} does not compile: {}", name, log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, std::string programName)
    : name(std::move(programName)) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return;
  }
  id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    Log::Error("shader {} does not link: {}", name, log);
    glDeleteProgram(id);
    id = 0;
  }
}

GlProgram::~GlProgram() {
  if (id) glDeleteProgram(id);
}

void GlProgram::Use() const {
  glUseProgram(id);
}

int GlProgram::Location(const char* uniform) {
  auto it = locations.find(uniform);
  if (it != locations.end()) return it->second;
  int location = id ? glGetUniformLocation(id, uniform) : -1;
  locations.emplace(uniform, location);
  return location;
}

void GlProgram::Set(const char* u, float v) {
  glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, int v) {
  glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, const glm::vec2& v) {
  glUniform2fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::vec3& v) {
  glUniform3fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::vec4& v) {
  glUniform4fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::mat4& v) {
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine
