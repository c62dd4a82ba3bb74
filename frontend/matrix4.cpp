/*
 * Builds and combines the matrices that place objects, the camera and the projection. Points are
 * column vectors, so in a product the right-hand matrix acts first: Perspective * View * Trs takes
 * a mesh's point to clip space. A new Matrix4 is the identity, and the builders rely on that by
 * writing only the entries that differ. Inverse and NormalMatrix both work from cofactors but
 * answer differently when the determinant is nearly zero: the first gives the identity, the second
 * all zeros.
 */
#include "frontend/matrix4.h"

#include <cmath>

namespace frontend {

using engine::Quaternion;
using engine::Vector3;

// Each entry is a row of this matrix times a column of `o`. The sums go into a separate matrix, so
// assigning the product back to one of its factors works.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, column);
            r.At(row, column) = sum;
        }
    return r;
}

// Under Perspective a point behind the eye has a negative w, and the divide then flips the signs
// of its x and y.
Vector3 Matrix4::TransformPoint(Vector3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // Keeps a point on the eye's own plane from dividing by zero; it lands very far out instead.
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    return {x / w, y / w, z / w};
}

// The columns are the rotated axes, each stretched by its own scale, so scaling acts along the
// object's axes before the turn. The bottom row stays 0, 0, 0, 1 from the identity.
Matrix4 Matrix4::Trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    Vector3 right = rotation * Vector3::Right() * scale.x;
    Vector3 up = rotation * Vector3::Up() * scale.y;
    Vector3 forward = rotation * Vector3::Forward() * scale.z;
    Matrix4 r;
    r.At(0, 0) = right.x, r.At(1, 0) = right.y, r.At(2, 0) = right.z;
    r.At(0, 1) = up.x, r.At(1, 1) = up.y, r.At(2, 1) = up.z;
    r.At(0, 2) = forward.x, r.At(1, 2) = forward.y, r.At(2, 2) = forward.z;
    r.At(0, 3) = position.x, r.At(1, 3) = position.y, r.At(2, 3) = position.z;
    return r;
}

// Undoes the camera's placement without a general inverse: a rotation's inverse is its transpose,
// so the axes become rows. This needs a unit quaternion.
Matrix4 Matrix4::View(Vector3 eye, Quaternion rotation) {
    Vector3 right = rotation * Vector3::Right();
    Vector3 up = rotation * Vector3::Up();
    Vector3 forward = rotation * Vector3::Forward();
    Matrix4 r;
    const Vector3 rows[3] = {right, up, -forward};
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) = rows[row].x;
        r.At(row, 1) = rows[row].y;
        r.At(row, 2) = rows[row].z;
        // Moves the eye to the origin. A point 5 ahead of the camera comes out at z = -5.
        r.At(row, 3) = -Vector3::Dot(rows[row], eye);
    }
    return r;
}

// Maps the near plane to -1 and the far plane to 1. With clips 1 and 3 the two z entries are -2
// and -3: at z = -1 that is (2 - 3) / 1 = -1, at z = -3 it is (6 - 3) / 3 = 1. The clips must
// differ and the aspect must not be zero.
Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(verticalFovDegrees * 0.5f * engine::Mathf::Deg2Rad);
    Matrix4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    r.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    r.At(2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
    // Makes w the distance ahead of the eye, which the divide uses to shrink far things; the
    // identity's 1 in the corner has to go to 0 for that.
    r.At(3, 2) = -1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

// Cofactor expansion; the renderer inverts one matrix a frame (the sky's view ray), so speed is moot.
Matrix4 Matrix4::Inverse() const {
    // `inv` uses the same column-major layout as `m`, so the result is copied index by index
    // without a transpose.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column times the matching cofactors, which are already in `inv`.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 r;
    // A matrix that cannot be inverted yields the identity, with no sign to the caller. The limit
    // is on the determinant: a uniform scale of 1e-7 gives 1e-21 and already counts as flat.
    if (std::fabs(det) < 1e-20f) return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

// Only the upper-left block is read, so translation has no effect. A scale of (2, 1, 1) gives the
// diagonal 0.5, 1, 1, so normals do not keep their length.
void NormalMatrix(const Matrix4& model, float out[9]) {
    // Inverse transpose of the 3x3 block = cofactor matrix / determinant.
    auto a = [&model](int r, int c) { return model.At(r, c); };
    float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
    float c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    float c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    float c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
    float c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // A model flattened on an axis gets nine zeros rather than infinities. Dividing also keeps the
    // sign right: mirroring x gives the cofactors 1, -1, -1 and a determinant of -1, hence -1, 1,
    // 1.
    float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Column-major: out[column * 3 + row]; the inverse transpose's (r, c) entry is cofactor(r, c) / det.
    const float cof[3][3] = {{c00, c01, c02}, {c10, c11, c12}, {c20, c21, c22}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = cof[r][c] * inv;
}

}  // namespace frontend
