#pragma once
// A linked vertex + fragment shader pair and its uniform locations.
//
//   GlProgram lit;
//   if (!lit.Build("lit", kLitVertex, kLitFragment, error)) ...;
//   lit.Use();
//   glUniform4f(lit.Uniform("uBaseColor"), r, g, b, a);
#include "engine/render/gl/GlApi.h"
#include <string>
#include <unordered_map>

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void Use() const { glUseProgram(_program); }
    // -1 for a uniform the compiler removed; GL ignores writes to -1.
    GLint Uniform(const char* name);
    GLuint handle() const { return _program; }

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};
