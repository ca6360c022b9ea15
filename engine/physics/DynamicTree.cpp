/*
 * Keeps a binary tree of boxes consistent as leaves come and go. An inner node has two children,
 * and its box and height derive from them, so a change first relinks nodes and then, where
 * ancestors are affected, climbs to the root through Refit, rotating and recomputing on the way.
 * Nodes live in one vector and name each other by index, so indices survive its growth while
 * references do not. Released slots form a free list that Allocate draws on before growing the
 * vector.
 */
#include "engine/physics/DynamicTree.h"
#include <algorithm>
#include <cassert>

namespace PhysicsGeometry {

int DynamicTree::Allocate() {
    if (_free == Null) {
        _nodes.emplace_back();
        return static_cast<int>(_nodes.size()) - 1;
    }
    int index = _free;
    _free = N(index).parent;
    N(index) = Node{};
    return index;
}

// The reset drops the links and sets height to -1; parent then chains the slot to the previous
// head, so the last slot freed is the first reused.
void DynamicTree::Free(int node) {
    N(node) = Node{};
    N(node).parent = _free;
    _free = node;
}

int DynamicTree::CreateProxy(const Aabb& fat, int userData) {
    int leaf = Allocate();
    N(leaf).box = fat;
    N(leaf).userData = userData;
    N(leaf).height = 0;
    InsertLeaf(leaf);
    ++_proxyCount;
    return leaf;
}

void DynamicTree::DestroyProxy(int proxy) {
    // A free slot also passes IsLeaf, having no children; the height check is what tells it from a
    // live leaf.
    assert(proxy >= 0 && N(proxy).IsLeaf() && N(proxy).height == 0);
    RemoveLeaf(proxy);
    Free(proxy);
    --_proxyCount;
}

// The proxy keeps its index. Removing a non-root leaf frees one inner node and inserting it takes
// one back, so the vector does not grow.
void DynamicTree::Reinsert(int leaf, const Aabb& fat) {
    RemoveLeaf(leaf);
    N(leaf).box = fat;
    InsertLeaf(leaf);
}

// Must start at an inner node or Null, since both children are read. Balance may put another node
// in this place, so the climb continues from the index it returns.
void DynamicTree::Refit(int index) {
    while (index != Null) {
        index = Balance(index);
        Node& node = N(index);
        node.height = 1 + std::max(N(node.child1).height, N(node.child2).height);
        node.box = Aabb::Union(N(node.child1).box, N(node.child2).box);
        index = node.parent;
    }
}

void DynamicTree::InsertLeaf(int leaf) {
    if (_root == Null) {
        _root = leaf;
        N(leaf).parent = Null;
        return;
    }
    // Descend towards the sibling that grows the total surface area least.
    const Aabb box = N(leaf).box;
    int index = _root;
    while (!N(index).IsLeaf()) {
        const Node& node = N(index);
        float area = node.box.Area();
        float combined = Aabb::Union(node.box, box).Area();
        // Pairing here costs twice the combined area; descending costs twice this node's growth
        // plus the child's share. With area 10 growing to 12, stopping costs 24 and inheritance is
        // 4: a leaf child with union 9 costs 13, an inner child growing from 6 to 9 costs 7, so
        // the walk enters the inner one.
        float cost = 2.0f * combined;
        float inheritance = 2.0f * (combined - area);
        auto childCost = [&](int child) {
            float grown = Aabb::Union(box, N(child).box).Area();
            return (N(child).IsLeaf() ? grown : grown - N(child).box.Area()) + inheritance;
        };
        float cost1 = childCost(node.child1);
        float cost2 = childCost(node.child2);
        if (cost < cost1 && cost < cost2) break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }
    int sibling = index;
    int oldParent = N(sibling).parent;
    int newParent = Allocate();
    N(newParent).parent = oldParent;
    N(newParent).box = Aabb::Union(box, N(sibling).box);
    N(newParent).height = N(sibling).height + 1;
    N(newParent).child1 = sibling;
    N(newParent).child2 = leaf;
    N(sibling).parent = newParent;
    N(leaf).parent = newParent;
    if (oldParent != Null) {
        if (N(oldParent).child1 == sibling)
            N(oldParent).child1 = newParent;
        else
            N(oldParent).child2 = newParent;
    } else {
        _root = newParent;
    }
    Refit(N(leaf).parent);
}

void DynamicTree::RemoveLeaf(int leaf) {
    if (leaf == _root) {
        _root = Null;
        return;
    }
    int parent = N(leaf).parent;
    int grandParent = N(parent).parent;
    int sibling = N(parent).child1 == leaf ? N(parent).child2 : N(parent).child1;
    if (grandParent != Null) {
        if (N(grandParent).child1 == parent)
            N(grandParent).child1 = sibling;
        else
            N(grandParent).child2 = sibling;
        N(sibling).parent = grandParent;
        Free(parent);
        Refit(grandParent);
    } else {
        // The sibling's subtree is unchanged and has no ancestors left, so no refit is needed.
        _root = sibling;
        N(sibling).parent = Null;
        Free(parent);
    }
}

// Rotates a grandchild up when one side is more than one level taller.
int DynamicTree::Balance(int iA) {
    Node& A = N(iA);
    // A.height can predate the change, as Refit updates it after this call; the child heights are
    // already current.
    if (A.IsLeaf() || A.height < 2) return iA;
    int iB = A.child1, iC = A.child2;
    Node& B = N(iB);
    Node& C = N(iC);
    int balance = C.height - B.height;
    if (balance > 1) {
        int iF = C.child1, iG = C.child2;
        Node& F = N(iF);
        Node& G = N(iG);
        C.child1 = iA;
        C.parent = A.parent;
        A.parent = iC;
        if (C.parent != Null) {
            if (N(C.parent).child1 == iA)
                N(C.parent).child1 = iC;
            else
                N(C.parent).child2 = iC;
        } else {
            _root = iC;
        }
        // The taller grandchild stays under C and the shorter goes to A. With B 0, F 1 and G 0, A
        // drops from 3 to 1 and C ends at 2. A is recomputed first because C now contains it.
        if (F.height > G.height) {
            C.child2 = iF;
            A.child2 = iG;
            G.parent = iA;
            A.box = Aabb::Union(B.box, G.box);
            C.box = Aabb::Union(A.box, F.box);
            A.height = 1 + std::max(B.height, G.height);
            C.height = 1 + std::max(A.height, F.height);
        } else {
            C.child2 = iG;
            A.child2 = iF;
            F.parent = iA;
            A.box = Aabb::Union(B.box, F.box);
            C.box = Aabb::Union(A.box, G.box);
            A.height = 1 + std::max(B.height, F.height);
            C.height = 1 + std::max(A.height, G.height);
        }
        return iC;
    }
    // Mirror case: B rises, and A.child1, which held B, takes the shorter of D and E.
    if (balance < -1) {
        int iD = B.child1, iE = B.child2;
        Node& D = N(iD);
        Node& E = N(iE);
        B.child1 = iA;
        B.parent = A.parent;
        A.parent = iB;
        if (B.parent != Null) {
            if (N(B.parent).child1 == iA)
                N(B.parent).child1 = iB;
            else
                N(B.parent).child2 = iB;
        } else {
            _root = iB;
        }
        if (D.height > E.height) {
            B.child2 = iD;
            A.child1 = iE;
            E.parent = iA;
            A.box = Aabb::Union(C.box, E.box);
            B.box = Aabb::Union(A.box, D.box);
            A.height = 1 + std::max(C.height, E.height);
            B.height = 1 + std::max(A.height, D.height);
        } else {
            B.child2 = iE;
            A.child1 = iD;
            D.parent = iA;
            A.box = Aabb::Union(C.box, D.box);
            B.box = Aabb::Union(A.box, E.box);
            A.height = 1 + std::max(C.height, D.height);
            B.height = 1 + std::max(A.height, E.height);
        }
        return iB;
    }
    return iA;
}

} // namespace PhysicsGeometry
