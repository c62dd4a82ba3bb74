#include "engine/physics/contact_adjust.h"

#include <cmath>

namespace engine::physics_detail {

namespace {

// A contact whose normal is this close to level (|y| below it: within 30 degrees) is a sideways one.
constexpr float kSideContactMaxNormalY = 0.5f;

// A box sliding over a triangle mesh meets the edges between its triangles. Left alone, Bullet may take
// the normal of such a contact from the edge rather than from the faces, so a fast car whose nose brushes
// the road stops dead at a triangle boundary and is thrown up and over. The edge table of each mesh piece
// turns the normals at edges inside a surface back into the faces' normal.
//
// That still leaves contacts whose normal Bullet takes from a triangle's edge: a car scraping a wall at
// speed drives its body's corner across the diagonal of a wall panel, or rolls its roof onto the wall's
// top edge, and those edges answer with a normal that points up and back along the road, a kick that
// throws the car metres into the air. Our static meshes are surfaces (road, ground, walls, props), so
// every contact with one of their triangles pushes along that triangle's face: a wall pushes a car
// sideways, the road pushes it up.
void PushAlongTriangleFace(btManifoldPoint& point, const btCollisionObjectWrapper* mesh, bool meshIsB) {
    const auto* triangle = static_cast<const btTriangleShape*>(mesh->getCollisionShape());
    const btVector3 local = (triangle->m_vertices1[1] - triangle->m_vertices1[0])
                                .cross(triangle->m_vertices1[2] - triangle->m_vertices1[0]);
    if (local.length2() < SIMD_EPSILON) return;
    btVector3 face = mesh->getWorldTransform().getBasis() * local.normalized();
    // The normal points from B to A: away from the mesh when the mesh is B. Keep the side the body is on.
    const btVector3 fromMesh = meshIsB ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    if (face.dot(fromMesh) < 0) face = -face;
    point.m_normalWorldOnB = meshIsB ? face : -face;
    // The body's point stays where it touched; the mesh's point follows the new normal at the same depth.
    if (meshIsB)
        point.m_positionWorldOnB = point.m_positionWorldOnA - point.m_normalWorldOnB * point.m_distance1;
    else
        point.m_positionWorldOnA = point.m_positionWorldOnB + point.m_normalWorldOnB * point.m_distance1;
    point.m_localPointB = mesh->getWorldTransform().invXform(point.m_positionWorldOnB);
}

bool IsMeshTriangle(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
           w->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

bool KeepsUpright(const btCollisionObjectWrapper* w) {
    const auto* tag = static_cast<const ObjectTag*>(w->getCollisionObject()->getUserPointer());
    return tag != nullptr && tag->sideContactsAtCentreHeight;
}

// Moves a sideways contact to the height of the centre of mass of the bodies that ask for it (halfway
// between two such bodies). Both points move alike, so the depth along the level normal stays as it was.
void MoveSideContactToCentreHeight(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0,
                                   const btCollisionObjectWrapper* wrap1) {
    if (std::fabs(point.m_normalWorldOnB.y()) > kSideContactMaxNormalY) return;
    const bool upright0 = KeepsUpright(wrap0), upright1 = KeepsUpright(wrap1);
    if (!upright0 && !upright1) return;
    const btTransform& pose0 = wrap0->getCollisionObject()->getWorldTransform();
    const btTransform& pose1 = wrap1->getCollisionObject()->getWorldTransform();
    // A rigid body's origin in Bullet is its centre of mass.
    const btScalar height = upright0 && upright1 ? (pose0.getOrigin().y() + pose1.getOrigin().y()) * 0.5f
                            : upright0           ? pose0.getOrigin().y()
                                                 : pose1.getOrigin().y();
    const btScalar dy = height - point.m_positionWorldOnA.y();
    point.m_positionWorldOnA.setY(point.m_positionWorldOnA.y() + dy);
    point.m_positionWorldOnB.setY(point.m_positionWorldOnB.y() + dy);
    point.m_localPointA = pose0.invXform(point.m_positionWorldOnA);
    point.m_localPointB = pose1.invXform(point.m_positionWorldOnB);
}

}  // namespace

bool AdjustContact(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                   const btCollisionObjectWrapper* wrap1, int partId1, int index1) {
    if (IsMeshTriangle(wrap1)) {
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, partId1, index1);
        PushAlongTriangleFace(point, wrap1, true);
    } else if (IsMeshTriangle(wrap0)) {
        btAdjustInternalEdgeContacts(point, wrap0, wrap1, partId0, index0);
        PushAlongTriangleFace(point, wrap0, false);
    }
    MoveSideContactToCentreHeight(point, wrap0, wrap1);
    return false;  // friction and restitution stay as combined
}

}  // namespace engine::physics_detail
