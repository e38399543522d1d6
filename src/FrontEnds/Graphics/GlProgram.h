#pragma once
// A linked GLSL program and the GL object names that must be deleted with their
// owner. Compile and link errors are logged with the driver's message.
#include "FrontEnds/Graphics/GlApi.h"

#include <string>

namespace Platform {

// What every shader source starts with: the language version of the target
// and, for GLSL ES, the precision that desktop GLSL has anyway. The sources
// themselves are written in the common part of GLSL 3.30 and GLSL ES 3.00.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kGlslPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslPrelude = "#version 330 core\n";
#endif

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Both sources go to the compiler behind kGlslPrelude. False (and an error
    // line naming `what`) when a stage does not compile or link.
    bool Build(const char* what, const std::string& vertexSource, const std::string& fragmentSource);
    // Build in two halves: Submit hands the sources to the driver and returns at
    // once; Finish waits for the result. Asking for each result as it is made
    // costs a wait on the driver per program (in a browser, a round trip to its
    // GPU process); submitting all first lets the driver work through them
    // while the caller goes on. `what` must outlive Finish.
    void Submit(const char* what, const std::string& vertexSource, const std::string& fragmentSource);
    bool Finish();
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    bool Valid() const { return id_ != 0; }

private:
    struct Pending {
        const char* what = "";
        GLuint vertex = 0, fragment = 0, program = 0;
    };
    void Discard();

    GLuint id_ = 0;
    Pending pending_;
};

// A vertex array with its vertex and index buffers.
class GlMeshBuffers {
public:
    GlMeshBuffers();
    ~GlMeshBuffers();
    GlMeshBuffers(const GlMeshBuffers&) = delete;
    GlMeshBuffers& operator=(const GlMeshBuffers&) = delete;

    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
};

} // namespace Platform
