// The aircraft instrument itself: values held as written, every face drawn
// from settings, modulo-360 drawing, cached faces, coalesced repaints, property pages.
#include "controls/air.h"
#include "demos/air_page.h"
#include "instruments/air_instrument.h"
#include "instruments/register_all.h"
#include "platform/errors.h"
#include "platform/instrument_control.h"
#include "platform/property_pages.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using controls::Air;
using instruments::AirInstrument;
using kvs::Variant;

// The eleven value ids these tests write. Looping over all of them covers both the value a face
// shows and the values it ignores.
const int kValueIds[] = {Air::CompassHeadingId, Air::AltitudeId, Air::AirSpeedId, Air::ClimbRateId,
                         Air::HSIHeadingId,     Air::AHPitchId,  Air::AHRollId,   Air::TurnRateId,
                         Air::ADFBearingId,     Air::OBICourseId, Air::RMIBearingId};

// Renders the widget into an image at the given device pixel ratio. Two images compare equal only
// when every pixel matches, which the picture tests below rely on.
QImage shot(QWidget& w, qreal dpr = 1) { return kvs::testing::renderAt(w, dpr); }

class AirInstrumentTest : public ::testing::Test {
protected:
    // Resizes before choosing the face, so the face is drawn at the size the test asks for. The
    // face goes in as an integer under the same "Face" key that the page's saved settings carry.
    void face(AirInstrument::Face f, QSize size = QSize(120, 120)) {
        air.resize(size);
        air.applySettings({{"Face", static_cast<int>(f)}});
    }
    // One default-constructed instrument per test. Its face starts as Heading, which the
    // refused-face test checks after its failed attempts.
    AirInstrument air;
};

TEST_F(AirInstrumentTest, AGetGivesTheValueAsWritten) {
    // A fraction, a large negative and a value just past an integer. Each must come back
    // unchanged, neither rounded nor reduced modulo 360 (725.5 stays 725.5).
    const double values[] = {0, 725.5, -1e6, 11250.000001, -30};
    for (int id : kValueIds) {
        for (double v : values) {
            air.putProperty(id, Variant(v));
            EXPECT_EQ(air.getProperty(id), Variant(v)) << id;
        }
        air.putProperty(id, Variant(95));  // a 16-bit integer reads back as a number of the same value
        EXPECT_EQ(air.getProperty(id).toDouble(), 95) << id;
    }
    // Redraw is callable with whatever values the loop left and must not throw.
    EXPECT_NO_THROW(air.callMethod(Air::RedrawId));
}

TEST_F(AirInstrumentTest, AnUnknownFaceIsRefused) {
    // -1 and 10 lie outside the faces in use. Each must raise InvalidPropertyValue.
    for (int bad : {-1, 10}) {
        try {
            air.applySettings({{"Face", bad}});
            // Reached only if applySettings accepted the bad face.
            ADD_FAILURE() << bad;
        } catch (const kvs::RuntimeError& e) {
            EXPECT_EQ(e.code(), kvs::ErrorCode::InvalidPropertyValue);
        }
    }
    // A refused setting leaves the face as it was: still the default Heading after both attempts.
    EXPECT_EQ(air.face(), AirInstrument::Heading);
}

// Every face draws at odd sizes and with values that are huge or not finite.
TEST_F(AirInstrumentTest, EveryFaceDrawsWhateverItHolds) {
    const double inf = std::numeric_limits<double>::infinity();
    // Values are held as written, so infinities and NaN reach the drawing code as they are. Every
    // face must still produce an image from them.
    const double extremes[] = {1e300, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()};
    // The sizes include non-square, very wide, very flat and a 3x3 widget, where the scaled
    // geometry almost vanishes.
    const QSize sizes[] = {QSize(120, 120), QSize(130, 150), QSize(220, 81), QSize(3, 3), QSize(400, 60)};
    // Walks the Face enum as integers from 0 through Turn. This covers each face only while Turn
    // is the last enumerator and the values run without gaps.
    for (int f = 0; f <= AirInstrument::Turn; ++f) {
        for (QSize s : sizes) {
            face(static_cast<AirInstrument::Face>(f), s);
            for (double v : extremes) {
                // All eleven values take the extreme at once, so whichever one the current face
                // shows is extreme.
                for (int id : kValueIds) air.putProperty(id, Variant(v));
                const QImage img = shot(air, 2);
                ASSERT_FALSE(img.isNull()) << f;
            }
        }
    }
}

