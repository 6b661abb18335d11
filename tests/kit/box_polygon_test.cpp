/*
 * Checks reading a box polygon from text as comma-separated x,y pairs on a 0 to 1000 grid, where
 * blanks are allowed and malformed or out-of-range lists are refused, and placing the polygon in a
 * rectangle, optionally mirrored.
 */
#include "instruments/kit/box_polygon.h"

#include <gtest/gtest.h>

using instruments::kit::parseBoxPoints;
using instruments::kit::placeInBox;

TEST(BoxPolygon, ReadsPointListsWithBlanks) {
    const auto arrow = parseBoxPoints(QStringLiteral("400,0,  500,0,  1000,500,  500,1000,  400,1000"));
    ASSERT_TRUE(arrow);
    ASSERT_EQ(arrow->size(), 5);
    EXPECT_EQ(arrow->at(2), QPointF(1000, 500));
}

TEST(BoxPolygon, RefusesMalformedLists) {
    for (const char* bad : {"", "400", "400,0, 500", "a,b", "0,1001", "-1,0"})
        EXPECT_FALSE(parseBoxPoints(QString::fromLatin1(bad))) << bad;
}

TEST(BoxPolygon, PlacesAndMirrorsIntoARectangle) {
    const QPolygonF tip{QPointF(1000, 500)};
    const QRectF r(10, 20, 100, 50);
    // (1000,500) maps to x = 10 + 100 = 110 and y = 20 + 25 = 45; mirrored, x lands on the left
    // edge, 10.
    EXPECT_EQ(placeInBox(tip, r).at(0), QPointF(110, 45));
    EXPECT_EQ(placeInBox(tip, r, true).at(0), QPointF(10, 45));
}
