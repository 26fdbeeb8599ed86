/*
 * Checks a batch of textured quads that share one mesh. Calls that add or update a quad write the
 * batch's arrays at once, and the tests read those arrays directly. The MeshFilter's mesh gets the
 * changes only when world.step() ends the frame. Beside the arrays, each quad has a stored record,
 * from which the partial updates rebuild whatever they are not given.
 */
#include "bosses/DrawMesh.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/WorldTest.hpp"

namespace {

struct DrawMeshTest : testworld::WorldTest {
    bc::Sprite sheet;
    DrawMesh* dm = nullptr;
    bc::MeshFilter* filter = nullptr;

    void SetUp() override {
        sheet.name = "test_sheet";
        sheet.width = 64;
        sheet.height = 32;
        auto material = std::make_shared<bc::Material>();
        material->setTexture("_MainTex", &sheet);
        bc::GameObject* o = world.createObject("Grid");
        // The object stays inactive until the material and the pixel rectangles are set: the first
        // test reads uvCoordsArray without stepping a frame, so the cells must be worked out by
        // the time it is active.
        o->setActive(false);
        filter = o->addComponent<bc::MeshFilter>();
        o->addComponent<bc::MeshRenderer>()->setSharedMaterial(material);
        dm = o->addComponent<DrawMesh>();
        dm->particleUVPixelsArray = {{{0, 0}, {16, 16}}, {{16, 0}, {32, 16}}, {{32, 16}, {64, 32}}};
        o->setActive(true);
    }

