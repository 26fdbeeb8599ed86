/*
 * Places the boss on the floor at a random x, then grows a lattice of quads over the attack area
 * and runs attacks on it. CreateNode ends by raising initAttck, which onFrame consumes to start a
 * light sweep; the sweep raises canAttck, and nodeAttack then runs each frame until its fifth
 * blast lowers it. After that the lattice is kept blank until BeAttack raises initAttck again.
 * Nodes are numbered from the bottom left, row by row, with x_index nodes to a row.
 */
#include "bosses/Boss03.hpp"

#include <cstdio>

#include "bosses/BossBlast.hpp"
#include "bosses/DrawMesh.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(Boss03) {
    using B = Boss03;
    t.base(&bcDescribe_BossBase)
        .field("bossRoomLayer", &B::bossRoomLayer)
        .field("anim", &B::anim)
        .field("bomb", &B::bomb)
        .field("bombAttackF", &B::bombAttackF)
        .field("attackOrgiPos", &B::attackOrgiPos)
        .field("attackArea", &B::attackArea)
        .field("nodeSpace", &B::nodeSpace)
        .field("Teansparent_UV_Index", &B::Teansparent_UV_Index)
        .field("attack_UV_Index", &B::attack_UV_Index)
        .field("attackTime", &B::attackTime)
        .field("nodeHalfSize", &B::nodeHalfSize);
}

void Boss03::onFirstFrame() {
    control = gameObject().getComponent<CharacterControl>();
    drawMesh = gameObject().getComponent<DrawMesh>();
    const float x = initPosX();
    const float y = initPosY();
    transform().setPosition({x, y, transform().position().z});
    initAttackArea();
    DrawAttackNode();
    if (control) control->BeAttackActionCall = [this] { BeAttack(); };
}

float Boss03::initPosX() {
    const auto* box = gameObject().getComponent<bc::BoxCollider2D>();
    // Half the collider's width keeps both sides clear of the walls: with walls at -8 and 8 and a
    // width of 2, x is drawn between -7 and 7.
    const float w = box ? box->bounds().size().x * 0.5f : 0.f;
    const BossRoom r = room();
    auto& physics = bc::PhysicsService::of(world()).world();
    const bc::Vec2 from = r.position.xy();
    const bc::RaycastHit left = physics.raycast(from, {-1, 0}, kPlaceRay, bossRoomLayer);
    const bc::RaycastHit right = physics.raycast(from, {1, 0}, kPlaceRay, bossRoomLayer);
    const float L = left ? left.point.x : r.X_MIN;
    const float R = right ? right.point.x : r.X_MAX;
    // A room narrower than the boss: its middle.
    if (L + w > R - w) return (L + R) * 0.5f;
    return bc::Random::range(L + w, R - w);
}

float Boss03::initPosY() {
    const BossRoom r = room();
    const bc::RaycastHit down =
        bc::PhysicsService::of(world()).world().raycast(r.position.xy(), {0, -1}, kPlaceRay, bossRoomLayer);
    return down ? down.point.y : r.Y_MIN;
}

void Boss03::initAttackArea() {
    X_MAX = attackOrgiPos.x + attackArea.x * 0.5f;
    X_MIN = attackOrgiPos.x - attackArea.x * 0.5f;
    Y_MAX = attackOrgiPos.y + attackArea.y * 0.5f;
    Y_MIN = attackOrgiPos.y - attackArea.y * 0.5f;
}

void Boss03::DrawAttackNode() {
    // A step of zero or less would never leave the searches below.
    if (!(nodeSpace > 0)) {
        bc::logError("Boss03 '" + gameObject().name() +
                     "': nodeSpace must be positive; no attack nodes laid out");
        return;
    }
    // Walks from the centre to or past the left edge and then one step back, so the lattice stays
    // aligned to the centre and starts strictly inside. With centre 0, width 5 and spacing 1, x0
    // goes to -3 and back to -2, which gives five nodes from -2 to 2.
    float x0 = attackOrgiPos.x;
    while (x0 > X_MIN) x0 -= nodeSpace;
    x0 += nodeSpace;
    float y0 = attackOrgiPos.y;
    while (y0 > Y_MIN) y0 -= nodeSpace;
    y0 += nodeSpace;
    char line[64];
    std::snprintf(line, sizeof line, "(%g , %g)", double(x0), double(y0));
    bc::logInfo(line);
    m_x_pos = x0, m_y_pos = y0, m_o_x_pos = x0;
    startRoutine(CreateNode(x0, y0, x0));
}

