/*
 * Steps a headless engine to check the dots that are added in turn to a waiting text. The writer
 * remembers the text it finds when it becomes active and shows it with 0 to 3 dots, depending on
 * the time within the cycle.
 */
#include "app/widgets/animation/TextWriterTween.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace text_writer_tween_tests
{

class TextWriterTweenTest : public engine::testing::EngineTest
{
  protected:
    TextWriterTweenTest()
    {
        engine::SceneObject* object = engine::SceneObject::Create("Waiting");
        text = object->AddComponent<engine::Text>();
        // The text is set before the writer is added, because the writer takes its original from
        // it and shows the first dot at once.
        text->text = "Loading";
        writer = object->AddComponent<app::TextWriterTween>();
    }

    engine::Text* text = nullptr;
    app::TextWriterTween* writer = nullptr;
};

TEST_F(TextWriterTweenTest, DotsCycleOverTheDurationAndStartAgain)
{
    // 3 s per cycle: the value 0..3 rounds to 0 until 0.5 s, 1 until 1.5 s, 2 until 2.5 s, then 3;
    // it shows (value + 1) mod 4 dots.
    EXPECT_EQ(text->text, "Loading.");
    // The checks sit well away from the switching times, so small rounding errors in the summed
    // steps do not matter.
    Steps(10, 0.1); // 1.0 s
    EXPECT_EQ(text->text, "Loading..");
    Steps(10, 0.1); // 2.0 s
    EXPECT_EQ(text->text, "Loading...");
    Steps(7, 0.1); // 2.7 s
    EXPECT_EQ(text->text, "Loading");
    Steps(5, 0.1); // 3.2 s: the next cycle
    EXPECT_EQ(text->text, "Loading.");
    EXPECT_EQ(writer->OriginalText(), "Loading") << "the dots never pile up on the text";
}

// While inactive, the writer leaves a new text alone. On enabling, it takes "Saving" as its
// original and adds a dot without waiting for a step.
TEST_F(TextWriterTweenTest, DisablingStopsTheDotsAndEnablingStartsFromTheCurrentText)
{
    Steps(10, 0.1);
    writer->Owner().SetActive(false);
    text->text = "Saving";
    Steps(10, 0.1);
    EXPECT_EQ(text->text, "Saving");
    writer->Owner().SetActive(true);
    EXPECT_EQ(text->text, "Saving.");
    EXPECT_EQ(writer->OriginalText(), "Saving");
}

} // namespace text_writer_tween_tests
