#include "app/widgets/drawing/AxisArcRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

app::AxisArcRequest VerticalRequest(std::vector<int> distances, int thickness = 2)
{
    app::AxisArcRequest request;
    request.sizeX = 120;
    request.sizeY = 100;
    request.minDistance = 0;
    request.maxDistance = 100;
    request.axisDistances = std::move(distances);
    request.direction = app::AxisDirection::Vertical;
    request.axisColor = engine::Color(0.9f, 0.95f, 1.0f, 0.8f);
    request.thickness = thickness;
    return request;
}

struct Drawn
{
    app::AxisArcLayout layout;
    app::AxisArcPixels pixels;

    [[nodiscard]] float AlphaAt(int x, int y) const
    {
        return pixels.colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * pixels.width].a;
    }
    [[nodiscard]] int OpaqueCount() const
    {
        int count = 0;
        for (const auto& color : pixels.colors)
            count += color.a > 0.0f ? 1 : 0;
        return count;
    }
};

Drawn Draw(const app::AxisArcRequest& request)
{
    Drawn drawn;
    EXPECT_TRUE(app::AxisArcRasterizer::PrepareLayout(request, drawn.layout));
    drawn.pixels = app::AxisArcRasterizer::MakeBuffer(drawn.layout);
    app::AxisArcRasterizer::GenerateArcs(request, drawn.layout, drawn.pixels);
    return drawn;
}

TEST(AxisArcRasterizer, LastArcAtTheMaximumGrowsTheTextureByOneUnit)
{
    const auto drawn = Draw(VerticalRequest({25, 50, 75, 100}));
    EXPECT_FLOAT_EQ(drawn.layout.distanceToPixelsKoef, 1.0f); // 100 px / (100 - 0)
    EXPECT_EQ(drawn.layout.sizeY, 101);
    EXPECT_EQ(drawn.layout.sizeX, 120);
    EXPECT_EQ(drawn.layout.circleCenterX, 60);
    EXPECT_EQ(drawn.layout.circleCenterY, 0);
    // The apex of the 100 arc: f = 100 exactly, so k = 100 and w = 0 (full alpha, top row).
    EXPECT_FLOAT_EQ(drawn.AlphaAt(60, 100), 0.8f);
    // Transparent white everywhere nothing was drawn.
    EXPECT_FLOAT_EQ(drawn.AlphaAt(0, 50), 0.0f);
    EXPECT_FLOAT_EQ(drawn.pixels.colors[0].r, 1.0f);
}

TEST(AxisArcRasterizer, ArcsStartAtTheApexAndLaterArcsAreShorter)
{
    // Arc 0 (r = 25, s = 0): q = round(25 / sqrt 2) = 18, span = trunc(18 / 0.8) = 22.
    // Arc 1 (r = 50, s = 1): ratio = 101 / 120; q = 35; span = trunc(35 / (0.841667 + 0.8)) = 21.
    const auto drawn = Draw(VerticalRequest({25, 50}, 1));
    auto rowOf = [](int radius, int t) { return static_cast<int>(std::floor(std::sqrt(1.0f - float(t * t) / float(radius * radius)) * float(radius))); };
    EXPECT_GT(drawn.AlphaAt(60 + 22, rowOf(25, 22)), 0.0f);
    EXPECT_GT(drawn.AlphaAt(60 - 22, rowOf(25, 22)), 0.0f) << "mirrored";
    EXPECT_EQ(drawn.AlphaAt(60 + 23, rowOf(25, 23)), 0.0f);
    EXPECT_GT(drawn.AlphaAt(60 + 21, rowOf(50, 21)), 0.0f);
    EXPECT_EQ(drawn.AlphaAt(60 + 22, rowOf(50, 22)), 0.0f);
}

TEST(AxisArcRasterizer, SingleArcDrawsOnlyItsApexPixels)
{
    const auto drawn = Draw(VerticalRequest({50}, 1)); // s = 0 / 0: the span is taken as 0
    EXPECT_EQ(drawn.OpaqueCount(), 1);
    EXPECT_FLOAT_EQ(drawn.AlphaAt(60, 50), 0.8f);
}

