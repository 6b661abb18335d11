/*
 * Checks Variant, the runtime's value type: how constructors choose a type, how the to*
 * conversions read each type, and which ErrorCode a RuntimeError carries when a conversion fails.
 * Object variants hold a DefaultValueSource and convert through its defaultValue, so a chain of
 * objects ends in a plain value. By-reference variants read the caller's variable or array at each
 * read until dereferenced makes a copy.
 */
#include "platform/errors.h"
#include "platform/variant.h"

#include <gtest/gtest.h>

#include <optional>

namespace kvs {
namespace {

// Object whose default value is a fixed Variant; that Variant may itself hold another FixedValue,
// which builds a two-step chain.
class FixedValue : public DefaultValueSource {
public:
    explicit FixedValue(Variant v) : value_(std::move(v)) {}
    Variant defaultValue() override { return value_; }

private:
    Variant value_;
};

// Runs f and returns the code of the RuntimeError it throws; other exceptions propagate. If
// nothing is thrown it records a test failure and returns InvalidProcedureCall so the caller's
// comparison still has a value.
ErrorCode errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.code();
    }
    ADD_FAILURE() << "no error";
    return ErrorCode::InvalidProcedureCall;
}

// An int within -32768..32767 becomes Integer and anything outside becomes Long, with the value
// unchanged either way; longInt forces Long even for 5.
TEST(Variant, LiteralWholeNumbersPick16BitWhenTheyFit) {
    const std::pair<int, VarType> cases[] = {
        {0, VarType::Integer},      {32767, VarType::Integer}, {-32768, VarType::Integer},
        {32768, VarType::Long},     {-32769, VarType::Long},   {2000000, VarType::Long},
    };
    for (const auto& [v, t] : cases) {
        EXPECT_EQ(Variant(v).type(), t) << v;
        EXPECT_EQ(Variant(v).toLong(), v);
    }
    EXPECT_EQ(Variant::longInt(5).type(), VarType::Long);
    EXPECT_FALSE(Variant::longInt(5) == Variant(5));  // type matters
}

// Empty reads as 0 and True as -1; strings are trimmed and may carry thousands separators or a
// leading $. 0.1f converts to the double nearest that float, not to 0.1.
TEST(Variant, ToDouble) {
    const std::pair<Variant, double> cases[] = {
        {Variant(), 0},
        {Variant(true), -1},
        {Variant(false), 0},
        {Variant(int16_t(-7)), -7},
        {Variant::longInt(100000), 100000},
        {Variant(0.1f), static_cast<double>(0.1f)},
        {Variant(2.5), 2.5},
        {Variant(" 1,000.5 "), 1000.5},
        {Variant("$22.50"), 22.5},
    };
    for (const auto& [v, d] : cases) EXPECT_EQ(v.toDouble(), d) << v.debugText().toStdString();
}