    // A quad owns four consecutive vertices, so corner k of quad 2 is vertex 8 + k.
    bc::Vec3 corner(int quad, int k) const { return dm->batch().vertices()[size_t(quad * 4 + k)]; }
    void expectCorners(int quad, std::initializer_list<bc::Vec2> want) const {
        int k = 0;
        for (bc::Vec2 w : want) {
            EXPECT_NEAR(corner(quad, k).x, w.x, 1e-5) << "corner " << k;
            EXPECT_NEAR(corner(quad, k).y, w.y, 1e-5) << "corner " << k;
            ++k;
        }
    }
};

TEST_F(DrawMeshTest, CellsComeFromTheTexturesPixelSize) {
    ASSERT_EQ(dm->uvCoordsArray.size(), 3u);
    EXPECT_FLOAT_EQ(dm->uvCoordsArray[0].uv00.x, 0);
    // Pixels are divided by the 64 x 32 sheet: 16 / 64 is 0.25 across and 16 / 32 is 0.5 up.
    EXPECT_FLOAT_EQ(dm->uvCoordsArray[0].uv11.x, 0.25f);
    EXPECT_FLOAT_EQ(dm->uvCoordsArray[0].uv11.y, 0.5f);
    EXPECT_FLOAT_EQ(dm->uvCoordsArray[2].uv00.y, 0.5f);
    EXPECT_FLOAT_EQ(dm->uvCoordsArray[2].uv11.x, 1);
}

TEST_F(DrawMeshTest, ARectangleQuadHasItsCornersTrianglesAndCell) {
    const int q = dm->AddQuad({1, 2, 0}, 0, {0.5f, 0.5f, 0}, true, 1);
    EXPECT_EQ(q, 0);
    // The size is a half extent: 1 - 0.5 and 2 - 0.5 give the first corner. The order runs lower
    // left, upper left, upper right, lower right, which the two triangles rely on.
    expectCorners(0, {{0.5f, 1.5f}, {0.5f, 2.5f}, {1.5f, 2.5f}, {1.5f, 1.5f}});
    const auto& t = dm->batch().triangles();
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    const auto& uv = dm->batch().uv();
    EXPECT_FLOAT_EQ(uv[0].x, 0.25f);
    EXPECT_FLOAT_EQ(uv[1].y, 0.5f);
    EXPECT_FLOAT_EQ(uv[2].x, 0.5f);
    dm->UpdateQuad(0, 90.f, true);
    // A quarter turn counterclockwise about (1, 2) takes the offset (-0.5, -0.5) to (0.5, -0.5),
    // so corner 0 lands on (1.5, 1.5).
    expectCorners(0, {{1.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 2.5f}, {1.5f, 2.5f}});
}

TEST_F(DrawMeshTest, TheSquareFormTurnsOneSizeVector) {
    // With the flag false, the four corners are the size vector itself and its turns about the
    // centre. All lie at its length, the root of 1 + 0.25, and corner 0 is opposite corner 2.
    dm->AddQuad({0, 0, 0}, 0, {1, 0.5f, 0}, false, 0);
    for (int k = 0; k < 4; ++k) {
        const bc::Vec3 c = corner(0, k);
        EXPECT_NEAR(std::hypot(c.x, c.y), std::sqrt(1.25f), 1e-5);
    }
    EXPECT_NEAR(corner(0, 2).x, 1, 1e-5);  // the size vector itself
    EXPECT_NEAR(corner(0, 0).x, -1, 1e-5);
}

TEST_F(DrawMeshTest, PartialFormsWorkFromTheStoredRecord) {
    dm->AddQuad({1, 2, 0}, 0, {0.5f, 0.5f, 0}, true, 0);
    // The full form leaves the record at (1, 2), which is why the angle-only call below brings the
    // quad back there.
    dm->UpdateQuad(0, {5, 5, 0}, 0, {0.5f, 0.5f, 0}, true, 0);  // arrays only
    EXPECT_NEAR(corner(0, 0).x, 4.5f, 1e-5);
    dm->UpdateQuad(0, 0.f, true);  // back where it was added
    expectCorners(0, {{0.5f, 1.5f}, {0.5f, 2.5f}, {1.5f, 2.5f}, {1.5f, 1.5f}});
    // Destroying only collapses the corners to the origin. The count stays 1 and the record keeps
    // its size, so the move below can bring the quad back.
    dm->DestroyQuad(0);
    expectCorners(0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(dm->GetMeshArryLength(), 1);
    dm->UpdateQuad(0, bc::Vec3{3, 3, 0}, true);
    expectCorners(0, {{2.5f, 2.5f}, {2.5f, 3.5f}, {3.5f, 3.5f}, {3.5f, 2.5f}});
    EXPECT_FLOAT_EQ(dm->GetMeshData(0)->m_position.x, 3);
}

TEST_F(DrawMeshTest, IndexesWithoutARecordAndUnknownCellsChangeNothing) {
    dm->AddQuad({1, 2, 0}, 0, {0.5f, 0.5f, 0}, true, 0);
    // The argument types choose the form: a Vec3 moves, a float turns and a lone int changes the
    // cell. Here quads 1 and -1 have no record, and cell 7 is past the three defined.
    dm->UpdateQuad(1, bc::Vec3{9, 9, 0}, true);
    dm->UpdateQuad(-1, 2);
    dm->UpdateQuad(0, 7);
    EXPECT_EQ(dm->GetMeshData(3), nullptr);
    EXPECT_EQ(dm->GetMeshData(0)->m_uvindex, 0);
    EXPECT_FLOAT_EQ(dm->batch().vertices()[4].x, 0);
    EXPECT_FLOAT_EQ(dm->batch().uv()[0].x, 0);
}

TEST_F(DrawMeshTest, AHundredQuadsAreOneDrawAndTheHundredAndFirstIsRefused) {
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(dm->AddQuad({float(i % 10), float(i / 10), 0}, 0, {0.2f, 0.2f, 0}, true, 1), i);
    // The refused call returns 0, which is also the first quad's index, so the checks below make
    // sure that quad 0 kept its own position and cell.
    EXPECT_EQ(dm->AddQuad({50, 50, 0}, 0, {1, 1, 0}, true, 2), 0);
    EXPECT_EQ(dm->GetMeshArryLength(), 100);
    EXPECT_EQ(dm->quadIndex, 100);
    EXPECT_NEAR(corner(0, 0).x, -0.2f, 1e-5);
    EXPECT_EQ(dm->GetMeshData(0)->m_uvindex, 1);
    world.step();
    bc::DrawList list;
    dm->gameObject().getComponent<bc::MeshRenderer>()->draw(list, nullptr);
    EXPECT_EQ(list.items().size(), 1u);
    // One hundred quads of two triangles each need 100 * 6 indices.
    EXPECT_EQ(list.indices().size(), 600u);
}

TEST_F(DrawMeshTest, ChangesReachTheMeshOnceAfterTheFrame) {
    dm->AddQuad({1, 2, 0}, 0, {0.5f, 0.5f, 0}, true, 0);
    world.step();
    // The first frame after an add uploads three arrays; later changes to an existing quad leave
    // the triangles as they are.
    EXPECT_EQ(dm->lastUploads(), 3);
    EXPECT_NEAR(filter->mesh.vertices[0].x, 0.5f, 1e-5);
    dm->UpdateQuad(0, bc::Vec3{4, 4, 0}, true);
    dm->UpdateQuad(0, 30.f, true);
    dm->UpdateQuad(0, 2);
    EXPECT_NEAR(filter->mesh.vertices[0].x, 0.5f, 1e-5);  // nothing before the frame ends
    world.step();
    EXPECT_EQ(dm->lastUploads(), 2);  // vertices and cells, once each
    EXPECT_NEAR(filter->mesh.uv[0].y, 0.5f, 1e-5);
    world.step();
    EXPECT_EQ(dm->lastUploads(), 0);
}

}  // namespace