// Headings and bearings are drawn modulo 360: 725 looks like 5, -355 too.
TEST_F(AirInstrumentTest, AnglesAreDrawnModulo360) {
    // One angle per face. The attitude face's roll is included, so it must also draw 725 and -355
    // exactly like 5.
    const std::pair<AirInstrument::Face, int> cases[] = {
        {AirInstrument::Heading, Air::CompassHeadingId}, {AirInstrument::Hsi, Air::HSIHeadingId},
        {AirInstrument::Adf, Air::ADFBearingId},         {AirInstrument::Rmi, Air::RMIBearingId},
        {AirInstrument::Obi, Air::OBICourseId},          {AirInstrument::Attitude, Air::AHRollId}};
    for (const auto& [f, id] : cases) {
        face(f, QSize(130, 150));
        air.putProperty(id, Variant(5.0));
        const QImage five = shot(air);
        // 725 = 5 + 2·360 and -355 = 5 - 360. Reduced modulo 360 both equal 5, so the pictures
        // must match pixel for pixel.
        air.putProperty(id, Variant(725.0));
        EXPECT_EQ(shot(air), five) << f;
        air.putProperty(id, Variant(-355.0));
        EXPECT_EQ(shot(air), five) << f;
        // 50 must change the picture, which proves the value drives the drawing and the equalities
        // above are not trivially true.
        air.putProperty(id, Variant(50.0));
        EXPECT_NE(shot(air), five) << f << ": the value moves something";
    }
}

// Each face shows its own value; the others leave it as it is.
TEST_F(AirInstrumentTest, EachFaceShowsItsValue) {
    const std::pair<AirInstrument::Face, int> cases[] = {
        {AirInstrument::Airspeed, Air::AirSpeedId}, {AirInstrument::Altimeter, Air::AltitudeId},
        {AirInstrument::Climb, Air::ClimbRateId},   {AirInstrument::Attitude, Air::AHPitchId},
        {AirInstrument::Turn, Air::TurnRateId}};
    for (const auto& [f, id] : cases) {
        // The turn face is checked at its wide 220x81 size, the others at 120x120.
        face(f, f == AirInstrument::Turn ? QSize(220, 81) : QSize(120, 120));
        // A shared scale of 40 to 200. The second value is 10 for most faces and 560 for the
        // altimeter; either must change the picture.
        air.applySettings({{"ScaleMin", 40}, {"ScaleMax", 200}});
        air.putProperty(id, Variant(60.0));
        const QImage before = shot(air);
        // None of these five faces shows the RMI bearing, so writing it must leave the picture as
        // it was.
        air.putProperty(Air::RMIBearingId, Variant(123.0));
        EXPECT_EQ(shot(air), before) << f;
        air.putProperty(id, Variant(f == AirInstrument::Altimeter ? 560.0 : 10.0));
        EXPECT_NE(shot(air), before) << f;
    }
}

TEST_F(AirInstrumentTest, StaticFaceIsCachedAndValuesOnlyRepaintTheMovingParts) {
    for (int f = 0; f <= AirInstrument::Turn; ++f) {
        // Choosing the face and taking the first shot draw the static face once. The render count
        // is taken after that.
        face(static_cast<AirInstrument::Face>(f));
        (void)shot(air);
        const int renders = air.faceRenders();
        // Writing every value must reuse the cached face, so the count stays the same on the next
        // shot.
        for (int id : kValueIds) air.putProperty(id, Variant(17.0));
        (void)shot(air);
        EXPECT_EQ(air.faceRenders(), renders) << f;
        // The legend differs for each face (X0, X1, ...), so every setting is a real change. It
        // must invalidate the cache and draw the face again.
        air.applySettings({{"Legend", QStringLiteral("X%1").arg(f)}});
        (void)shot(air);
        EXPECT_GT(air.faceRenders(), renders) << f;
    }
}

TEST_F(AirInstrumentTest, WritesCoalesceIntoOneRepaintAndTheTurnIndicatorNeedsNoRedraw) {
    face(AirInstrument::Turn, QSize(220, 81));
    // PaintCounter counts the paint events the widget receives. The count is reset only once the
    // shown widget has settled.
    kvs::testing::PaintCounter counter(air);
    int& paints = counter.paints;
    air.show();
    QApplication::processEvents();
    const QImage before = air.grab().toImage();
    paints = 0;
    // Five writes (2, 4, 6, 8, 10) before any event processing must merge into a single paint.
    for (int i = 1; i <= 5; ++i) air.putProperty(Air::TurnRateId, Variant(2.0 * i));
    QApplication::processEvents();
    EXPECT_EQ(paints, 1);
    // The grabbed picture changes although Redraw is never called, so the value write alone
    // scheduled the repaint.
    EXPECT_NE(air.grab().toImage(), before) << "shown without Redraw";
    paints = 0;
    // 10.0 equals the loop's last write, 2·5, so no repaint may be scheduled.
    air.putProperty(Air::TurnRateId, Variant(10.0));
    QApplication::processEvents();
    EXPECT_EQ(paints, 0) << "the same value again changes nothing";
}

