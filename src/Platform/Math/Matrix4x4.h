/*
 * Composes and applies 4x4 transforms for column vectors. TRS builds a matrix from translation,
 * rotation and scale, the product chains matrices, and the Multiply methods apply one to a point
 * or a direction. Since the column index comes first, m[3] holds the translation.
 */
#pragma once
#include "Platform/Math/Quaternion.h"

namespace Platform {

// Column-major 4x4 affine matrix: m[col][row].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }

    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4x4 out;
        // Each of the first three columns is a scaled axis after rotation, so scale acts first,
        // then rotation, then translation. With no rotation, scale 2 and translation (1, 2, 3),
        // the point (1, 0, 0) maps to (3, 2, 3). A zero scale makes the matrix singular.
        Vector3 cx = r * Vector3(s.x, 0, 0);
        Vector3 cy = r * Vector3(0, s.y, 0);
        Vector3 cz = r * Vector3(0, 0, s.z);
        out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
        out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
        out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
        out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
        return out;
    }

    // The right-hand matrix acts first: (A * B) applied to a point equals A applied to the result
    // of B. Swapping the operands generally changes the transform.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
                r.m[c][row] = sum;
            }
        return r;
    }

    // Treats the point as having w = 1 and ignores the bottom row, so it suits affine matrices
    // only.
    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    // Leaves out the translation column, because moving an object does not change a direction.
    // Scale still applies, so the length can change.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
                m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    // Full projective transform with the divide by w (for camera projections).
    Vector3 MultiplyPointProjective(Vector3 p) const {
        float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
        float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
        float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
        float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
        // Avoids dividing by zero for points on the plane where w vanishes; they come out
        // extremely far away instead, for example x = 1 becomes 1e20.
        if (w == 0.0f) w = 1e-20f;
        return {x / w, y / w, z / w};
    }

    // General inverse; the identity when the matrix is singular.
    Matrix4x4 Inverse() const;
};

} // namespace Platform
