#pragma once
// The value that passes between pages, controls and the runtime.

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace kvs {

class DefaultValueSource;

enum class VarType { Empty, Integer, Long, Single, Double, String, Boolean, Object, DoubleArray };

class Variant {
public:
    Variant() = default;
    // A literal whole number: 16-bit when it fits, 32-bit otherwise.
    Variant(int v);
    Variant(int16_t v) : v_(v) {}
    Variant(float v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(const QString& v) : v_(v) {}
    Variant(const char* v) : v_(QString::fromUtf8(v)) {}
    Variant(bool v) : v_(Bool{v}) {}
    Variant(DefaultValueSource* object) : v_(object) {}
    Variant(std::vector<double> v) : v_(std::move(v)) {}

    static Variant integer(int16_t v) { return Variant(v); }
    static Variant longInt(int32_t v);
    static Variant single(float v) { return Variant(v); }
    // By reference: the variant points at the caller's variable, which must
    // outlive it; every read sees the variable as it is at that moment.
    static Variant byRef(double& target);
    static Variant byRef(std::vector<double>& target);

    VarType type() const;  // of the referenced variable for a reference
    bool isByRef() const;
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNumeric() const;  // Integer, Long, Single, Double, Boolean

    // Conversions. Strings convert as whole-text numbers (Type mismatch when the
    // text is not one number); narrowing rounds halves to even and raises Overflow.
    // An object converts through its default value.
    double toDouble() const;
    float toSingle() const;      // Overflow beyond the single range
    int16_t toInteger() const;   // 16-bit
    int32_t toLong() const;      // 32-bit
    bool toBool() const;         // 0 is false, anything else true
    QString toString() const;    // number text for numbers; "True"/"False"
    std::vector<double> toDoubleArray() const;  // Type mismatch unless an array
    DefaultValueSource* toObject() const;       // Object required unless an object
    // The array held or referenced, without a copy (Type mismatch unless an array).
    const std::vector<double>& doubleArray() const;

    // A reference replaced by a copy of the value it points at now; others as they are.
    Variant dereferenced() const;

    // The value with objects replaced by their default value (references stay).
    Variant resolved() const;

    bool operator==(const Variant& o) const;  // same type and value
    QString debugText() const;                // "Integer(3)", "Double(2.5)", "ByRef Double(2.5)", ...

private:
    struct Bool { bool value; bool operator==(const Bool&) const = default; };
    struct DoubleRef { double* target; bool operator==(const DoubleRef&) const = default; };
    struct ArrayRef { std::vector<double>* target; bool operator==(const ArrayRef&) const = default; };
    // Resolved and dereferenced: what conversions read.
    Variant plain() const;
    std::variant<std::monostate, int16_t, int32_t, float, double, QString, Bool,
                 DefaultValueSource*, std::vector<double>, DoubleRef, ArrayRef> v_;
};

// Anything that, taken as a value, gives a default value (a check box its 0/1,
// an instrument its Value).
class DefaultValueSource {
public:
    virtual ~DefaultValueSource() = default;
    virtual Variant defaultValue() = 0;
};

// True as a 16-bit flag.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

}  // namespace kvs
