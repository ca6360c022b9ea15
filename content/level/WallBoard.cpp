/*
 * Mounts a flat board with a glowing target on one wall of a room and returns the object at its
 * face.
 */
#include "content/level/WallBoard.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"

GameObject* WallBoard(const RoomKit::Room& room, RoomKit::Side side, float along, float height,
                      const std::string& name) {
    const Vector3 inward = RoomKit::Room::Inward(side);
    const bool alongX = side == RoomKit::Side::Back || side == RoomKit::Side::Front;
    const float depth = 0.03f;
    const Vector3 face = room.OnWall(side, along, height) + inward * depth;
    // Only the root's position is taken off, so the room's root has to be unturned and unscaled
    // for the board to meet the wall.
    GameObject* board = Place(name, room.root, face - room.root->transform()->position()).Get();
    // The thin side follows the wall's normal; the panel sits half its depth behind the face and
    // so fills the gap to the wall.
    const Vector3 panel = alongX ? Vector3(0.44f, 0.32f, depth) : Vector3(depth, 0.32f, 0.44f);
    RoomKit::Deco("Panel", board, -inward * (depth * 0.5f), panel, MeshPrimitives::UnitCube(),
                  Paint("board_panel", Color::FromBytes(70, 84, 104), 0.5f));
    // A round target in the middle, where the dot is meant to rest.
    RoomKit::Deco("Target", board, inward * 0.002f, {0.16f, 0.16f, 0.16f}, MeshPrimitives::UnitSphere(),
                  RoomKit::Glow("board_target", Color::FromBytes(250, 206, 90), 0.6f))
        ->transform()
        ->SetLocalScale(alongX ? Vector3(0.16f, 0.16f, 0.01f) : Vector3(0.01f, 0.16f, 0.16f));
    return board;
}