// Non-numeric and empty strings and arrays are type mismatches, while a null object is an unset
// object variable.
TEST(Variant, ConversionErrors) {
    const std::pair<Variant, ErrorCode> toDouble[] = {
        {Variant("abc"), ErrorCode::TypeMismatch},
        {Variant("2x"), ErrorCode::TypeMismatch},
        {Variant(""), ErrorCode::TypeMismatch},
        {Variant(std::vector<double>{1, 2}), ErrorCode::TypeMismatch},
        {Variant(static_cast<DefaultValueSource*>(nullptr)), ErrorCode::ObjectVariableNotSet},
    };
    for (const auto& [v, code] : toDouble) EXPECT_EQ(errorOf([&] { v.toDouble(); }), code) << v.debugText().toStdString();

    // 32767.5 rounds half to even to 32768, one past the Integer range, so the narrowing overflows
    // instead of truncating to 32767.
    EXPECT_EQ(errorOf([] { Variant(32767.5).toInteger(); }), ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { Variant(40000).toInteger(); }), ErrorCode::Overflow);
    // The string is read with its exponent as 10000000000, too large for Long.
    EXPECT_EQ(errorOf([] { Variant("1e10").toLong(); }), ErrorCode::Overflow);
    // 1e39 is beyond the largest float (about 3.4e38).
    EXPECT_EQ(errorOf([] { Variant(1e39).toSingle(); }), ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { Variant("maybe").toBool(); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(errorOf([] { Variant(2.5).toDoubleArray(); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(errorOf([] { Variant(2.5).toObject(); }), ErrorCode::ObjectRequired);
    EXPECT_EQ(errorOf([] { Variant(std::vector<double>{1}).toString(); }), ErrorCode::TypeMismatch);
}

// Both narrowings round halves to the nearest even whole number: 2.5 to 2, 3.5 to 4, -2.5 to -2,
// and the string 10.5 to 10.
TEST(Variant, NarrowingRoundsHalvesToEven) {
    const std::pair<Variant, int> cases[] = {
        {Variant(2.5), 2}, {Variant(3.5), 4}, {Variant(-2.5), -2}, {Variant("10.5"), 10},
        {Variant(2.5f), 2}, {Variant(true), -1}, {Variant(), 0},
    };
    for (const auto& [v, i] : cases) {
        EXPECT_EQ(v.toInteger(), i) << v.debugText().toStdString();
        EXPECT_EQ(v.toLong(), i) << v.debugText().toStdString();
    }
}

// Single prints at most 7 significant digits and Double 15, and 1e16 switches to the exponent
// form; Empty gives an empty string and booleans give True or False.
TEST(Variant, ToString) {
    const std::pair<Variant, const char*> cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(int16_t(-3)), "-3"},
        {Variant::longInt(70000), "70000"},
        {Variant(0.1f), "0.1"},           // 7 digits for single
        {Variant(0.1), "0.1"},
        {Variant(1.0 / 3), "0.333333333333333"},
        {Variant(1.0f / 3), "0.3333333"},
        {Variant(1e16), "1E+16"},
        {Variant("text"), "text"},
    };
    for (const auto& [v, s] : cases) EXPECT_EQ(v.toString(), QString::fromLatin1(s)) << v.debugText().toStdString();
}

// Any nonzero number is true, so 2 and 0.25 count, while strings match True or False in any case
// after trimming, or are read as numbers.
TEST(Variant, ToBool) {
    const std::pair<Variant, bool> cases[] = {
        {Variant(), false},          {Variant(int16_t(0)), false}, {Variant(int16_t(-1)), true},
        {Variant(int16_t(2)), true}, {Variant(0.0), false},        {Variant(0.25), true},
        {Variant("True"), true},     {Variant("false"), false},    {Variant(" TRUE "), true},
        {Variant("0"), false},       {Variant("-1"), true},        {Variant(true), true},
    };
    for (const auto& [v, b] : cases) EXPECT_EQ(v.toBool(), b) << v.debugText().toStdString();
}

TEST(Variant, ObjectsConvertThroughTheirDefaultValue) {
    FixedValue check(Variant(int16_t(1)));
    FixedValue gauge(Variant(42.5));
    FixedValue wrapper(Variant(static_cast<DefaultValueSource*>(&gauge)));
    const Variant c(&check);
    EXPECT_EQ(c.type(), VarType::Object);
    EXPECT_FALSE(c.isNumeric());
    EXPECT_EQ(c.toObject(), &check);
    EXPECT_EQ(c.toInteger(), 1);
    EXPECT_EQ(c.resolved(), Variant(int16_t(1)));
    EXPECT_EQ(Variant(&wrapper).toDouble(), 42.5);
    EXPECT_EQ(Variant(&wrapper).toString(), "42.5");
    EXPECT_EQ(Variant(&gauge).resolved().type(), VarType::Double);
}

// Equality needs the same type as well as the same value, so 2.5 and 2.5f differ, True and -1
// differ, and an empty string is not Empty; arrays with the same elements are equal.
TEST(Variant, EqualityComparesTypeAndValue) {
    EXPECT_EQ(Variant(2.5), Variant(2.5));
    EXPECT_FALSE(Variant(2.5) == Variant(2.5f));
    EXPECT_FALSE(Variant(int16_t(1)) == Variant(1.0));
    EXPECT_FALSE(Variant(true) == Variant(int16_t(-1)));
    EXPECT_EQ(Variant("a"), Variant(QStringLiteral("a")));
    EXPECT_FALSE(Variant("") == Variant());
    EXPECT_EQ(Variant(std::vector<double>{1, 2}), Variant(std::vector<double>{1, 2}));
    EXPECT_EQ(Variant(std::vector<double>{1, 2}).toDoubleArray(), (std::vector<double>{1, 2}));
}

// Integer, Long, Single, Double and Boolean count as numeric; Empty, strings and arrays do not,
// even a string holding a number.
TEST(Variant, NumericTypes) {
    const std::pair<Variant, bool> cases[] = {
        {Variant(), false},    {Variant(int16_t(1)), true}, {Variant::longInt(1), true}, {Variant(1.0f), true},
        {Variant(1.0), true},  {Variant(true), true},       {Variant("1"), false},
        {Variant(std::vector<double>{}), false},
    };
    for (const auto& [v, numeric] : cases) EXPECT_EQ(v.isNumeric(), numeric) << v.debugText().toStdString();
    EXPECT_EQ(Variant(int16_t(3)).debugText(), "Integer(3)");
    EXPECT_EQ(Variant(2.5).debugText(), "Double(2.5)");
}

// A variant passed by reference reads the caller's variable as it stands at each read.
TEST(Variant, ByReferenceReadsTheVariableAtEachRead) {
    double position = 1.25;
    const Variant ref = Variant::byRef(position);
    EXPECT_TRUE(ref.isByRef());
    EXPECT_EQ(ref.type(), VarType::Double);
    EXPECT_TRUE(ref.isNumeric());
    EXPECT_EQ(ref.toDouble(), 1.25);
    position = -3.5;
    EXPECT_EQ(ref.toDouble(), -3.5);
    EXPECT_EQ(ref.toString(), "-3.5");
    // -3.5 rounds half to even to -4.
    EXPECT_EQ(ref.toInteger(), -4);
    EXPECT_TRUE(ref.toBool());
    EXPECT_EQ(ref.debugText(), "ByRef Double(-3.5)");

    // dereferenced copies the value at that moment, so the later change of position does not reach
    // copy.
    const Variant copy = ref.dereferenced();
    EXPECT_FALSE(copy.isByRef());
    position = 9;
    EXPECT_EQ(copy, Variant(-3.5)) << "a copy keeps the value it was taken with";
    EXPECT_EQ(ref.resolved(), ref) << "resolving leaves references alone";
    EXPECT_FALSE(ref == Variant(9.0)) << "a reference is not the value";
    EXPECT_EQ(Variant(2.0).dereferenced(), Variant(2.0));
}

// doubleArray hands back the caller's own vector, as the address check shows, while dereferenced
// copies all 100 elements. Any non-array variant, even a string that looks like a list, is refused
// with TypeMismatch.
TEST(Variant, ArrayByReferenceIsReadWithoutACopy) {
    std::vector<double> block(100);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<double>(i) / 4;
    const Variant ref = Variant::byRef(block);
    EXPECT_TRUE(ref.isByRef());
    EXPECT_EQ(ref.type(), VarType::DoubleArray);
    EXPECT_FALSE(ref.isNumeric());
    EXPECT_EQ(&ref.doubleArray(), &block);
    block[99] = 7;
    EXPECT_EQ(ref.toDoubleArray()[99], 7.0);
    EXPECT_EQ(ref.debugText(), "ByRef DoubleArray(100)");
    const Variant copy = ref.dereferenced();
    block[0] = 5;
    EXPECT_EQ(copy.doubleArray()[0], 0.0);
    EXPECT_EQ(copy.doubleArray().size(), 100u);

    const Variant byValue(std::vector<double>{1, 2});
    EXPECT_EQ(byValue.doubleArray(), (std::vector<double>{1, 2}));
    const std::pair<Variant, ErrorCode> refused[] = {
        {Variant(2.5), ErrorCode::TypeMismatch},
        {Variant("1,2"), ErrorCode::TypeMismatch},
        {Variant(), ErrorCode::TypeMismatch},
    };
    for (const auto& [v, code] : refused)
        EXPECT_EQ(errorOf([&] { v.doubleArray(); }), code) << v.debugText().toStdString();
    // An array reference cannot be read as a single number.
    EXPECT_EQ(errorOf([&] { ref.toDouble(); }), ErrorCode::TypeMismatch);
}

}  // namespace
}  // namespace kvs