// A value write repaints only where the face's moving parts were and are:
// painting just that over the old picture gives the picture of a full repaint.
TEST_F(AirInstrumentTest, AValueRepaintsOnlyWhereTheMovingPartsWereAndAre) {
    struct Case {
        AirInstrument::Face face;
        int id;
        double from, to;
        QSize size;
    };
    // Values far apart, so the old and new positions of the moving parts clearly differ. The
    // attitude face is tried with both roll and pitch.
    const Case cases[] = {
        {AirInstrument::Airspeed, Air::AirSpeedId, 60, 170, QSize(120, 120)},
        {AirInstrument::Altimeter, Air::AltitudeId, 11250, 14870, QSize(120, 120)},
        {AirInstrument::Climb, Air::ClimbRateId, -800, 1500, QSize(120, 120)},
        {AirInstrument::Adf, Air::ADFBearingId, 30, 250, QSize(130, 150)},
        {AirInstrument::Turn, Air::TurnRateId, -12, 9, QSize(220, 81)},
        {AirInstrument::Heading, Air::CompassHeadingId, 10, 137, QSize(120, 120)},
        {AirInstrument::Rmi, Air::RMIBearingId, 10, 200, QSize(130, 149)},
        {AirInstrument::Attitude, Air::AHRollId, -25, 28, QSize(220, 217)},
        {AirInstrument::Attitude, Air::AHPitchId, -30, 30, QSize(220, 217)},
    };
    for (const Case& c : cases) {
        for (qreal dpr : {1.0, 2.0}) {
            face(c.face, c.size);
            air.putProperty(c.id, Variant(c.from));
            QImage partial = shot(air, dpr);
            // movingArea is the rectangle, in widget coordinates, that covers the moving parts at
            // the current value. Read before the write, it gives where they were.
            const QRect before = air.movingArea();
            air.putProperty(c.id, Variant(c.to));
            const QRegion dirty = QRegion(before).united(air.movingArea());
            // Paints only the dirty region of the new state over the old picture, placed at the
            // region's top-left so widget and image coordinates line up.
            air.render(&partial, dirty.boundingRect().topLeft(), dirty);
            const QImage full = shot(air, dpr);
            // Turned pictures and gradients may differ by a few levels with where a
            // painted span starts; a part left behind or cut off differs by far more.
            int most = 0;
            // Takes the largest red, green or blue difference over every pixel. Alpha is not
            // compared.
            for (int y = 0; y < full.height(); ++y)
                for (int x = 0; x < full.width(); ++x) {
                    const QRgb f = full.pixel(x, y), q = partial.pixel(x, y);
                    most = std::max({most, std::abs(qRed(f) - qRed(q)), std::abs(qGreen(f) - qGreen(q)),
                                     std::abs(qBlue(f) - qBlue(q))});
                }
            EXPECT_LE(most, 6) << c.face << " at " << dpr << "x";
            // Heading, Rmi and Attitude are left out of the size check. For the other faces the
            // dirty rectangle must stay under three quarters of the widget, e.g. below 10800
            // pixels at 120x120.
            if (c.face != AirInstrument::Heading && c.face != AirInstrument::Rmi && c.face != AirInstrument::Attitude) {
                EXPECT_LT(dirty.boundingRect().width() * dirty.boundingRect().height(), c.size.width() * c.size.height() * 3 / 4)
                    << c.face << ": a needle's repaint is smaller than the face";
            }
        }
    }
}

// A value the face does not show repaints nothing; one it shows repaints its moving area.
TEST_F(AirInstrumentTest, OnlyTheFacesOwnValuesRepaintIt) {
    face(AirInstrument::Airspeed);
    // Shown, so that real repaint requests reach the spy.
    air.show();
    QApplication::processEvents();
    // RepaintSpy filters the widget's events and gathers the region of each repaint it sees.
    kvs::testing::RepaintSpy spy(air);
    // Every value except airspeed gets 77.
    for (int id : kValueIds)
        if (id != Air::AirSpeedId) air.putProperty(id, Variant(77.0));
    air.callMethod(Air::RedrawId);
    QApplication::processEvents();
    EXPECT_TRUE(spy.region.isEmpty()) << "neither other values nor Redraw repaint";
    const QRect before = air.movingArea();
    air.putProperty(Air::AirSpeedId, Variant(150.0));
    QApplication::processEvents();
    // The same union rule as the partial-render test, checked here against the repaint Qt actually
    // delivers.
    EXPECT_EQ(spy.region, QRegion(before).united(air.movingArea()));
    // Detached before the spy goes out of scope, because it filters the widget's events.
    air.removeEventFilter(&spy);
}

