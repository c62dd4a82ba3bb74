#pragma once
// A linked GLSL program with its uniform locations looked up once, not per draw.

#include <string>

namespace frontend {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message under `name` and answers false.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    unsigned Id() const { return program_; }
    int Uniform(const char* uniformName) const;
    void Use() const;

private:
    unsigned program_ = 0;
};

}  // namespace frontend