// Waits before each quad, so the lattice grows over time. creatingNode stays set throughout
// because x_index is a running total until the end, and onFrame would take it for the row width.
bc::Routine Boss03::CreateNode(float x, float y, float o_x) {
    creatingNode = true;
    initAttck = false;
    int placed = 0, firstRow = 0;
    const int cap = DrawMesh::MAX_QUAD_AMOUNT;
    while (y < Y_MAX && placed < cap) {
        y_index += 1;
        int inRow = 0;
        while (x < X_MAX && placed < cap) {
            x_index += 1;
            co_await bc::WaitForSeconds{0.01f};
            // Read after the wait, as the boss may have moved meanwhile. Quads are stored relative
            // to it in x and y, and nodeAttack adds its position back.
            const bc::Vec3 b = transform().position();
            if (drawMesh)
                drawMesh->AddQuad({x - b.x, y - b.y, b.z}, 0, {nodeHalfSize, nodeHalfSize, nodeHalfSize},
                                  true, 0);
            placed += 1, inRow += 1;
            x += nodeSpace;
        }
        if (y_index == 1) firstRow = inRow;
        y += nodeSpace;
        x = o_x;
    }
    // Nodes per row from what was placed: the mesh's cap may have cut the lattice short.
    x_index = firstRow;
    char line[64];
    std::snprintf(line, sizeof line, "%d , %d", x_index, y_index);
    bc::logInfo(line);
    creatingNode = false;
    initAttck = true;
}

// x_index must be positive because nodeAttack takes remainders by it to find the row ends.
bool Boss03::latticeReady() const {
    return drawMesh && x_index > 0 && y_index > 0 && drawMesh->GetMeshArryLength() > 0;
}

void Boss03::onFrame() {
    if (!creatingNode && latticeReady()) {
        // The request is cleared before the sweep starts, so one request gives one sweep. While
        // the sweep runs, neither branch below touches the nodes.
        if (initAttck) {
            initAttck = false;
            startRoutine(I_NodeAttack_InitAction());
        } else if (!initAttcking) {
            if (canAttck)
                nodeAttack();
            else
                resetAttackNode();
        }
    }
    if (!checkAnimationing) {
        checkAnimationing = true;
        startRoutine(I_Animator_Check());
    }
}

void Boss03::setNode(int n, int cell) {
    if (drawMesh && n >= 0 && n < drawMesh->GetMeshArryLength()) drawMesh->UpdateQuad(n, cell);
}

void Boss03::play(const char* state) {
    if (anim) anim->play(state);
}

bc::Routine Boss03::I_NodeAttack_InitAction() {
    initAttcking = true;
    canAttck = false;
    const int N = drawMesh ? drawMesh->GetMeshArryLength() : 0;
    // The sweep spreads from the middle index outwards, once to light and once to clear. With 15
    // nodes h is 7 and the pairs run from 7 through 8 and 6 to 14 and 0. With 4 nodes h is 2, and
    // the bound check drops index 4.
    const int h = N / 2;
    for (int cell : {attack_UV_Index, Teansparent_UV_Index}) {
        for (int i = 0; i <= h; ++i) {
            if (h + i < N) setNode(h + i, cell);
            if (h - i >= 0) setNode(h - i, cell);
            co_await bc::WaitForSeconds{0.0001f};
        }
    }
    co_await bc::WaitForSeconds{0.005f};
    initAttcking = false;
    canAttck = true;
}

