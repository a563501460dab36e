#pragma once
// Shader programs of the renderer, compiled from the GLSL ES 3.00 sources in shaders.cpp. Plain GL names so
// no GL header leaks out of the renderer's sources.

#include <string>

namespace engine::render_detail {

/// Compiles and links; 0 with the compiler's message logged as an error on failure.
unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);

// Sources (shaders.cpp).
extern const char* const kScreenVertex;  ///< One triangle over the whole screen, on the far plane.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kVertexLitVertex;  ///< The lit program of models small on screen: shadows per vertex.
extern const char* const kVertexLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kRibbonVertex;
extern const char* const kRibbonFragment;
extern const char* const kFxaaEdgeFragment;
extern const char* const kFxaaFragment;
extern const char* const kWipeFragment;
extern const char* const kMergeFragment;
extern const char* const kShadowMergeFragment;

}  // namespace engine::render_detail
