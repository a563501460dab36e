/*
 * Turns a vertex and a fragment source into a linked GL program that the caller owns, logging the
 * driver's message and returning 0 when a stage or the link fails; it needs a current GL context.
 */
#include "engine/render/gl_program.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/log.h"

namespace engine::render_detail {

namespace {
unsigned Compile(GLenum stage, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so the logged text is a valid empty string when the reported
    // length is 0.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    Log::Error("shader {} ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               text.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  // Both stages are compiled before this check, so one run logs the errors of both; a stage that
  // did compile is deleted here.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks attached shaders for deletion and frees them with the program, so this serves
  // both link outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    Log::Error("shader {} does not link: {}", name, text.data());
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::render_detail