TEST_F(AirInstrumentTest, PropertyPagesCancelPutsEverythingBack) {
    face(AirInstrument::Airspeed);
    // With BandCount 2, BandIndex picks which band BandFrom edits. Band 0 gets 50 and band 1 gets
    // 130, then the index returns to 0. The saved state is therefore index 0 with airspeed 95.
    air.applySettings({{"BandCount", 2}, {"BandIndex", 0}, {"BandFrom", 50}, {"BandIndex", 1}, {"BandFrom", 130},
                       {"BandIndex", 0}, {"AirSpeed", 95}});
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(air));
    ASSERT_NE(dialog, nullptr);
    // Selecting band 1 first sends the BandFrom edit of 99 to band 1, the band whose restore is
    // checked.
    dialog->findChild<QSpinBox*>("BandIndex")->setValue(1);
    dialog->findChild<QDoubleSpinBox*>("BandFrom")->setValue(99);
    dialog->findChild<QDoubleSpinBox*>("AirSpeed")->setValue(150);
    // Cancel must undo the index change, the band edit and the value write together.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(air.properties().byName("BandIndex")->get(), Variant(0));
    // Band 1 must be selected again to read its BandFrom, which Cancel must have put back to 130.
    air.applySettings({{"BandIndex", 1}});
    EXPECT_EQ(air.properties().byName("BandFrom")->get().toDouble(), 130);
    EXPECT_EQ(air.getProperty(Air::AirSpeedId).toDouble(), 95);
}

// ---- the real instruments on the page -----------------------------------------------------

class AirRealPageTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Registered before the page loads, so its instruments are created as AirInstrument and
        // can be cast below.
        instruments::registerAll();
        page().load();
    }
    demos::Air& page() { return kvs::form<demos::Air>(); }
    AirInstrument& air(const char* name) {
        // A reference dynamic_cast throws std::bad_cast if the instrument is not an AirInstrument.
        return dynamic_cast<AirInstrument&>(page().instrument(QString::fromLatin1(name)).instrument());
    }
};

TEST_F(AirRealPageTest, SavedSettingsGiveEachInstrumentItsFaceAndLegends) {
    // Each page instrument, the face its saved settings choose, and its Legend text. An empty
    // string means no legend.
    const std::tuple<const char*, AirInstrument::Face, const char*> cases[] = {
        {"Heading", AirInstrument::Heading, ""},   {"SPEED", AirInstrument::Airspeed, "AIRSPEED"},
        {"Alt", AirInstrument::Altimeter, "ALT"},  {"Climb", AirInstrument::Climb, "CLIMB"},
        {"HSI", AirInstrument::Hsi, "VOR1"},       {"Horizon", AirInstrument::Attitude, ""},
        {"RMI", AirInstrument::Rmi, "RMI"},        {"ADF", AirInstrument::Adf, "ADF"},
        {"OBI", AirInstrument::Obi, ""},           {"turn", AirInstrument::Turn, "2 MIN."}};
    for (const auto& [name, f, legend] : cases) {
        EXPECT_EQ(air(name).face(), f) << name;
        EXPECT_EQ(air(name).properties().byName("Legend")->get().toString(), legend) << name;
    }
    EXPECT_EQ(air("Climb").properties().byName("Units")->get().toString(), "100 ft/min");
    // The HSI keeps three comma-separated legends, with the readouts in the same order.
    EXPECT_EQ(air("HSI").properties().byName("Legends")->get().toString(), "TTG,DME,CRS");
    EXPECT_EQ(air("HSI").properties().byName("Readouts")->get().toString(), "00.0,00.0,000");
}

TEST_F(AirRealPageTest, TheCockpitFliesOnTheRealInstruments) {
    // One simulated minute of both timers on the real instruments.
    advance(60000);
    EXPECT_TRUE(fatalErrors.empty());
    const double speed = air("SPEED").getProperty(Air::AirSpeedId).toDouble();
    // The flight tick holds airspeed within 60 to 120, as the flight-model cases show.
    EXPECT_GE(speed, 60);
    EXPECT_LE(speed, 120);
    EXPECT_LE(std::abs(air("Horizon").getProperty(Air::AHRollId).toDouble()), 30);
    EXPECT_NE(air("Alt").getProperty(Air::AltitudeId).toDouble(), 11250);
    const double h = air("Heading").getProperty(Air::CompassHeadingId).toDouble();
    // The flight tick copies the heading into the OBI course, so after the last tick the two are
    // exactly equal.
    EXPECT_EQ(air("OBI").properties().byName("OBICourse")->get().toDouble(), h);
}

TEST_F(AirRealPageTest, ClicksOnTheInstrumentsDoNothing) {
    // Heading gets no event sink, and the opener fails the test if anything asks for property
    // pages. A double-click on SPEED must be ignored without any fatal error.
    air("Heading").setEventSink(nullptr);
    kvs::setPropertyPagesOpener([](kvs::Instrument&) { ADD_FAILURE() << "no property pages on this page"; });
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&air("SPEED"), &e);
    EXPECT_TRUE(fatalErrors.empty());
}

}  // namespace
