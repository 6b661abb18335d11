// Shapes as pages drive them: drawn in the order of the design, refused sizes
// and colours given as numbers.
#include "platform/color.h"
#include "platform/intrinsic_controls.h"
#include "support/test_program.h"

#include <QWidget>

namespace kvs::testing {
namespace {

// The design lists Panel, then Label1, then Box. The two shapes are split by a label so that a
// test can check where the shapes go against other controls.
class TwoShapes : public Form {
public:
    TwoShapes() : Form(QStringLiteral("TwoShapes")) {}
    FormDef design() override {
        FormDef f;
        f.clientWidth = 3000;
        f.clientHeight = 3000;
        f.controls = {Ctl::shape(QStringLiteral("Panel")).at(0, 0, 3000, 3000).fill(0xC0C0C0),
                      Ctl::label(QStringLiteral("Label1")).at(0, 0, 600, 300).caption(QStringLiteral("x")),
                      Ctl::shape(QStringLiteral("Box")).at(900, 900, 900, 900).fill(0x0000FF)};
        return f;
    }
};

class ShapesTest : public ProgramTest {
protected:
    TwoShapes& f() { return form<TwoShapes>(); }
};

TEST_F(ShapesTest, LaterShapesLieOverEarlierOnesAndUnderOtherControls) {
    f().load();
    // In Qt, a later sibling in the children list paints over earlier ones. The expected order,
    // Panel then Box then Label1, puts both shapes below the label even though the label was
    // listed between them.
    const QObjectList& kids = f().client()->children();
    auto at = [&](Control& c) { return kids.indexOf(c.widget()); };
    EXPECT_LT(at(f().shape("Panel")), at(f().shape("Box")));
    EXPECT_LT(at(f().shape("Box")), at(f().label("Label1")));
}

TEST_F(ShapesTest, NegativeSizesAreRefusedAndLeaveTheShape) {
    f().load();
    Shape& box = f().shape("Box");
    // Both a whole and a fractional negative size are refused with InvalidPropertyValue. The box
    // keeps 900 by 900, and a size of 0 is accepted.
    for (const auto& set : {std::function<void()>([&] { box.setWidth(-1); }), std::function<void()>([&] { box.setHeight(-0.5); })}) {
        try {
            set();
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), ErrorCode::InvalidPropertyValue);
        }
    }
    EXPECT_DOUBLE_EQ(box.width(), 900);
    EXPECT_DOUBLE_EQ(box.height(), 900);
    box.setWidth(0);
    EXPECT_DOUBLE_EQ(box.width(), 0);
}

TEST(ColorFromNumber, TakesColoursAndSystemColoursOnly) {
    // Numbers from 0 to 0xFFFFFF pass unchanged. With the high bit set, 0x8000000F passes but
    // 0x80000100 does not. The value -1 and anything above 0xFFFFFF without the high bit are
    // refused.
    EXPECT_EQ(colorFromNumber(0), 0u);
    EXPECT_EQ(colorFromNumber(0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(colorFromNumber(static_cast<int32_t>(0x8000000F)), 0x8000000Fu);
    for (int32_t bad : {-1, 0x1000000, static_cast<int32_t>(0x80000100)}) {
        try {
            colorFromNumber(bad);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), ErrorCode::InvalidPropertyValue);
        }
    }
}

}  // namespace
}  // namespace kvs::testing
