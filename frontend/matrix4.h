#pragma once
// A column-major 4x4 matrix as OpenGL reads it, with the few builders the renderer needs.

#include "engine/math.h"

namespace frontend {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    engine::Vector3 TransformPoint(engine::Vector3 p) const;  // with the divide by w

    static Matrix4 Identity() { return {}; }
    // Translation x rotation x scale: an object's world matrix.
    static Matrix4 Trs(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
    // The world looks down the camera's +z; GL's eye space looks down -z, so the view mirrors z.
    static Matrix4 View(engine::Vector3 eye, engine::Quaternion rotation);
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    Matrix4 Inverse() const;
};

// The 3x3 matrix that carries normals through `model` (inverse transpose of its upper-left block),
// column-major, so non-uniform scale keeps normals perpendicular to the surface.
void NormalMatrix(const Matrix4& model, float out[9]);

}  // namespace frontend
