/*
 * Follows pie chart data from raw values to drawn meshes. The static share-out is tested first
 * without an engine, both for accepted values and for the error text of refused ones. The fixture
 * tests then initialise a chart, draw it and inspect the built mesh, and the last one runs a frame
 * and reads the scene that the frame drawer would render. Init has to come before Draw, since it
 * supplies the data, sizes and materials that Draw uses.
 */
#include "app/widgets/drawing/PieChartMesh.h"
#include "engine/EngineTestSupport.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace pie_chart_tests
{

using engine::Color;
using engine::Material;

struct SliceCase
{
    std::vector<float> data;
    int slices;
    // The counts add up to `slices` in each case, because what rounding down leaves over goes to
    // the largest value.
    std::vector<int> triangles; // per value
};

class PieChartSliceTest : public testing::TestWithParam<SliceCase>
{
};

TEST_P(PieChartSliceTest, SharesTheSlicesInProportionAndTheLargestTakesTheRest)
{
    const SliceCase& c = GetParam();
    std::string error;
    EXPECT_EQ(app::PieChartMesh::SliceCounts(c.data, c.slices, &error), c.triangles) << error;
}

// Three equal values over 100 triangles get 33 each after rounding down, and the one left over
// goes to the first, giving 34, 33, 33.
INSTANTIATE_TEST_SUITE_P(Values, PieChartSliceTest,
                         testing::Values(SliceCase{{1.0f, 1.0f}, 100, {50, 50}},
                                         SliceCase{{1.0f, 1.0f, 1.0f}, 100, {34, 33, 33}},
                                         // 3/4 x 10 = 7.5 -> 7, 1/4 x 10 = 2.5 -> 2; the largest takes 1
                                         SliceCase{{3.0f, 1.0f}, 10, {8, 2}},
                                         // ties go to the first largest; a zero value keeps no triangle
                                         SliceCase{{0.0f, 1.0f, 1.0f, 1.0f}, 10, {0, 4, 3, 3}}));

struct RefusalCase
{
    // No value at all is a different refusal from an empty vector: the first reports null data,
    // the second a sum that is not positive.
    std::optional<std::vector<float>> data;
    int slices;
    const char* message;
};

class PieChartRefusalTest : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(PieChartRefusalTest, NamesTheFirstCheckThatFails)
{
    const RefusalCase& c = GetParam();
    std::string error;
    EXPECT_TRUE(app::PieChartMesh::SliceCounts(c.data, c.slices, &error).empty());
    EXPECT_EQ(error, c.message);
}

// One triangle for two equal values is a share of 0.5 each, which rounds down to nothing, so it
// gets the same message as zero slices. A count of -3 for a single value is not zero and gets past
// that check, and is then refused because the largest share is not positive.
INSTANTIATE_TEST_SUITE_P(
    Data, PieChartRefusalTest,
    testing::Values(RefusalCase{std::nullopt, 100, "PieChart: Data null"},
                    // a negative value is reported before the sum is looked at
                    RefusalCase{std::vector<float>{-1.0f, 0.0f}, 100, "PieChart: Data < 0"},
                    RefusalCase{std::vector<float>{}, 100, "PieChart: Data sum <= 0"},
                    RefusalCase{std::vector<float>{0.0f, 0.0f}, 100, "PieChart: Data sum <= 0"},
                    RefusalCase{std::vector<float>{1.0f, 1.0f}, 0, "PieChart: Slices == 0"},
                    RefusalCase{std::vector<float>{1.0f, 1.0f}, 1, "PieChart: Slices == 0"},
                    RefusalCase{std::vector<float>{1.0f}, -3, "PieChart: Largest pie <= 0"}));

class PieChartMeshTest : public engine::testing::EngineTest
{
  protected:
    // The scene object holds the component, so tests keep a plain pointer and do not delete it.
    app::PieChartMesh* MakeChart()
    {
        auto* object = engine::SceneObject::Create("Pie");
        return object->AddComponent<app::PieChartMesh>();
    }
};

TEST_F(PieChartMeshTest, DrawBuildsOneSubMeshPerValueAroundTheCentre)
{
    app::PieChartMesh* chart = MakeChart();
    // Only the data is passed, so the figures checked below come from the defaults: 100 triangles,
    // a radius of 0.3 and a start at 90 degrees. The renderer and filter must exist before the
    // first Draw.
    chart->Init({1.0f, 1.0f});
    EXPECT_NE(chart->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(chart->GetComponent<engine::MeshFilter>(), nullptr);
    chart->Draw();

    const auto mesh = chart->BuiltMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Pie Chart Mesh");
    const engine::MeshData& data = mesh->Data();
    ASSERT_TRUE(data.IsValid());
    ASSERT_EQ(data.subMeshes.size(), 2u);
    // Each value gets 50 triangles of three indices, so the second range starts at 150. The 100
    // triangles have 300 positions, which means that no corner is shared between neighbours.
    EXPECT_EQ(data.subMeshes[0], (engine::SubMesh{0, 150}));
    EXPECT_EQ(data.subMeshes[1], (engine::SubMesh{150, 150}));
    ASSERT_EQ(data.positions.size(), 300u);

    // Triangle 0 starts at 90 degrees (straight up), and triangle 99 closes the circle there again.
    const auto near = [](engine::Vector3 a, engine::Vector3 b)
    { return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f; };
    // Triangle t occupies positions 3t to 3t + 2, with the centre first and two rim points after
    // it. Position 149 is therefore the last corner of triangle 49, and 299 that of triangle 99.
    EXPECT_TRUE(near(data.positions[0], {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(near(data.positions[1], {0.0f, 0.3f, 0.0f}));
    EXPECT_TRUE(near(data.positions[299], {0.0f, 0.3f, 0.0f}));
    // The first slice group ends half way round, pointing straight down.
    EXPECT_TRUE(near(data.positions[149], {0.0f, -0.3f, 0.0f}));
    EXPECT_TRUE(near(data.normals[7], {0.0f, 0.0f, -1.0f}));
    EXPECT_FLOAT_EQ(data.uvs[1].y, data.positions[1].y);
    EXPECT_EQ(chart->GetTransform().Position(), (engine::Vector3{119.0f, 1.0f, 0.0f}));
}

TEST_F(PieChartMeshTest, RefusedDataLeavesTheMeshAsItWasAndSaysWhy)
{
    app::PieChartMesh* chart = MakeChart();
    chart->Init({2.0f}, 12, 0.0f, 1.0f, {});
    chart->Draw();
    // Plain `auto` copies the positions, so the comparison below is with the old values and not
    // with the mesh itself.
    const auto before = chart->BuiltMesh()->Data().positions;
    chart->Draw({1.0f, -1.0f});
    EXPECT_TRUE(Logged("PieChart: Data < 0"));
    EXPECT_EQ(chart->BuiltMesh()->Data().positions, before);
}

TEST_F(PieChartMeshTest, EachValueDrawsWithItsOwnMaterial)
{
    // Each of these is built on the one before. Locals are destroyed in reverse order, so the
    // surface outlives the renderer and the renderer outlives the drawer.
    engine::HeadlessSurface surface(320, 200);
    engine::Renderer renderer(surface);
    engine::FrameDrawer drawer(renderer);
    engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();

    auto red = std::make_shared<Material>("Red");
    red->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    auto blue = std::make_shared<Material>("Blue");
    blue->color = Color{0.0f, 0.0f, 1.0f, 1.0f};
    app::PieChartMesh* chart = MakeChart();
    chart->Init({1.0f, 1.0f, 1.0f}, 100, 90.0f, 0.3f, {red, blue});
    chart->Draw();
    Step();

    // Three sub-meshes but two materials: the third value is not drawn.
    const auto scenes = drawer.BuildScenes();
    ASSERT_EQ(scenes.size(), 1u);
    ASSERT_EQ(scenes[0].meshes.size(), 2u);
    EXPECT_EQ(scenes[0].meshes[0].material.color, red->color);
    EXPECT_EQ(scenes[0].meshes[0].firstIndex, 0);
    // The shares are 34, 33 and 33 triangles, so the first mesh covers indices 0 to 101 and the
    // second starts at 102 with 99 indices.
    EXPECT_EQ(scenes[0].meshes[0].indexCount, 34 * 3);
    EXPECT_EQ(scenes[0].meshes[1].material.color, blue->color);
    EXPECT_EQ(scenes[0].meshes[1].firstIndex, 34 * 3);
    EXPECT_EQ(scenes[0].meshes[1].indexCount, 33 * 3);
}

} // namespace pie_chart_tests