TEST(AxisArcRasterizer, ThicknessAddsRingsInsideThenOutside)
{
    const auto drawn = Draw(VerticalRequest({50}, 3)); // rings 50, 49, 51
    EXPECT_FLOAT_EQ(drawn.AlphaAt(60, 49), 0.8f);
    EXPECT_FLOAT_EQ(drawn.AlphaAt(60, 50), 0.8f);
    EXPECT_FLOAT_EQ(drawn.AlphaAt(60, 51), 0.8f);
    EXPECT_EQ(drawn.OpaqueCount(), 3);
    EXPECT_EQ(Draw(VerticalRequest({50}, 0)).OpaqueCount(), 0);
}

TEST(AxisArcRasterizer, PixelsOutsideTheTextureAreSkippedNotWrapped)
{
    // The same arc (two entries of one radius: the second is a shorter copy of the first) on a
    // texture 11 pixels wide and on one 31 wide: the narrow one must equal the wide one's middle
    // columns, so pixels past either edge (also the one column just past the right edge, whose
    // index would fall on the next row) are dropped rather than written elsewhere.
    auto narrowRequest = VerticalRequest({60, 60});
    narrowRequest.sizeX = 11;
    auto wideRequest = narrowRequest;
    wideRequest.sizeX = 31;
    const auto narrow = Draw(narrowRequest);
    const auto wide = Draw(wideRequest);
    ASSERT_EQ(narrow.pixels.height, wide.pixels.height);
    for (int y = 0; y < narrow.pixels.height; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_FLOAT_EQ(narrow.AlphaAt(x, y), wide.AlphaAt(x + 10, y)) << x << "," << y;
    EXPECT_GT(narrow.OpaqueCount(), 11);
}

TEST(AxisArcRasterizer, OverlappingPixelsKeepTheLargerAlphaWhateverTheOrder)
{
    // Two rings one pixel apart share rows; drawing them in either order gives the same buffer.
    const auto forward = Draw(VerticalRequest({30, 31}, 2));
    const auto backward = Draw(VerticalRequest({31, 30}, 2));
    // The step s differs per position, so compare only the apex column, drawn for every arc.
    for (int y = 0; y < forward.pixels.height; ++y)
        EXPECT_FLOAT_EQ(forward.AlphaAt(60, y), backward.AlphaAt(60, y)) << y;
}

TEST(AxisArcRasterizer, HorizontalArcsGrowAlongX)
{
    app::AxisArcRequest request = VerticalRequest({10, 50});
    request.direction = app::AxisDirection::Horizontal;
    request.sizeX = 100;
    request.sizeY = 40;
    request.minDistance = 10;
    request.maxDistance = 50;
    const auto drawn = Draw(request);
    EXPECT_FLOAT_EQ(drawn.layout.distanceToPixelsKoef, 2.5f);
    EXPECT_EQ(drawn.layout.sizeX, 102); // grown by round-half-even(2.5) = 2
    EXPECT_EQ(drawn.layout.circleCenterX, -25);
    EXPECT_EQ(drawn.layout.circleCenterY, 20);
    EXPECT_FLOAT_EQ(drawn.AlphaAt(-25 + 125, 20), 0.8f); // apex of the 50 arc (r = 125)
}

TEST(AxisArcRasterizer, EmptyDistanceRangeIsRefused)
{
    auto request = VerticalRequest({10});
    request.maxDistance = request.minDistance;
    app::AxisArcLayout layout;
    EXPECT_FALSE(app::AxisArcRasterizer::PrepareLayout(request, layout));
}

TEST(AxisArcRasterizer, ImageRowsRunTopFirst)
{
    const auto drawn = Draw(VerticalRequest({50}, 1));
    const auto image = drawn.pixels.ToImage();
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.At(60, image.height - 1 - 50)[3], 204); // 0.8 * 255
}

} // namespace
