/*
 * Compiles and links pairs of shader sources into GL programs, and makes and frees the names of a
 * mesh's vertex array and buffers. Submit leaves its half-built objects in pending_ without asking
 * for a result; Finish asks for the link status and, on success, moves the program to id_. A build
 * that fails leaves the earlier program in id_ usable. The GL context must be current for all of
 * it, destructors included.
 */
#include "FrontEnds/Graphics/GlProgram.h"

#include "Platform/Core/Log.h"

#include <vector>

namespace Platform {

namespace {

// The prelude is the first string because #version has to come before the rest of a GLSL source.
// The null length array tells GL that both strings end at their zero byte. No status is queried
// here, as that could wait for the compiler.
GLuint CompileStage(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* parts[2] = {kGlslPrelude, source.c_str()};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

// The compiler's message for a stage that did not compile, or "".
std::string CompileError(GLuint shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so that data() is a valid empty string when the driver reports a log
    // length of 0.
    std::vector<char> message(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    return message.data();
}

} // namespace

GlProgram::~GlProgram() {
    Discard();
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Discard() {
    if (pending_.program) glDeleteProgram(pending_.program);
    if (pending_.vertex) glDeleteShader(pending_.vertex);
    if (pending_.fragment) glDeleteShader(pending_.fragment);
    // Zeroed names make a second call do nothing, so Submit, Finish and the destructor can each
    // call this without checking first.
    pending_ = {};
}

void GlProgram::Submit(const char* what, const std::string& vertexSource, const std::string& fragmentSource) {
    Discard();
    pending_.what = what;
    pending_.vertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
    pending_.fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource);
    pending_.program = glCreateProgram();
    glAttachShader(pending_.program, pending_.vertex);
    glAttachShader(pending_.program, pending_.fragment);
    glLinkProgram(pending_.program);
}

bool GlProgram::Finish() {
    if (!pending_.program) return false;
    // A stage that does not compile fails the link too: one question to the
    // driver for the usual case, and the stages' own messages only on failure.
    GLint ok = 0;
    glGetProgramiv(pending_.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string what = pending_.what;
        const std::string vertexError = CompileError(pending_.vertex);
        const std::string fragmentError = CompileError(pending_.fragment);
        if (!vertexError.empty()) Log::Error(what + " vertex shader: " + vertexError);
        if (!fragmentError.empty()) Log::Error(what + " fragment shader: " + fragmentError);
        if (vertexError.empty() && fragmentError.empty()) {
            char message[1024] = {};
            glGetProgramInfoLog(pending_.program, sizeof message, nullptr, message);
            Log::Error(what + " program: " + message);
        }
        // Only after the messages are read: the logs go away with their objects.
        Discard();
        return false;
    }
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(pending_.vertex);
    glDeleteShader(pending_.fragment);
    // The old program goes only once its successor has linked. Uniform locations taken from the
    // old one do not carry over and must be asked for again.
    if (id_) glDeleteProgram(id_);
    id_ = pending_.program;
    pending_ = {};
    return true;
}

bool GlProgram::Build(const char* what, const std::string& vertexSource, const std::string& fragmentSource) {
    Submit(what, vertexSource, fragmentSource);
    return Finish();
}

GlMeshBuffers::GlMeshBuffers() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
}

GlMeshBuffers::~GlMeshBuffers() {
    glDeleteBuffers(1, &ibo);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

} // namespace Platform