void Boss03::nodeAttack() {
    if (!latticeReady()) return;
    // The countdown stops once it is below zero, which leaves a strike ready until the player
    // touches a node.
    if (attackTime_now >= 0) attackTime_now -= bc::Time::deltaTime();
    const int N = drawMesh->GetMeshArryLength();
    const int W = x_index;
    const bc::LayerMask playerLayer =
        GameManager::instance ? GameManager::instance->playerLayer : bc::LayerMask::none();
    auto& physics = bc::PhysicsService::of(world()).world();
    const bc::Vec3 b = transform().position();
    int last = -1;
    for (int n = 0; n < N; ++n) {
        const meshObjData& d = drawMesh->meshData[size_t(n)];
        const bc::Vec2 p{d.m_position.x + b.x, d.m_position.y + b.y};
        if (physics.overlapPoint(p, playerLayer)) {
            if (attackTime_now < 0) {
                // Restarted before the chance is rolled, so a failed roll also costs the full
                // wait. With a positive attackTime, a player covering several nodes gets one roll,
                // on the lowest index.
                attackTime_now = attackTime;
                if (bc::Random::value() < bombAttackF) {
                    BossBlastSettings s;
                    s.camBoomFx = 0.03f;
                    s.areaColor = {1, 0, 0, 1};
                    s.fuse = 0.4f;
                    makeBossBlast(bomb.get(), d.m_position + b, control.get(), s);
                    attackTimes += 1;
                    if (attackTimes >= 5) {
                        attackTimes = 0;
                        // The scan still finishes this frame; blanking the nodes is left to
                        // resetAttackNode.
                        canAttck = false;
                    }
                }
            }
            setNode(n, attack_UV_Index);
            if (n + W < N) setNode(n + W, attack_UV_Index);
            if (n - W >= 0) setNode(n - W, attack_UV_Index);
            // Neighbouring indices may lie in different rows. With rows of 5, node 5 starts a row
            // and node 4 ends the one below, so it is skipped; node 10 is skipped for node 9 in
            // the same way.
            if (n - 1 >= 0 && (n - 1) % W != W - 1) setNode(n - 1, attack_UV_Index);
            if (n + 1 < N && (n + 1) % W != 0) setNode(n + 1, attack_UV_Index);
            last = n;
        } else {
            // The nodes above and to the right of the last touched one come later in the scan and
            // would be cleared just after being lit. Those below and to the left have already had
            // their turn.
            const bool litAbove = last >= 0 && n == last + W;
            const bool litRight = last >= 0 && n == last + 1 && n % W != 0;
            if (!litAbove && !litRight) setNode(n, Teansparent_UV_Index);
        }
    }
}

void Boss03::resetAttackNode() {
    const int N = drawMesh ? drawMesh->GetMeshArryLength() : 0;
    for (int n = 0; n < N; ++n) setNode(n, Teansparent_UV_Index);
}

// Hits during an attack or its sweep only play the reaction; they do not count towards the next
// attack.
void Boss03::BeAttack() {
    beAttck = true;
    play("BEATTACK");
    if (canAttck || initAttcking) return;
    beAttackTimes += 1;
    if (!control) return;
    // Below two thirds of full health any counted hit starts an attack; otherwise the count must
    // be even. With HP_MAX 300, 199 left is enough and 200 is not.
    if (float(control->HP_MAX) / 1.5f > float(control->HP_NOW())) {
        initAttck = true;
    } else if (beAttackTimes % 2 == 0) {
        beAttackTimes = 0;
        initAttck = true;
    }
}

// A hit during the wait sets beAttck and skips this round's play, so BEATTACK is not replaced at
// once. Lowering checkAnimationing at the end lets onFrame start the next round.
bc::Routine Boss03::I_Animator_Check() {
    beAttck = false;
    checkAnimationing = true;
    co_await bc::WaitForSeconds{0.1f};
    if (!beAttck) play(canAttck || initAttcking ? "ATTACK" : "IDLE");
    checkAnimationing = false;
}
