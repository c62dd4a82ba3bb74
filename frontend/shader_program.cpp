/*
 * Compiles a vertex and a fragment shader and links them into one GL program, which the object
 * owns and deletes in its destructor. Build has to succeed before Uniform and Use have a program
 * to work with. A failed step is logged under the given name, and its GL objects are released.
 */
#include "frontend/shader_program.h"

#include "engine/log.h"
#include "frontend/gl.h"

namespace frontend {

namespace {

// Returns 0 on failure, which GL never uses for a real shader.
unsigned Compile(const char* name, GLenum type, const char* source) {
    unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char message[1024] = "";
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        engine::Log::Error("Shader {} ({}) does not compile: {}", name,
                           type == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    unsigned fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char message[1024] = "";
        glGetProgramInfoLog(program_, sizeof message, nullptr, message);
        engine::Log::Error("Shader {} does not link: {}", name, message);
        glDeleteProgram(program_);
        // Keeps the destructor from deleting the program again.
        program_ = 0;
        return false;
    }
    return true;
}

// Gives -1 for a name that is not an active uniform, including one optimised away; glUniform calls
// ignore that location.
int ShaderProgram::Uniform(const char* uniformName) const { return glGetUniformLocation(program_, uniformName); }

void ShaderProgram::Use() const { glUseProgram(program_); }

}  // namespace frontend
